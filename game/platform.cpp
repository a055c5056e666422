#include "game/platform.h"

#include <atomic>

namespace tarblaze {

namespace {

NullPlatform nullPlatform;
// Read by the info panel thread too (its refresh of lives and health).
std::atomic<Platform*> installed = &nullPlatform;

}  // namespace

void setPlatform(Platform* platform) {
    installed = platform ? platform : &nullPlatform;
}

Platform& platform() {
    return *installed;
}

}  // namespace tarblaze
