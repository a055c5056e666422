// The player's held input at the ticks: a tap between two ticks, the stick's dead zone,
// a held button, the volume keys, the pause by Alt and by the focus.

#include "frontend/held_input.h"
#include "game/game_state.h"
#include "tests/frontend/scripted_host.h"

namespace tarblaze::test {
namespace {

using InputTest = FrontEndTest;

// A press let go before the tick still fires once, from a key, a pad button or a touch.
TEST_F(InputTest, ATapShorterThanATickCountsOnce) {
    start();
    ticks(5);
    const auto fires = [&](const auto& tapIt) {
        ticks(40);  // the last shot gone
        const int32_t before = view().firesPlayed;
        tapIt();
        ticks(1);
        const int32_t once = view().firesPlayed - before;
        ticks(40);
        return once == 1 && view().firesPlayed - before == 1;
    };
    EXPECT_TRUE(fires([&] { tap("Space"); }));
    EXPECT_TRUE(fires([&] {
        button("a", true);
        button("a", false);
    }));
    EXPECT_TRUE(fires([&] {
        frontend::touchChanged(false, false, true, nowNs);
        frontend::touchChanged(false, false, false, nowNs);
    }));
}

// 8000 of 32767 steers no further than the stick's rest; a little beyond steers.
TEST_F(InputTest, TheStickSteersBeyondItsDeadZoneOnly) {
    start();
    ticks(2);
    const int32_t rest = player.x;
    frontend::stickMoved(0, 7999.0 / 32767.0);
    ticks(10);
    EXPECT_EQ(player.x, rest);
    frontend::stickMoved(0, 8100.0 / 32767.0);
    ticks(10);
    EXPECT_GT(player.x, rest);
    frontend::padRemoved(0);
    const int32_t steered = player.x;
    ticks(5);
    EXPECT_EQ(player.x, steered);  // a pad gone lets go
}

// Minus and equals (and the keypad's) move both volumes; M mutes; the sound hears it.
TEST_F(InputTest, TheVolumeKeysMoveMusicAndEffectsAlike) {
    options.settings.effectsVolume = 50;
    start();
    tap("-");
    EXPECT_EQ(notedSound().musicPercent, 90);
    EXPECT_EQ(notedSound().effectsPercent, 40);
    tap("Keypad +");
    tap("=");
    EXPECT_EQ(notedSound().musicPercent, 100);
    EXPECT_EQ(notedSound().effectsPercent, 60);
    // The strip says both while they differ.
    EXPECT_TRUE(shows("100%"));
    EXPECT_TRUE(shows("60%"));
    tap("M");
    EXPECT_TRUE(notedSound().muted);
    EXPECT_TRUE(settings().mute);
}

// A pad button reported held at every poll acts once: Start opens the menu, and only a
// second press closes it.
TEST_F(InputTest, AHeldButtonActsOnce) {
    start();
    for (int poll = 0; poll < 4; ++poll) {
        button("start", true);
    }
    EXPECT_TRUE(view().menuOpen);
    button("start", false);
    button("start", true);
    EXPECT_FALSE(view().menuOpen);
}

// Alt held, the focus lost, P: each pauses, and with "pause music" the sound holds.
TEST_F(InputTest, PausesHoldTheMusicWhenTheSettingsSaySo) {
    start();
    for (const auto& [pause, resume] :
         std::vector<std::pair<std::function<void()>, std::function<void()>>>{
             {[&] { press("Left Alt"); }, [&] { release("Left Alt"); }},
             {[&] { frontend::focusChanged(false, nowNs); },
              [&] { frontend::focusChanged(true, nowNs); }},
             {[&] { tap("P"); }, [&] { tap("P"); }}}) {
        pause();
        ticks(1);
        EXPECT_TRUE(notedSound().held);
        const int32_t y = enemies[0].y;
        ticks(5);
        EXPECT_EQ(enemies[0].y, y);
        resume();
        ticks(1);
        EXPECT_FALSE(notedSound().held);
    }
    // Without "pause music" the music plays on.
    frontend::stopFrontEnd(nowNs);
    options.settings.pauseMusic = false;
    start();
    tap("P");
    ticks(1);
    EXPECT_FALSE(notedSound().held);
}

// A still picture is neither composed again nor shown again: paused, passes present
// nothing new; playing, every tick does.
TEST_F(InputTest, APausedGameShowsItsPictureOnce) {
    start();
    wait(300);
    const int playing = host.presents;
    EXPECT_GT(playing, 5);
    tap("Escape");
    wait(100);
    const int paused = host.presents;
    wait(1000);
    EXPECT_EQ(host.presents, paused);
    tap("Escape");
    wait(300);
    EXPECT_GT(host.presents, paused + 5);
}

}  // namespace
}  // namespace tarblaze::test
