#include "app/user_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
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

// Where the bytes of path live: a symbolic link (a settings file kept with the user's
// other dotfiles, say) is followed, so that replacing the file keeps the link.
std::string fileBehind(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;  // a dangling link is replaced like a missing file
    }
    std::string target = resolved;
    std::free(resolved);
    return target;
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

bool replaceFile(const std::string& linkOrPath, std::string_view bytes) {
    const std::string path = fileBehind(linkOrPath);
    const std::string temporary = temporaryPathFor(path);
    ::unlink(temporary.c_str());
    FileDescriptor fd(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        return false;
    }
    reached(ReplaceStep::temporaryCreated);
    bool done = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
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
