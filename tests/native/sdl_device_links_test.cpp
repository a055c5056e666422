// The native game in its own process with its settings file a link to a device and its
// recording naming another device: what is not a regular file of the player's is never
// replaced, and the game plays on without saving there.

#include <filesystem>
#include <optional>
#include <string>

#include "native/sdl_input.h"
#include "native/settings_file.h"
#include "tests/native/sdl_game_fixture.h"
#include "tests/support/scratch_device.h"

namespace tarblaze {
namespace {

namespace fs = std::filesystem;

TEST_F(NativeGameTest, DevicesNamedForItsFilesStayDevicesWhileItPlays) {
    const std::optional<fs::path> settingsDevice =
        test::scratchCharacterDevice(folder.path() / "settings device");
    const std::optional<fs::path> recordDevice =
        test::scratchCharacterDevice(folder.path() / "record device");
    if (!settingsDevice || !recordDevice) {
        GTEST_SKIP() << "no character device to be had without risk to the system's own";
    }
    NativeGameOptions options = defaultOptions();
    fs::create_directories(fs::path(options.settingsPath).parent_path());
    fs::create_symlink(*settingsDevice, options.settingsPath);
    options.recordPath = recordDevice->string();

    testing::internal::CaptureStderr();
    const LoadedSettings loaded = loadSettings(options.settingsPath, isKeyName);
    ASSERT_EQ(loaded.warnings.size(), 1u);
    EXPECT_NE(loaded.warnings[0].find("a device, not a regular file"), std::string::npos)
        << loaded.warnings[0];
    options.settings = loaded.settings;
    options.settings.scale = 1;
    start(options);
    pressKey(SDLK_SPACE);
    runTicks(200);
    releaseKey(SDLK_SPACE);
    tap(SDLK_m);  // a change of the settings, which the game saves at once
    runTicks(10);
    EXPECT_TRUE(shows("muted")) << "the change holds for the run";
    EXPECT_FALSE(stopNativeGame()) << "the recording cannot have been written";
    started = false;
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_NE(said.find("settings are not saved"), std::string::npos) << said;
    EXPECT_NE(said.find("cannot write the recording"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_symlink(options.settingsPath));
    EXPECT_TRUE(test::isCharacterDevice(*settingsDevice));
    EXPECT_TRUE(test::isCharacterDevice(*recordDevice));
    EXPECT_TRUE(test::isCharacterDevice("/dev/null"));
}

}  // namespace
}  // namespace tarblaze
