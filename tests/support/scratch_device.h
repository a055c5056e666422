#pragma once
// A character device a test may lose. A writer that wrongly replaces a device would
// replace the test's own node of the null device, never the system's /dev/null; where no
// node can be made (no superuser), a link to /dev/null serves, which such a writer
// cannot replace without the superuser's rights to /dev.

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

namespace tarblaze::test {

// path made a character device (or a link to one); empty when neither can be had safely.
inline std::optional<std::filesystem::path> scratchCharacterDevice(
    const std::filesystem::path& path) {
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        return path;
    }
    if (::geteuid() != 0 && ::symlink("/dev/null", path.c_str()) == 0) {
        return path;
    }
    return std::nullopt;
}

// Whether path, followed through links, is still a character device.
inline bool isCharacterDevice(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

}  // namespace tarblaze::test
