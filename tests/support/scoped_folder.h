#pragma once
// A folder of its own in the temp folder, removed again at the end with whatever was
// made inside it, read-only parts included. Needs no test framework, so the fuzz targets
// and the benchmarks use it as the tests do.

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace tarblaze::test {

class ScopedFolder {
  public:
    // The label names the folder's user; builds and processes running side by side
    // never share a folder.
    explicit ScopedFolder(std::string_view label)
        : path_(std::filesystem::temp_directory_path() /
                ("tarblaze-" + std::string(label) + "-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScopedFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
            }
        }
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace tarblaze::test
