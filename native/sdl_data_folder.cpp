// What it implements: native/sdl_data_folder.h with the game's own bitmap and wave
// readers, so that a file passes the check exactly when the game can use it.

#include "native/sdl_data_folder.h"

#include <filesystem>
#include <set>
#include <string_view>

#include "app/asset_list.h"
#include "app/data_source.h"
#include "app/quoted_text.h"
#include "app/read_file.h"
#include "audio/game_sounds.h"
#include "audio/wave_file.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {

// Decodes the whole picture into an image that is then dropped. The 26 bytes asked for end with
// the height field, at offsets 22 to 25.
bool isPicture(const std::vector<uint8_t>& file) {
    // The size from the headers, as the sprite loader takes it.
    if (file.size() < 26) {
        return false;
    }
    // Little-endian: bytes 80 02 00 00 give 640. The top byte is made unsigned first, since
    // shifting it as an int could overflow.
    const auto field = [&](size_t at) {
        return static_cast<int32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                                    static_cast<uint32_t>(file[at + 3]) << 24);
    };
    const OwnedImage image(createImage(field(18), field(22)));
    // A null image refuses the file here, before decodeBitmap would be handed it.
    return image != nullptr && decodeBitmap(file, image.get());
}

bool isSound(const std::vector<uint8_t>& file) {
    return !convertWaveFile(file, {outputRate, outputChannels}).empty();
}

// Why the game cannot use the file; "" when it can.
std::string whyUnusable(const std::filesystem::path& path, bool picture) {
    // With an error code, status reports a failure in its result instead of throwing, so one bad
    // path cannot end the loop over the files.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return "there is no such file";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return "it is not a regular file";
    }
    // For a wave, the same bound loadAndStartMusic reads with, so the check judges the same length
    // of file.
    const std::vector<uint8_t> file =
        readFileStart(path.c_str(), picture ? maxBitmapFileBytes : largestWaveFileBytes + 1);
    if (file.empty()) {
        return "it cannot be read or is empty";
    }
    if (picture) {
        return isPicture(file) ? "" : "it is not a 24- or 32-bit bitmap the game can read whole";
    }
    if (!isSound(file)) {
        return "it is not a 16-bit PCM wave the game can play";
    }
    // Asked last: a wave that converts may still lack the end of its sound.
    return isWaveCutShort(file) ? "it is cut short: its sound ends before the length it gives" : "";
}

}  // namespace

std::vector<std::string> readDataFromCheckedFolder(const std::string& folder) {
    std::vector<std::string> told;
    std::set<std::string, std::less<>> fromTable;
    for (const char* name : assets::dataFiles) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        const bool picture = std::string_view(name).ends_with(".bmp");
        const std::string why = whyUnusable(path, picture);
        if (!why.empty()) {
            told.push_back(inQuotes(path.string()) + ": " + why + "; the built-in " +
                           (picture ? "picture" : "sound") + " is used");
            // Each refused name goes in here as its line goes into told, so the two agree.
            fromTable.insert(name);
        }
    }
    // Switched once, after every check; an empty set leaves all the files to the folder.
    readDataFromFolder(folder, std::move(fromTable));
    return told;
}

}  // namespace tarblaze
