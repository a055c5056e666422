// What it implements: the window picture of frontend/parts.h as the front end stands:
// the playfield, the strip with its status line, and what covers the game (name entry,
// help, high scores, settings, pause menu). What it does not: the drawing, which is
// ui/window_picture's.

#include <string>
#include <vector>

#include "audio/sound_controls.h"
#include "frontend/front_end_state.h"
#include "frontend/parts.h"
#include "video/renderer.h"

namespace tarblaze::frontend {

void composePicture() {
    FrontEndState& front = state();
    const Settings& settings = front.settings;
    SideStrip strip;
    strip.health = front.platform.health;
    strip.lives = front.platform.lives;
    strip.score = front.platform.score;
    strip.musicPercent = settings.musicVolume;
    strip.effectsPercent = settings.effectsVolume;
    strip.muted = settings.mute;
    strip.noSoundDevice = !hasSoundDevice();
    strip.status = stripStatus();
    strip.keys = front.keys;  // a view
    strip.notice = front.notice;
    const uint32_t* playfield =
        front.stillPlayfield.empty() ? frameBufferPixels() : front.stillPlayfield.data();
    drawPlayfieldAndStrip(front.picture, playfield, strip);
    // A recorded game stands still while paused: dimmed, so that it shows.
    if (isReplaying() && !replayIsOver() && pausedByThePlayer()) {
        darkenRect(front.picture, 0, 0, playfieldWidth, playfieldHeight);
    }
    const std::string_view back = "Esc: back to the menu";
    if (front.nameEntry.isOpen()) {
        drawNameEntryOverlay(front.picture, {front.nameEntry.score(), front.nameEntry.text()});
    } else if (front.overlay == Overlay::help) {
        drawHelpOverlay(front.picture,
                        front.overlayFromMenu ? back : "F1 or Esc: back to the game");
    } else if (front.overlay == Overlay::highScores) {
        drawHighScoresOverlay(front.picture, front.shownEntries,
                              front.overlayFromMenu ? back : "H or Esc: back to the game");
    } else if (front.overlay == Overlay::onlineScores) {
        drawOnlineScoresOverlay(front.picture, front.onlineRows,
                                front.overlayFromMenu ? back : "H or Esc: back to the game");
    } else if (front.settingsPage.isOpen()) {
        const std::vector<std::string> rows = front.settingsPage.rows(settings);
        drawSettingsOverlay(front.picture, rows, front.settingsPage.chosen(),
                            front.settingsPage.message());
    } else if (front.menuChoice) {
        drawPauseMenu(front.picture, pauseMenuItems(), *front.menuChoice);
    }
}

}  // namespace tarblaze::frontend
