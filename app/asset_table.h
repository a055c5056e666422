#pragma once
// The data files built into the executable: pictures, sounds and, in the Windows build,
// the mixer's output plug-in. The start-up writes them into the data folder, and the
// rest of the program loads them from there.

#include <cstdint>
#include <span>
#include <string_view>

namespace tarblaze {

struct AssetRow {
    const char* name;      // file name in the data folder, case kept
    const uint8_t* bytes;  // the whole file, read-only
    uint32_t size;         // byte count written; equals the length the file's header gives
};

// Every row in the fixed order of removal and writing (alphabetical, ignoring case).
// The bytes are placed by the linker; the first call binds the rows to them (the
// start-up's first step). Without a plug-in in the build (native builds) the table has
// the other 18 rows.
std::span<const AssetRow> assetTable();

// The embedded bytes of the data file of that name, spelt as in the table; empty for a
// name the table lacks. Here, so that each table a program links (the embedded files, or
// the browser game's made ones) is searched the same way.
inline std::span<const uint8_t> assetBytes(std::string_view name) {
    for (const AssetRow& row : assetTable()) {
        if (name == row.name) {
            return {row.bytes, row.size};
        }
    }
    return {};
}

}  // namespace tarblaze
