#include "bench/data_folder.h"

#include <unistd.h>
#include <filesystem>
#include <string>

#include "app/data_files.h"
#include "app/folders.h"

namespace tarblaze {

namespace {

class ScratchFolder {
  public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("tarblaze-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace

void prepareDataFolder() {
    static const ScratchFolder folder;
    static const bool written = [] {
        setExeFolder(folder.path());
        pluginFolder = dataFolder() + pathSeparator;
        soundFolder = pluginFolder;
        writeDataFiles();
        return true;
    }();
    (void)written;
}

}  // namespace tarblaze
