// The native game in its offscreen window: what is shown, and what the keys do.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "native/high_score_file.h"
#include "native/sdl_input.h"
#include "native/sdl_video.h"
#include "native/settings_file.h"
#include "tests/native/sdl_game_fixture.h"
#include "tests/support/shown_text.h"
#include "tests/support/whole_file.h"
#include "ui/window_picture.h"
#include "video/renderer.h"

namespace tarblaze {
namespace {

// The playfield shown at (left, top) with each pixel a scale-by-scale square.
void expectPlayfieldAt(const std::vector<uint32_t>& window, int width, int left, int top,
                       int scale) {
    const uint32_t* frame = frameBufferPixels();
    int wrong = 0;
    for (int y = 0; y < playfieldHeight * scale; ++y) {
        for (int x = 0; x < playfieldWidth * scale; ++x) {
            const uint32_t want = frame[(y / scale) * playfieldWidth + x / scale] & 0x00FFFFFF;
            wrong += window[static_cast<size_t>(top + y) * width + left + x] != want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

using NativeWindow = NativeGameTest;

// The largest scale whose window fits the offscreen display's usable area.
int fittingScale() {
    SDL_Rect usable{};
    EXPECT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    return std::clamp(std::min(usable.w / windowPictureWidth, usable.h / windowPictureHeight), 1,
                      4);
}

void expectWindowAtScale(int scale) {
    SDL_Window* window = SDL_GetWindowFromID(gameWindowId());
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, windowPictureWidth * scale);
    EXPECT_EQ(height, windowPictureHeight * scale);
}

TEST_F(NativeWindow, ShowsTheFrameBufferAtTheWholeScaleWithTheStripBeside) {
    NativeGameOptions options = defaultOptions();
    options.settings.scale = 2;
    start(options);
    // 2x does not fit the offscreen display (1024 by 768): brought down to what does.
    ASSERT_LT(fittingScale(), 2);
    expectWindowAtScale(fittingScale());
    SDL_SetWindowSize(SDL_GetWindowFromID(gameWindowId()), windowPictureWidth * 2,
                      windowPictureHeight * 2);
    runTicks(120);  // the enemies have driven onto the road
    presentNow();
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> window = presentedPixels(width, height);
    ASSERT_EQ(width, windowPictureWidth * 2);
    ASSERT_EQ(height, windowPictureHeight * 2);
    expectPlayfieldAt(window, width, 0, 0, 2);
    // The strip's ground at its bottom right corner.
    EXPECT_EQ(window.back(), 0x1C2230u);
}

// A window made smaller than the picture (by a desktop that ignores the minimum size):
// the picture at 1x, centred, clipped alike on both sides; never shrunk to a fraction.
TEST_F(NativeWindow, AWindowSmallerThanThePictureShowsItAt1xClipped) {
    start();
    SDL_Window* window = SDL_GetWindowFromID(gameWindowId());
    int minimumWidth = 0;
    int minimumHeight = 0;
    SDL_GetWindowMinimumSize(window, &minimumWidth, &minimumHeight);
    EXPECT_EQ(minimumWidth, windowPictureWidth);
    EXPECT_EQ(minimumHeight, windowPictureHeight);
    SDL_SetWindowMinimumSize(window, 1, 1);
    SDL_SetWindowSize(window, 200, 200);
    runTicks(120);
    presentNow();
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> shown = presentedPixels(width, height);
    ASSERT_EQ(width, 200);
    ASSERT_EQ(height, 200);
    // (362 - 200) / 2 = 81 columns and (490 - 200) / 2 = 145 rows lost before it; the
    // playfield's last 169 columns show, then the strip.
    const uint32_t* frame = frameBufferPixels();
    int wrong = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < playfieldWidth - 81; ++x) {
            wrong += shown[static_cast<size_t>(y) * 200 + x] !=
                     (frame[(y + 145) * playfieldWidth + x + 81] & 0x00FFFFFF);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(NativeWindow, KeepsTheWholeScaleCentredWhenResized) {
    start();
    SDL_SetWindowSize(SDL_GetWindowFromID(gameWindowId()), 800, 1100);
    runTicks(30);
    presentNow();
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> window = presentedPixels(width, height);
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 1100);
    // 2x fits: 724 by 980, with bars of 38 columns and 60 rows.
    expectPlayfieldAt(window, width, 38, 60, 2);
    for (size_t at : {size_t{0}, size_t{37}, size_t{59} * 800 + 400, size_t{1099} * 800 + 799}) {
        EXPECT_EQ(window[at], 0u) << at;
    }
}

// On the offscreen display only 1x fits: Ctrl with a bigger digit changes nothing and
// saves nothing, and says so in the strip. (The scales that fit are tried on a bigger
// display in the real binary's tests.)
TEST_F(NativeWindow, CtrlAndADigitBeyondWhatFitsSaysSoAndChangesNothing) {
    start();  // at 1x
    ASSERT_EQ(fittingScale(), 1);
    const std::filesystem::path settingsFile = configFolder / "tarblaze" / "settings.ini";
    const struct {
        SDL_Keycode digit;
        Uint16 modifiers;
        const char* notice;  // "" : the last one stays
    } presses[] = {
        {SDLK_2, KMOD_LCTRL, "2x does not fit"},
        {SDLK_4, KMOD_RCTRL, "4x does not fit"},
        {SDLK_3, KMOD_LCTRL, "3x does not fit"},
        {SDLK_4, KMOD_NONE, ""},   // no window key
        {SDLK_5, KMOD_LCTRL, ""},  // nor beyond 4
    };
    std::string_view shownNotice;
    for (const auto& press : presses) {
        SCOPED_TRACE(testing::Message()
                     << SDL_GetKeyName(press.digit) << " with " << press.modifiers);
        pressKey(press.digit, press.modifiers);
        releaseKey(press.digit);
        runTicks(1);
        presentNow();
        if (*press.notice != '\0') {
            shownNotice = press.notice;
        }
        expectWindowAtScale(1);
        EXPECT_FALSE(std::filesystem::exists(settingsFile));
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> shown = presentedPixels(width, height);
        for (const char* notice : {"2x does not fit", "3x does not fit", "4x does not fit"}) {
            EXPECT_EQ(test::showsText(shown, width, height, notice), notice == shownNotice)
                << notice;
        }
    }
    // Ctrl+1 fits, and is saved.
    pressKey(SDLK_1, KMOD_LCTRL);
    runTicks(1);
    expectWindowAtScale(1);
    EXPECT_EQ(
        loadSettings(settingsFile.string(), [](std::string_view) { return true; }).settings.scale,
        1);
}

TEST_F(NativeWindow, F11AndAltEnterSwitchFullscreenAndTheSettingsKeepIt) {
    start();
    const std::string settingsFile = (configFolder / "tarblaze" / "settings.ini").string();
    const auto savedFullscreen = [&] {
        return loadSettings(settingsFile, [](std::string_view) { return true; })
            .settings.fullscreen;
    };
    pressKey(SDLK_F11);
    runTicks(1);
    EXPECT_TRUE(isFullscreen());
    EXPECT_TRUE(savedFullscreen());
    // The whole display, the picture at the largest whole scale that fits, centred.
    presentNow();
    SDL_DisplayMode display{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0) << SDL_GetError();
    int shownWidth = 0;
    int shownHeight = 0;
    const std::vector<uint32_t> shown = presentedPixels(shownWidth, shownHeight);
    ASSERT_EQ(shownWidth, display.w);
    ASSERT_EQ(shownHeight, display.h);
    const int fits = std::min(display.w / windowPictureWidth, display.h / windowPictureHeight);
    ASSERT_GE(fits, 1);
    expectPlayfieldAt(shown, shownWidth, (display.w - windowPictureWidth * fits) / 2,
                      (display.h - windowPictureHeight * fits) / 2, fits);

    pressKey(SDLK_RETURN, KMOD_LALT);
    runTicks(1);
    EXPECT_FALSE(isFullscreen());
    EXPECT_FALSE(savedFullscreen());
    // Back in a window at the scale it had.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(gameWindowId()), &width, &height);
    EXPECT_EQ(width, windowPictureWidth);
    EXPECT_EQ(height, windowPictureHeight);
}

// --scale 3 --fullscreen: this run's window; the file keeps what the player chose.
TEST_F(NativeWindow, TheCommandLinesWindowHoldsForThisRunAndIsNeverSaved) {
    NativeGameOptions options = defaultOptions();  // the file's scale is 1, windowed
    options.scale = 3;
    options.fullscreen = true;
    start(options);
    const std::string settingsFile = (configFolder / "tarblaze" / "settings.ini").string();
    const auto saved = [&] {
        return loadSettings(settingsFile, [](std::string_view) { return true; }).settings;
    };
    EXPECT_TRUE(isFullscreen());

    pressKey(SDLK_m);
    runTicks(1);
    EXPECT_TRUE(saved().mute);
    EXPECT_EQ(saved().scale, 1);
    EXPECT_FALSE(saved().fullscreen);

    // Out of fullscreen at this run's scale, or the largest below it that fits; only the
    // fullscreen the player left is saved.
    pressKey(SDLK_F11);
    runTicks(1);
    expectWindowAtScale(std::min(3, fittingScale()));
    EXPECT_EQ(saved().scale, 1);
    EXPECT_FALSE(saved().fullscreen);
}

// A 24-bit bitmap of one colour, its rows padded to 4 bytes.
std::vector<uint8_t> oneColourBitmap(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const uint32_t size = 54 + static_cast<uint32_t>(rowBytes * height);
    std::vector<uint8_t> file = {'B',
                                 'M',
                                 uint8_t(size),
                                 uint8_t(size >> 8),
                                 uint8_t(size >> 16),
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 54,
                                 0,
                                 0,
                                 0,
                                 40,
                                 0,
                                 0,
                                 0,
                                 uint8_t(width),
                                 uint8_t(width >> 8),
                                 0,
                                 0,
                                 uint8_t(height),
                                 uint8_t(height >> 8),
                                 0,
                                 0,
                                 1,
                                 0,
                                 24,
                                 0};
    file.resize(54, 0);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            file.insert(file.end(), {b, g, r});
        }
        file.resize(file.size() + static_cast<size_t>(rowBytes - width * 3), 0);
    }
    return file;
}

std::vector<uint32_t> playfieldNow() {
    return {frameBufferPixels(), frameBufferPixels() + playfieldWidth * playfieldHeight};
}

// A folder of edited files: the car's picture of one colour, a road that is no picture,
// a music file that is no wave, everything else missing. The game uses the car and
// takes each other file from the built-in set, one line on standard error for each.
TEST_F(NativeWindow, EditedFilesFromADataFolderAndTheBuiltInOnesForTheRest) {
    // The built-in game, for what it must look like.
    start();
    runTicks(3);
    const std::vector<uint32_t> builtIn = playfieldNow();
    stopNativeGame();
    started = false;

    const std::filesystem::path edited = folder.path() / "edited";
    std::filesystem::create_directories(edited);
    test::writeWholeFile(edited / "ply.bmp", oneColourBitmap(30, 56, 10, 200, 30));
    test::writeWholeFile(edited / "road.bmp", std::string_view("not a picture at all\n"));
    test::writeWholeFile(edited / "music.wav", std::vector<uint8_t>(100, 0xFF));
    std::filesystem::create_directories(edited / "fire.wav");  // a folder in its place
    NativeGameOptions options = defaultOptions();
    options.dataFolder = edited.string();
    testing::internal::CaptureStderr();
    start(options);
    const std::string said = testing::internal::GetCapturedStderr();
    runTicks(3);
    // The car (x 6, y 420, 30 by 56 as the built-in one) is the edited picture; all else is as
    // built in.
    const std::vector<uint32_t> shown = playfieldNow();
    int wrong = 0;
    for (int y = 0; y < playfieldHeight; ++y) {
        for (int x = 0; x < playfieldWidth; ++x) {
            const size_t at = static_cast<size_t>(y) * playfieldWidth + x;
            const bool car = x >= 6 && x < 36 && y >= 420 && y < 476;
            wrong += shown[at] != (car ? 0x000AC81Eu : builtIn[at]);
        }
    }
    EXPECT_EQ(wrong, 0);

    // One line for each of the other 17 files, naming it.
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = said.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(said.substr(at, end - at));
    }
    EXPECT_EQ(lines.size(), 17u) << said;
    const auto lineFor = [&](const char* name) {
        const std::string path = "\"" + (edited / name).string() + "\"";
        for (const std::string& line : lines) {
            if (line.find(path) != std::string::npos) {
                return line;
            }
        }
        return std::string();
    };
    EXPECT_EQ(lineFor("ply.bmp"), "");
    for (const char* name :
         {"d0.bmp", "en1.bmp", "crash.wav", "road.bmp", "music.wav", "fire.wav"}) {
        EXPECT_EQ(lineFor(name).rfind("tarblaze: ", 0), 0u) << name << ": " << said;
    }
    EXPECT_NE(lineFor("d0.bmp").find("no such file"), std::string::npos);
    EXPECT_NE(lineFor("road.bmp").find("not a 24- or 32-bit bitmap"), std::string::npos);
    EXPECT_NE(lineFor("music.wav").find("not a 16-bit PCM wave"), std::string::npos);
    EXPECT_NE(lineFor("fire.wav").find("not a regular file"), std::string::npos);
}

// A car's picture cut short, or of 4 bits a pixel: the built-in car, and a line.
TEST_F(NativeWindow, AnEditedPictureThatCannotBeReadWholeIsTheBuiltInOne) {
    start();
    runTicks(3);
    const std::vector<uint32_t> builtIn = playfieldNow();
    stopNativeGame();
    started = false;

    std::vector<uint8_t> truncated = oneColourBitmap(30, 56, 10, 200, 30);
    truncated.resize(truncated.size() / 2);
    std::vector<uint8_t> fourBit = oneColourBitmap(30, 56, 10, 200, 30);
    fourBit[28] = 4;
    for (const std::vector<uint8_t>& car : {truncated, fourBit}) {
        const std::filesystem::path edited = folder.path() / ("edited" + std::to_string(car[28]));
        std::filesystem::create_directories(edited);
        test::writeWholeFile(edited / "ply.bmp", car);
        NativeGameOptions options = defaultOptions();
        options.dataFolder = edited.string();
        testing::internal::CaptureStderr();
        start(options);
        const std::string said = testing::internal::GetCapturedStderr();
        runTicks(3);
        EXPECT_EQ(playfieldNow(), builtIn);
        EXPECT_NE(said.find("\"" + (edited / "ply.bmp").string() + "\": it is not a"),
                  std::string::npos)
            << said;
        stopNativeGame();
        started = false;
    }
}

using NativeKeys = NativeGameTest;

TEST_F(NativeKeys, SteerAndFireAsInTheWindowsGame) {
    start();
    runTicks(1);
    const int32_t startX = player.x;
    pressKey(SDLK_RIGHT);
    runTicks(10);
    EXPECT_EQ(player.x, startX + 10 * player.stepX);
    releaseKey(SDLK_RIGHT);
    runTicks(5);
    EXPECT_EQ(player.x, startX + 10 * player.stepX);
    pressKey(SDLK_LEFT);
    runTicks(3);
    EXPECT_EQ(player.x, startX + 7 * player.stepX);
    releaseKey(SDLK_LEFT);

    EXPECT_EQ(player.shotActive, 0);
    pressKey(SDLK_x);
    runTicks(1);
    EXPECT_EQ(player.shotActive, 1);
}

TEST_F(NativeKeys, KeysBoundInTheSettingsReplaceTheDefaults) {
    NativeGameOptions options = defaultOptions();
    options.settings.keys[static_cast<size_t>(Action::fire)] = {"Return"};
    options.settings.keys[static_cast<size_t>(Action::steerRight)] = {"D", "no such key"};
    start(options);
    runTicks(1);
    pressKey(SDLK_SPACE);
    pressKey(SDLK_RIGHT);
    runTicks(3);
    EXPECT_EQ(player.shotActive, 0);
    EXPECT_EQ(player.x, 6);
    releaseKey(SDLK_SPACE);
    releaseKey(SDLK_RIGHT);
    pressKey(SDLK_RETURN);
    pressKey(SDLK_d);
    runTicks(3);
    EXPECT_EQ(player.shotActive, 1);
    EXPECT_EQ(player.x, 6 + 3 * player.stepX);
}

// Enemies stand still while the game is paused.
bool enemiesMove(int ticks) {
    const int32_t before = enemies[0].y;
    for (int i = 0; i < ticks; ++i) {
        runTickNow();
    }
    return enemies[0].y != before;
}

TEST_F(NativeKeys, PEscAltAndTheLostFocusPause) {
    start();
    runTicks(1);
    EXPECT_TRUE(enemiesMove(5));

    pressKey(SDLK_p);
    releaseKey(SDLK_p);
    runTicks(0);
    EXPECT_FALSE(enemiesMove(5));
    pressKey(SDLK_p);
    releaseKey(SDLK_p);
    runTicks(0);
    EXPECT_TRUE(enemiesMove(5));
    // Esc pauses too, with its menu (tested on its own); Esc again plays on.
    pressKey(SDLK_ESCAPE);
    releaseKey(SDLK_ESCAPE);
    runTicks(0);
    EXPECT_FALSE(enemiesMove(5));
    pressKey(SDLK_ESCAPE);
    releaseKey(SDLK_ESCAPE);
    runTicks(0);
    EXPECT_TRUE(enemiesMove(5));

    pressKey(SDLK_LALT);
    runTicks(0);
    EXPECT_FALSE(enemiesMove(5));
    releaseKey(SDLK_LALT);
    runTicks(0);
    EXPECT_TRUE(enemiesMove(5));

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    runTicks(0);
    EXPECT_FALSE(enemiesMove(5));
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    runTicks(0);
    EXPECT_TRUE(enemiesMove(5));
}

// A key held down repeats; P's repeats must not toggle the pause again and again.
TEST_F(NativeKeys, PHeldDownPausesOnce) {
    start();
    runTicks(1);
    pressKey(SDLK_p);
    for (int repeat = 0; repeat < 3; ++repeat) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = gameWindowId();
        event.key.state = SDL_PRESSED;
        event.key.repeat = 1;
        event.key.keysym.sym = SDLK_p;
        event.key.keysym.scancode = SDL_SCANCODE_P;
        SDL_PushEvent(&event);
        runTicks(0);
        EXPECT_FALSE(enemiesMove(3)) << "after repeat " << repeat + 1;
    }
    releaseKey(SDLK_p);
    runTicks(0);
    EXPECT_FALSE(enemiesMove(3));
}

// Right held when the window lost the focus: its key-up went to another window, so it
// counts as let go; back in the window the car stands still.
TEST_F(NativeKeys, KeysHeldWhenTheFocusWentAreLetGo) {
    start();
    runTicks(1);
    pressKey(SDLK_RIGHT);
    runTicks(2);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    runTicks(0);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    runTicks(0);
    const int32_t before = player.x;
    runTicks(5);
    EXPECT_EQ(player.x, before);
}

// New Game plays at once, whatever pause P had set in the game before.
TEST_F(NativeKeys, NewGameEndsThePauseThatPSet) {
    start();
    runTicks(1);
    pressKey(SDLK_p);
    runTicks(1);
    ASSERT_FALSE(enemiesMove(3));
    pressKey(SDLK_F2);
    pressKey(SDLK_y);
    runTicks(1);
    EXPECT_TRUE(enemiesMove(5));
}

TEST_F(NativeKeys, F1AndHShowTheirOverlaysOverAPausedGameUntilClosed) {
    start();
    runTicks(1);
    pressKey(SDLK_F1);
    runTicks(0);
    EXPECT_FALSE(enemiesMove(5));
    pressKey(SDLK_ESCAPE);
    runTicks(0);
    EXPECT_TRUE(enemiesMove(5));
    pressKey(SDLK_h);
    runTicks(0);
    EXPECT_FALSE(enemiesMove(5));
    pressKey(SDLK_h);
    runTicks(0);
    EXPECT_TRUE(enemiesMove(5));
}

// The settings page (the pause menu's fifth item): the music's and the effects' volumes
// apart, fullscreen, and a key for an action by pressing it, a key bound elsewhere moved;
// each change saved to the settings file.
TEST_F(NativeKeys, TheSettingsPageChangesAndSavesTheSettings) {
    start();
    const std::string settingsFile = (configFolder / "tarblaze" / "settings.ini").string();
    const auto saved = [&] { return loadSettings(settingsFile, isKeyName).settings; };
    runTicks(1);
    tap(SDLK_ESCAPE);
    for (int i = 0; i < 4; ++i) {
        tap(SDLK_DOWN);
    }
    tap(SDLK_RETURN);
    runTicks(0);
    EXPECT_TRUE(shows("Tarblaze : Settings"));

    tap(SDLK_DOWN);  // effects volume
    tap(SDLK_LEFT);
    tap(SDLK_LEFT);
    runTicks(0);
    EXPECT_EQ(saved().musicVolume, 100);
    EXPECT_EQ(saved().effectsVolume, 80);
    tap(SDLK_UP);  // music volume
    tap(SDLK_LEFT);
    runTicks(0);
    EXPECT_EQ(saved().musicVolume, 90);
    EXPECT_EQ(saved().effectsVolume, 80);

    for (int i = 0; i < 3; ++i) {
        tap(SDLK_DOWN);  // fullscreen
    }
    tap(SDLK_RETURN);
    runTicks(0);
    EXPECT_TRUE(isFullscreen());
    EXPECT_TRUE(saved().fullscreen);
    tap(SDLK_RETURN);
    runTicks(0);
    EXPECT_FALSE(isFullscreen());

    // Rows 5 on are the actions in their order: steer left, steer right, fire, pause.
    tap(SDLK_DOWN);
    tap(SDLK_DOWN);
    tap(SDLK_DOWN);
    tap(SDLK_DOWN);    // fire
    tap(SDLK_RETURN);  // waits for the key
    tap(SDLK_k);
    runTicks(0);
    // The new key first, the first of before kept beside it.
    const std::vector<std::string> fire{"K", "Space"};
    EXPECT_EQ(saved().keys[static_cast<size_t>(Action::fire)], fire);
    tap(SDLK_DOWN);  // pause: K moves there, and fire gets pause's P in its place
    tap(SDLK_RETURN);
    tap(SDLK_k);
    runTicks(0);
    EXPECT_TRUE(shows("K was fire's: fire has P now"));
    const std::vector<std::string> pause{"K", "Escape"};
    const std::vector<std::string> fireAfter{"P", "Space"};
    EXPECT_EQ(saved().keys[static_cast<size_t>(Action::pause)], pause);
    EXPECT_EQ(saved().keys[static_cast<size_t>(Action::fire)], fireAfter);
    tap(SDLK_DOWN);  // new game: cleared
    tap(SDLK_DELETE);
    runTicks(0);
    EXPECT_TRUE(saved().keys[static_cast<size_t>(Action::newGame)].empty());

    // Back to the game: K pauses, Space fires no more.
    tap(SDLK_ESCAPE);  // the page
    tap(SDLK_ESCAPE);  // the menu
    runTicks(0);
    EXPECT_TRUE(enemiesMove(3));
    player.shotActive = 0;
    pressKey(SDLK_x);
    runTicks(1);
    releaseKey(SDLK_x);
    EXPECT_EQ(player.shotActive, 0);
    tap(SDLK_k);
    runTicks(0);
    EXPECT_FALSE(enemiesMove(3));
}

// The mouse pointer: hidden over a game in play once it has rested two seconds, shown
// again when it moves and while the game is paused, hidden in fullscreen.
TEST_F(NativeKeys, ThePointerHidesOverAGameInPlayAndInFullscreen) {
    start();
    const auto pointerShown = [] { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; };
    runTicks(1);
    EXPECT_TRUE(pointerShown());
    SDL_Delay(2100);
    runTicks(1);
    EXPECT_FALSE(pointerShown());
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = gameWindowId();
    SDL_PushEvent(&motion);
    runTicks(1);
    EXPECT_TRUE(pointerShown());

    pressKey(SDLK_p);
    runTicks(1);
    SDL_Delay(2100);
    runTicks(1);
    EXPECT_TRUE(pointerShown());  // paused: the player may want it
    pressKey(SDLK_F11);
    runTicks(1);
    EXPECT_FALSE(pointerShown());
    pressKey(SDLK_F11);
    runTicks(1);
    EXPECT_TRUE(pointerShown());
}

TEST_F(NativeKeys, MuteAndVolumeAreSettingsThatTheFileKeeps) {
    start();
    for (SDL_Keycode key : {SDLK_m, SDLK_MINUS, SDLK_MINUS, SDLK_EQUALS, SDLK_MINUS}) {
        pressKey(key);
        releaseKey(key);
    }
    runTicks(1);
    const LoadedSettings saved = loadSettings((configFolder / "tarblaze" / "settings.ini").string(),
                                              [](std::string_view) { return true; });
    EXPECT_TRUE(saved.settings.mute);
    EXPECT_EQ(saved.settings.musicVolume, 80);
    EXPECT_EQ(saved.settings.effectsVolume, 80);
}

// The keypad's minus and plus, built in beside the bound keys.
TEST_F(NativeKeys, TheKeypadsMinusAndPlusChangeTheVolume) {
    start();
    const std::string settingsFile = (configFolder / "tarblaze" / "settings.ini").string();
    const auto saved = [&] {
        return loadSettings(settingsFile, [](std::string_view) { return true; }).settings;
    };
    for (SDL_Keycode key : {SDLK_KP_MINUS, SDLK_KP_MINUS, SDLK_KP_MINUS}) {
        pressKey(key);
        releaseKey(key);
    }
    runTicks(1);
    EXPECT_EQ(saved().musicVolume, 70);
    EXPECT_EQ(saved().effectsVolume, 70);
    pressKey(SDLK_KP_PLUS);
    runTicks(1);
    EXPECT_EQ(saved().musicVolume, 80);
    EXPECT_EQ(saved().effectsVolume, 80);
}

using NativeLoop = NativeGameTest;

// Waits, on the loop's own clock, until that moment.
void waitUntil(int64_t momentNs) {
    while (loopClockNs() < momentNs - 2'000'000) {
        SDL_Delay(1);
    }
    while (loopClockNs() < momentNs) {
    }
}

// From 500 points on, every tick sets its timer anew. It counts from the tick's own
// scheduled moment, so a pass that comes late does not push the later ticks back.
TEST_F(NativeLoop, ATimerSetAnewCountsFromTheTicksScheduledMoment) {
    start();
    kills = 5;  // 500 points: the first speed-up
    int checked = 0;
    for (int pass = 0; pass < 100 && checked < 3; ++pass) {
        const int64_t scheduled = nextTickDueNs();
        waitUntil(scheduled + 3'000'000);  // 3 ms late, less than any interval
        const int64_t passAt = loopClockNs();
        runLoopPass();
        ASSERT_LT(tickInterval, startTickIntervalMs);  // sped up
        const int64_t interval = int64_t{tickInterval} * 1'000'000;
        if (passAt - scheduled >= 2 * interval) {
            continue;  // a loaded machine made it later still: its backlog may be dropped
        }
        // One tick, or two: each counted from the one before.
        const int64_t since = nextTickDueNs() - scheduled;
        EXPECT_GT(since, 0) << pass;
        EXPECT_EQ(since % interval, 0) << pass;
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

// After a stall of many ticks the loop catches up a few at most, then goes on from the
// present: the next tick is not already overdue.
TEST_F(NativeLoop, AfterAStallTheBacklogIsDropped) {
    start();
    const int64_t stalledUntil = nextTickDueNs() + int64_t{40} * startTickIntervalMs * 1'000'000;
    waitUntil(stalledUntil);
    const int32_t before = enemies[0].y;
    runLoopPass();
    // Without the drop, the next tick would have been due long before the stall's end.
    EXPECT_GT(nextTickDueNs(), stalledUntil);
    EXPECT_NE(enemies[0].y, before);  // the catch-up ticks ran
}

// Minimised or hidden, nobody sees the game: no ticks run and nothing is drawn until it
// shows again.
TEST_F(NativeLoop, AnUnseenWindowRunsNoTicks) {
    start();
    for (SDL_WindowEventID unseen : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
        SCOPED_TRACE(unseen);
        windowEvent(unseen);
        const std::vector<uint32_t> before = playfieldNow();
        const int64_t until = loopClockNs() + int64_t{10} * startTickIntervalMs * 1'000'000;
        while (loopClockNs() < until) {
            runLoopPass();
            SDL_Delay(1);
        }
        EXPECT_EQ(playfieldNow(), before);
        windowEvent(unseen == SDL_WINDOWEVENT_MINIMIZED ? SDL_WINDOWEVENT_RESTORED
                                                        : SDL_WINDOWEVENT_SHOWN);
        const int64_t later = loopClockNs() + int64_t{5} * startTickIntervalMs * 1'000'000;
        while (loopClockNs() < later) {
            runLoopPass();
            SDL_Delay(1);
        }
        EXPECT_NE(playfieldNow(), before);
    }
}

using NativeNameEntry = NativeGameTest;

// Ends the game as if the last life had just been lost with that many kills.
void endTheGame(uint32_t withKills) {
    kills = withKills;
    gameOver = true;
}

TEST_F(NativeNameEntry, ARecordIsTypedInTheWindowWhileTheTicksGoOn) {
    start();
    runTicks(5);
    pressKey(SDLK_SPACE);  // held from the last shot
    runTicks(1);
    endTheGame(3);
    runTicks(1);
    // The end picture goes on scrolling: the loop was not held up by the entry.
    const std::vector<uint32_t> before(frameBufferPixels(),
                                       frameBufferPixels() + playfieldWidth * playfieldHeight);
    typeText(" ");  // the held key's repeat types nothing
    runTicks(1);
    EXPECT_NE(std::vector<uint32_t>(frameBufferPixels(),
                                    frameBufferPixels() + playfieldWidth * playfieldHeight),
              before);
    releaseKey(SDLK_SPACE);
    typeText("An");
    typeText("n");
    pressKey(SDLK_RETURN);
    runTicks(1);

    const HighScoreFile stored =
        loadHighScoreFile((dataFolder / "tarblaze" / "high-scores.txt").string());
    EXPECT_EQ(stored.table.entries, (std::vector<std::string>{"0300 -->Ann"}));
    // Enter is a key like any other again: the next game starts with F2.
    pressKey(SDLK_F2);
    runTicks(1);
    EXPECT_FALSE(gameOver);
}

// Closing the window while the name is typed stores the record under the name typed so
// far, or NONAME when the box is empty, as Enter would; the game closes all the same.
TEST_F(NativeNameEntry, ClosingTheWindowStoresTheRecordAsTyped) {
    for (const char* typed : {"Closer", ""}) {
        SCOPED_TRACE(typed);
        std::filesystem::remove_all(dataFolder);
        start();
        endTheGame(1);
        runTicks(1);
        typeText(typed);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_FALSE(runLoopPass());
        stopNativeGame();
        started = false;
        const HighScoreFile stored =
            loadHighScoreFile((dataFolder / "tarblaze" / "high-scores.txt").string());
        EXPECT_EQ(stored.table.entries,
                  (std::vector<std::string>{std::string("0100 -->") +
                                            (*typed != '\0' ? typed : "NONAME")}));
    }
}

// Backspace held repeats, as in any text box: each repeat erases one more character.
TEST_F(NativeNameEntry, BackspaceHeldGoesOnErasing) {
    start();
    endTheGame(3);
    runTicks(1);
    typeText("Annabel");
    pressKey(SDLK_BACKSPACE);
    runTicks(1);
    for (int repeat = 0; repeat < 3; ++repeat) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = gameWindowId();
        event.key.state = SDL_PRESSED;
        event.key.repeat = 1;
        event.key.keysym.sym = SDLK_BACKSPACE;
        event.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
        SDL_PushEvent(&event);
    }
    runTicks(1);
    releaseKey(SDLK_BACKSPACE);
    pressKey(SDLK_RETURN);
    runTicks(1);
    const HighScoreFile stored =
        loadHighScoreFile((dataFolder / "tarblaze" / "high-scores.txt").string());
    EXPECT_EQ(stored.table.entries, (std::vector<std::string>{"0300 -->Ann"}));
}

TEST_F(NativeNameEntry, AScoreThatBeatsNoRecordAsksForNoName) {
    start();
    endTheGame(3);
    runTicks(1);
    pressKey(SDLK_RETURN);
    runTicks(1);
    pressKey(SDLK_F2);
    runTicks(1);
    endTheGame(2);  // 200 does not beat 300
    runTicks(1);
    typeText("Bo");
    pressKey(SDLK_RETURN);
    runTicks(1);
    const HighScoreFile stored =
        loadHighScoreFile((dataFolder / "tarblaze" / "high-scores.txt").string());
    EXPECT_EQ(stored.table.entries, (std::vector<std::string>{"0300 -->NONAME"}));
}

std::string damagedTableMessage(const std::filesystem::path& table) {
    return "tarblaze: \"" + table.string() +
           "\" is damaged: only its readable entries are shown, and it is kept as \"" +
           table.string() + ".damaged\" before a record replaces it\n";
}

// A damaged table is said once on standard error, naming the file and where the next
// record keeps it; the list still shows what it holds.
TEST_F(NativeNameEntry, ADamagedTableIsSaidOnceAndItsEntriesStillShow) {
    const std::filesystem::path table = dataFolder / "tarblaze" / "high-scores.txt";
    std::filesystem::create_directories(table.parent_path());
    ASSERT_TRUE(test::writeWholeFile(
        table, std::string("tarblaze high scores 1\n0300 -->Ann\nnot an entry\n")));
    start();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 4; ++i) {
        pressKey(SDLK_h);  // shown, hidden, shown, hidden: the file is read twice
        runTicks(0);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, damagedTableMessage(table));
    pressKey(SDLK_h);
    runTicks(0);
    EXPECT_TRUE(shows("0300 -->Ann"));
}

// A file larger than a full table, whose start is a clean table: what the game cannot
// read of it is kept whole as the ".damaged" copy before the record replaces it; and a
// file that cannot be read is never written over.
TEST_F(NativeNameEntry, ATableTooLargeToReadIsKeptBeforeARecordReplacesIt) {
    const std::filesystem::path table = dataFolder / "tarblaze" / "high-scores.txt";
    std::filesystem::create_directories(table.parent_path());
    // Long entries: fewer than the table's room, more bytes than the game reads.
    std::string huge = "tarblaze high scores 1\n";
    while (huge.size() <= maxHighScoreTextBytes()) {
        huge += "0100 -->" + std::string(600, 'B') + "\n";
    }
    ASSERT_TRUE(test::writeWholeFile(table, huge));
    start();
    testing::internal::CaptureStderr();
    endTheGame(3);
    runTicks(1);
    pressKey(SDLK_RETURN);
    runTicks(1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(test::readWholeFile<std::string>(table.string() + ".damaged"), huge);
    const HighScoreFile stored = loadHighScoreFile(table.string());
    ASSERT_FALSE(stored.table.entries.empty());
    EXPECT_EQ(stored.table.entries.back(), "0300 -->NONAME");
}

// A table with every entry number the game may use taken, every entry beaten by 300.
std::string fullTableText() {
    std::string text = "tarblaze high scores 1\n";
    for (int32_t entry = 0; entry < 100000; ++entry) {
        text += "0000 -->FULL\n";
    }
    return text;
}

// No name is asked for a record that cannot be stored: F2 starts the next game at once
// (the name box would take it), the player is told why, and the file stays as it was.
TEST_F(NativeNameEntry, AFullTableAsksForNoNameAndSaysWhy) {
    const std::filesystem::path table = dataFolder / "tarblaze" / "high-scores.txt";
    std::filesystem::create_directories(table.parent_path());
    const std::string full = fullTableText();
    ASSERT_TRUE(test::writeWholeFile(table, full));
    start();
    testing::internal::CaptureStderr();
    endTheGame(3);
    runTicks(1);
    typeText("Ann");
    pressKey(SDLK_F2);
    runTicks(1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(gameOver) << "the name entry took F2";
    // More entries than the table may hold is more than the game reads: damaged, too.
    EXPECT_EQ(said,
              damagedTableMessage(table) +
                  "tarblaze: the high-score table is full, so this record cannot be stored\n");
    const std::vector<uint8_t> kept = test::readWholeFile(table);
    EXPECT_TRUE(std::string(kept.begin(), kept.end()) == full);
}

// Another copy of the game stores a better score while the name is typed: the name is
// not stored, and the player is told so and why.
TEST_F(NativeNameEntry, ARecordBeatenMeanwhileIsNotStoredAndTheGameSaysWhy) {
    start();
    endTheGame(3);
    runTicks(1);
    const std::filesystem::path table = dataFolder / "tarblaze" / "high-scores.txt";
    std::filesystem::create_directories(table.parent_path());
    ASSERT_TRUE(
        test::writeWholeFile(table, std::string("tarblaze high scores 1\n0500 -->Other\n")));
    testing::internal::CaptureStderr();
    typeText("Ann");
    pressKey(SDLK_RETURN);
    runTicks(1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(loadHighScoreFile(table.string()).table.entries,
              (std::vector<std::string>{"0500 -->Other"}));
    EXPECT_EQ(said,
              "tarblaze: record not stored: another game stored a better score (or filled the "
              "table) meanwhile\n");
}

size_t timesSaid(const std::string& said, const std::string& line) {
    size_t times = 0;
    for (size_t at = said.find(line); at != std::string::npos; at = said.find(line, at + 1)) {
        ++times;
    }
    return times;
}

// Folders that can never be made (a file stands where each should be): two records and
// two changed settings, each kind told once, and the game goes on.
TEST_F(NativeNameEntry, FoldersThatCannotBeWrittenAreToldOnceAndTheGamePlaysOn) {
    const std::filesystem::path blocked = folder.path() / "blocked";
    ASSERT_TRUE(test::writeWholeFile(blocked, "a file, not a folder"));
    NativeGameOptions options = defaultOptions();
    options.settingsPath = (blocked / "tarblaze" / "settings.ini").string();
    options.highScorePath = (blocked / "tarblaze" / "high-scores.txt").string();
    start(options);
    testing::internal::CaptureStderr();
    for (uint32_t withKills : {1u, 2u}) {
        endTheGame(withKills);
        runTicks(1);
        typeText("Ann");
        for (SDL_Keycode key : {SDLK_RETURN, SDLK_m, SDLK_F2}) {  // M once the entry is closed
            pressKey(key);
            releaseKey(key);
        }
        runTicks(1);
        ASSERT_FALSE(gameOver) << withKills;
        EXPECT_TRUE(enemiesMove(5));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(timesSaid(said, "tarblaze: cannot write " + options.highScorePath +
                                  "; scores are not saved\n"),
              1u)
        << said;
    EXPECT_EQ(timesSaid(said, "tarblaze: cannot write " + options.settingsPath +
                                  "; settings are not saved\n"),
              1u)
        << said;
}

}  // namespace
}  // namespace tarblaze
