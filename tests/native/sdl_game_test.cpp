// The native game in its offscreen window: what is shown, and what the keys do.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "native/high_score_file.h"
#include "native/sdl_video.h"
#include "native/settings_file.h"
#include "tests/native/sdl_game_fixture.h"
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

TEST_F(NativeWindow, ShowsTheFrameBufferAtTheWholeScaleWithTheStripBeside) {
    NativeGameOptions options = defaultOptions();
    options.settings.scale = 2;
    start(options);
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

TEST_F(NativeWindow, CtrlAndADigitSetTheScaleAndOnlyAChangeWritesTheSettings) {
    start();  // at 1x
    const std::filesystem::path settingsFile = configFolder / "tarblaze" / "settings.ini";
    runTicks(10);
    EXPECT_FALSE(std::filesystem::exists(settingsFile));

    const struct {
        SDL_Keycode digit;
        Uint16 modifiers;
        int scale;  // the window's afterwards
    } presses[] = {
        {SDLK_2, KMOD_LCTRL, 2}, {SDLK_4, KMOD_RCTRL, 4}, {SDLK_3, KMOD_LCTRL, 3},
        {SDLK_1, KMOD_LCTRL, 1}, {SDLK_4, KMOD_NONE, 1},  // a digit alone is no window key
        {SDLK_5, KMOD_LCTRL, 1},                          // nor Ctrl with a digit beyond 4
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(testing::Message()
                     << SDL_GetKeyName(press.digit) << " with " << press.modifiers);
        pressKey(press.digit, press.modifiers);
        releaseKey(press.digit);
        runTicks(1);
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(SDL_GetWindowFromID(gameWindowId()), &width, &height);
        EXPECT_EQ(width, windowPictureWidth * press.scale);
        EXPECT_EQ(height, windowPictureHeight * press.scale);
        const LoadedSettings saved =
            loadSettings(settingsFile.string(), [](std::string_view) { return true; });
        EXPECT_EQ(saved.settings.scale, press.scale);
        EXPECT_TRUE(saved.warnings.empty());
    }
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

    // Out of fullscreen at this run's scale; only the fullscreen the player left is saved.
    pressKey(SDLK_F11);
    runTicks(1);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(gameWindowId()), &width, &height);
    EXPECT_EQ(width, windowPictureWidth * 3);
    EXPECT_EQ(height, windowPictureHeight * 3);
    EXPECT_EQ(saved().scale, 1);
    EXPECT_FALSE(saved().fullscreen);
}

// A folder of edited files: a picture of one colour for the car, a damaged road and a
// damaged music file; everything else is missing.
TEST_F(NativeWindow, EditedFilesFromADataFolderUnderTheRulesForHostileFiles) {
    const std::filesystem::path edited = folder.path() / "edited";
    std::filesystem::create_directories(edited);
    // A 24-bit 30 by 52 bitmap, every pixel (R 10, G 200, B 30).
    std::vector<uint8_t> car = {'B', 'M', 0, 0,  0, 0, 0, 0,  0, 0, 54, 0, 0, 0,  40,
                                0,   0,   0, 30, 0, 0, 0, 52, 0, 0, 0,  1, 0, 24, 0};
    car.resize(54, 0);
    for (int row = 0; row < 52; ++row) {
        for (int x = 0; x < 30; ++x) {
            car.insert(car.end(), {30, 200, 10});
        }
        car.insert(car.end(), {0, 0});  // rows padded to 4 bytes
    }
    test::writeWholeFile(edited / "ply.bmp", car);
    test::writeWholeFile(edited / "road.bmp", {'B', 'M', 1, 2, 3});
    test::writeWholeFile(edited / "music.wav", std::vector<uint8_t>(100, 0xFF));

    NativeGameOptions options = defaultOptions();
    options.dataFolder = edited.string();
    start(options);
    runTicks(3);
    // The car is the edited picture; the road, refused, draws nothing over the background.
    EXPECT_EQ(frameBufferPixels()[425 * playfieldWidth + 10], 0x000AC81Eu);
    EXPECT_EQ(frameBufferPixels()[10 * playfieldWidth + 100], backgroundColour);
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

TEST_F(NativeKeys, F2StartsANewGame) {
    start();
    pressKey(SDLK_RIGHT);
    runTicks(20);
    releaseKey(SDLK_RIGHT);
    applyDamage(100);
    ASSERT_EQ(lives, 2);
    ASSERT_NE(player.x, 6);
    pressKey(SDLK_F2);
    runTicks(1);
    EXPECT_EQ(player.x, 6);
    EXPECT_EQ(lives, 3);
    EXPECT_EQ(health, 100);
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
    EXPECT_EQ(said, "tarblaze: the high-score table is full, so this record cannot be stored\n");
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
