#pragma once
// The added games' window picture (native and browser alike): the playfield (the
// FrameBuffer) with a side strip beside it that shows what the Windows game's info panel
// shows, and the keys; the help, the high-score list, the name entry, the settings page
// and the pause menu as overlays.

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
    // One "Sound" line while they are alike, else a line for each.
    int32_t musicPercent = 100;
    int32_t effectsPercent = 100;
    bool muted = false;
    bool noSoundDevice = false;  // then the volume means nothing
    std::span<const KeyHelp> keys;
    std::string_view notice;  // "" or a sentence, wrapped at the strip's foot
    // A few words on the state of things above it, lines split at line feeds: what a key
    // could not do, a question, the state of a recorded game shown again. "" for none.
    std::string_view status;
};

enum class Overlay { none, help, highScores, onlineScores };

struct NameEntryView {
    uint32_t score = 0;
    std::string_view name;  // as typed so far
};

// Copies the playfield (playfieldWidth by playfieldHeight pixels, rows without gaps) to
// the left of the picture and draws the strip to its right.
void drawPlayfieldAndStrip(PixelCanvas& picture, const uint32_t* playfield, const SideStrip& strip);

// hint: the footer, what closes it.
void drawHelpOverlay(PixelCanvas& picture, std::string_view hint = "F1 or Esc: back to the game");
// The entries as stored, oldest first; as many of the newest as fit.
void drawHighScoresOverlay(PixelCanvas& picture, const std::vector<std::string>& entries,
                           std::string_view hint = "H or Esc: back to the game");
// Today's online table: its rows as the front end wrote them, the first at the top.
void drawOnlineScoresOverlay(PixelCanvas& picture, const std::vector<std::string>& rows,
                             std::string_view hint = "H or Esc: back to the game");
void drawNameEntryOverlay(PixelCanvas& picture, const NameEntryView& entry);
// The settings page over the whole picture: its rows, the chosen one marked, and a line
// on what the last change did ("" for none).
void drawSettingsOverlay(PixelCanvas& picture, std::span<const std::string> rows, size_t chosen,
                         std::string_view message = {});
// The pause menu over the playfield below the pause picture's words, its chosen item
// marked.
void drawPauseMenu(PixelCanvas& picture, std::span<const std::string_view> items, size_t chosen);

}  // namespace tarblaze
