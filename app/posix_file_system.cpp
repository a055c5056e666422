#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/file_system.h"

namespace tarblaze {

namespace {

// Opened without waiting (a pipe would wait for its other end), then kept only when it
// is a regular file, and made blocking again for plain reads and writes.
int openRegularFile(const char* path, int flags) {
    const int file = open(path, flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (file < 0) {
        return -1;
    }
    struct stat info {};
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode) ||
        fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(file);
        return -1;
    }
    return file;
}

}  // namespace

EntryKind entryKind(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? EntryKind::missing : EntryKind::other;
    }
    if (S_ISLNK(info.st_mode)) {
        return EntryKind::link;
    }
    if (S_ISREG(info.st_mode)) {
        return EntryKind::file;
    }
    return S_ISDIR(info.st_mode) ? EntryKind::folder : EntryKind::other;
}

void removeEntry(const std::string& path) {
    // unlink removes a link itself; rmdir only an empty folder.
    if (entryKind(path) == EntryKind::folder) {
        rmdir(path.c_str());
    } else {
        unlink(path.c_str());
    }
}

void makeFolder(const std::string& path) {
    mkdir(path.c_str(), 0777);
}

bool writeFile(const std::string& path, std::span<const uint8_t> bytes) {
    const int file = openRegularFile(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    if (file < 0) {
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t part = write(file, bytes.data() + written, bytes.size() - written);
        if (part <= 0) {
            break;
        }
        written += static_cast<size_t>(part);
    }
    close(file);
    return written == bytes.size();
}

std::FILE* openFileForReading(const char* path) {
    const int file = openRegularFile(path, O_RDONLY);
    if (file < 0) {
        return nullptr;
    }
    std::FILE* stream = fdopen(file, "rb");
    if (stream == nullptr) {
        close(file);
    }
    return stream;
}

}  // namespace tarblaze
