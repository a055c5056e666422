/*
 * Runs the set-up once through function-local statics; the folder paths end in a separator because
 * callers append file names to them directly.
 */
#include "bench/data_folder.h"

#include "app/data_files.h"
#include "app/folders.h"
#include "tests/support/scoped_folder.h"

namespace tarblaze {

void prepareDataFolder() {
    static const test::ScopedFolder folder("bench");
    static const bool written = [] {
        setExeFolder(folder.path().string());
        pluginFolder = dataFolder() + pathSeparator;
        soundFolder = pluginFolder;
        writeDataFiles();
        return true;
    }();
    (void)written;
}

}  // namespace tarblaze
