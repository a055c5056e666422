#pragma once
// The native game run in the test's own process: SDL's offscreen video driver and the
// software renderer, a sound driver of the test's choice, and a home, config and data
// folder of its own, so that nothing of the machine's own settings plays a part.
// Events are pushed as SDL delivers them and ticks are run one by one.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "native/sdl_game.h"
#include "tests/support/temp_folder.h"

namespace tarblaze {

class NativeGameTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the sound driver ("dummy" unless a test chose another) and starts the game.
    void start(NativeGameOptions options);
    void start();
    NativeGameOptions defaultOptions() const;

    void pressKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
    void releaseKey(SDL_Keycode key);
    void typeText(const char* text);
    void windowEvent(SDL_WindowEventID event);
    // Handles the events pushed, then runs the ticks.
    void runTicks(int count);

    // A key pressed and let go, as one tap.
    void tap(SDL_Keycode key);

    // The window's pixels as last presented, 0x00RRGGBB.
    std::vector<uint32_t> presentedPixels(int& width, int& height) const;
    // Presents the picture now and tells whether it shows this line of text.
    bool shows(std::string_view text);

    test::TempFolder folder;
    std::filesystem::path configFolder;
    std::filesystem::path dataFolder;
    std::string audioDriver = "dummy";
    bool started = false;
};

}  // namespace tarblaze
