// What it implements: web/browser_game.h, the browser game's loop over the portable
// game, with the settings, high-score and replay formats every front end shares. What it
// does not: the page's events, canvas, audio and storage, which the page's script holds.

#include "web/browser_game.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/data_source.h"
#include "app/settings_text.h"
#include "app/tick_pacer.h"
#include "audio/game_sound.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/platform.h"
#include "game/replay.h"
#include "game/replay_result.h"
#include "game/road.h"
#include "game/tick.h"
#include "ui/high_score_text.h"
#include "ui/high_scores.h"
#include "ui/name_entry.h"
#include "ui/window_picture.h"
#include "video/renderer.h"
#include "web/browser_sound.h"
#include "web/canvas_pixels.h"
#include "web/key_names.h"

namespace tarblaze {

namespace {

constexpr int32_t volumeStep = 10;
// How far the left stick must be pushed to steer: the native game's 8000 of 32767.
constexpr double stickDeadZone = 8000.0 / 32767.0;
// How long after a game's end (or after the name is stored) a tap starts the next: the
// finger still on fire from the last shot must not skip the end.
constexpr double newGameTapDelayMs = 1000;
// The recording's bound in a fixed memory: 4,194,304 ticks, over 34 hours at the
// slowest tick and 5.8 at the fastest. Play goes on beyond it unrecorded; a saved
// replay then holds its first part.
constexpr size_t maxRecordedTicks = size_t{1} << 22;
// A nanosecond clock from the page's milliseconds, for the shared pacer.
int64_t toNs(double ms) {
    return static_cast<int64_t>(ms * 1e6);
}

class WebPlatform final : public Platform {
  public:
    int32_t lives = startLives;
    int32_t health = fullHealth;
    uint32_t score = 0;
    int32_t firesPlayed = 0;
    void (*onRestartTimer)(int32_t) = nullptr;
    void (*onRecordHighScore)(uint32_t) = nullptr;

    void showLives(int32_t shown) override { lives = shown; }
    void showHealth(int32_t shown) override { health = shown; }
    void showScore(uint32_t shown) override { score = shown; }
    void restartTimer(int32_t intervalMs) override { onRestartTimer(intervalMs); }
    void playEffect(GameSound effect) override {
        firesPlayed += effect == GameSound::fire ? 1 : 0;
        tarblaze::playEffect(effect);
    }
    void startSoundOutput() override { tarblaze::startSoundOutput(); }
    void recordHighScore(uint32_t shown) override { onRecordHighScore(shown); }
    void startInfoPanel() override {}
};

constexpr std::string_view settingsSource = "tarblaze/settings.ini";

// What the strip showed when the picture was last composed whole.
struct ShownStrip {
    int32_t health;
    int32_t lives;
    uint32_t score;
    int32_t volumePercent;
    bool muted;
    std::string_view notice;
    bool operator==(const ShownStrip&) const = default;
};

struct FrontEnd {
    std::string settingsText;
    std::string highScoresText;
    std::string damagedHighScoresText;
    uint32_t changedTexts = 0;
    Settings settings = defaultSettings();
    WebPlatform platform;
    PixelCanvas picture{windowPictureWidth, windowPictureHeight};
    std::vector<uint32_t> canvasPixels =
        std::vector<uint32_t>(static_cast<size_t>(windowPictureWidth) * windowPictureHeight);
    std::optional<ShownStrip> stripShown;  // none: nothing shown yet, or covered
    int32_t changedWidth = windowPictureWidth;
    TickPacer pacer{0, startTickIntervalMs};
    int64_t tickMomentNs = 0;
    uint64_t ticks = 0;
    uint64_t pausedTicks = 0;
    bool pausedByPlayer = false;
    bool focused = true;
    bool altHeld = false;
    std::set<std::string, std::less<>> heldKeys;
    uint32_t controllerButtons = 0;
    double stickX = 0;
    bool touchLeft = false;
    bool touchRight = false;
    bool touchFire = false;
    // What went down since the last tick, so that a press let go before it still counts.
    std::set<std::string, std::less<>> keysPressedSinceTick;
    uint32_t buttonsPressedSinceTick = 0;
    bool touchLeftSinceTick = false;
    bool touchRightSinceTick = false;
    bool touchFireSinceTick = false;
    std::optional<double> endedAtMs;  // the game's end, while it is over or won
    Overlay overlay = Overlay::none;
    NameEntry nameEntry;
    std::string lastName;
    std::vector<std::string> shownEntries;
    std::vector<KeyHelp> keys;
    bool newGameChosen = false;
    Replay recorded;  // every tick played since the last start, the player's or a replay's
    std::optional<Replay> replay;
    size_t replayed = 0;
    std::string_view notice;  // for the strip: "" or otherRulesMessage
};

FrontEnd* frontEnd = nullptr;

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += text.empty() ? name : ", " + name;
    }
    return text;
}

std::vector<KeyHelp> keyHelp(const Settings& settings) {
    std::vector<KeyHelp> keys;
    for (size_t action = 0; action < actionCount; ++action) {
        std::vector<std::string> buttons;
        for (const std::string& name : settings.buttons[action]) {
            if (std::string_view label = buttonLabel(name); !label.empty()) {
                buttons.emplace_back(label);
            }
        }
        KeyHelp help{std::string(actionName(static_cast<Action>(action))),
                     joined(settings.keys[action]), joined(buttons)};
        if (!help.keys.empty() || !help.buttons.empty()) {
            keys.push_back(std::move(help));
        }
    }
    keys.push_back({"pause while held", "Alt", ""});
    return keys;
}

void saveChangedSettings() {
    FrontEnd& front = *frontEnd;
    front.settingsText = formatSettings(front.settings);
    front.changedTexts |= settingsText;
}

void applySoundSettings() {
    const Settings& settings = frontEnd->settings;
    setSoundVolumes(settings.musicVolume, settings.effectsVolume);
    setOutputMuted(settings.mute);
}

void changeVolume(int32_t step) {
    Settings& settings = frontEnd->settings;
    settings.musicVolume = std::clamp(settings.musicVolume + step, 0, 100);
    settings.effectsVolume = std::clamp(settings.effectsVolume + step, 0, 100);
    applySoundSettings();
    saveChangedSettings();
}

void toggleOverlay(Overlay overlay) {
    FrontEnd& front = *frontEnd;
    front.overlay = front.overlay == overlay ? Overlay::none : overlay;
}

// The stored table; a damaged one is said on the console, and the record that replaces
// it keeps it beside the new one.
HighScoreText storedTable() {
    HighScoreText stored = parseHighScoreText(frontEnd->highScoresText);
    if (stored.damaged) {
        std::fprintf(stderr,
                     "tarblaze: the stored high scores are damaged; %zu valid entries kept\n",
                     stored.table.entries.size());
    }
    return stored;
}

// Returns true for the fullscreen command, which the page carries out.
bool carryOut(Action action) {
    FrontEnd& front = *frontEnd;
    Settings& settings = front.settings;
    switch (action) {
        case Action::steerLeft:
        case Action::steerRight:
        case Action::fire:
            break;  // held: read at each tick
        case Action::pause:
            if (front.overlay != Overlay::none) {
                front.overlay = Overlay::none;
            } else {
                front.pausedByPlayer = !front.pausedByPlayer;
            }
            break;
        case Action::newGame:
            front.overlay = Overlay::none;
            front.pausedByPlayer = false;
            front.newGameChosen = true;
            // A recorded game shown gives way to the player's, and the recording goes on.
            front.replay.reset();
            break;
        case Action::help:
            toggleOverlay(Overlay::help);
            break;
        case Action::highScores:
            toggleOverlay(Overlay::highScores);
            if (front.overlay == Overlay::highScores) {
                front.shownEntries = storedTable().table.entries;
            }
            break;
        case Action::mute:
            settings.mute = !settings.mute;
            applySoundSettings();
            saveChangedSettings();
            break;
        case Action::volumeDown:
            changeVolume(-volumeStep);
            break;
        case Action::volumeUp:
            changeVolume(volumeStep);
            break;
        case Action::fullscreen:
            return true;
    }
    return false;
}

bool isBound(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isButtonBound(const std::vector<std::string>& names, uint32_t buttons) {
    return std::any_of(names.begin(), names.end(), [buttons](const std::string& name) {
        const int32_t index = standardButtonIndex(name);
        return index >= 0 && (buttons >> index & 1u) != 0;
    });
}

// Held now, or pressed since the last tick.
bool isHeld(Action action) {
    const FrontEnd& front = *frontEnd;
    const size_t index = static_cast<size_t>(action);
    const auto anyBound = [&](const std::set<std::string, std::less<>>& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
            return isBound(front.settings.keys[index], key);
        });
    };
    return anyBound(front.heldKeys) || anyBound(front.keysPressedSinceTick) ||
           isButtonBound(front.settings.buttons[index],
                         front.controllerButtons | front.buttonsPressedSinceTick);
}

void forgetPressesSinceTick() {
    FrontEnd& front = *frontEnd;
    front.keysPressedSinceTick.clear();
    front.buttonsPressedSinceTick = 0;
    front.touchLeftSinceTick = false;
    front.touchRightSinceTick = false;
    front.touchFireSinceTick = false;
}

std::set<int32_t> heldKeyNumbers() {
    std::set<int32_t> numbers;
    for (const std::string& key : frontEnd->heldKeys) {
        numbers.insert(keyNumber(key));
    }
    return numbers;
}

void storeRecord(uint32_t score, const std::string& name) {
    FrontEnd& front = *frontEnd;
    HighScoreText stored = storedTable();
    if (!recordEntryNumber(score, stored.table)) {
        return;  // a record stored meanwhile by another page beats it
    }
    stored.table.entries.push_back(recordEntry(score, name));
    if (stored.damaged) {
        front.damagedHighScoresText = front.highScoresText;
        front.changedTexts |= damagedHighScoresText;
    }
    front.highScoresText = formatHighScoreText(stored.table);
    front.changedTexts |= highScoresText;
}

void confirmName() {
    NameEntry& entry = frontEnd->nameEntry;
    const uint32_t score = entry.score();
    frontEnd->lastName = entry.confirm();
    frontEnd->endedAtMs = static_cast<double>(frontEnd->tickMomentNs) / 1e6;
    storeRecord(score, frontEnd->lastName);
}

void openNameEntry(uint32_t score) {
    FrontEnd& front = *frontEnd;
    if (score == 0 || front.replay) {
        return;
    }
    if (!qualifiesForHighScores(score, storedTable().table.entries)) {
        return;
    }
    front.overlay = Overlay::none;
    front.nameEntry.open(score, front.lastName, heldKeyNumbers());
}

void restartTimer(int32_t intervalMs) {
    FrontEnd& front = *frontEnd;
    front.pacer.restart(front.tickMomentNs, intervalMs);
}

// A whole game from a seed, as at the first start.
void startGame(uint32_t seed, double nowMs) {
    FrontEnd& front = *frontEnd;
    front.recorded = Replay{seed, {}};
    front.replayed = 0;
    front.notice = {};
    front.endedAtMs.reset();
    front.tickMomentNs = toNs(nowMs);
    front.pacer = TickPacer(front.tickMomentNs, startTickIntervalMs);
    startFirstGame(seed);
}

// Once, when a recorded game has run out: does it end as it did when it was recorded?
void checkReplayEnd() {
    FrontEnd& front = *frontEnd;
    if (front.notice.empty() && playedWithOtherRules(*front.replay)) {
        front.notice = otherRulesMessage;
        std::fprintf(stderr, "tarblaze: %s\n", std::string(otherRulesMessage).c_str());
    }
}

std::optional<ReplayTick> nextTick() {
    FrontEnd& front = *frontEnd;
    if (front.replay) {
        if (front.replayed == front.replay->ticks.size()) {
            return std::nullopt;
        }
        return front.replay->ticks[front.replayed++];
    }
    ReplayTick tick;
    const bool stickLeft = front.stickX < -stickDeadZone;
    const bool stickRight = front.stickX > stickDeadZone;
    tick.input.steerLeft =
        isHeld(Action::steerLeft) || front.touchLeft || front.touchLeftSinceTick || stickLeft;
    tick.input.steerRight =
        isHeld(Action::steerRight) || front.touchRight || front.touchRightSinceTick || stickRight;
    tick.input.fire = isHeld(Action::fire) || front.touchFire || front.touchFireSinceTick;
    tick.input.pause =
        front.altHeld || front.pausedByPlayer || !front.focused || front.overlay != Overlay::none;
    tick.newGame = front.newGameChosen;
    front.newGameChosen = false;
    return tick;
}

void runTick() {
    FrontEnd& front = *frontEnd;
    const std::optional<ReplayTick> tick = nextTick();
    forgetPressesSinceTick();
    if (!tick) {
        return;
    }
    const bool recording = front.recorded.ticks.size() < maxRecordedTicks;
    if (recording) {
        front.recorded.ticks.push_back(*tick);
    }
    if (tick->newGame) {
        requestNewGame();
    }
    gameTick(tick->input);
    if (recording && front.recorded.ticks.size() == maxRecordedTicks) {
        // Full: what its ticks came to, for the replay saved from now on.
        front.recorded.result = playedResult(front.recorded.ticks);
    }
    ++front.ticks;
    front.pausedTicks += tick->input.pause ? 1 : 0;
    if (!(gameOver || won)) {
        front.endedAtMs.reset();
    } else if (!front.endedAtMs) {
        front.endedAtMs = static_cast<double>(front.tickMomentNs) / 1e6;
    }
    if (front.replay && front.replayed == front.replay->ticks.size()) {
        checkReplayEnd();
    }
}

// "text" as a JSON string.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

void startBrowserGame(std::string settings, std::string highScores, uint32_t seed, double nowMs) {
    static FrontEnd instance;
    frontEnd = &instance;
    FrontEnd& front = instance;
    front.settingsText = std::move(settings);
    front.highScoresText = std::move(highScores);
    const SettingsVocabulary vocabulary{defaultSettings(), isWebKeyName, [](std::string_view name) {
                                            return standardButtonIndex(name) >= 0;
                                        }};
    LoadedSettings loaded =
        parseSettings(front.settingsText, std::string(settingsSource), vocabulary);
    for (const std::string& warning : loaded.warnings) {
        std::fprintf(stderr, "tarblaze: %s\n", warning.c_str());
    }
    front.settings = std::move(loaded.settings);
    front.keys = keyHelp(front.settings);
    storedTable();
    readDataFromEmbeddedTable();
    applySoundSettings();
    startSound();
    front.platform.onRestartTimer = restartTimer;
    front.platform.onRecordHighScore = openNameEntry;
    setupFrameBuffer(playfieldWidth, playfieldHeight);
    setPlatform(&front.platform);
    startGame(seed, nowMs);
    // The road and the car where they stand, shown before the first tick.
    drawRoad();
    drawImage(player.image.get(), static_cast<float>(player.x), static_cast<float>(player.y));
}

void highScoresStoredElsewhere(std::string highScores) {
    frontEnd->highScoresText = std::move(highScores);
}

uint32_t takeChangedTexts() {
    return std::exchange(frontEnd->changedTexts, 0);
}

const std::string& storedText(StoredText which) {
    const FrontEnd& front = *frontEnd;
    return which == settingsText     ? front.settingsText
           : which == highScoresText ? front.highScoresText
                                     : front.damagedHighScoresText;
}

void beginTicking(double nowMs) {
    frontEnd->tickMomentNs = toNs(nowMs);
    frontEnd->pacer.restart(frontEnd->tickMomentNs, tickInterval);
}

bool keyChanged(std::string_view code, std::string_view text, bool down) {
    FrontEnd& front = *frontEnd;
    // A key the game binds nothing to ("" here) may still type a letter of a name.
    const std::string_view name = keyName(code, text);
    const bool repeated = down && front.heldKeys.contains(name);
    if (!name.empty() && down) {
        front.heldKeys.emplace(name);
        front.keysPressedSinceTick.emplace(name);
    } else if (!name.empty()) {
        front.heldKeys.erase(std::string(name));
    }
    NameEntry& entry = front.nameEntry;
    if (entry.isOpen()) {
        if (!down) {
            entry.keyReleased(keyNumber(name));
        } else if (name == "Return") {
            if (!entry.isHeldSinceOpening(keyNumber(name))) {
                confirmName();
            }
        } else if (name == "Backspace") {
            entry.eraseLast();
        } else if (!text.empty()) {
            entry.typed(text);
        }
        return false;
    }
    if (name.empty() || !down || repeated) {
        return false;
    }
    // The keypad's minus and plus change the volume whatever is bound, as in the native game.
    if (name == "Keypad -" || name == "Keypad +") {
        return carryOut(name == "Keypad -" ? Action::volumeDown : Action::volumeUp);
    }
    bool fullscreen = false;
    for (size_t action = 0; action < actionCount; ++action) {
        if (isBound(front.settings.keys[action], name)) {
            fullscreen = carryOut(static_cast<Action>(action)) || fullscreen;
        }
    }
    return fullscreen;
}

void altChanged(bool held) {
    frontEnd->altHeld = held;
}

void controllerChanged(uint32_t buttons, double stickX) {
    FrontEnd& front = *frontEnd;
    const uint32_t pressed = buttons & ~front.controllerButtons;
    front.controllerButtons = buttons;
    front.buttonsPressedSinceTick |= pressed;
    front.stickX = stickX;
    if (pressed == 0) {
        return;
    }
    if (front.nameEntry.isOpen()) {
        if (isButtonBound({"start"}, pressed)) {
            confirmName();
        }
        return;
    }
    for (size_t action = 0; action < actionCount; ++action) {
        if (isButtonBound(front.settings.buttons[action], pressed)) {
            carryOut(static_cast<Action>(action));
        }
    }
}

void touchChanged(bool left, bool right, bool fire) {
    FrontEnd& front = *frontEnd;
    front.touchLeftSinceTick |= left;
    front.touchRightSinceTick |= right;
    front.touchFireSinceTick |= fire;
    front.touchLeft = left;
    front.touchRight = right;
    front.touchFire = fire;
}

bool tapped() {
    FrontEnd& front = *frontEnd;
    // On the game's clock: the moment passes as the ticks after the end run.
    const double lastTickMs = static_cast<double>(front.tickMomentNs) / 1e6;
    if (front.replay || front.nameEntry.isOpen() || !front.endedAtMs ||
        lastTickMs < *front.endedAtMs + newGameTapDelayMs) {
        return false;
    }
    carryOut(Action::newGame);
    front.endedAtMs.reset();
    return true;
}

void pauseChosen() {
    carryOut(Action::pause);
}

bool isNameEntryOpen() {
    return frontEnd->nameEntry.isOpen();
}

const std::string& nameEntryText() {
    return frontEnd->nameEntry.text();
}

const std::string& nameTyped(std::string_view text) {
    NameEntry& entry = frontEnd->nameEntry;
    while (!entry.text().empty()) {
        entry.eraseLast();
    }
    entry.typed(text);
    return entry.text();
}

void nameConfirmed() {
    if (frontEnd->nameEntry.isOpen()) {
        confirmName();
    }
}

void focusChanged(bool focused) {
    FrontEnd& front = *frontEnd;
    front.focused = focused;
    if (!focused) {
        // Their key-up events go elsewhere.
        front.heldKeys.clear();
        front.altHeld = false;
    }
}

double runLoopPass(double nowMs) {
    FrontEnd& front = *frontEnd;
    const int64_t now = toNs(nowMs);
    front.pacer.dropBacklog(now);
    for (int32_t ran = 0; ran < TickPacer::maxCatchUpTicks && front.pacer.isTickDue(now); ++ran) {
        front.tickMomentNs = front.pacer.takeTick();
        runTick();
    }
    return static_cast<double>(front.pacer.nextTickNs() - now) / 1e6;
}

const uint32_t* composePicture() {
    FrontEnd& front = *frontEnd;
    SideStrip strip;
    strip.health = front.platform.health;
    strip.lives = front.platform.lives;
    strip.score = front.platform.score;
    strip.volumePercent = std::max(front.settings.musicVolume, front.settings.effectsVolume);
    strip.muted = front.settings.mute;
    strip.keys = front.keys;
    strip.notice = front.notice;
    const bool covered = front.nameEntry.isOpen() || front.overlay != Overlay::none;
    const ShownStrip shown{strip.health,        strip.lives, strip.score,
                           strip.volumePercent, strip.muted, strip.notice};
    // The strip changes seldom: while it stands, the page puts the FrameBuffer itself,
    // which the renderer draws in the canvas's byte order (web/CMakeLists.txt).
    if (!covered && front.stripShown == shown) {
        front.changedWidth = playfieldWidth;
        return front.canvasPixels.data();
    }
    drawPlayfieldAndStrip(front.picture, frameBufferPixels(), strip);
    // The strip and the overlays are drawn in the renderer's own order: the playfield is
    // turned back into it first, by the same exchange of red and blue.
    for (int32_t row = 0; row < playfieldHeight; ++row) {
        uint32_t* const pixels = front.picture.pixels.data() + row * windowPictureWidth;
        toCanvasPixels(pixels, pixels, playfieldWidth);
    }
    if (front.nameEntry.isOpen()) {
        drawNameEntryOverlay(front.picture, {front.nameEntry.score(), front.nameEntry.text()});
    } else if (front.overlay == Overlay::help) {
        drawHelpOverlay(front.picture);
    } else if (front.overlay == Overlay::highScores) {
        drawHighScoresOverlay(front.picture, front.shownEntries);
    }
    toCanvasPixels(front.picture.pixels.data(), front.canvasPixels.data(),
                   front.canvasPixels.size());
    front.stripShown = covered ? std::nullopt : std::optional<ShownStrip>(shown);
    front.changedWidth = windowPictureWidth;
    return front.canvasPixels.data();
}

int32_t pictureChangedWidth() {
    return frontEnd->changedWidth;
}

uint64_t ticksRun() {
    return frontEnd->ticks;
}

std::string playReplay(std::span<const uint8_t> bytes, double nowMs) {
    FrontEnd& front = *frontEnd;
    DecodedReplay decoded = decodeReplay(bytes);
    if (!decoded.replay) {
        return "this is no replay the game can show: " + decoded.error;
    }
    front.replay = std::move(decoded.replay);
    front.overlay = Overlay::none;
    front.pausedByPlayer = false;
    front.newGameChosen = false;
    startGame(front.replay->seed, nowMs);
    return "";
}

size_t maxOpenedReplayBytes() {
    // Version 2's result (16 bytes) and the CRC (4) after the ticks.
    return replayHeaderBytes + maxRecordedTicks + 16 + 4;
}

std::vector<uint8_t> recordingBytes() {
    FrontEnd& front = *frontEnd;
    if (front.recorded.ticks.size() < maxRecordedTicks) {
        front.recorded.result = playedResult(front.recorded.ticks);
    }
    return encodeReplay(front.recorded).value_or(std::vector<uint8_t>{});
}

std::string gameStateJson() {
    const FrontEnd& front = *frontEnd;
    std::string entries;
    for (const std::string& entry : front.shownEntries) {
        entries += (entries.empty() ? "" : ",") + quoted(entry);
    }
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    char numbers[512];
    std::snprintf(
        numbers, sizeof numbers,
        "\"ticks\":%llu,\"pausedTicks\":%llu,\"playerX\":%d,\"score\":%u,"
        "\"lives\":%d,\"health\":%d,\"tickInterval\":%d,\"firesPlayed\":%d,"
        "\"shotActive\":%s,\"gameOver\":%s,\"won\":%s,\"nameEntryOpen\":%s,"
        "\"overlay\":%d,\"replaying\":%s,\"replayTicksLeft\":%llu,"
        "\"musicVolume\":%d,\"effectsVolume\":%d,\"muted\":%s,\"otherRules\":%s,"
        "\"recordedTicks\":%zu,\"recordingFull\":%s",
        static_cast<unsigned long long>(front.ticks),
        static_cast<unsigned long long>(front.pausedTicks), player.x, kills * 100, lives.load(),
        health.load(), tickInterval, front.platform.firesPlayed, flag(player.shotActive != 0),
        flag(gameOver), flag(won), flag(front.nameEntry.isOpen()), static_cast<int>(front.overlay),
        flag(front.replay.has_value()),
        static_cast<unsigned long long>(front.replay ? front.replay->ticks.size() - front.replayed
                                                     : 0),
        front.settings.musicVolume, front.settings.effectsVolume, flag(front.settings.mute),
        flag(!front.notice.empty()), front.recorded.ticks.size(),
        flag(front.recorded.ticks.size() == maxRecordedTicks));
    return std::string("{") + numbers + ",\"shownEntries\":[" + entries + "]}";
}

}  // namespace tarblaze
