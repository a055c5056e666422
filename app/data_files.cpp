#include "app/data_files.h"

#include <string>

#include "app/asset_table.h"
#include "app/file_system.h"
#include "app/folders.h"

namespace tarblaze {

void removeDataFiles() {
    // Nothing is deleted through a link in place of the folder: the link itself goes.
    const EntryKind folder = entryKind(dataFolder());
    if (folder == EntryKind::folder) {
        for (const AssetRow& row : assetTable()) {
            const std::string path = dataFilePath(row.name);
            if (entryKind(path) != EntryKind::folder) {
                removeEntry(path);
            }
        }
    }
    // Only an empty folder goes, or a link in its place; a file of the user's stays.
    if (folder == EntryKind::folder || folder == EntryKind::link) {
        removeEntry(dataFolder());
    }
}

void writeDataFiles() {
    makeFolder(dataFolder());
    // Nothing is written through a link, nor into what is no folder.
    if (entryKind(dataFolder()) != EntryKind::folder) {
        return;
    }
    for (const AssetRow& row : assetTable()) {
        // A file that survived its deletion is replaced whole, so it never keeps the
        // tail of an older, longer copy; a link or pipe there is never opened.
        const std::string path = dataFilePath(row.name);
        const EntryKind kind = entryKind(path);
        if (kind == EntryKind::missing || kind == EntryKind::file) {
            writeFile(path, {row.bytes, row.size});
        }
    }
}

}  // namespace tarblaze
