/*
 * Reads a data file from the embedded table, a chosen folder or the default data folder. Each of
 * the three setters assigns all the shared state, so nothing of an earlier choice lingers.
 * readDataFile() only consults that state.
 */
#include "app/data_source.h"

#include <algorithm>
#include <optional>

#include "app/asset_table.h"
#include "app/folders.h"
#include "app/read_file.h"

namespace tarblaze {

namespace {

// The game's path buffers hold 2000 bytes.
constexpr size_t maxPathChars = 1999;

bool embedded = false;
std::optional<std::string> chosenFolder;  // none: the data folder
std::set<std::string, std::less<>> takenFromTable;

}  // namespace

void readDataFromDataFolder() {
    embedded = false;
    chosenFolder.reset();
    takenFromTable.clear();
}

void readDataFromEmbeddedTable() {
    embedded = true;
    chosenFolder.reset();
    takenFromTable.clear();
}

void readDataFromFolder(std::string folder, std::set<std::string, std::less<>> fromTable) {
    embedded = false;
    chosenFolder = std::move(folder);
    takenFromTable = std::move(fromTable);
}

std::vector<uint8_t> readDataFile(std::string_view name, size_t maxBytes) {
    // A name in takenFromTable is served from the table even when a folder is chosen.
    if (embedded || takenFromTable.count(name) != 0) {
        const std::span<const uint8_t> file = assetBytes(name);
        // The minimum keeps the end inside the file: of 100 bytes, a limit of 40 gives 40 and a
        // limit of 500 gives all 100.
        return {file.begin(), file.begin() + std::min(file.size(), maxBytes)};
    }
    std::string path =
        chosenFolder ? *chosenFolder + pathSeparator + std::string(name) : dataFilePath(name);
    if (path.size() > maxPathChars) {
        path.resize(maxPathChars);
    }
    return readFileStart(path.c_str(), maxBytes);
}

}  // namespace tarblaze
