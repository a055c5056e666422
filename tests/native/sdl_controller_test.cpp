// Game controllers through SDL's virtual joystick: plugged in and out while the game
// runs, steering with the d-pad and the left stick, firing, pausing, New Game.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "native/high_score_file.h"
#include "native/sdl_input.h"
#include "native/settings_file.h"
#include "tests/native/sdl_game_fixture.h"
#include "tests/support/whole_file.h"

namespace tarblaze {
namespace {

class NativeController : public NativeGameTest {
  protected:
    // Plugs in a controller with the standard layout: SDL maps a virtual joystick's
    // buttons and axes in the order of its own button and axis names.
    SDL_Joystick* plugIn() {
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                            SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(device_, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(device_);  // ours, to move its parts
        runTicks(0);
        return joystick;
    }
    void unplug(SDL_Joystick* joystick) {
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(device_);
        runTicks(0);
    }
    void press(SDL_Joystick* joystick, SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        runTicks(0);
    }
    void stick(SDL_Joystick* joystick, Sint16 x) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
        runTicks(0);
    }

    int device_ = -1;
};

TEST_F(NativeController, TheDPadAndTheLeftStickBeyondItsDeadZoneSteer) {
    start();
    SDL_Joystick* pad = plugIn();
    const int32_t startX = player.x;
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    runTicks(10);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    runTicks(3);
    EXPECT_EQ(player.x, startX + 10 * player.stepX);

    struct Push {
        Sint16 x;
        int32_t steps;  // per tick
    };
    for (const Push& push : {Push{6000, 0}, Push{-6000, 0}, Push{20000, 1}, Push{32767, 1},
                             Push{-20000, -1}, Push{0, 0}}) {
        const int32_t before = player.x;
        stick(pad, push.x);
        runTicks(4);
        EXPECT_EQ(player.x, before + 4 * push.steps * player.stepX) << push.x;
    }
    const int32_t before = player.x;
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    runTicks(2);
    EXPECT_EQ(player.x, before - 2 * player.stepX);
}

TEST_F(NativeController, AOrBFiresStartPausesAndBackAsksForANewGame) {
    start();
    SDL_Joystick* pad = plugIn();
    runTicks(1);
    for (SDL_GameControllerButton fire : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}) {
        player.shotActive = 0;
        press(pad, fire, true);
        runTicks(1);
        EXPECT_EQ(player.shotActive, 1) << fire;
        press(pad, fire, false);
    }

    press(pad, SDL_CONTROLLER_BUTTON_START, true);
    press(pad, SDL_CONTROLLER_BUTTON_START, false);
    const int32_t enemyY = enemies[0].y;
    runTicks(5);
    EXPECT_EQ(enemies[0].y, enemyY);
    press(pad, SDL_CONTROLLER_BUTTON_START, true);
    press(pad, SDL_CONTROLLER_BUTTON_START, false);
    runTicks(5);
    EXPECT_NE(enemies[0].y, enemyY);

    stick(pad, 30000);
    runTicks(10);
    stick(pad, 0);
    ASSERT_NE(player.x, 6);
    // Back in a game under way asks first: B says no, A yes.
    const int32_t steered = player.x;
    player.shotActive = 0;
    press(pad, SDL_CONTROLLER_BUTTON_BACK, true);
    press(pad, SDL_CONTROLLER_BUTTON_BACK, false);
    press(pad, SDL_CONTROLLER_BUTTON_B, true);
    press(pad, SDL_CONTROLLER_BUTTON_B, false);
    runTicks(1);
    EXPECT_EQ(player.x, steered);
    EXPECT_EQ(player.shotActive, 0);  // B answered; it did not fire
    press(pad, SDL_CONTROLLER_BUTTON_BACK, true);
    press(pad, SDL_CONTROLLER_BUTTON_A, true);
    runTicks(1);
    EXPECT_EQ(player.x, 6);
}

TEST_F(NativeController, APadPluggedInOutAndInAgainWhileTheGameRuns) {
    start();
    runTicks(2);
    SDL_Joystick* pad = plugIn();
    stick(pad, -30000);
    pressKey(SDLK_RIGHT);  // the keyboard and the pad together: both steer
    releaseKey(SDLK_RIGHT);
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    player.x = 100;
    runTicks(3);
    EXPECT_EQ(player.x, 100);  // left by the stick, right by the d-pad: both count

    // Pulled out while held: nothing of it stays held.
    unplug(pad);
    runTicks(3);
    EXPECT_EQ(player.x, 100);

    pad = plugIn();
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    runTicks(3);
    EXPECT_EQ(player.x, 100 - 3 * player.stepX);
    unplug(pad);
}

// The pause button opens the pause menu: the d-pad chooses, A carries out, B leaves it.
TEST_F(NativeController, ThePauseMenuWithThePad) {
    start();
    SDL_Joystick* pad = plugIn();
    runTicks(1);
    const auto tap = [&](SDL_GameControllerButton button) {
        press(pad, button, true);
        press(pad, button, false);
    };
    tap(SDL_CONTROLLER_BUTTON_START);
    const int32_t enemyY = enemies[0].y;
    runTicks(3);
    EXPECT_EQ(enemies[0].y, enemyY);
    tap(SDL_CONTROLLER_BUTTON_B);  // back to the game
    runTicks(3);
    EXPECT_NE(enemies[0].y, enemyY);
    player.x = 100;
    tap(SDL_CONTROLLER_BUTTON_START);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // New game
    player.shotActive = 0;
    tap(SDL_CONTROLLER_BUTTON_A);
    runTicks(1);
    EXPECT_EQ(player.x, 6);
    EXPECT_EQ(player.shotActive, 0);  // A chose; it did not fire
}

// The d-pad held alone when the pad is pulled out: the car stops.
TEST_F(NativeController, APadPulledOutWhileItsDPadIsHeldStopsSteering) {
    start();
    runTicks(2);
    SDL_Joystick* pad = plugIn();
    press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    player.x = 100;
    runTicks(2);
    ASSERT_EQ(player.x, 100 + 2 * player.stepX);
    unplug(pad);
    runTicks(3);
    EXPECT_EQ(player.x, 100 + 2 * player.stepX);
}

// The [buttons] section of the settings file, read as the game reads it at its start:
// an action named there loses its default buttons, the others keep theirs.
TEST_F(NativeController, ButtonsBoundInTheSettingsFileReplaceTheDefaults) {
    const std::filesystem::path file = configFolder / "tarblaze" / "settings.ini";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(test::writeWholeFile(file,
                                     "[buttons]\n"
                                     "fire = x\n"
                                     "fire = rightshoulder\n"
                                     "steer left = leftshoulder\n"
                                     "pause = y\n"
                                     "new game =\n"));
    const LoadedSettings loaded = loadSettings(file.string(), isKeyName);
    ASSERT_EQ(loaded.warnings, std::vector<std::string>{});
    NativeGameOptions options = defaultOptions();
    options.settings.buttons = loaded.settings.buttons;
    start(options);
    SDL_Joystick* pad = plugIn();
    runTicks(1);

    const auto fires = [&](SDL_GameControllerButton button) {
        player.shotActive = 0;
        press(pad, button, true);
        runTicks(1);
        press(pad, button, false);
        return player.shotActive == 1;
    };
    EXPECT_FALSE(fires(SDL_CONTROLLER_BUTTON_A));
    EXPECT_FALSE(fires(SDL_CONTROLLER_BUTTON_B));
    EXPECT_TRUE(fires(SDL_CONTROLLER_BUTTON_X));
    EXPECT_TRUE(fires(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));

    const auto steps = [&](SDL_GameControllerButton button) {
        const int32_t before = player.x;
        press(pad, button, true);
        runTicks(3);
        press(pad, button, false);
        return (player.x - before) / player.stepX;
    };
    player.x = 100;
    EXPECT_EQ(steps(SDL_CONTROLLER_BUTTON_DPAD_LEFT), 0);
    EXPECT_EQ(steps(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), -3);
    EXPECT_EQ(steps(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 3);  // not named: its default

    // Start pauses no longer, Y does; Back, bound to nothing, starts no new game.
    const auto pausedBy = [&](SDL_GameControllerButton button) {
        press(pad, button, true);
        press(pad, button, false);
        const int32_t enemyY = enemies[0].y;
        runTicks(3);
        return enemies[0].y == enemyY;
    };
    EXPECT_FALSE(pausedBy(SDL_CONTROLLER_BUTTON_START));
    EXPECT_TRUE(pausedBy(SDL_CONTROLLER_BUTTON_Y));
    EXPECT_FALSE(pausedBy(SDL_CONTROLLER_BUTTON_Y));  // and plays on
    press(pad, SDL_CONTROLLER_BUTTON_BACK, true);
    runTicks(1);
    EXPECT_NE(player.x, 6);
    unplug(pad);
}

TEST_F(NativeController, StartConfirmsTheNameAfterARecord) {
    start();
    SDL_Joystick* pad = plugIn();
    kills = 4;
    gameOver = true;
    runTicks(1);
    press(pad, SDL_CONTROLLER_BUTTON_START, true);
    const HighScoreFile stored =
        loadHighScoreFile((dataFolder / "tarblaze" / "high-scores.txt").string());
    EXPECT_EQ(stored.table.entries, (std::vector<std::string>{"0400 -->NONAME"}));
}

}  // namespace
}  // namespace tarblaze
