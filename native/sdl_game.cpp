// What it implements: native/sdl_game.h, the loop of the native game: SDL's events turned
// into commands and tick input, ticks at the game's interval from a high-resolution
// clock, the window picture composed and shown. What it does not: the game itself,
// which is the portable core's, reached through the Platform.

#include "native/sdl_game.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/data_source.h"
#include "app/quoted_text.h"
#include "app/tick_pacer.h"
#include "audio/game_sound.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/replay_result.h"
#include "game/tick.h"
#include "native/game_recording.h"
#include "native/high_score_file.h"
#include "native/sdl_audio.h"
#include "native/sdl_data_folder.h"
#include "native/sdl_input.h"
#include "native/sdl_platform.h"
#include "native/sdl_settings_page.h"
#include "native/sdl_video.h"
#include "native/warn_once.h"
#include "ui/high_scores.h"
#include "ui/name_entry.h"
#include "ui/window_picture.h"
#include "video/renderer.h"

namespace tarblaze {

namespace {

constexpr int32_t volumeStep = 10;
// Ticks of a recorded game shown in one tick's time while Right is held.
constexpr int32_t replayFastTicks = 4;
// How long after a game's end (or after the name is stored) Enter, Space or Start
// starts the next: a fire key still held from the last shot must not skip the end.
constexpr int64_t newGameKeyDelayNs = 1'000'000'000;
// How long an unseen game sleeps between looks at its events.
constexpr int64_t hiddenWaitMs = 1000;
// How long the mouse pointer stays over a game in play after it last moved.
constexpr int64_t pointerShownNs = 2'000'000'000;
// How long a status line of a key's doing stays in the strip.
constexpr int64_t statusNs = 3'000'000'000;

struct FrontEnd {
    NativeGameOptions options;
    SdlPlatform platform;
    PixelCanvas picture{windowPictureWidth, windowPictureHeight};
    TickPacer pacer{0, startTickIntervalMs};
    bool inTick = false;
    int64_t tickMomentNs = 0;
    bool pausedByPlayer = false;
    bool focused = true;
    Overlay overlay = Overlay::none;
    NameEntry nameEntry;
    std::string lastName;  // offered again by the next name entry of this run
    std::vector<std::string> shownEntries;
    std::vector<KeyHelp> keys;
    bool newGameChosen = false;  // carried out before the next tick
    std::optional<GameRecording> recording;
    size_t replayed = 0;  // ticks of options.replay shown so far
    bool replayEndChecked = false;
    std::string_view notice;  // for the strip: "", otherRulesMessage or a record's fate
    std::string status;       // for the strip, until statusUntilNs
    int64_t statusUntilNs = 0;
    bool askingNewGame = false;        // F2 in a game under way: "New game? Y / N"
    std::optional<size_t> menuChoice;  // the pause menu's chosen item while it is open
    SettingsPage settingsPage;         // over the menu
    int64_t endedAtNs = -1;            // when the game was seen over or won; -1 while it goes on
    bool visible = true;               // false while minimised or hidden: nothing to tick or show
    bool mustPresent = true;           // the window changed: show the picture even if it did not
    PixelCanvas shown{windowPictureWidth, windowPictureHeight};  // as last presented
    int64_t pointerMovedNs = 0;
    bool pointerHidden = false;
    std::optional<WindowedPlace> openedPlace;  // to tell a window the player moved or sized
    bool closed = false;
    bool toldSettingsNotSaved = false;
    bool toldScoresNotSaved = false;
    bool toldScoresDamaged = false;
};

std::unique_ptr<FrontEnd> frontEnd;

int64_t nowNs() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t count = SDL_GetPerformanceCounter();
    return static_cast<int64_t>(count / frequency * 1000000000 +
                                count % frequency * 1000000000 / frequency);
}

void saveChangedSettings() {
    FrontEnd& front = *frontEnd;
    if (front.options.settingsPath.empty() ||
        saveSettings(front.options.settingsPath, front.options.settings, isKeyName)) {
        return;
    }
    warnOnce(front.toldSettingsNotSaved,
             "cannot write " + front.options.settingsPath + "; settings are not saved");
}

void applySoundSettings() {
    const Settings& settings = frontEnd->options.settings;
    setSoundVolumes(settings.musicVolume, settings.effectsVolume);
    setOutputMuted(settings.mute);
}

void changeVolume(int32_t step) {
    Settings& settings = frontEnd->options.settings;
    settings.musicVolume = std::clamp(settings.musicVolume + step, 0, 100);
    settings.effectsVolume = std::clamp(settings.effectsVolume + step, 0, 100);
    applySoundSettings();
    saveChangedSettings();
}

void showStatus(std::string text) {
    FrontEnd& front = *frontEnd;
    front.status = std::move(text);
    front.statusUntilNs = nowNs() + statusNs;
}

// The player's pauses: P or Esc, Alt held, another window active, the window unseen, an
// overlay, the question before a new game.
bool pausedByThePlayer() {
    const FrontEnd& front = *frontEnd;
    return heldInput().alt || front.pausedByPlayer || !front.focused || !front.visible ||
           front.overlay != Overlay::none || front.askingNewGame || front.menuChoice;
}

bool isReplaying() {
    return frontEnd->options.replay.has_value();
}

bool gameHasEnded() {
    return gameOver || won;
}

void startNewGame() {
    FrontEnd& front = *frontEnd;
    front.menuChoice.reset();
    front.overlay = Overlay::none;
    front.pausedByPlayer = false;
    front.askingNewGame = false;
    front.newGameChosen = true;
    front.options.replay.reset();  // a recorded game is left for one's own
    front.notice = {};
    front.replayEndChecked = false;
}

enum class MenuItem { resume, newGame, help, highScores, settings, quit };
constexpr std::string_view menuItems[] = {"Resume",      "New game", "Help",
                                          "High scores", "Settings", "Quit"};
constexpr size_t menuItemCount = std::size(menuItems);

void showHighScores();
std::vector<KeyHelp> keyHelp();

void chooseMenuItem(MenuItem item) {
    FrontEnd& front = *frontEnd;
    switch (item) {
        case MenuItem::resume:
            front.menuChoice.reset();
            front.pausedByPlayer = false;
            break;
        case MenuItem::newGame:
            startNewGame();  // the menu was the question
            break;
        case MenuItem::help:
            front.overlay = Overlay::help;  // over the menu; Esc comes back to it
            break;
        case MenuItem::highScores:
            showHighScores();
            break;
        case MenuItem::settings:
            front.settingsPage.open();
            break;
        case MenuItem::quit:
            front.closed = true;
            break;
    }
}

// A change on the settings page, carried out and saved. True when the event was the
// page's.
bool handledBySettingsPage(const SDL_Event& event) {
    FrontEnd& front = *frontEnd;
    if (!front.settingsPage.isOpen()) {
        return false;
    }
    Settings& settings = front.options.settings;
    switch (front.settingsPage.handle(event, settings)) {
        case SettingsPage::Change::none:
        case SettingsPage::Change::closed:
            break;
        case SettingsPage::Change::sound:
            applySoundSettings();
            saveChangedSettings();
            break;
        case SettingsPage::Change::scale:
            if (!setWindowScale(*settings.scale)) {
                showStatus(std::to_string(*settings.scale) + "x does not fit\nthe display");
                settings.scale = windowScale();
                break;
            }
            saveChangedSettings();
            break;
        case SettingsPage::Change::fullscreen:
            setFullscreen(settings.fullscreen);
            settings.fullscreen = isFullscreen();
            saveChangedSettings();
            break;
        case SettingsPage::Change::bindings:
            startInput(settings);
            front.keys = keyHelp();
            saveChangedSettings();
            break;
    }
    return event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN;
}

// Esc, or the pad's pause button (Start), opens the pause menu; in it Up and Down (the
// d-pad) choose, Enter or Space (A) carry out, Esc (B, the pause button) go back to the
// game. True when the event
// was the menu's.
bool handledByPauseMenu(const SDL_Event& event) {
    FrontEnd& front = *frontEnd;
    if (front.settingsPage.isOpen() || front.nameEntry.isOpen() || front.askingNewGame ||
        front.overlay != Overlay::none) {
        return false;
    }
    enum class Step { none, open, up, down, choose, back } step = Step::none;
    if (event.type == SDL_KEYDOWN) {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool first = event.key.repeat == 0;
        if (key == SDLK_ESCAPE && first) {
            step = front.menuChoice ? Step::back : Step::open;
        } else if (front.menuChoice && (key == SDLK_UP || key == SDLK_w)) {
            step = Step::up;
        } else if (front.menuChoice && (key == SDLK_DOWN || key == SDLK_s)) {
            step = Step::down;
        } else if (front.menuChoice && first &&
                   (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE)) {
            step = Step::choose;
        }
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        const Uint8 button = event.cbutton.button;
        if (buttonDoes(button, Action::pause)) {
            step = front.menuChoice ? Step::back : Step::open;
        } else if (front.menuChoice) {
            step = button == SDL_CONTROLLER_BUTTON_DPAD_UP     ? Step::up
                   : button == SDL_CONTROLLER_BUTTON_DPAD_DOWN ? Step::down
                   : button == SDL_CONTROLLER_BUTTON_A         ? Step::choose
                   : button == SDL_CONTROLLER_BUTTON_B         ? Step::back
                                                               : Step::none;
        }
    }
    switch (step) {
        case Step::none:
            return false;
        case Step::open:
            front.menuChoice = 0;
            break;
        case Step::up:
            front.menuChoice = (*front.menuChoice + menuItemCount - 1) % menuItemCount;
            break;
        case Step::down:
            front.menuChoice = (*front.menuChoice + 1) % menuItemCount;
            break;
        case Step::choose:
            chooseMenuItem(static_cast<MenuItem>(*front.menuChoice));
            break;
        case Step::back:
            chooseMenuItem(MenuItem::resume);
            break;
    }
    return true;
}

// The answer to "New game? Y / N": Y, Enter or the pad's A; N, Esc or B. True when the
// event was one.
bool answersNewGameQuestion(const SDL_Event& event) {
    bool yes = false;
    bool no = false;
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        const SDL_Keycode key = event.key.keysym.sym;
        yes = key == SDLK_y || key == SDLK_RETURN || key == SDLK_KP_ENTER;
        no = key == SDLK_n || key == SDLK_ESCAPE;
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        yes = event.cbutton.button == SDL_CONTROLLER_BUTTON_A;
        no = event.cbutton.button == SDL_CONTROLLER_BUTTON_B;
    }
    if (yes) {
        startNewGame();
    } else if (no) {
        frontEnd->askingNewGame = false;
    }
    return yes || no;
}

// Once the player's game has ended: Enter, Space or the pad's Start, after a moment,
// starts the next. True when the event was one of them (taken, so that it neither fires
// nor pauses).
bool startsGameAfterItsEnd(const SDL_Event& event) {
    const bool key = event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                     (event.key.keysym.mod & KMOD_ALT) == 0 &&
                     (event.key.keysym.sym == SDLK_RETURN ||
                      event.key.keysym.sym == SDLK_KP_ENTER || event.key.keysym.sym == SDLK_SPACE);
    const bool button = event.type == SDL_CONTROLLERBUTTONDOWN &&
                        event.cbutton.button == SDL_CONTROLLER_BUTTON_START;
    const FrontEnd& front = *frontEnd;
    if (!(key || button) || !gameHasEnded() || isReplaying() || front.endedAtNs < 0) {
        return false;
    }
    if (nowNs() >= front.endedAtNs + newGameKeyDelayNs) {
        startNewGame();
    }
    return true;
}

bool replayIsOver() {
    const FrontEnd& front = *frontEnd;
    return isReplaying() && front.replayed == front.options.replay->ticks.size();
}

// The recorded game from its first tick again, as at the start.
void watchReplayAgain() {
    FrontEnd& front = *frontEnd;
    front.replayed = 0;
    front.pausedByPlayer = false;
    front.pacer = TickPacer(nowNs(), startTickIntervalMs);
    startFirstGame(front.options.replay->seed);
}

// What the strip says while a recorded game is shown.
const char* replayStatus() {
    if (replayIsOver()) {
        return "replay over\nEnter: watch again\nF2: play";
    }
    if (pausedByThePlayer()) {
        return "replay paused\nP: go on\nF2: play";
    }
    return heldInput().steerRight ? "replay at 4x\nF2: play"
                                  : "replay\nRight: 4x, P: pause\nF2: play";
}

// The table as the file holds it. A damaged file is said once a run: what it holds
// besides its entries is not lost, the next record keeps it beside the new table.
HighScoreTable readHighScores() {
    FrontEnd& front = *frontEnd;
    HighScoreFile file = loadHighScoreFile(front.options.highScorePath);
    if (file.damaged) {
        warnOnce(front.toldScoresDamaged,
                 inQuotes(front.options.highScorePath) +
                     " is damaged: only its readable entries are shown, and it is kept as " +
                     inQuotes(front.options.highScorePath + ".damaged") +
                     " before a record replaces it");
    }
    return std::move(file.table);
}

void showHighScores() {
    FrontEnd& front = *frontEnd;
    front.overlay = Overlay::highScores;
    front.shownEntries = readHighScores().entries;
}

void toggleOverlay(Overlay overlay) {
    FrontEnd& front = *frontEnd;
    front.overlay = front.overlay == overlay ? Overlay::none : overlay;
}

void carryOut(const Command& command) {
    FrontEnd& front = *frontEnd;
    Settings& settings = front.options.settings;
    if (const auto* window = std::get_if<WindowScale>(&command)) {
        if (!setWindowScale(window->scale)) {
            showStatus(std::to_string(window->scale) + "x does not fit\nthe display");
            return;
        }
        settings.scale = window->scale;
        saveChangedSettings();
        return;
    }
    switch (std::get<Action>(command)) {
        case Action::steerLeft:
        case Action::steerRight:
        case Action::fire:
            break;  // held: read at each tick
        case Action::pause:
            // Esc (a pause key) first closes what covers the game.
            if (front.overlay != Overlay::none) {
                front.overlay = Overlay::none;
            } else {
                front.pausedByPlayer = !front.pausedByPlayer;
            }
            break;
        case Action::newGame:
            // A game under way is not thrown away by one key; F2 again is a yes.
            if (!isReplaying() && !gameHasEnded() && !front.askingNewGame) {
                front.askingNewGame = true;
            } else {
                startNewGame();
            }
            break;
        case Action::help:
            toggleOverlay(Overlay::help);
            break;
        case Action::highScores:
            if (front.overlay == Overlay::highScores) {
                front.overlay = Overlay::none;
            } else {
                showHighScores();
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
            setFullscreen(!isFullscreen());
            settings.fullscreen = isFullscreen();
            saveChangedSettings();
            break;
    }
}

// While the name is typed, keys type; only the window's own keys still act.
bool actsDuringNameEntry(const Command& command) {
    return command == Command{Action::fullscreen} || std::holds_alternative<WindowScale>(command);
}

// Why a record the player earned is not in the table, in the strip and on standard error.
constexpr std::string_view tableFullMessage =
    "the high-score table is full, so this record cannot be stored";
constexpr std::string_view beatenMeanwhileMessage =
    "record not stored: another game stored a better score (or filled the table) meanwhile";

void tellRecordFate(std::string_view message) {
    frontEnd->notice = message;
    warn(message);
}

void storeRecord(uint32_t score, const std::string& name) {
    FrontEnd& front = *frontEnd;
    const SaveResult result = saveHighScore(front.options.highScorePath, score, name);
    if (result == SaveResult::notARecord) {
        tellRecordFate(beatenMeanwhileMessage);
    } else if (result == SaveResult::notSaved) {
        warnOnce(front.toldScoresNotSaved,
                 "cannot write " +
                     (front.options.highScorePath.empty() ? std::string("a data folder")
                                                          : front.options.highScorePath) +
                     "; scores are not saved");
    }
}

void confirmName() {
    NameEntry& entry = frontEnd->nameEntry;
    const uint32_t score = entry.score();
    frontEnd->lastName = entry.confirm();
    frontEnd->endedAtNs = nowNs();  // the moment before Enter starts a game counts anew
    SDL_StopTextInput();
    storeRecord(score, frontEnd->lastName);
}

// Enter confirms; so does a controller's Start, for a player away from the keyboard.
void handleNameEntryEvent(const SDL_Event& event) {
    NameEntry& entry = frontEnd->nameEntry;
    if (event.type == SDL_TEXTINPUT) {
        entry.typed(event.text.text);
    } else if (event.type == SDL_KEYUP) {
        entry.keyReleased(event.key.keysym.sym);
    } else if (event.type == SDL_KEYDOWN) {
        // Backspace held goes on erasing, as in any text box; Enter held confirms once.
        const SDL_Keycode key = event.key.keysym.sym;
        if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && event.key.repeat == 0 &&
            !entry.isHeldSinceOpening(key)) {
            confirmName();
        } else if (key == SDLK_BACKSPACE) {
            entry.eraseLast();
        }
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN &&
               event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
        confirmName();
    }
}

void openNameEntry(uint32_t score) {
    FrontEnd& front = *frontEnd;
    // A recorded game shown again is no game of the player's now.
    if (score == 0 || front.options.replay) {
        return;
    }
    const HighScoreTable table = readHighScores();
    if (!qualifiesForHighScores(score, table.entries)) {
        return;
    }
    // As the Windows game does, the entry number first: no name is asked for a record
    // that could not be stored.
    if (!recordEntryNumber(score, table)) {
        tellRecordFate(tableFullMessage);
        return;
    }
    front.overlay = Overlay::none;
    front.nameEntry.open(score, front.lastName, heldKeys());
    SDL_StartTextInput();
}

void restartTimer(int32_t intervalMs) {
    FrontEnd& front = *frontEnd;
    front.pacer.restart(front.inTick ? front.tickMomentNs : nowNs(), intervalMs);
}

std::vector<KeyHelp> keyHelp() {
    std::vector<KeyHelp> keys;
    for (size_t action = 0; action < actionCount; ++action) {
        const auto bound = static_cast<Action>(action);
        KeyHelp help{std::string(actionName(bound)), boundKeyNames(bound), boundButtonNames(bound)};
        // Built in, beside the bound keys.
        const char* builtIn = bound == Action::fullscreen   ? "Alt+Enter"
                              : bound == Action::volumeDown ? "Keypad -"
                              : bound == Action::volumeUp   ? "Keypad +"
                                                            : nullptr;
        if (builtIn != nullptr) {
            help.keys += help.keys.empty() ? builtIn : std::string(", ") + builtIn;
        }
        if (!help.keys.empty() || !help.buttons.empty()) {
            keys.push_back(std::move(help));
        }
    }
    keys.push_back({"pause while held", "Alt", ""});
    keys.push_back({"window scale", "Ctrl+1 to Ctrl+4", ""});
    return keys;
}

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
    if (nowNs() < front.statusUntilNs) {
        strip.status = front.status;
    } else if (front.askingNewGame) {
        strip.status = "New game? Y / N";
    } else if (isReplaying()) {
        strip.status = replayStatus();
    } else if (gameHasEnded() && !front.nameEntry.isOpen() && front.endedAtNs >= 0 &&
               nowNs() >= front.endedAtNs + newGameKeyDelayNs) {
        strip.status = "Enter: new game";
    }
    strip.keys = front.keys;  // a view: composing a picture allocates nothing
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
        drawPauseMenu(front.picture, menuItems, *front.menuChoice);
    }
}

// Once, when a recorded game has run out: does it end as it did when it was recorded?
void checkReplayEnd() {
    FrontEnd& front = *frontEnd;
    if (front.replayEndChecked) {
        return;
    }
    front.replayEndChecked = true;
    if (playedWithOtherRules(*front.options.replay)) {
        front.notice = otherRulesMessage;
        warn(otherRulesMessage);
    }
}

// The player's input for this tick, or the recorded game's; nothing while a recorded
// game is paused (a tick of its own would move its road) or once it has run out.
std::optional<ReplayTick> nextTick() {
    FrontEnd& front = *frontEnd;
    if (isReplaying()) {
        if (replayIsOver()) {
            checkReplayEnd();
            return std::nullopt;
        }
        if (pausedByThePlayer()) {
            return std::nullopt;
        }
        return front.options.replay->ticks[front.replayed++];
    }
    const HeldInput held = heldInput();
    ReplayTick tick;
    tick.input.steerLeft = held.steerLeft;
    tick.input.steerRight = held.steerRight;
    tick.input.fire = held.fire;
    // What covers the game pauses it too, as a dialog over the Windows game does.
    tick.input.pause = pausedByThePlayer();
    tick.newGame = front.newGameChosen;
    front.newGameChosen = false;
    return tick;
}

}  // namespace

bool startNativeGame(const NativeGameOptions& options) {
    frontEnd = std::make_unique<FrontEnd>();
    FrontEnd& front = *frontEnd;
    front.options = options;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) {
        // The game plays on without controllers.
        warn(std::string("no game controllers: ") + SDL_GetError());
    }
    setupFrameBuffer(playfieldWidth, playfieldHeight);  // first: the data check decodes
    if (options.dataFolder.empty()) {
        readDataFromEmbeddedTable();
    } else {
        for (const std::string& line : readDataFromCheckedFolder(options.dataFolder)) {
            warn(line);
        }
    }
    WindowOptions window;
    window.scale = options.scale.value_or(options.settings.scale.value_or(0));
    window.fullscreen = options.fullscreen.value_or(options.settings.fullscreen);
    // A --scale of this run asks for its own size; otherwise the window as it was left.
    if (!options.scale) {
        window.size = options.settings.windowSize;
        window.position = options.settings.windowPosition;
    }
    if (!openGameWindow(windowPictureWidth, windowPictureHeight, window)) {
        frontEnd.reset();
        SDL_Quit();
        return false;
    }
    front.openedPlace = windowedPlace();
    // Text input is on only while a name is typed.
    SDL_StopTextInput();
    applySoundSettings();  // first: the music starts at its volume
    startSound();
    startInput(options.settings);
    front.keys = keyHelp();

    front.platform.onRestartTimer = restartTimer;
    front.platform.onRecordHighScore = openNameEntry;
    const uint32_t seed = options.replay ? options.replay->seed : options.seed;
    front.recording.emplace(options.recordPath, seed);
    setPlatform(&front.platform);
    front.pacer = TickPacer(nowNs(), startTickIntervalMs);
    front.pointerMovedNs = nowNs();
    startFirstGame(seed);
    presentNow();
    return true;
}

namespace {

// The sound and the mouse pointer as the game's state asks: the sound held while the
// game is paused (where the settings say so); the pointer hidden in fullscreen, and over
// a game in play once it has rested a moment.
void followTheGamesState() {
    FrontEnd& front = *frontEnd;
    const bool paused = pausedByThePlayer() && !gameHasEnded();
    holdSoundOutput(paused && front.options.settings.pauseMusic);
    const bool playing = !paused && !gameHasEnded() && !front.nameEntry.isOpen();
    const bool hide =
        isFullscreen() || (playing && nowNs() - front.pointerMovedNs >= pointerShownNs);
    if (hide != front.pointerHidden) {
        front.pointerHidden = hide;
        SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
    }
}

}  // namespace

void handleEvents() {
    FrontEnd& front = *frontEnd;
    std::vector<Command> commands;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            front.closed = true;
            // A record is never lost: closing stores it as Enter would.
            if (front.nameEntry.isOpen()) {
                confirmName();
            }
        } else if (event.type == SDL_MOUSEMOTION) {
            front.pointerMovedNs = nowNs();
        } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == gameWindowId()) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                front.focused = false;
                releaseKeys();  // their key-up events go elsewhere
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                front.focused = true;
            } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                       event.window.event == SDL_WINDOWEVENT_HIDDEN) {
                front.visible = false;
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                       event.window.event == SDL_WINDOWEVENT_SHOWN ||
                       event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                front.visible = true;
            }
            front.mustPresent = true;
        }
        if (front.askingNewGame && answersNewGameQuestion(event)) {
            continue;
        }
        if (handledBySettingsPage(event) || handledByPauseMenu(event)) {
            continue;
        }
        if (front.nameEntry.isOpen()) {
            handleNameEntryEvent(event);
        } else if (startsGameAfterItsEnd(event)) {
            continue;
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && replayIsOver() &&
                   (event.key.keysym.mod & KMOD_ALT) == 0 &&
                   (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)) {
            watchReplayAgain();
        }
        // Each event's commands at once, so that a key after F2 answers its question.
        commands.clear();
        handleInputEvent(event, commands);
        for (const Command& command : commands) {
            if (!front.nameEntry.isOpen() || actsDuringNameEntry(command)) {
                carryOut(command);
            }
        }
    }
    followTheGamesState();
}

namespace {

void runOneTick() {
    FrontEnd& front = *frontEnd;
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
    front.recording->add(*tick);
    if (!gameHasEnded()) {
        front.endedAtNs = -1;
    } else if (front.endedAtNs < 0) {
        front.endedAtNs = nowNs();
    }
}

}  // namespace

void runTickNow() {
    // Right, which steers nothing in a recorded game, speeds it up.
    const int32_t count = isReplaying() && heldInput().steerRight ? replayFastTicks : 1;
    for (int32_t i = 0; i < count; ++i) {
        runOneTick();
    }
}

void presentNow() {
    composePicture();
    presentPicture(frontEnd->picture);
}

bool runLoopPass() {
    FrontEnd& front = *frontEnd;
    handleEvents();
    // Minimised or hidden: nobody sees the game, which pauses; nothing to tick or show.
    if (!front.visible) {
        return !front.closed;
    }
    const int64_t now = nowNs();
    front.pacer.dropBacklog(now);
    for (int32_t ran = 0; ran < TickPacer::maxCatchUpTicks && front.pacer.isTickDue(now); ++ran) {
        front.tickMomentNs = front.pacer.takeTick();
        runTickNow();
    }
    // A picture like the one on the screen (a recorded game paused, say) is not sent again.
    composePicture();
    if (front.mustPresent || front.picture.pixels != front.shown.pixels) {
        presentPicture(front.picture);
        front.shown.pixels = front.picture.pixels;
        front.mustPresent = false;
    }
    return !front.closed;
}

int64_t loopClockNs() {
    return nowNs();
}

int64_t nextTickDueNs() {
    return frontEnd->pacer.nextTickNs();
}

void runUntilClosed() {
    while (runLoopPass()) {
        // Until the next tick, or sooner for an event; a vsynced present has waited already.
        // Unseen, until the window comes back (or a while, to look at the clock again).
        const int64_t waitMs =
            frontEnd->visible ? (frontEnd->pacer.nextTickNs() - nowNs()) / 1000000 : hiddenWaitMs;
        if (waitMs > 0) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(waitMs));
        }
    }
}

namespace {

// The window's size and place for the next start, when the player changed them.
void keepWindowPlace() {
    FrontEnd& front = *frontEnd;
    const std::optional<WindowedPlace> place = windowedPlace();
    if (!place || place == front.openedPlace) {
        return;
    }
    Settings& settings = front.options.settings;
    settings.windowSize = place->size;
    if (place->position) {
        settings.windowPosition = place->position;
    }
    saveChangedSettings();
}

}  // namespace

bool stopNativeGame() {
    keepWindowPlace();
    const bool written = frontEnd->recording->write();
    setPlatform(nullptr);
    stopInput();
    stopSound();
    closeGameWindow();
    frontEnd.reset();
    SDL_Quit();
    return written;
}

}  // namespace tarblaze
