#include "native/high_score_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "native/user_files.h"
#include "native/xdg_folders.h"

namespace tarblaze {

namespace {

constexpr std::string_view headerLine = "tarblaze high scores 1";
// The longest entry the game writes: a ten-digit score, " -->" and a full name.
constexpr size_t maxEntryLineBytes = 10 + 4 + maxPlayerNameLength;
// A full table, each line with a carriage return too.
constexpr size_t maxFileBytes = headerLine.size() + 2 + maxEntriesRead * (maxEntryLineBytes + 2);
// Bounds the search for a free name to keep a damaged file under.
constexpr int maxDamagedCopies = 1000;

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// True for a line the game writes: the score as formatScore writes it, " -->" and a
// name the name box can give.
bool isEntry(std::string_view line) {
    const size_t digits = std::min(line.find_first_not_of("0123456789"), line.size());
    if (digits < 4 || digits > 10) {
        return false;
    }
    const uint64_t score = std::stoull(std::string(line.substr(0, digits)));
    if (score > UINT32_MAX || formatScore(static_cast<uint32_t>(score)) != line.substr(0, digits)) {
        return false;
    }
    const std::string_view rest = line.substr(digits);
    const std::string_view name = rest.substr(std::min<size_t>(4, rest.size()));
    return rest.starts_with(" -->") && !name.empty() && name.size() <= maxPlayerNameLength &&
           std::none_of(name.begin(), name.end(), isControl);
}

HighScoreFile parse(std::string_view text) {
    HighScoreFile file;
    for (bool first = true; !text.empty(); first = false) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if ((first && line == headerLine) || line.empty()) {
            continue;
        }
        if (!isEntry(line) || file.table.entries.size() == static_cast<size_t>(maxEntriesRead)) {
            file.damaged = true;
            continue;
        }
        file.table.entries.emplace_back(line.substr(0, maxEntryLength));
    }
    file.table.count = static_cast<int32_t>(file.table.entries.size());
    return file;
}

std::string format(const HighScoreTable& table) {
    std::string text(headerLine);
    text += '\n';
    for (const std::string& entry : table.entries) {
        text += entry + '\n';
    }
    return text;
}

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
    UserFile file = readUserFile(path, maxFileBytes);
    if (file.state == UserFile::State::tooLarge) {
        // Its cut last line would read as a shortened entry.
        file.bytes.resize(file.bytes.rfind('\n') + 1);
    }
    HighScoreFile table = parse(file.bytes);
    table.damaged = table.damaged || file.state == UserFile::State::tooLarge ||
                    file.state == UserFile::State::unreadable;
    return table;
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
    if (!recordEntryNumber(score, file.table)) {
        return SaveResult::notARecord;
    }
    std::string name = playerNameFromInput(typedName);
    std::replace_if(name.begin(), name.end(), isControl, ' ');
    file.table.entries.push_back(entryText(score, name));
    if (file.damaged && !keepDamagedFile(path)) {
        return SaveResult::notSaved;
    }
    return replaceFile(path, format(file.table)) ? SaveResult::saved : SaveResult::notSaved;
}

}  // namespace tarblaze
