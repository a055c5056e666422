#pragma once
// The player's own files of the native game (settings, high scores, replays): read with
// a bound, so a huge or hostile file costs no more than the bound, and replaced whole,
// so a crash, a kill or a power cut at any moment leaves the old file or the new one.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarblaze {

struct UserFile {
    enum class State {
        missing,     // no file there: a first run
        whole,       // bytes holds the whole file
        tooLarge,    // the file is longer than the bound; bytes holds its first maxBytes
        unreadable,  // a folder, a pipe, a device, or no permission to read it
    };
    State state = State::missing;
    std::string bytes;
};

// Reads a regular file of at most maxBytes. Never waits on a pipe or a device.
UserFile readUserFile(const std::string& path, size_t maxBytes);

// Creates the folder and its missing parents, readable by the user alone. True when the
// folder exists afterwards.
bool makeFolders(const std::string& folder);

// Writes bytes to a new temporary file in the same folder, flushes it to the disk and
// renames it over path, then flushes the folder. False when a step fails: the file at
// path is then as it was and the temporary is removed. The folder must exist. When path
// is a symbolic link, the file it leads to is replaced in its own folder and the link
// stays. The new file has the mode of the one it replaces (a new one 0666 less the
// umask). Temporaries that earlier writers of the same file left when they died before
// their rename are removed first; nothing else in the folder is touched.
// Only a regular file of the player's is replaced (see whyNotReplaced); false, and
// nothing touched, for anything else.
bool replaceFile(const std::string& path, std::string_view bytes);

// Why replaceFile leaves what is at path alone, as words to follow the path ("is a
// pipe, not a regular file", "leads to /dev/zero, a device, not a regular file"); ""
// when it would replace it. It replaces nothing but a missing file, a dangling link, a
// regular file the player owns, and through a link such a file in the home folder.
std::string whyNotReplaced(const std::string& path);

// An exclusive advisory lock on a folder for a read, change and replace of a file in it,
// so that two copies of the game never replace each other's change: a second lock of the
// same folder waits until the first is released. Where the file system has no locks,
// holds none.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

// The points between the steps of replaceFile. Tests stop a writer at each of them to
// show that every one leaves a whole file at path.
enum class ReplaceStep { temporaryCreated, partWritten, flushed, renamed };
// Called at each step, on the writing thread; nullptr (the default) for none.
void setReplaceStepHook(void (*hook)(ReplaceStep step));

}  // namespace tarblaze
