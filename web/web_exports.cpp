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

// The pointer is good only until the next keptText call, whichever export makes it, so the page
// has to copy the text before it calls another of them.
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
    // Null means nothing is stored and becomes nullopt; a stored empty text comes back as an
    // allocated "" and stays an empty string, so the caller can tell the two apart.
    char* text = readStoredText(which);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string copy(text);
    // The script allocated the text with the module's own malloc, so it is freed here, after the
    // copy is taken.
    std::free(text);
    return copy;
}

// Holds the copy that tb_recording points into and tb_recording_size measures, so that the two
// agree even if the game records more in between.
std::vector<uint8_t> recording;

// The page's network and outbox (web/page/online_scores.js, Module.online).
// clang-format off
EM_JS(void, pageSend, (double id, int post, const char* server, const char* path,
                       const char* body, size_t size), {
    Module.online.send(id, post !== 0, UTF8ToString(server), UTF8ToString(path),
                       HEAPU8.slice(body, body + size));
});
// slice copies the bytes out of the module's memory, so the page can hold them after the caller's
// buffer is gone. The key ends at its zero byte; the bytes go by size, since they may contain
// zeros.
EM_JS(int, pageKeep, (const char* key, const char* bytes, size_t size), {
    return Module.online.keep(UTF8ToString(key), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(void, pageForget, (const char* key), {
    Module.online.forget(UTF8ToString(key));
});
// The kept submissions one after another: the key's length (4 bytes, little-endian), the
// key, the bytes' length, the bytes; 0 for none. The caller frees it.
EM_JS(uint8_t*, pageKept, (), {
    const all = Module.online.kept();
    if (all.length === 0) return 0;
    const size = all.reduce((sum, item) => sum + 8 + item[0].length + item[1].length, 4);
    const at = _malloc(size);
    if (at === 0) return 0;
    let to = at;
    const put32 = (n) => { HEAPU8.set([n & 255, (n >> 8) & 255, (n >> 16) & 255, n >>> 24], to); to += 4; };
    put32(all.length);
    for (const item of all) {
        // An item takes 8 bytes for its two lengths besides its contents: a key of 3 and 5 bytes
        // of data take 4 + 3 + 4 + 5 = 16, which with the 4 for the count makes a block of 20.
        const key = item[0];
        const bytes = item[1];
        put32(key.length);
        // One byte for each character, which is what the block's size and the length just written
        // count on; a key has to be ASCII to come back unchanged.
        for (let i = 0; i < key.length; ++i) HEAPU8[to++] = key.charCodeAt(i) & 255;
        put32(bytes.length);
        HEAPU8.set(bytes, to);
        to += bytes.length;
    }
    return at;
});
// clang-format on

uint32_t read32(const uint8_t*& at) {
    // Read byte by byte because a length can stand at any address, as after a key of 3 bytes. The
    // bytes 2C 01 00 00 give 300. The top byte is widened to unsigned before its shift, so a high
    // bit cannot land in an int's sign.
    const uint32_t value = at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
    // The caller's pointer moves too, and so stands on the data that the length measures.
    at += 4;
    return value;
}

// Joins the game's online interface to the page's Module.online and keeps no state of its own.
// send returns no result: the page brings the answer to tb_online_answer under the request's id.
class PageLink final : public frontend::OnlineLink {
  public:
    void send(const frontend::WebRequest& request) override {
        // The id crosses as a double, JavaScript's number, which is exact up to 2^53;
        // tb_online_answer turns it back.
        pageSend(static_cast<double>(request.id), request.post ? 1 : 0, request.server.c_str(),
                 request.path.c_str(), request.body.data(), request.body.size());
    }
    bool keep(const frontend::KeptSubmission& submission) override {
        return pageKeep(submission.key.c_str(), submission.bytes.data(), submission.bytes.size()) !=
               0;
    }
    std::vector<frontend::KeptSubmission> kept() override {
        std::vector<frontend::KeptSubmission> all;
        // Null stands for nothing kept and also for a failed allocation; either way the caller
        // gets an empty list.
        uint8_t* const start = pageKept();
        if (start == nullptr) {
            return all;
        }
        const uint8_t* at = start;
        // The count is read once, before the first item. The reads below must follow the order in
        // which pageKept writes, since nothing in the block marks where an item begins.
        for (uint32_t count = read32(at); count > 0; --count) {
            frontend::KeptSubmission submission;
            const uint32_t keySize = read32(at);
            submission.key.assign(reinterpret_cast<const char*>(at), keySize);
            at += keySize;
            const uint32_t size = read32(at);
            submission.bytes.assign(reinterpret_cast<const char*>(at), size);
            at += size;
            all.push_back(std::move(submission));
        }
        // Frees the block's start, since at has moved to its end; the submissions own copies by
        // now.
        std::free(start);
        return all;
    }
    void forget(const std::string& key) override { pageForget(key.c_str()); }
};

// The game is given this object's address in tb_online_ready, so it lives as long as the program.
PageLink pageLink;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tb_start(const char* settings, const char* highScores, uint32_t seed,
                                   double nowMs) {
    startBrowserGame(settings, highScores, seed, nowMs);
    // Installed after the start, which works from the two texts passed in; storedNow serves reads
    // from then on.
    setStoredTextReader(storedNow);
}

EMSCRIPTEN_KEEPALIVE void tb_high_scores_elsewhere(const char* highScores) {
    highScoresStoredElsewhere(highScores);
}

EMSCRIPTEN_KEEPALIVE void tb_settings_elsewhere(const char* settings) {
    settingsStoredElsewhere(settings);
}

EMSCRIPTEN_KEEPALIVE void tb_store_failed(uint32_t which) {
    // The number is cast unchecked, so the page must pass one of StoredText's values, here and in
    // tb_stored_text.
    storeFailed(static_cast<StoredText>(which));
}

EMSCRIPTEN_KEEPALIVE uint32_t tb_changed_texts() {
    return takeChangedTexts();
}

EMSCRIPTEN_KEEPALIVE const char* tb_stored_text(uint32_t which) {
    // Points into the string storedText returns, not into returnedText, so it holds only while
    // that string lives unchanged. The name entry's two texts below are returned the same way.
    return storedText(static_cast<StoredText>(which)).c_str();
}

EMSCRIPTEN_KEEPALIVE void tb_begin(double nowMs) {
    beginTicking(nowMs);
}

// Flags cross as ints, here and below: any nonzero value counts as true, and a true answer goes
// back as 1.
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
    // The bytes are passed on by pointer and length, so they must stay in place during the call. A
    // negative size would turn into a huge one in the cast.
    return keptText(playReplay({bytes, static_cast<size_t>(size)}, nowMs));
}

EMSCRIPTEN_KEEPALIVE double tb_max_replay_bytes() {
    return static_cast<double>(maxOpenedReplayBytes());
}

// The recording's bytes, kept until the next call; tb_recording_size() of them.
EMSCRIPTEN_KEEPALIVE const uint8_t* tb_recording() {
    // Replaces the previous copy, which ends any pointer given out before. Call this first and
    // tb_recording_size after it.
    recording = recordingBytes();
    return recording.data();
}

EMSCRIPTEN_KEEPALIVE int tb_recording_size() {
    // The size of the copy last fetched, 0 before the first, and not of what the game has recorded
    // since.
    return static_cast<int>(recording.size());
}

// The page has its network: what an earlier visit kept is sent.
EMSCRIPTEN_KEEPALIVE void tb_online_ready(double nowMs) {
    // The link goes in before the outbox is sent, since the kept submissions are reached through
    // it. Module.online must be set by then, because the link's functions call it unchecked.
    setOnlineLink(&pageLink);
    sendOutbox(nowMs);
}

EMSCRIPTEN_KEEPALIVE void tb_online_answer(double id, int status, const char* body, int size,
                                           const char* trouble, double nowMs) {
    frontend::WebAnswer answer;
    answer.id = static_cast<uint64_t>(id);
    answer.status = status;
    // Copied by size, so zero bytes in the answer survive and the page can free its buffer once
    // the call returns. The trouble text has no size and must end in a zero byte.
    answer.body.assign(body, static_cast<size_t>(size));
    answer.trouble = trouble;
    onlineAnswered(answer, nowMs);
}

EMSCRIPTEN_KEEPALIVE void tb_send_outbox(double nowMs) {
    sendOutbox(nowMs);
}

EMSCRIPTEN_KEEPALIVE const char* tb_online_server() {
    return keptText(onlineServer());
}

EMSCRIPTEN_KEEPALIVE const char* tb_state() {
    return keptText(gameStateJson());
}

}  // extern "C"
