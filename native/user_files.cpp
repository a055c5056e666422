#include "native/user_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace tarblaze {

namespace {

void (*replaceStepHook)(ReplaceStep) = nullptr;

void reached(ReplaceStep step) {
    if (replaceStepHook != nullptr) {
        replaceStepHook(step);
    }
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes now, so that a failed close (a full disk reported late) counts.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary's name is hidden and unique among the live processes and threads, so
// a file already there is left over from a writer that died, and may be replaced.
std::string temporaryPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, nameStart) + "." + path.substr(nameStart) + "." +
           std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
}

// The process that made a temporary of temporaryPathFor's naming for fileName; 0 when
// entry is any other name.
pid_t writerOfTemporary(std::string_view entry, const std::string& fileName) {
    const std::string prefix = "." + fileName + ".";
    constexpr std::string_view suffix = ".tmp";
    if (entry.size() <= prefix.size() + suffix.size() || !entry.starts_with(prefix) ||
        !entry.ends_with(suffix)) {
        return 0;
    }
    // "<process id>.<counter>" between them.
    const char* const end = entry.data() + entry.size() - suffix.size();
    pid_t writer = 0;
    const auto [afterWriter, writerError] =
        std::from_chars(entry.data() + prefix.size(), end, writer);
    if (writerError != std::errc() || afterWriter == end || *afterWriter != '.') {
        return 0;
    }
    unsigned long long counter = 0;
    const auto [afterCounter, counterError] = std::from_chars(afterWriter + 1, end, counter);
    return counterError == std::errc() && afterCounter == end ? writer : 0;
}

// Temporaries left by writers of path that died before their rename, which nobody
// else would ever remove. Another live process's temporary is its own, still being
// written.
void removeDeadWritersTemporaries(const std::string& path) {
    DIR* folder = ::opendir(folderOf(path).c_str());
    if (folder == nullptr) {
        return;
    }
    const std::string fileName = path.substr(path.rfind('/') + 1);
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t writer = writerOfTemporary(entry->d_name, fileName);
        struct stat info {};
        if (writer > 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH &&
            ::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode)) {
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
        }
    }
    ::closedir(folder);
}

bool writeAll(int fd, std::string_view bytes) {
    // In parts, so that a kill between two of them can be shown to leave a whole file.
    constexpr size_t partBytes = 4096;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), std::min(bytes.size(), partBytes));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
        reached(ReplaceStep::partWritten);
    }
    return true;
}

// What a thing that is not a regular file is, for the message that refuses it.
const char* kindOf(mode_t mode) {
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    return "a socket";
}

std::string canonicalPath(const char* path) {
    char* resolved = ::realpath(path, nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string canonical = resolved;
    std::free(resolved);
    return canonical;
}

// Whether a link's target lies in the player's home folder, where the player's own
// files are; the superuser owns every system file, so ownership alone would not tell.
bool isInHome(const std::string& target) {
    const char* home = std::getenv("HOME");
    const std::string folder = home == nullptr || *home == '\0' ? "" : canonicalPath(home);
    return !folder.empty() &&
           (folder == "/" || (target.size() > folder.size() && target.starts_with(folder) &&
                              target[folder.size()] == '/'));
}

// Where the bytes of path live, and why they may not be replaced there ("" when they
// may). A symbolic link (a settings file kept with the user's other dotfiles, say) is
// followed, so that replacing the file keeps the link; the file it leads to is replaced
// only when it is a regular file of the player's in the home folder.
struct FileBehind {
    std::string path;
    std::string refusal;
};

FileBehind fileBehind(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return {path, {}};  // missing: a new file is made there (or the writing fails)
    }
    if (!S_ISLNK(info.st_mode)) {
        if (!S_ISREG(info.st_mode)) {
            return {path, std::string("is ") + kindOf(info.st_mode) + ", not a regular file"};
        }
        return {path, info.st_uid == ::geteuid() ? "" : "is another user's file"};
    }
    const std::string target = canonicalPath(path.c_str());
    if (target.empty()) {
        // A dangling link is replaced like a missing file; one that cannot be followed
        // is left alone.
        return {path, errno == ENOENT ? "" : "is a link that cannot be followed"};
    }
    const std::string leadsTo = "leads to " + target + ", ";
    if (::stat(target.c_str(), &info) != 0) {
        return {target, leadsTo + "which cannot be looked at"};
    }
    if (!S_ISREG(info.st_mode)) {
        return {target, leadsTo + kindOf(info.st_mode) + ", not a regular file"};
    }
    if (info.st_uid != ::geteuid()) {
        return {target, leadsTo + "another user's file"};
    }
    if (!isInHome(target)) {
        return {target, leadsTo + "outside the home folder"};
    }
    return {target, {}};
}

// The replacement gets the mode of the file it replaces, so a file the player keeps
// private stays so; a new file keeps the mode it was made with (0666 less the umask).
bool keepsModeOf(const std::string& path, int temporary) {
    struct stat replaced {};
    if (::stat(path.c_str(), &replaced) != 0 || !S_ISREG(replaced.st_mode)) {
        return true;
    }
    return ::fchmod(temporary, replaced.st_mode & 07777) == 0;
}

}  // namespace

UserFile readUserFile(const std::string& path, size_t maxBytes) {
    UserFile file;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        file.state = errno == ENOENT ? UserFile::State::missing : UserFile::State::unreadable;
        return file;
    }
    struct stat info {};
    if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        file.state = UserFile::State::unreadable;
        return file;
    }
    // In chunks up to one byte past the bound, rather than by the size the file claims,
    // which can change under us.
    constexpr size_t chunkBytes = size_t{1} << 16;
    while (file.bytes.size() <= maxBytes) {
        const size_t start = file.bytes.size();
        file.bytes.resize(start + std::min(chunkBytes, maxBytes + 1 - start));
        const ssize_t got = ::read(fd.get(), file.bytes.data() + start, file.bytes.size() - start);
        if (got < 0 && errno == EINTR) {
            file.bytes.resize(start);
            continue;
        }
        if (got < 0) {
            file.bytes.clear();
            file.state = UserFile::State::unreadable;
            return file;
        }
        file.bytes.resize(start + static_cast<size_t>(got));
        if (got == 0) {
            break;
        }
    }
    file.state = UserFile::State::whole;
    if (file.bytes.size() > maxBytes) {
        file.bytes.resize(maxBytes);
        file.state = UserFile::State::tooLarge;
    }
    return file;
}

bool makeFolders(const std::string& folder) {
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (end == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string whyNotReplaced(const std::string& path) {
    return fileBehind(path).refusal;
}

bool replaceFile(const std::string& linkOrPath, std::string_view bytes) {
    const FileBehind behind = fileBehind(linkOrPath);
    if (!behind.refusal.empty()) {
        return false;
    }
    const std::string& path = behind.path;
    removeDeadWritersTemporaries(path);
    const std::string temporary = temporaryPathFor(path);
    ::unlink(temporary.c_str());
    FileDescriptor fd(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        return false;
    }
    reached(ReplaceStep::temporaryCreated);
    bool done = keepsModeOf(path, fd.get()) && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    done = fd.close() && done;
    if (done) {
        reached(ReplaceStep::flushed);
        done = ::rename(temporary.c_str(), path.c_str()) == 0;
    }
    if (!done) {
        ::unlink(temporary.c_str());
        return false;
    }
    reached(ReplaceStep::renamed);
    // The rename itself lasts only once the folder is on the disk too. It has already
    // happened, so a failure here is not the caller's to undo.
    FileDescriptor folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) {
        ::fsync(folder.get());
    }
    return true;
}

FolderLock::FolderLock(const std::string& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) {
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // releases the lock
    }
}

void setReplaceStepHook(void (*hook)(ReplaceStep step)) {
    replaceStepHook = hook;
}

}  // namespace tarblaze
