/*
 * Keeps the executable's folder and builds the data paths from it at each call, so a path built
 * before setExeFolder() does not contain that folder.
 */
#include "app/folders.h"

#include <utility>

namespace tarblaze {

namespace {
std::string folderOfExecutable;
}

std::string pluginFolder;
std::string soundFolder;

const std::string& exeFolder() {
    return folderOfExecutable;
}

void setExeFolder(std::string folder) {
    folderOfExecutable = std::move(folder);
}

std::string dataFolder() {
    return folderOfExecutable + pathSeparator + "dat";
}

std::string dataFilePath(std::string_view name) {
    std::string path = dataFolder();
    path += pathSeparator;
    path += name;
    return path;
}

}  // namespace tarblaze
