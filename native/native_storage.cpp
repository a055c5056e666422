// What it implements: native/native_storage.h.

#include "native/native_storage.h"

#include <filesystem>
#include <utility>

#include "native/high_score_file.h"
#include "native/sdl_input.h"
#include "native/settings_file.h"

namespace tarblaze {

namespace {

// What readUserFile reads of the settings at most, as loadSettings does.
constexpr size_t maxSettingsBytes = 64 * 1024;

// A bare file name lies in the current folder, hence "."; "a/b.txt" gives "a".
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

NativeStorage::NativeStorage(std::string settingsPath, std::string highScorePath)
    : settingsPath_(std::move(settingsPath)), highScorePath_(std::move(highScorePath)) {}

// Anything but the settings reads the high-score file. The states of readUserFile are mapped to
// the front end's, so that a missing, a cut and an unreadable file stay distinct.
frontend::ReadText NativeStorage::read(frontend::StoredText which) const {
    const bool settings = which == frontend::StoredText::settings;
    const std::string& path = settings ? settingsPath_ : highScorePath_;
    // Nothing can be stored where a folder on the way is missing or a file.
    if (path.empty() || !std::filesystem::is_directory(folderOf(path))) {
        // The same default result as for a missing file below.
        return {};
    }
    UserFile file = readUserFile(path, settings ? maxSettingsBytes : maxHighScoreTextBytes());
    using State = frontend::ReadText::State;
    switch (file.state) {
        case UserFile::State::missing:
            return {};
        case UserFile::State::whole:
            return {State::whole, std::move(file.bytes)};
        case UserFile::State::tooLarge:
            // The bytes up to the bound are still handed over, but marked as cut, since the last
            // line may be incomplete.
            return {State::cut, std::move(file.bytes)};
        case UserFile::State::unreadable:
            break;
    }
    return {State::unreadable, {}};
}

bool NativeStorage::write(frontend::StoredText which, const std::string& text) {
    switch (which) {
        case frontend::StoredText::settings: {
            if (settingsPath_.empty()) {
                // Settings without a path count as written, whereas a high-score table without one
                // returns false below.
                return true;
            }
            const SettingsVocabulary vocabulary{defaultSettings(), isKeyName, isButtonName};
            // The text becomes values first, starting from the defaults; saveSettings works on
            // those and not on the text itself.
            return saveSettings(settingsPath_, parseSettings(text, "", vocabulary).settings,
                                isKeyName);
        }
        case frontend::StoredText::highScores:
            // The order matters: the folder must exist before the file can be put in it, and a
            // failed step stops the rest.
            return !highScorePath_.empty() && makeFolders(folderOf(highScorePath_)) &&
                   replaceFile(highScorePath_, text);
        case frontend::StoredText::damagedHighScores:
            // Nothing is left beside a table that will not be replaced.
            return !highScorePath_.empty() && whyNotReplaced(highScorePath_).empty() &&
                   keepDamagedHighScoreFile(highScorePath_);
    }
    return false;
}

// The lock lives in lock_ from one call to the other, so it spans the reads and writes the caller
// makes between them. Destroying this object releases it too.
void NativeStorage::holdStorage(bool held) {
    if (!held) {
        lock_.reset();
    } else if (!highScorePath_.empty() && makeFolders(folderOf(highScorePath_))) {
        // The folder is made first because it is what gets locked. With a lock already held,
        // emplace drops the old one before taking the new.
        lock_.emplace(folderOf(highScorePath_));
    }
}

}  // namespace tarblaze

namespace tarblaze {

std::string NativeStorage::nameOf(frontend::StoredText which) const {
    switch (which) {
        case frontend::StoredText::settings:
            return settingsPath_;
        case frontend::StoredText::highScores:
            break;
        case frontend::StoredText::damagedHighScores:
            return highScorePath_ + ".damaged";
    }
    return highScorePath_.empty() ? "a data folder" : highScorePath_;
}

}  // namespace tarblaze
