#pragma once
// The shared front end run headless: a host whose window, text input and storage are
// plain fields a test sets and reads, a clock the test moves, and a sound that notes what
// it is asked (no device is there to hear it).

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/host.h"
#include "ui/pixel_canvas.h"

namespace tarblaze::test {

// What the front end asked of the sound (tests/frontend/noted_sound.cpp).
struct NotedSound {
    int32_t musicPercent = -1;
    int32_t effectsPercent = -1;
    bool muted = false;
    bool held = false;
    int32_t effectsPlayed = 0;
};
NotedSound& notedSound();

// The network as the front end sees it: what was sent, and an outbox in memory. The test
// answers in the front end's place of the host (onlineAnswered).
class NotedLink final : public frontend::OnlineLink {
  public:
    void send(const frontend::WebRequest& request) override { sent.push_back(request); }
    bool keep(const frontend::KeptSubmission& submission) override {
        outbox[submission.key] = submission.bytes;
        return true;
    }
    std::vector<frontend::KeptSubmission> kept() override {
        std::vector<frontend::KeptSubmission> all;
        for (const auto& [key, bytes] : outbox) {
            all.push_back({key, bytes});
        }
        return all;
    }
    void forget(const std::string& key) override { outbox.erase(key); }

    std::vector<frontend::WebRequest> sent;
    std::map<std::string, std::string> outbox;
};

class ScriptedHost final : public frontend::Host {
  public:
    void present(const PixelCanvas& picture) override;
    void setTextInput(bool on) override { textInput = on; }
    void setFullscreen(bool on) override { fullscreen = on; }
    bool isFullscreen() const override { return fullscreen; }
    int32_t setWindowScale(int32_t scale) override;
    int32_t windowScale() const override { return scale; }
    int32_t largestScale() const override { return largest; }
    void quit() override { quitAsked = true; }
    frontend::ReadText read(frontend::StoredText which) override;
    bool write(frontend::StoredText which, const std::string& text) override;
    void holdStorage(bool held) override { storageHeld = held; }
    std::string writeTrouble() const override { return "the storage is full"; }
    std::string nameOf(frontend::StoredText which) const override;
    frontend::OnlineLink* onlineLink() override { return hasNetwork ? &link : nullptr; }

    PixelCanvas shown{1, 1};
    int presents = 0;
    bool textInput = false;
    bool fullscreen = false;
    int32_t scale = 1;
    int32_t largest = 2;  // what largestScale says
    int32_t fits = 2;     // what setWindowScale takes at most
    bool quitAsked = false;
    bool storageHeld = false;
    std::map<frontend::StoredText, frontend::ReadText> stored;
    std::map<frontend::StoredText, bool> refusesWrites;
    std::vector<frontend::StoredText> writes;  // in order
    // Run at the start of a read of that text: another copy of the game writing meanwhile.
    std::function<void()> beforeRead;
    NotedLink link;
    bool hasNetwork = true;
};

class FrontEndTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the front end with these settings (the defaults unless changed).
    void start();
    frontend::FrontEndOptions options;

    void send(frontend::InputEvent event);
    void press(std::string_view key, bool alt = false, bool ctrl = false);
    void release(std::string_view key);
    void tap(std::string_view key);  // pressed and let go
    void repeat(std::string_view key);
    void button(std::string_view name, bool down, int32_t pad = 0);
    void type(std::string_view text);
    // Moves the clock on and runs what was due (a pass each interval).
    void wait(int64_t ms);
    // Runs that many ticks at once.
    void ticks(int count);
    bool shows(std::string_view text);
    frontend::FrontEndView view() { return frontend::frontEndView(nowNs); }
    const Settings& settings() { return frontend::currentSettings(); }
    // The text of a stored table, and its entries.
    std::vector<std::string> storedEntries();
    void storeTable(const std::vector<std::string>& entries);

    ScriptedHost host;
    int64_t nowNs = 1'000'000'000;
};

// Ends the game as if the last life had just been lost with that many kills.
void endTheGame(uint32_t withKills);

}  // namespace tarblaze::test
