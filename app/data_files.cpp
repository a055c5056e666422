#include "app/data_files.h"

#include <cstdio>
#include <string>

#include "app/asset_table.h"
#include "app/folders.h"

#if defined(_WIN32)
#include <direct.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarblaze {

namespace {

void makeFolder(const std::string& path) {
#if defined(_WIN32)
    _mkdir(path.c_str());
#else
    mkdir(path.c_str(), 0777);
#endif
}

void removeFolder(const std::string& path) {
#if defined(_WIN32)
    _rmdir(path.c_str());
#else
    rmdir(path.c_str());
#endif
}

}  // namespace

void removeDataFiles() {
    for (const AssetRow& row : assetTable()) {
        std::remove(dataFilePath(row.name).c_str());
    }
    removeFolder(dataFolder());
}

void writeDataFiles() {
    makeFolder(dataFolder());
    for (const AssetRow& row : assetTable()) {
        // "wb" truncates, so a file that survived its deletion never keeps the tail of
        // an older, longer copy.
        std::FILE* file = std::fopen(dataFilePath(row.name).c_str(), "wb");
        if (file == nullptr) {
            continue;
        }
        std::fwrite(row.bytes, 1, row.size, file);
        std::fclose(file);
    }
}

}  // namespace tarblaze
