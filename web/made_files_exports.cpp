// What it implements: the page's door to the pictures the browser game makes itself at
// start (web/made_pictures.cpp). What it does not: the making, which is the generator's
// (tools/assetgen).

#include <emscripten/emscripten.h>

#include <cstdint>

#include "app/asset_table.h"

using namespace tarblaze;

namespace {

size_t madeSize = 0;

}  // namespace

extern "C" {

// A made picture file's bytes (null for none), tb_made_size() of them: what the page's
// tests compare with the committed files.
EMSCRIPTEN_KEEPALIVE const uint8_t* tb_made_file(const char* name) {
    const std::span<const uint8_t> file = assetBytes(name);
    madeSize = file.size();
    return file.empty() ? nullptr : file.data();
}

EMSCRIPTEN_KEEPALIVE int tb_made_size() {
    return static_cast<int>(madeSize);
}

}  // extern "C"
