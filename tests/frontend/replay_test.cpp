// A recorded game shown: P and the lost focus pause it, Right speeds it up, Enter at its
// end shows it again, F2 leaves it; and its record asks the viewer for no name.

#include "game/replay.h"
#include "game/game_state.h"
#include "tests/frontend/scripted_host.h"
#include "tests/support/whole_file.h"

namespace tarblaze::test {
namespace {

class ReplayTest : public FrontEndTest {
  protected:
    void startReplay(const char* name) {
        const std::vector<uint8_t> bytes =
            readWholeFile(std::string(TARBLAZE_REPLAY_DIR) + "/" + name);
        DecodedReplay decoded = decodeReplay(bytes);
        ASSERT_TRUE(decoded.replay) << decoded.error;
        length = decoded.replay->ticks.size();
        options.replay = std::move(decoded.replay);
        start();
    }
    size_t length = 0;
};

TEST_F(ReplayTest, PauseSpeedAgainAndLeave) {
    startReplay("win.tbr");
    ticks(10);
    EXPECT_EQ(view().replayTicksLeft, length - 10);
    tap("P");
    ticks(10);
    EXPECT_EQ(view().replayTicksLeft, length - 10);
    tap("P");
    frontend::focusChanged(false, nowNs);
    ticks(10);
    EXPECT_EQ(view().replayTicksLeft, length - 10);
    frontend::focusChanged(true, nowNs);
    press("Right");
    ticks(10);
    EXPECT_EQ(view().replayTicksLeft, length - 50);
    release("Right");
    ticks(static_cast<int>(length));
    EXPECT_EQ(view().replayTicksLeft, 0u);
    EXPECT_TRUE(shows("Enter: watch again"));
    // A record in a recorded game is no record of the viewer's.
    EXPECT_FALSE(view().nameEntryOpen);
    EXPECT_TRUE(host.writes.empty());
    tap("Return");
    EXPECT_EQ(view().replayTicksLeft, length);
    tap("F2");
    ticks(1);
    EXPECT_FALSE(view().replaying);
    EXPECT_FALSE(shows("replay"));
}

}  // namespace
}  // namespace tarblaze::test
