// What it implements: web/browser_game.h, the browser host of the shared front end. What
// it does not: the front end's logic (frontend/), nor the page's events, canvas, audio
// and storage, which the page's script holds.

#include "web/browser_game.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>

#include "app/data_source.h"
#include "app/settings_text.h"
#include "app/warn_once.h"
#include "frontend/front_end.h"
#include "game/game_state.h"
#include "game/replay.h"
#include "ui/high_score_text.h"
#include "ui/window_picture.h"
#include "video/renderer.h"
#include "web/key_names.h"

namespace tarblaze {

namespace {

using frontend::ReadText;

// Hosts the shared front end inside a web page. The page's calls turn into input events or timed
// calls on the front end, and the front end answers through BrowserHost, which holds texts, change
// bits and a pointer to the picture until the page collects them. One Browser object carries this
// state, and startBrowserGame must create it before the calls that use the host or the clock. Time
// comes only from the page: the calls that take nowMs record it, and the others reuse the last
// value.
constexpr std::string_view settingsSource = "tarblaze/settings.ini";
// The recording's bound in a fixed memory: 4,194,304 ticks, over 34 hours at the
// slowest tick and 5.8 at the fastest. Play goes on beyond it unrecorded; a saved
// replay then holds its first part.
constexpr size_t maxRecordedTicks = size_t{1} << 22;

// A nanosecond clock from the page's milliseconds.
int64_t toNs(double ms) {
    // The fraction of a nanosecond is dropped: 2.5 ms becomes 2,500,000.
    return static_cast<int64_t>(ms * 1e6);
}

// The index also picks the text's bit, 1u << index, so the front end's order must agree with the
// page's StoredText bits: settings 0 and 1, high scores 1 and 2, the damaged copy 2 and 4.
size_t textIndex(frontend::StoredText which) {
    return static_cast<size_t>(which);
}

class BrowserHost final : public frontend::Host {
  public:
    void present(const PixelCanvas& picture) override;
    void setTextInput(bool on) override { textInput = on; }
    // Takes the wish as done at once, though only the page can carry it out. keyChanged hands the
    // request on, and fullscreenChanged later puts in what really happened.
    void setFullscreen(bool on) override {
        fullscreenAsked = on != fullscreen;
        fullscreen = on;
    }
    bool isFullscreen() const override { return fullscreen; }
    // A page's picture fits the page: it has no window scale.
    int32_t setWindowScale(int32_t) override { return 1; }
    int32_t windowScale() const override { return 1; }
    int32_t largestScale() const override { return 0; }
    void quit() override {}
    // Asks the page first, so that what another page stored meanwhile replaces this copy. A reader
    // that returns nothing leaves the copy as it was, while an empty stored text does replace it
    // and reads as no text.
    ReadText read(frontend::StoredText which) override {
        std::string& text = texts[textIndex(which)];
        if (reader != nullptr) {
            if (std::optional<std::string> stored =
                    reader(static_cast<StoredText>(1u << textIndex(which)))) {
                text = std::move(*stored);
            }
        }
        return text.empty() ? ReadText{} : ReadText{ReadText::State::whole, text};
    }
    // Succeeds every time because the page stores later and reports trouble through storeFailed.
    // Bits waiting in retry ride along: with the settings waiting (1), writing the high scores (2)
    // marks 3, and retry is empty again.
    bool write(frontend::StoredText which, const std::string& text) override {
        texts[textIndex(which)] = text;
        changed |= (1u << textIndex(which)) | std::exchange(retry, 0);
        return true;
    }
    void holdStorage(bool) override {}  // a page's storage writes whole at once
    std::string writeTrouble() const override { return "the browser's storage is full"; }
    frontend::OnlineLink* onlineLink() override { return link; }
    std::string nameOf(frontend::StoredText which) const override {
        return which == frontend::StoredText::settings     ? "the stored settings"
               : which == frontend::StoredText::highScores ? "the stored high scores"
                                                           : "the damaged high scores' copy";
    }

    std::array<std::string, 3> texts;  // by StoredText's order
    uint32_t changed = 0;              // bit n: texts[n]
    uint32_t retry = 0;                // not stored by the page: offered at the next change
    std::optional<std::string> (*reader)(StoredText) = nullptr;
    // Not owned: whoever sets it keeps it alive. Null until setOnlineLink is called, and again
    // after each startBrowserGame.
    frontend::OnlineLink* link = nullptr;
    bool textInput = false;
    bool fullscreen = false;
    bool fullscreenAsked = false;      // during the call that asks: the page carries it out
    // Points into the canvas given to present and is not a copy, so it is good only while that
    // canvas keeps its pixels in place. Null before the first present.
    const uint32_t* shown = nullptr;   // the front end's picture, as last presented
    std::vector<uint32_t> stripShown;  // the strip's columns as last converted
    int32_t changedWidth = windowPictureWidth;
    int32_t widthSinceTaken = 0;  // the widest change since the page last took the picture
};

// The picture is drawn in the canvas's byte order already: the page takes it as it is.
// The strip changes seldom; while it stands the page puts the playfield's columns alone.
void BrowserHost::present(const PixelCanvas& picture) {
    // Gathers the strip's columns, which lie right of the playfield in each row, into one block to
    // compare with the last. The row arithmetic needs a picture exactly windowPictureWidth wide
    // and at least windowPictureHeight high.
    std::vector<uint32_t> strip;
    strip.reserve(static_cast<size_t>(sideStripWidth) * windowPictureHeight);
    for (int32_t row = 0; row < windowPictureHeight; ++row) {
        const auto from = picture.pixels.begin() + row * windowPictureWidth + playfieldWidth;
        strip.insert(strip.end(), from, from + sideStripWidth);
    }
    // At the first present stripShown is empty, so the two differ and the whole width counts as
    // changed.
    changedWidth = strip == stripShown ? playfieldWidth : windowPictureWidth;
    // Several presents may come before the page takes one picture. If the first changes the strip
    // and the second does not, the page must still put the whole width, so the widest is kept.
    widthSinceTaken = std::max(widthSinceTaken, changedWidth);
    stripShown = std::move(strip);
    shown = picture.pixels.data();
}

struct Browser {
    BrowserHost host;
    // The transparent comparison lets contains look up a string_view without building a string.
    std::set<std::string, std::less<>> heldKeys;  // to tell a key's repeats
    uint32_t controllerButtons = 0;
    double nowMs = 0;  // the page's clock at its last pass
};

// Null until startBrowserGame. now() and the functions that reach the host use it unchecked, so
// the start has to come first.
Browser* browser = nullptr;

// Built at the first call and shared by later ones: the default settings and the tests for which
// key and button names a settings file may use here.
const SettingsVocabulary& vocabulary() {
    static const SettingsVocabulary words{
        defaultSettings(), isWebKeyName,
        [](std::string_view name) { return standardButtonIndex(name) >= 0; }};
    return words;
}

Settings readSettings(const std::string& text) {
    LoadedSettings loaded = parseSettings(text, std::string(settingsSource), vocabulary());
    for (const std::string& warning : loaded.warnings) {
        warn(warning);
    }
    return std::move(loaded.settings);
}

// The time the page last gave, not the moment of the call: an input between two passes carries the
// time of the earlier pass.
int64_t now() {
    return toNs(browser->nowMs);
}

// Callers update heldKeys before this, so pressing Left Alt itself is sent with alt true and its
// release with alt false.
void passKey(std::string_view name, bool down, bool repeat) {
    frontend::InputEvent event;
    event.kind = down ? frontend::InputEvent::Kind::keyDown : frontend::InputEvent::Kind::keyUp;
    event.name = name;
    event.repeat = repeat;
    event.alt = browser->heldKeys.contains("Left Alt");
    frontend::takeInput(event, now());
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

std::string jsonList(const std::vector<std::string>& texts) {
    std::string list;
    for (const std::string& text : texts) {
        // An empty text is still two quotation marks long, so list is empty only before the first
        // item and the commas come out right for empty texts too.
        list += (list.empty() ? "" : ",") + quoted(text);
    }
    return "[" + list + "]";
}

}  // namespace

void startBrowserGame(std::string settings, std::string highScores, uint32_t seed, double nowMs) {
    // The running front end uses the host inside instance, so it is stopped before that host is
    // overwritten below.
    if (frontend::frontEndStarted()) {
        frontend::stopFrontEnd(toNs(nowMs));
    }
    static Browser instance;
    // Resets the whole state, the reader and the online link included, so both have to be set
    // again after each start.
    instance = Browser{};
    browser = &instance;
    browser->nowMs = nowMs;
    BrowserHost& host = browser->host;
    host.texts[textIndex(frontend::StoredText::settings)] = std::move(settings);
    host.texts[textIndex(frontend::StoredText::highScores)] = std::move(highScores);
    setupFrameBuffer(playfieldWidth, playfieldHeight);
    readDataFromEmbeddedTable();
    frontend::FrontEndOptions options;
    options.settings = readSettings(host.texts[textIndex(frontend::StoredText::settings)]);
    options.seed = seed;
    options.maxRecordedTicks = maxRecordedTicks;
    frontend::startFrontEnd(host, std::move(options), toNs(nowMs));
    // A damaged stored table is said at once, as the other games say it at their start.
    const HighScoreText table =
        parseHighScoreText(host.texts[textIndex(frontend::StoredText::highScores)]);
    // This parse serves the warning alone; its entries are not passed on from here.
    if (table.damaged) {
        warn("the stored high scores are damaged; " + std::to_string(table.table.entries.size()) +
             " valid entries kept");
    }
}

void settingsStoredElsewhere(std::string settings) {
    // The changed bits stay untouched: the page already has this text, and marking it would make
    // the page store it again.
    browser->host.texts[textIndex(frontend::StoredText::settings)] = settings;
    frontend::settingsStoredElsewhere(readSettings(settings), now());
}

void highScoresStoredElsewhere(std::string highScores) {
    browser->host.texts[textIndex(frontend::StoredText::highScores)] = std::move(highScores);
    frontend::highScoresStoredElsewhere(now());
}

void setStoredTextReader(std::optional<std::string> (*reader)(StoredText which)) {
    browser->host.reader = reader;
}

uint32_t takeChangedTexts() {
    // Taking clears the bits, so a text the page then fails to store comes back only through
    // storeFailed.
    return std::exchange(browser->host.changed, 0);
}

const std::string& storedText(StoredText which) {
    const BrowserHost& host = browser->host;
    return which == settingsText ? host.texts[textIndex(frontend::StoredText::settings)]
           : which == highScoresText
               ? host.texts[textIndex(frontend::StoredText::highScores)]
               : host.texts[textIndex(frontend::StoredText::damagedHighScores)];
}

// The front end hears of a failed damaged copy as a high score failure, but retry keeps the exact
// bit, so the right text is offered again at the next write.
void storeFailed(StoredText which) {
    const frontend::StoredText failed =
        which == settingsText ? frontend::StoredText::settings : frontend::StoredText::highScores;
    frontend::storeFailed(failed, now());
    browser->host.retry |= which;
}

void beginTicking(double nowMs) {
    browser->nowMs = nowMs;
    frontend::restartTicking(toNs(nowMs));
}

bool keyChanged(std::string_view code, std::string_view text, bool down) {
    Browser& page = *browser;
    // A key the game binds nothing to ("" here) may still type a letter of a name.
    const std::string_view name = keyName(code, text);
    // Drops a request left by some other call, so the result speaks for this key alone.
    page.host.fullscreenAsked = false;
    if (!name.empty()) {
        // Looked up before the key is added, or a first press would count as a repeat. A second
        // down without an up between them is one.
        const bool repeat = down && page.heldKeys.contains(name);
        if (down) {
            page.heldKeys.emplace(name);
        } else {
            page.heldKeys.erase(std::string(name));
        }
        passKey(name, down, repeat);
    }
    // Typed text goes in addition to the key event and after it, so one press of a bound letter
    // key sends both.
    if (down && !text.empty()) {
        frontend::InputEvent typed;
        typed.kind = frontend::InputEvent::Kind::text;
        typed.name = text;
        frontend::takeInput(typed, now());
    }
    return std::exchange(page.host.fullscreenAsked, false);
}

void altChanged(bool held) {
    Browser& page = *browser;
    // Acts only on a difference from heldKeys, which keyChanged also updates, so Alt reported
    // twice sends one event.
    if (held != page.heldKeys.contains("Left Alt")) {
        if (held) {
            page.heldKeys.emplace("Left Alt");
        } else {
            page.heldKeys.erase("Left Alt");
        }
        passKey("Left Alt", held, false);
    }
}

void controllerChanged(uint32_t buttons, double stickX) {
    Browser& page = *browser;
    // Events come from comparing the old and new bits: from 0b0011 to 0b0110, button 0 goes up,
    // button 2 goes down and button 1, still held, sends nothing. Bits without a standard name are
    // skipped.
    const uint32_t was = std::exchange(page.controllerButtons, buttons);
    frontend::stickMoved(0, stickX);
    for (int32_t bit = 0; bit < 32; ++bit) {
        const std::string_view name = standardButtonName(bit);
        const bool down = (buttons >> bit & 1u) != 0;
        if (!name.empty() && down != ((was >> bit & 1u) != 0)) {
            frontend::InputEvent event;
            event.kind = down ? frontend::InputEvent::Kind::buttonDown
                              : frontend::InputEvent::Kind::buttonUp;
            event.name = name;
            frontend::takeInput(event, now());
        }
    }
}

void touchChanged(bool left, bool right, bool fire) {
    frontend::touchChanged(left, right, fire, now());
}

bool tapped() {
    return frontend::tapped(now());
}

void pauseChosen() {
    frontend::pauseChosen(now());
}

bool isNameEntryOpen() {
    return frontend::nameEntryOpen();
}

const std::string& nameEntryText() {
    return frontend::nameEntryText();
}

const std::string& nameTyped(std::string_view text) {
    return frontend::nameBoxTyped(text, now());
}

void nameConfirmed() {
    frontend::nameBoxConfirmed(now());
}

void focusChanged(bool focused) {
    if (!focused) {
        browser->heldKeys.clear();  // their key-up events go elsewhere
    }
    frontend::focusChanged(focused, now());
}

void fullscreenChanged(bool fullscreen) {
    // Replaces what setFullscreen assumed, so a later toggle starts from the page's real state.
    browser->host.fullscreen = fullscreen;
}

void pageHidden() {
    frontend::closeRequested(now());
}

double runLoopPass(double nowMs) {
    browser->nowMs = nowMs;
    const int64_t at = toNs(nowMs);
    frontend::runPass(at);
    // Subtracts in whole nanoseconds before converting: a tick due 16,000,000 ns after this pass
    // returns 16.0.
    return static_cast<double>(frontend::nextTickDueNs() - at) / 1e6;
}

const uint32_t* shownPicture() {
    BrowserHost& host = browser->host;
    frontend::presentIfChanged(now());
    // Comes after presentIfChanged, which may widen the value. From here changedWidth covers
    // everything since the last take, or is 0 when nothing was presented, so pictureChangedWidth
    // is to be read after this call.
    host.changedWidth = std::exchange(host.widthSinceTaken, 0);
    return host.shown;
}

const uint32_t* composePicture() {
    frontend::presentNow(now());
    return shownPicture();
}

int32_t pictureChangedWidth() {
    return browser->host.changedWidth;
}

uint64_t ticksRun() {
    return frontend::frontEndView(now()).ticks;
}

std::string playReplay(std::span<const uint8_t> bytes, double nowMs) {
    DecodedReplay decoded = decodeReplay(bytes);
    // Returns before the clock or the front end is touched, so a refused file leaves the current
    // game as it was.
    if (!decoded.replay) {
        return "this is no replay the game can show: " + decoded.error;
    }
    browser->nowMs = nowMs;
    frontend::watchReplay(std::move(*decoded.replay), toNs(nowMs));
    return "";
}

size_t maxOpenedReplayBytes() {
    // Version 2's result (16 bytes) and the CRC (4) after the ticks.
    return replayHeaderBytes + maxRecordedTicks + 16 + 4;
}

std::vector<uint8_t> recordingBytes() {
    // A recording that cannot be encoded gives an empty vector.
    return encodeReplay(frontend::recordingSoFar()).value_or(std::vector<uint8_t>{});
}

void setOnlineLink(frontend::OnlineLink* link) {
    browser->host.link = link;
}

void onlineAnswered(const frontend::WebAnswer& answer, double nowMs) {
    browser->nowMs = nowMs;
    frontend::onlineAnswered(answer, toNs(nowMs));
}

void sendOutbox(double nowMs) {
    browser->nowMs = nowMs;
    frontend::sendOutbox(toNs(nowMs));
}

std::string onlineServer() {
    const OnlineSettings& online = frontend::currentSettings().online;
    return online.enabled ? online.server : "";
}

std::string gameStateJson() {
    const frontend::FrontEndView view = frontend::frontEndView(now());
    const Settings& settings = frontend::currentSettings();
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    // Only numbers and flags go in here, as snprintf would cut longer output short and break the
    // JSON. Texts of free length are appended afterwards through quoted; a new field needs room
    // here and its argument in the format's order.
    char numbers[768];
    std::snprintf(
        numbers, sizeof numbers,
        "\"ticks\":%llu,\"pausedTicks\":%llu,\"playerX\":%d,\"score\":%u,"
        "\"lives\":%d,\"health\":%d,\"tickInterval\":%d,\"firesPlayed\":%d,"
        "\"shotActive\":%s,\"gameOver\":%s,\"won\":%s,\"nameEntryOpen\":%s,"
        "\"overlay\":%d,\"menuOpen\":%s,\"settingsOpen\":%s,\"askingNewGame\":%s,"
        "\"replaying\":%s,\"replayTicksLeft\":%llu,\"musicVolume\":%d,\"effectsVolume\":%d,"
        "\"muted\":%s,\"pauseMusic\":%s,\"otherRules\":%s,\"textInput\":%s,"
        "\"recordedTicks\":%zu,\"recordingFull\":%s",
        static_cast<unsigned long long>(view.ticks),
        static_cast<unsigned long long>(view.pausedTicks), player.x, kills * 100, lives.load(),
        health.load(), tickInterval, view.firesPlayed, flag(player.shotActive != 0), flag(gameOver),
        flag(won), flag(view.nameEntryOpen), view.overlay, flag(view.menuOpen),
        flag(view.settingsOpen), flag(view.askingNewGame), flag(view.replaying),
        static_cast<unsigned long long>(view.replayTicksLeft), settings.musicVolume,
        settings.effectsVolume, flag(settings.mute), flag(settings.pauseMusic),
        flag(view.otherRules), flag(browser->host.textInput), frontend::recordingNow().ticks.size(),
        flag(frontend::recordingNow().ticks.size() == maxRecordedTicks));
    return std::string("{") + numbers + ",\"status\":" + quoted(view.status) +
           ",\"notice\":" + quoted(view.notice) +
           ",\"shownEntries\":" + jsonList(view.shownEntries) +
           ",\"onlineRows\":" + jsonList(view.onlineRows) + "}";
}

}  // namespace tarblaze
