// The settings file's names meet SDL's: every default key and button is one that SDL's
// name lookup knows, and every button SDL names is one the file accepts.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "native/settings_file.h"

namespace tarblaze {
namespace {

TEST(SdlBindings, EveryDefaultKeyAndButtonIsOneSdlKnows) {
    const Settings settings = defaultSettings();
    for (size_t action = 0; action < actionCount; ++action) {
        const std::string_view name = actionName(static_cast<Action>(action));
        for (const std::string& key : settings.keys[action]) {
            EXPECT_NE(SDL_GetKeyFromName(key.c_str()), SDLK_UNKNOWN) << name << ": " << key;
        }
        for (const std::string& button : settings.buttons[action]) {
            EXPECT_NE(SDL_GameControllerGetButtonFromString(button.c_str()),
                      SDL_CONTROLLER_BUTTON_INVALID)
                << name << ": " << button;
        }
    }
}

TEST(SdlBindings, EveryButtonSdlNamesCanBeBound) {
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
        const char* name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
        ASSERT_NE(name, nullptr) << button;
        EXPECT_TRUE(isButtonName(name)) << name;
    }
}

}  // namespace
}  // namespace tarblaze
