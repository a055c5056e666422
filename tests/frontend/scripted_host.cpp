/*
 * Drives the shared front end without a window and catches what it draws and stores. The key,
 * button and text helpers all go through send, which hands the event over at the test's own clock;
 * of the helpers here only wait moves that clock. Options are handed over in start, so a test
 * changes them after SetUp and before start.
 */
#include "tests/frontend/scripted_host.h"

#include "app/data_source.h"
#include "app/settings_text.h"
#include "game/game_state.h"
#include "tests/support/shown_text.h"
#include "ui/high_score_text.h"
#include "ui/window_picture.h"
#include "video/renderer.h"

namespace tarblaze::test {

void ScriptedHost::present(const PixelCanvas& picture) {
    shown = picture;
    ++presents;
}

int32_t ScriptedHost::setWindowScale(int32_t wanted) {
    // The cap is fits; largest is not consulted, so a test can make the two disagree: with largest
    // 3 and fits 2, asking for 3 gives 2.
    scale = std::min(wanted, fits);
    return scale;
}

frontend::ReadText ScriptedHost::read(frontend::StoredText which) {
    // Runs before the lookup, so whatever it stores is what this very read returns.
    if (beforeRead) {
        beforeRead();
    }
    auto found = stored.find(which);
    return found == stored.end() ? frontend::ReadText{} : found->second;
}

bool ScriptedHost::write(frontend::StoredText which, const std::string& text) {
    // A refused write leaves both stored and writes as they were.
    if (refusesWrites[which]) {
        return false;
    }
    writes.push_back(which);
    stored[which] = {frontend::ReadText::State::whole, text};
    return true;
}

std::string ScriptedHost::nameOf(frontend::StoredText which) const {
    return which == frontend::StoredText::settings ? "settings" : "scores";
}

void FrontEndTest::SetUp() {
    setupFrameBuffer(playfieldWidth, playfieldHeight);
    readDataFromEmbeddedTable();
    // The noted sound is one static object shared by every test, so the last test's notes are
    // cleared here.
    notedSound() = {};
    options.settings = defaultSettings();
    options.seed = 20240611;
    options.windowScale = true;
    options.canQuit = true;
}

void FrontEndTest::TearDown() {
    frontend::stopFrontEnd(nowNs);
}

void FrontEndTest::start() {
    frontend::startFrontEnd(host, options, nowNs);
}

void FrontEndTest::send(frontend::InputEvent event) {
    frontend::takeInput(event, nowNs);
}

void FrontEndTest::press(std::string_view key, bool alt, bool ctrl) {
    send({.name = key, .alt = alt, .ctrl = ctrl});
}

void FrontEndTest::release(std::string_view key) {
    send({.kind = frontend::InputEvent::Kind::keyUp, .name = key});
}

void FrontEndTest::tap(std::string_view key) {
    press(key);
    release(key);
}

void FrontEndTest::repeat(std::string_view key) {
    send({.name = key, .repeat = true});
}

void FrontEndTest::button(std::string_view name, bool down, int32_t pad) {
    using Kind = frontend::InputEvent::Kind;
    send({.kind = down ? Kind::buttonDown : Kind::buttonUp, .name = name, .pad = pad});
}

void FrontEndTest::type(std::string_view text) {
    send({.kind = frontend::InputEvent::Kind::text, .name = text});
}

void FrontEndTest::wait(int64_t ms) {
    const int64_t until = nowNs + ms * 1'000'000;
    while (nowNs < until) {
        // The last step is cut short to land exactly on until: 25 ms gives passes at 10, 20 and
        // 25.
        nowNs = std::min(until, nowNs + 10'000'000);
        frontend::runPass(nowNs);
    }
}

void FrontEndTest::ticks(int count) {
    for (int i = 0; i < count; ++i) {
        frontend::runTickNow(nowNs);
    }
}

bool FrontEndTest::shows(std::string_view text) {
    // Draws first, so the search sees the current state and not an earlier picture.
    frontend::presentNow(nowNs);
    return showsText(host.shown.pixels, host.shown.width, host.shown.height, text);
}

std::vector<std::string> FrontEndTest::storedEntries() {
    return parseHighScoreText(host.stored[frontend::StoredText::highScores].text).table.entries;
}

void FrontEndTest::storeTable(const std::vector<std::string>& entries) {
    HighScoreTable table;
    table.entries = entries;
    table.count = static_cast<int32_t>(entries.size());
    // Goes straight into stored, so writes lists only the front end's own.
    host.stored[frontend::StoredText::highScores] = {frontend::ReadText::State::whole,
                                                     formatHighScoreText(table)};
}

void endTheGame(uint32_t withKills) {
    kills = withKills;
    gameOver = true;
}

}  // namespace tarblaze::test
