#pragma once
// The one door from the shared front end to the program around it (the native game's
// SDL window, the browser game's page): the picture to show, the text input, the window,
// quitting and the player's stored texts. The clock is not here: every call into the
// front end brings the moment it is made.

#include <cstdint>
#include <string>

#include "frontend/online_link.h"
#include "ui/pixel_canvas.h"

namespace tarblaze::frontend {

// The texts the front end keeps for the player.
enum class StoredText {
    settings,
    highScores,
    // A damaged table's text as it was, kept before a record replaces the table.
    damagedHighScores,
};

struct ReadText {
    enum class State {
        missing,     // nothing stored yet
        whole,       // text is all of it
        cut,         // larger than the game reads: text is its start
        unreadable,  // there, but it cannot be read (no permission, not a file)
    };
    State state = State::missing;
    std::string text;
};

class Host {
  public:
    virtual ~Host() = default;

    // The window picture as it stands; called only when it differs from the last one.
    virtual void present(const PixelCanvas& picture) = 0;
    // On while a name is typed: the host's text input (a soft keyboard, an input method).
    virtual void setTextInput(bool on) = 0;

    virtual void setFullscreen(bool fullscreen) = 0;
    virtual bool isFullscreen() const = 0;
    // The window at picture size times scale, brought down to the largest that fits the
    // display; returns the scale it took.
    virtual int32_t setWindowScale(int32_t scale) = 0;
    virtual int32_t windowScale() const = 0;
    // The largest scale that fits; 0 for a host without a window scale.
    virtual int32_t largestScale() const = 0;

    // The player chose Quit.
    virtual void quit() = 0;

    virtual ReadText read(StoredText which) = 0;
    // Replaces the text whole; false when it could not be written.
    virtual bool write(StoredText which, const std::string& text) = 0;
    // Around a read, merge and write of the high scores: other copies of the game wait.
    virtual void holdStorage(bool held) = 0;
    // Why a write failed, for the strip: "the folder is read-only or full".
    virtual std::string writeTrouble() const = 0;
    // Where the text is kept, for standard error: a file's path.
    virtual std::string nameOf(StoredText which) const = 0;

    // The network of the online score table; nullptr where the game has none.
    virtual OnlineLink* onlineLink() { return nullptr; }
};

}  // namespace tarblaze::frontend
