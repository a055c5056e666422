// What it implements: native/front_end_picture.h. What it does not: the drawing, which is
// ui/window_picture's.

#include "native/front_end_picture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "native/front_end_state.h"
#include "native/sdl_audio.h"
#include "native/sdl_front_end.h"
#include "native/sdl_game_end.h"
#include "native/sdl_pause_menu.h"
#include "native/sdl_replay_controls.h"

namespace tarblaze::front_end {

namespace {

// The strip's status line: a key's doing for a while, else the question, the recorded
// game's controls, or the offer of a new game.
std::string_view stripStatus() {
    const FrontEnd& front = *frontEnd;
    if (nowNs() < front.statusUntilNs) {
        return front.status;
    }
    if (front.askingNewGame) {
        return "New game? Y / N";
    }
    if (isReplaying()) {
        return replayStatus();
    }
    if (offersNewGame()) {
        return "Enter: new game";
    }
    return {};
}

}  // namespace

void composePicture() {
    FrontEnd& front = *frontEnd;
    const Settings& settings = front.options.settings;
    SideStrip strip;
    strip.health = front.platform.health;
    strip.lives = front.platform.lives;
    strip.score = front.platform.score;
    strip.volumePercent = std::max(settings.musicVolume, settings.effectsVolume);
    strip.muted = settings.mute;
    strip.noSoundDevice = !hasSoundDevice();
    strip.status = stripStatus();
    strip.keys = front.keys;  // a view
    strip.notice = front.notice;
    drawPlayfieldAndStrip(front.picture, frameBufferPixels(), strip);
    // A recorded game stands still while paused: dimmed, so that it shows.
    if (isReplaying() && !replayIsOver() && pausedByThePlayer()) {
        darkenRect(front.picture, 0, 0, playfieldWidth, playfieldHeight);
    }
    if (front.nameEntry.isOpen()) {
        drawNameEntryOverlay(front.picture, {front.nameEntry.score(), front.nameEntry.text()});
    } else if (front.overlay == Overlay::help) {
        drawHelpOverlay(front.picture);
    } else if (front.overlay == Overlay::highScores) {
        drawHighScoresOverlay(front.picture, front.shownEntries);
    } else if (front.settingsPage.isOpen()) {
        const std::vector<std::string> rows = front.settingsPage.rows(front.options.settings);
        drawSettingsOverlay(front.picture, rows, front.settingsPage.chosen());
    } else if (front.menuChoice) {
        drawPauseMenu(front.picture, pauseMenuItems(), *front.menuChoice);
    }
}

}  // namespace tarblaze::front_end
