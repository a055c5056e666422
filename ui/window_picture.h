#pragma once
// The native game's window picture: the playfield (the FrameBuffer) with a side strip
// beside it that shows what the Windows game's info panel shows, and the keys; the
// help, the high-score list and the name entry as overlays over both.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/pixel_canvas.h"

namespace tarblaze {

inline constexpr int32_t playfieldWidth = 250;
inline constexpr int32_t playfieldHeight = 490;
inline constexpr int32_t sideStripWidth = 112;
inline constexpr int32_t windowPictureWidth = playfieldWidth + sideStripWidth;
inline constexpr int32_t windowPictureHeight = playfieldHeight;

struct KeyHelp {
    std::string action;   // "fire"
    std::string keys;     // "Space, X"
    std::string buttons;  // of a game controller: "A, B"; "" for none
};

struct SideStrip {
    int32_t health = 100;
    int32_t lives = 3;
    uint32_t score = 0;
    int32_t volumePercent = 100;
    bool muted = false;
    bool noSoundDevice = false;  // then the volume means nothing
    std::span<const KeyHelp> keys;
    std::string_view notice;  // "" or a sentence, wrapped at the strip's foot
    // A few words on the state of things above it, lines split at line feeds: what a key
    // could not do, a question, the state of a recorded game shown again. "" for none.
    std::string_view status;
};

enum class Overlay { none, help, highScores };

struct NameEntryView {
    uint32_t score = 0;
    std::string_view name;  // as typed so far
};

// Copies the playfield (playfieldWidth by playfieldHeight pixels, rows without gaps) to
// the left of the picture and draws the strip to its right.
void drawPlayfieldAndStrip(PixelCanvas& picture, const uint32_t* playfield, const SideStrip& strip);

void drawHelpOverlay(PixelCanvas& picture);
// The entries as stored, oldest first; as many of the newest as fit.
void drawHighScoresOverlay(PixelCanvas& picture, const std::vector<std::string>& entries);
void drawNameEntryOverlay(PixelCanvas& picture, const NameEntryView& entry);
// The settings page over the whole picture: its rows, the chosen one marked.
void drawSettingsOverlay(PixelCanvas& picture, std::span<const std::string> rows, size_t chosen);
// The pause menu over the playfield, its chosen item marked.
void drawPauseMenu(PixelCanvas& picture, std::span<const std::string_view> items, size_t chosen);

}  // namespace tarblaze
