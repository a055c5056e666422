// What it implements: the functions the page's script calls (ccall/cwrap names below),
// each a thin door to web/browser_game.h. What it does not: any of the game, which is
// there.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "web/browser_game.h"

using namespace tarblaze;

namespace {

// Kept until the next call that returns text.
std::string returnedText;

const char* keptText(std::string text) {
    returnedText = std::move(text);
    return returnedText.c_str();
}

// The page's storage as it stands (Module.readStored, which the page sets); 0 where there
// is none, as under node.
// clang-format off
EM_JS(char*, readStoredText, (uint32_t which), {
    if (typeof Module.readStored !== 'function') return 0;
    const text = Module.readStored(which);
    if (text === null || text === undefined) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    if (at === 0) return 0;
    stringToUTF8(text, at, size);
    return at;
});
// clang-format on

std::optional<std::string> storedNow(StoredText which) {
    char* text = readStoredText(which);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string copy(text);
    std::free(text);
    return copy;
}

std::vector<uint8_t> recording;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tb_start(const char* settings, const char* highScores, uint32_t seed,
                                   double nowMs) {
    startBrowserGame(settings, highScores, seed, nowMs);
    setStoredTextReader(storedNow);
}

EMSCRIPTEN_KEEPALIVE void tb_high_scores_elsewhere(const char* highScores) {
    highScoresStoredElsewhere(highScores);
}

EMSCRIPTEN_KEEPALIVE void tb_settings_elsewhere(const char* settings) {
    settingsStoredElsewhere(settings);
}

EMSCRIPTEN_KEEPALIVE void tb_store_failed(uint32_t which) {
    storeFailed(static_cast<StoredText>(which));
}

EMSCRIPTEN_KEEPALIVE uint32_t tb_changed_texts() {
    return takeChangedTexts();
}

EMSCRIPTEN_KEEPALIVE const char* tb_stored_text(uint32_t which) {
    return storedText(static_cast<StoredText>(which)).c_str();
}

EMSCRIPTEN_KEEPALIVE void tb_begin(double nowMs) {
    beginTicking(nowMs);
}

EMSCRIPTEN_KEEPALIVE int tb_key(const char* code, const char* text, int down) {
    return keyChanged(code, text, down != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tb_alt(int held) {
    altChanged(held != 0);
}

EMSCRIPTEN_KEEPALIVE void tb_controller(uint32_t buttons, double stickX) {
    controllerChanged(buttons, stickX);
}

EMSCRIPTEN_KEEPALIVE void tb_touch(int left, int right, int fire) {
    touchChanged(left != 0, right != 0, fire != 0);
}

EMSCRIPTEN_KEEPALIVE int tb_tap() {
    return tapped() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void tb_pause() {
    pauseChosen();
}

EMSCRIPTEN_KEEPALIVE int tb_name_entry_open() {
    return isNameEntryOpen() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tb_name_text() {
    return nameEntryText().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* tb_name_typed(const char* text) {
    return nameTyped(text).c_str();
}

EMSCRIPTEN_KEEPALIVE void tb_name_confirmed() {
    nameConfirmed();
}

EMSCRIPTEN_KEEPALIVE void tb_focus(int focused) {
    focusChanged(focused != 0);
}

EMSCRIPTEN_KEEPALIVE void tb_fullscreen(int fullscreen) {
    fullscreenChanged(fullscreen != 0);
}

EMSCRIPTEN_KEEPALIVE void tb_page_hide() {
    pageHidden();
}

EMSCRIPTEN_KEEPALIVE double tb_loop(double nowMs) {
    return runLoopPass(nowMs);
}

EMSCRIPTEN_KEEPALIVE const uint32_t* tb_picture() {
    return shownPicture();
}

EMSCRIPTEN_KEEPALIVE int tb_picture_width() {
    return pictureChangedWidth();
}

EMSCRIPTEN_KEEPALIVE double tb_ticks() {
    return static_cast<double>(ticksRun());
}

EMSCRIPTEN_KEEPALIVE const char* tb_play_replay(const uint8_t* bytes, int size, double nowMs) {
    return keptText(playReplay({bytes, static_cast<size_t>(size)}, nowMs));
}

EMSCRIPTEN_KEEPALIVE double tb_max_replay_bytes() {
    return static_cast<double>(maxOpenedReplayBytes());
}

// The recording's bytes, kept until the next call; tb_recording_size() of them.
EMSCRIPTEN_KEEPALIVE const uint8_t* tb_recording() {
    recording = recordingBytes();
    return recording.data();
}

EMSCRIPTEN_KEEPALIVE int tb_recording_size() {
    return static_cast<int>(recording.size());
}

EMSCRIPTEN_KEEPALIVE const char* tb_state() {
    return keptText(gameStateJson());
}

}  // extern "C"
