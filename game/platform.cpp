#include "game/platform.h"

#include <atomic>

namespace tarblaze {

namespace {

// Nothing shown, heard or started.
class NullPlatform final : public Platform {
  public:
    void showLives(int32_t) override {}
    void showHealth(int32_t) override {}
    void showScore(uint32_t) override {}
    void restartTimer(int32_t) override {}
    void playEffect(GameSound) override {}
    void startSoundOutput() override {}
    void recordHighScore(uint32_t) override {}
    void startInfoPanel() override {}
};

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
