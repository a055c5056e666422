// The native game's own files as a user or a crash can leave them. Input: one byte that
// picks the file (0 settings, 1 high scores, 2 replay; the rest wrap around), then the
// file's bytes, written to a real file and read back through the game's loader. What
// any loader accepts must save again and read back the same.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "native/high_score_file.h"
#include "native/replay_file.h"
#include "native/settings_file.h"
#include "native/user_files.h"
#include "tests/support/scoped_folder.h"

namespace tarblaze {
namespace {

namespace fs = std::filesystem;

// Key names as SDL would know some: short names of letters, digits, spaces and the two
// signs of the default volume keys.
bool isKeyName(std::string_view name) {
    constexpr std::string_view allowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -=";
    return name.size() <= 12 && name.find_first_not_of(allowed) == std::string_view::npos;
}

void checkSettings(const std::string& path) {
    const LoadedSettings loaded = loadSettings(path, isKeyName);
    const Settings& settings = loaded.settings;
    require(!settings.scale || (*settings.scale >= 1 && *settings.scale <= 4),
            "scale out of range");
    require(settings.musicVolume >= 0 && settings.musicVolume <= 100, "music volume out of range");
    require(settings.effectsVolume >= 0 && settings.effectsVolume <= 100,
            "effects volume out of range");
    require(loaded.warnings.size() <= 22, "the warnings are not bounded");
    for (size_t action = 0; action < actionCount; ++action) {
        for (const std::string& key : settings.keys[action]) {
            require(isKeyName(key), "a key binding the front end cannot map");
        }
        for (const std::string& button : settings.buttons[action]) {
            require(isButtonName(button), "an unknown button binding");
        }
    }
    require(saveSettings(path, settings, isKeyName), "settings that were read cannot be saved");
    const LoadedSettings again = loadSettings(path, isKeyName);
    require(again.warnings.size() <= 22, "saved settings read back with unbounded warnings");
    require(again.settings == settings, "saved settings read back otherwise");
}

void checkHighScores(const std::string& path, uint32_t score) {
    const HighScoreFile file = loadHighScoreFile(path);
    require(file.table.count == static_cast<int32_t>(file.table.entries.size()),
            "the count is not the entries'");
    require(file.table.count <= maxEntriesRead, "more entries than the table holds");
    for (const std::string& entry : file.table.entries) {
        require(entry.size() <= maxEntryLength && entry.find('\n') == std::string::npos,
                "an entry longer than its field or over two lines");
    }
    const bool record = score > 0 && recordEntryNumber(score, file.table).has_value();
    const SaveResult saved = saveHighScore(path, score, "FUZZ");
    require(saved == (record ? SaveResult::saved : SaveResult::notARecord),
            "a record was not saved, or a non-record was");
    const HighScoreFile again = loadHighScoreFile(path);
    if (record) {
        require(!again.damaged, "a saved table reads back damaged");
        require(again.table.entries.size() == file.table.entries.size() + 1 &&
                    again.table.entries.back() == entryText(score, "FUZZ"),
                "the saved table lost an entry or the record");
    }
}

void checkReplay(const fs::path& folder, const std::string& path, std::string_view bytes) {
    const LoadedReplay loaded = readReplayFile(path);
    require(loaded.replay.has_value() == loaded.error.empty(), "a replay both read and refused");
    if (!loaded.replay) {
        return;
    }
    // The layout has one form for each replay, so what was read writes back the same.
    const std::string written = (folder / "written.tbr").string();
    require(writeReplayFile(written, *loaded.replay), "a replay read cannot be written");
    const UserFile copy = readUserFile(written, bytes.size() + 1);
    require(copy.state == UserFile::State::whole && copy.bytes == bytes,
            "a replay read writes back other bytes");
}

}  // namespace
}  // namespace tarblaze

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarblaze;
    if (size < 1) {
        return 0;
    }
    // A folder of its own for each input, so no input sees what an earlier one left.
    const test::ScopedFolder folder("fuzz-native");
    const std::string path = (folder.path() / "file").string();
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    require(replaceFile(path, bytes), "cannot write the input");
    switch (data[0] % 3) {
        case 0:
            checkSettings(path);
            break;
        case 1:
            // The score of the record tried comes from the input's length, so one input
            // always tries the same.
            checkHighScores(path, static_cast<uint32_t>(size * 37));
            break;
        default:
            checkReplay(folder.path(), path, bytes);
            break;
    }
    return 0;
}
