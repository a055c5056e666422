#include "native/high_score_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "native/user_files.h"
#include "native/xdg_folders.h"

namespace tarblaze {

namespace {

// Bounds the search for a free name to keep a damaged file under.
constexpr int maxDamagedCopies = 1000;

// A second name for the damaged file, under which it stays when the table is replaced.
bool keepDamagedFile(const std::string& path) {
    for (int copy = 1; copy <= maxDamagedCopies; ++copy) {
        std::string keptPath = path + ".damaged";
        if (copy > 1) {
            keptPath += '-';
            keptPath += std::to_string(copy);
        }
        // Through a symbolic link to the file itself, which the table's replacing keeps.
        if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, keptPath.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::string highScoreFilePath() {
    const std::string folder = userDataFolder();
    return folder.empty() ? "" : folder + "/high-scores.txt";
}

HighScoreFile loadHighScoreFile(const std::string& path) {
    UserFile file = readUserFile(path, maxHighScoreTextBytes());
    if (file.state == UserFile::State::tooLarge) {
        // Its cut last line would read as a shortened entry.
        file.bytes.resize(file.bytes.rfind('\n') + 1);
    }
    HighScoreText text = parseHighScoreText(file.bytes);
    return {std::move(text.table), text.damaged || file.state == UserFile::State::tooLarge,
            file.state == UserFile::State::unreadable};
}

SaveResult saveHighScore(const std::string& path, uint32_t score, std::string_view typedName) {
    if (score == 0) {
        return SaveResult::notARecord;
    }
    if (path.empty() || !makeFolders(folderOf(path))) {
        return SaveResult::notSaved;
    }
    const FolderLock otherCopiesWait(folderOf(path));
    HighScoreFile file = loadHighScoreFile(path);
    // Checked before a damaged file is kept, so that nothing is left beside a table
    // that is not replaced.
    if (file.unreadable || !whyNotReplaced(path).empty()) {
        return SaveResult::notSaved;
    }
    if (!recordEntryNumber(score, file.table)) {
        return SaveResult::notARecord;
    }
    file.table.entries.push_back(recordEntry(score, typedName));
    if (file.damaged && !keepDamagedFile(path)) {
        return SaveResult::notSaved;
    }
    return replaceFile(path, formatHighScoreText(file.table)) ? SaveResult::saved
                                                              : SaveResult::notSaved;
}

}  // namespace tarblaze

namespace tarblaze {

bool keepDamagedHighScoreFile(const std::string& path) {
    return keepDamagedFile(path);
}

}  // namespace tarblaze
