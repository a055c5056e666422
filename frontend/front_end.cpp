// What it implements: frontend/front_end.h, the loop of the added games' front end: the
// player's input turned into commands and tick input, ticks at the game's interval on the
// host's clock, the window picture composed and shown when it changed. What it does not:
// the game itself, which is the portable core's, reached through the Platform; nor the
// front end's parts (commands, pause menu, end of a game, replays, stored texts, picture),
// each in its own file.

#include "frontend/front_end.h"

#include <memory>
#include <utility>

#include "audio/game_sound.h"
#include "audio/sound_controls.h"
#include "frontend/front_end_state.h"
#include "frontend/input_names.h"
#include "frontend/parts.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/replay_result.h"
#include "game/road.h"
#include "game/tick.h"
#include "video/renderer.h"

namespace tarblaze::frontend {

namespace {

std::unique_ptr<FrontEndState> record;

// The sound held while the game is paused, where the settings say so.
void followSound() {
    const FrontEndState& front = state();
    holdSoundOutput(pausedByThePlayer() && !gameHasEnded() && front.settings.pauseMusic);
}

// The player's input for this tick, or the recorded game's.
std::optional<ReplayTick> nextTick() {
    FrontEndState& front = state();
    const TickHeld held = front.held.take(front.settings);
    if (isReplaying()) {
        return nextReplayTick();
    }
    ReplayTick tick;
    tick.input.steerLeft = held.steerLeft;
    tick.input.steerRight = held.steerRight;
    tick.input.fire = held.fire;
    // What covers the game pauses it too, as a dialog over the Windows game does.
    tick.input.pause = held.alt || pausedByThePlayer();
    tick.newGame = front.newGameChosen;
    front.newGameChosen = false;
    return tick;
}

void runOneTick() {
    FrontEndState& front = state();
    const std::optional<ReplayTick> tick = nextTick();
    if (!tick) {
        return;
    }
    if (tick->newGame) {
        requestNewGame();
    }
    front.inTick = true;
    gameTick(tick->input);
    front.inTick = false;
    ++front.ticks;
    front.pausedTicks += tick->input.pause ? 1 : 0;
    if (front.recording.ticks.size() < front.options.maxRecordedTicks) {
        front.recording.ticks.push_back(*tick);
        if (front.recording.ticks.size() == front.options.maxRecordedTicks) {
            // Full: what its ticks came to, for every replay saved from now on.
            front.recording.result = playedResult(front.recording.ticks);
        }
    }
    noteWhetherGameEnded();
    noteReplayEnd();
    followSound();
    // Paused, only the road moves under the pause picture: the picture shows it as the
    // pause found it and stands still, so that a paused game costs next to nothing.
    const bool still = tick->input.pause && !gameHasEnded();
    if (!still) {
        front.stillPlayfield.clear();
        front.pictureStale = true;
    } else if (front.stillPlayfield.empty()) {
        const uint32_t* pixels = frameBufferPixels();
        front.stillPlayfield.assign(pixels, pixels + playfieldWidth * playfieldHeight);
        front.pictureStale = true;
    }
}

bool isEscape(const InputEvent& press) {
    return press.kind == InputEvent::Kind::keyDown ? sameName(press.name, "Escape")
                                                   : sameName(press.name, "b");
}

// What covers the game takes a press first, the topmost first.
void dispatch(const InputEvent& press) {
    FrontEndState& front = state();
    if (front.nameEntry.isOpen()) {
        if (!carriedOutAsWindowCommand(press)) {
            nameEntryPress(press);
        }
        return;
    }
    if (front.overlay != Overlay::none && !press.repeat && isEscape(press)) {
        front.overlay = Overlay::none;  // back to the menu, where it came from there
        return;
    }
    if (handledBySettingsPage(press)) {
        return;
    }
    if (front.askingNewGame && answersNewGameQuestion(press)) {
        return;
    }
    if (startsGameAfterItsEnd(press) || handledByPauseMenu(press) || watchesReplayAgain(press)) {
        return;
    }
    if (!press.repeat) {
        front.held.latch(press.name, press.kind == InputEvent::Kind::keyDown, front.settings);
    }
    carriedOutAsCommand(press);
}

void beginCall(int64_t nowNs) {
    FrontEndState& front = state();
    front.nowNs = nowNs;
    front.pictureStale = true;
}

}  // namespace

FrontEndState& state() {
    return *record;
}

bool frontEndStarted() {
    return record != nullptr;
}

void startFrontEnd(Host& host, FrontEndOptions options, int64_t nowNs) {
    record = std::make_unique<FrontEndState>();
    FrontEndState& front = *record;
    front.host = &host;
    front.settings = options.settings;
    front.replay = std::move(options.replay);
    front.options = std::move(options);
    front.options.replay.reset();  // one owner: front.replay
    front.nowNs = nowNs;
    bindingsChanged();
    applySoundSettings();  // first: the music starts at its volume
    startSound();
    setPlatform(&front.platform);
    const uint32_t seed = front.replay ? front.replay->seed : front.options.seed;
    front.recording = Replay{seed, {}};
    front.pacer = TickPacer(nowNs, startTickIntervalMs);
    startFirstGame(seed);
    // The road and the car where they stand, shown before the first tick.
    drawRoad();
    drawImage(player.image.get(), static_cast<float>(player.x), static_cast<float>(player.y));
}

void stopFrontEnd(int64_t nowNs) {
    if (!record) {
        return;
    }
    closeRequested(nowNs);
    setPlatform(nullptr);
    record.reset();
}

void takeInput(const InputEvent& event, int64_t nowNs) {
    beginCall(nowNs);
    FrontEndState& front = state();
    InputEvent press = event;
    switch (event.kind) {
        case InputEvent::Kind::text:
            if (front.nameEntry.isOpen()) {
                typeIntoName(event.name);
            }
            return;
        case InputEvent::Kind::keyUp:
            front.held.keyUp(event.name);
            front.nameEntry.keyReleased(front.held.keyNumber(event.name));
            return;
        case InputEvent::Kind::buttonUp:
            front.held.buttonUp(event.pad, event.name);
            return;
        case InputEvent::Kind::keyDown:
            // The host tells a repeat: a key pressed again without its release between
            // (a lost key-up) acts again.
            front.held.keyDown(event.name);
            break;
        case InputEvent::Kind::buttonDown:
            // A button held acts once, however often the host reports it.
            if (!front.held.buttonDown(event.pad, event.name)) {
                return;
            }
            break;
    }
    dispatch(press);
    followSound();
}

void stickMoved(int32_t pad, double x) {
    state().held.stick(pad, x);
}

void padRemoved(int32_t pad) {
    state().held.padRemoved(pad);
}

void touchChanged(bool left, bool right, bool fire, int64_t nowNs) {
    beginCall(nowNs);
    FrontEndState& front = state();
    if (front.held.touch(left, right, fire) && !front.nameEntry.isOpen()) {
        startGameAfterItsEnd();
    }
}

bool tapped(int64_t nowNs) {
    beginCall(nowNs);
    FrontEndState& front = state();
    return startGameAfterItsEnd() && front.newGameChosen;
}

void pauseChosen(int64_t nowNs) {
    beginCall(nowNs);
    carryOut(Action::pause);
    followSound();
}

bool nameEntryOpen() {
    return state().nameEntry.isOpen();
}

const std::string& nameEntryText() {
    return state().nameEntry.text();
}

const std::string& nameBoxTyped(std::string_view text, int64_t nowNs) {
    beginCall(nowNs);
    NameEntry& entry = state().nameEntry;
    while (!entry.text().empty()) {
        entry.eraseLast();
    }
    typeIntoName(text);
    return entry.text();
}

void nameBoxConfirmed(int64_t nowNs) {
    beginCall(nowNs);
    if (state().nameEntry.isOpen()) {
        confirmName();
    }
}

void focusChanged(bool focused, int64_t nowNs) {
    beginCall(nowNs);
    FrontEndState& front = state();
    front.focused = focused;
    if (!focused) {
        front.held.releaseAll();  // their key-up events go elsewhere
    }
    followSound();
}

void visibilityChanged(bool visible, int64_t nowNs) {
    beginCall(nowNs);
    FrontEndState& front = state();
    front.visible = visible;
    front.mustPresent = true;
    followSound();
}

void pictureLost() {
    state().mustPresent = true;
}

void closeRequested(int64_t nowNs) {
    beginCall(nowNs);
    FrontEndState& front = state();
    front.closed = true;
    // A record is never lost: closing stores it as Enter would.
    if (front.nameEntry.isOpen()) {
        confirmName();
    }
}

void settingsStoredElsewhere(const Settings& settings, int64_t nowNs) {
    beginCall(nowNs);
    FrontEndState& front = state();
    front.settings = settings;
    applySoundSettings();
    bindingsChanged();
    followSound();
}

void highScoresStoredElsewhere(int64_t nowNs) {
    beginCall(nowNs);
    FrontEndState& front = state();
    if (front.overlay == Overlay::highScores) {
        front.shownEntries = readHighScores().entries;
    }
}

void restartTicking(int64_t nowNs) {
    FrontEndState& front = state();
    front.nowNs = nowNs;
    front.pacer.restart(nowNs, tickInterval);
}

void runTickNow(int64_t nowNs) {
    FrontEndState& front = state();
    front.nowNs = nowNs;
    const int32_t count = ticksPerTick();
    for (int32_t i = 0; i < count; ++i) {
        runOneTick();
    }
}

void presentNow(int64_t nowNs) {
    FrontEndState& front = state();
    front.nowNs = nowNs;
    composePicture();
    front.host->present(front.picture);
    front.shown.pixels = front.picture.pixels;
    front.mustPresent = false;
    front.pictureStale = false;
}

void runPass(int64_t nowNs) {
    FrontEndState& front = state();
    const int64_t lastNs = front.nowNs;
    front.nowNs = nowNs;
    // Minimised or hidden: nobody sees the game, which pauses; nothing to tick or show.
    if (!front.visible) {
        return;
    }
    front.pacer.dropBacklog(nowNs);
    for (int32_t ran = 0; ran < TickPacer::maxCatchUpTicks && front.pacer.isTickDue(nowNs); ++ran) {
        front.tickMomentNs = front.pacer.takeTick();
        runTickNow(nowNs);
    }
    followSound();
    // The strip's passing lines change with the clock alone.
    const auto passed = [&](int64_t momentNs) { return lastNs < momentNs && momentNs <= nowNs; };
    if (passed(front.statusUntilNs) ||
        (front.endedAtNs >= 0 && passed(front.endedAtNs + newGameKeyDelayNs))) {
        front.pictureStale = true;
    }
    presentIfChanged(nowNs);
}

void presentIfChanged(int64_t nowNs) {
    FrontEndState& front = state();
    front.nowNs = nowNs;
    if (!front.pictureStale && !front.mustPresent) {
        return;
    }
    composePicture();
    front.pictureStale = false;
    if (front.mustPresent || front.picture.pixels != front.shown.pixels) {
        front.host->present(front.picture);
        front.shown.pixels = front.picture.pixels;
        front.mustPresent = false;
    }
}

bool pausedByThePlayer() {
    const FrontEndState& front = state();
    return front.held.peek(front.settings).alt || front.pausedByPlayer || !front.focused ||
           !front.visible || front.overlay != Overlay::none || front.askingNewGame ||
           front.menuChoice.has_value() || front.settingsPage.isOpen();
}

bool isReplaying() {
    return state().replay.has_value();
}

bool gameHasEnded() {
    return gameOver || won;
}

void startNewGame() {
    FrontEndState& front = state();
    front.menuChoice.reset();
    front.overlay = Overlay::none;
    front.pausedByPlayer = false;
    front.askingNewGame = false;
    front.newGameChosen = true;
    front.replay.reset();  // a recorded game is left for one's own
    front.today.reset();
    front.notice.clear();
    front.replayEndChecked = false;
}

bool isClosed() {
    return state().closed;
}

bool isVisible() {
    return state().visible;
}

int64_t nextTickDueNs() {
    return state().pacer.nextTickNs();
}

bool gameInPlay() {
    return !pausedByThePlayer() && !gameHasEnded() && !state().nameEntry.isOpen();
}

const Settings& currentSettings() {
    return state().settings;
}

void keepSettings(const Settings& settings, int64_t nowNs) {
    beginCall(nowNs);
    state().settings = settings;
    saveChangedSettings();
}

const Replay& recordingNow() {
    return state().recording;
}

Replay recordingSoFar() {
    const FrontEndState& front = state();
    Replay replay = front.recording;
    if (replay.ticks.size() < front.options.maxRecordedTicks) {
        replay.result = playedResult(replay.ticks);
    }
    return replay;
}

FrontEndView frontEndView(int64_t nowNs) {
    FrontEndState& front = state();
    front.nowNs = nowNs;
    FrontEndView view;
    view.ticks = front.ticks;
    view.pausedTicks = front.pausedTicks;
    view.nameEntryOpen = front.nameEntry.isOpen();
    view.overlay = static_cast<int>(front.overlay);
    view.menuOpen = front.menuChoice.has_value();
    view.settingsOpen = front.settingsPage.isOpen();
    view.askingNewGame = front.askingNewGame;
    view.replaying = isReplaying();
    view.replayTicksLeft = front.replay ? front.replay->ticks.size() - front.replayed : 0;
    view.otherRules = front.notice == otherRulesMessage;
    view.notice = front.notice;
    view.status = std::string(stripStatus());
    view.firesPlayed = front.platform.firesPlayed;
    view.shownEntries = front.shownEntries;
    if (front.settingsPage.isOpen()) {
        view.settingsRows = front.settingsPage.rows(front.settings);
        view.settingsMessage = front.settingsPage.message();
    }
    view.onlineRows = front.onlineRows;
    return view;
}

void watchReplay(Replay replay, int64_t nowNs) {
    beginCall(nowNs);
    FrontEndState& front = state();
    const uint32_t seed = replay.seed;
    front.replay = std::move(replay);
    front.replayed = 0;
    front.replayEndChecked = false;
    front.overlay = Overlay::none;
    front.menuChoice.reset();
    front.askingNewGame = false;
    front.pausedByPlayer = false;
    front.newGameChosen = false;
    front.today.reset();
    front.notice.clear();
    front.recording = Replay{seed, {}};
    front.pacer = TickPacer(nowNs, startTickIntervalMs);
    startFirstGame(seed);
}

}  // namespace tarblaze::frontend
