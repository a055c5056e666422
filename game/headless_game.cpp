/*
 * Plays the process's one game without a window by acting as its platform. Control goes in through
 * start, tick and chooseNewGame; what the game asks of the machine comes back through the private
 * overrides into calls. start has to precede the first tick, as it loads the pictures and places
 * the actors.
 */
#include "game/headless_game.h"

#include "app/data_source.h"

#include "game/new_game.h"
#include "game/tick.h"
#include "video/renderer.h"

namespace tarblaze {

HeadlessGame::HeadlessGame(int32_t width, int32_t height) {
    setupFrameBuffer(width, height);
    readDataFromEmbeddedTable();
    setPlatform(this);
}

HeadlessGame::~HeadlessGame() {
    setPlatform(nullptr);
    readDataFromDataFolder();
}

void HeadlessGame::start(uint32_t seed) {
    startFirstGame(seed);
    // Setting up calls the platform too: restartTimer twice and startInfoPanel once. Dropping the
    // record afterwards leaves only what later ticks and New Games cause.
    calls = {};
}

void HeadlessGame::tick(const TickInput& input) {
    gameTick(input);
}

void HeadlessGame::chooseNewGame() {
    requestNewGame();
}

// Empty without a frame buffer; otherwise a view of the renderer's own pixels, so copy them to
// keep a picture past the next tick.
std::span<const uint32_t> HeadlessGame::frame() const {
    const uint32_t* pixels = frameBufferPixels();
    if (pixels == nullptr) {
        return {};
    }
    return {pixels,
            static_cast<size_t>(frameBufferWidth()) * static_cast<size_t>(frameBufferHeight())};
}

void HeadlessGame::showLives(int32_t lives) {
    calls.livesShown.push_back(lives);
}
void HeadlessGame::showHealth(int32_t health) {
    calls.healthShown.push_back(health);
}
void HeadlessGame::showScore(uint32_t score) {
    calls.scoresShown.push_back(score);
}
void HeadlessGame::restartTimer(int32_t intervalMs) {
    calls.timerPeriods.push_back(intervalMs);
}
void HeadlessGame::playEffect(GameSound effect) {
    switch (effect) {
        case GameSound::fire:
            ++calls.fireSounds;
            break;
        case GameSound::fire2:
            ++calls.fire2Sounds;
            break;
        case GameSound::crash:
            ++calls.crashSounds;
            break;
        case GameSound::explode:
            ++calls.explodeSounds;
            break;
        case GameSound::music:
            ++calls.musicPlays;
            break;
    }
}
void HeadlessGame::startSoundOutput() {
    ++calls.soundOutputStarts;
}
void HeadlessGame::recordHighScore(uint32_t score) {
    // Recorded before the callback, which may run ticks of its own and already finds this score in
    // calls.
    calls.highScores.push_back(score);
    // Calling an empty std::function would throw.
    if (duringHighScoreEntry) {
        duringHighScoreEntry();
    }
}
void HeadlessGame::startInfoPanel() {
    ++calls.infoPanelStarts;
}

}  // namespace tarblaze
