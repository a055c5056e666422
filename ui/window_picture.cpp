/*
 * Paints the window's contents into a PixelCanvas, mostly by walking a y coordinate down from the
 * top and adding line heights after each text. drawPlayfieldAndStrip lays the base picture:
 * playfield rows, the strip, then the notice at the strip's foot, whose panel top tells the status
 * lines where to end. The overlays darken or cover what is already there, so they must be drawn
 * after it. No state is kept between calls: what is shown comes from the arguments and constant
 * texts.
 */
#include "ui/window_picture.h"

#include <algorithm>
#include <optional>
#include <string>

#include "ui/help_texts.h"
#include "ui/high_scores.h"
#include "ui/pixel_font.h"

namespace tarblaze {

namespace {

constexpr uint32_t stripColour = 0xFF1C2230;
constexpr uint32_t labelColour = 0xFF98A4B8;
constexpr uint32_t valueColour = 0xFFFFFFFF;
constexpr uint32_t healthColour = 0xFF30C040;
constexpr uint32_t barColour = 0xFF3A4254;
constexpr uint32_t panelColour = 0xFF101828;
constexpr uint32_t titleColour = 0xFFFFD040;
constexpr uint32_t hintColour = 0xFF98A4B8;

constexpr int32_t margin = 6;
constexpr int32_t stripLeft = playfieldWidth + margin;
// 112 - 2 * 6 = 100 pixels, so one point of health is one pixel of the bar in drawStrip.
constexpr int32_t barWidth = sideStripWidth - 2 * margin;

void drawStrip(PixelCanvas& picture, const SideStrip& strip) {
    fillRect(picture, playfieldWidth, 0, sideStripWidth, picture.height, stripColour);
    int32_t y = margin;
    drawText(picture, stripLeft, y, "Health", labelColour);
    y += textLineHeight + 2;
    fillRect(picture, stripLeft, y, barWidth, 8, barColour);
    // The info panel's bar: 0 to 100.
    const int32_t filled = barWidth * std::clamp(strip.health, 0, 100) / 100;
    fillRect(picture, stripLeft, y, filled, 8, healthColour);
    y += 8 + margin;
    // The inner drawText returns the x where the label ended, so the value follows its label
    // whatever the label's width.
    drawText(picture, drawText(picture, stripLeft, y, "Lives ", labelColour) + 1, y,
             std::to_string(strip.lives), valueColour);
    y += textLineHeight + 4;
    drawText(picture, drawText(picture, stripLeft, y, "Score ", labelColour) + 1, y,
             std::to_string(strip.score), valueColour);
    y += textLineHeight + 4;
    // Captures y by reference: each call draws at the y of that moment, so the caller moves y on
    // between two lines.
    const auto labelled = [&](std::string_view label, const std::string& value) {
        drawText(picture, drawText(picture, stripLeft, y, label, labelColour) + 1, y, value,
                 valueColour);
    };
    // The order decides what wins: a missing device hides the mute, and the mute hides the
    // percentages. Each branch leaves y on the last line it drew, so the step after them fits one
    // line or two.
    if (strip.noSoundDevice) {
        drawText(picture, stripLeft, y, "no sound device", valueColour);
    } else if (strip.muted) {
        labelled("Sound ", "muted");
    } else if (strip.musicPercent == strip.effectsPercent) {
        // 80 and 80 give "Sound 80%"; 80 and 50 give "Music 80%" with "Effects 50%" below it.
        labelled("Sound ", std::to_string(strip.musicPercent) + "%");
    } else {
        labelled("Music ", std::to_string(strip.musicPercent) + "%");
        y += textLineHeight;
        labelled("Effects ", std::to_string(strip.effectsPercent) + "%");
    }
    y += textLineHeight + 2 * margin;
    // Nothing here stops at the strip's foot; the notice and the status are drawn later and paint
    // over keys that reach down to them.
    for (const KeyHelp& key : strip.keys) {
        drawText(picture, stripLeft, y, key.action, labelColour);
        y += textLineHeight;
        drawText(picture, stripLeft + 4, y, key.keys, valueColour);
        y += textLineHeight;
        if (!key.buttons.empty()) {
            drawText(picture, drawText(picture, stripLeft + 4, y, "pad ", labelColour) + 1, y,
                     key.buttons, valueColour);
            y += textLineHeight;
        }
        y += 3;
    }
}

// Word by word within the strip's margins; returns the lines it takes. Draws only when
// top is given, so that the lines can be counted first without storing them.
int32_t wrapNotice(PixelCanvas& picture, std::string_view notice, std::optional<int32_t> top) {
    const int32_t right = stripLeft + barWidth;
    const int32_t spaceWidth = textWidth(" ") + 2;  // the gaps after the word and the space
    int32_t lines = 0;
    int32_t x = right;  // as if a line were full: the first word opens one
    while (!notice.empty()) {
        const size_t end = std::min(notice.find(' '), notice.size());
        const std::string_view word = notice.substr(0, end);
        // Drops the word and its space. The last word has no space after it, and the min keeps the
        // cut within the view.
        notice.remove_prefix(std::min(end + 1, notice.size()));
        const int32_t width = textWidth(word);
        // The right edge is 256 + 100 = 356: with x at 300, a word 60 wide would pass it and goes
        // to x 256 on the next line. Words are not split, so one wider than the strip runs past
        // the edge.
        if (x != stripLeft && x + spaceWidth + width > right) {
            ++lines;
            x = stripLeft;
        } else {
            x += spaceWidth;
        }
        if (top) {
            // lines is already 1 at the first word, hence the - 1 that puts it at top itself.
            drawText(picture, x, *top + (lines - 1) * textLineHeight, word, titleColour);
        }
        x += width;
    }
    return lines;
}

// Returns the top of its panel (the picture's foot when there is no notice).
int32_t drawNotice(PixelCanvas& picture, std::string_view notice) {
    // Counting and drawing run the same wrapping code, so the panel's height cannot disagree with
    // the words drawn on it.
    const int32_t lines = wrapNotice(picture, notice, std::nullopt);
    if (lines == 0) {
        return picture.height;
    }
    const int32_t top = picture.height - margin - lines * textLineHeight;
    // Runs from a margin above the text down to the picture's foot. It has to come before the
    // second wrapNotice, or it would cover the words.
    fillRect(picture, playfieldWidth, top - margin, sideStripWidth, picture.height - top + margin,
             panelColour);
    wrapNotice(picture, notice, top);
    return top - margin;
}

// The status lines just above the notice's panel, on the strip's own ground.
void drawStatus(PixelCanvas& picture, std::string_view status, int32_t bottom) {
    if (status.empty()) {
        return;
    }
    const std::vector<std::string_view> lines = textLines(status);
    int32_t y = bottom - margin - static_cast<int32_t>(lines.size()) * textLineHeight;
    // Ends exactly at bottom, where the notice's panel or the picture's foot begins, and hides any
    // key help beneath the status.
    fillRect(picture, playfieldWidth, y - 2, sideStripWidth, bottom - y + 2, stripColour);
    for (std::string_view line : lines) {
        drawText(picture, stripLeft, y, line, valueColour);
        y += textLineHeight;
    }
}

// A dark panel over the whole picture, with its title; returns the first text line's y.
int32_t drawPanel(PixelCanvas& picture, std::string_view title, std::string_view hint) {
    darkenRect(picture, 0, 0, picture.width, picture.height);
    fillRect(picture, margin, margin, picture.width - 2 * margin, picture.height - 2 * margin,
             panelColour);
    drawText(picture, 2 * margin, 2 * margin, title, titleColour);
    drawText(picture, 2 * margin, picture.height - 2 * margin - textLineHeight, hint, hintColour);
    // The title's line and a blank one below it.
    return 2 * margin + 2 * textLineHeight;
}

// Fixed pitch, as the help's text box shows them, so that the columns line up.
int32_t drawLines(PixelCanvas& picture, int32_t y, std::string_view text) {
    for (std::string_view line : textLines(text)) {
        drawText(picture, 2 * margin, y, line, valueColour, Pitch::fixed);
        y += textLineHeight;
    }
    return y;
}

}  // namespace

void drawPlayfieldAndStrip(PixelCanvas& picture, const uint32_t* playfield,
                           const SideStrip& strip) {
    // Rows are clipped to the picture's height but columns are not: the picture must be at least
    // playfieldWidth wide.
    for (int32_t row = 0; row < playfieldHeight && row < picture.height; ++row) {
        std::copy_n(playfield + static_cast<size_t>(row) * playfieldWidth, playfieldWidth,
                    picture.pixels.begin() + static_cast<size_t>(row) * picture.width);
    }
    drawStrip(picture, strip);
    // drawNotice is an argument, so it runs before drawStatus and its result is the status's lower
    // limit. Both need drawStrip done first, since that fills the strip's whole height.
    drawStatus(picture, strip.status, drawNotice(picture, strip.notice));
}

void drawHelpOverlay(PixelCanvas& picture, std::string_view hint) {
    int32_t y = drawPanel(picture, "Tarblaze : Help", hint);
    y = drawLines(picture, y, controlsText);
    y = drawLines(picture, y + textLineHeight, creditsText);
    drawLines(picture, y + 2 * textLineHeight, contactsText);
}

void drawHighScoresOverlay(PixelCanvas& picture, const std::vector<std::string>& entries,
                           std::string_view hint) {
    const int32_t top = drawPanel(picture, "Tarblaze : High Scores", hint);
    // Pointers into entries, which outlives them here, so that no text is copied.
    std::vector<const std::string*> shown;
    for (const std::string& entry : entries) {
        if (!entry.empty()) {  // as the list box skips them
            shown.push_back(&entry);
        }
    }
    if (shown.empty()) {
        drawText(picture, 2 * margin, top, "No records yet.", valueColour);
        return;
    }
    // Whole lines between top and a gap of two margins above the hint, which itself stands two
    // margins above the picture's foot.
    const int32_t room = (picture.height - top - 4 * margin - textLineHeight) / textLineHeight;
    // With 30 entries and room for 25, first is 5: the oldest five are left out and the newest
    // stands lowest.
    const size_t first = shown.size() > static_cast<size_t>(room) ? shown.size() - room : 0;
    int32_t y = top;
    for (size_t i = first; i < shown.size(); ++i) {
        drawText(picture, 2 * margin, y, *shown[i], valueColour);
        y += textLineHeight;
    }
}

void drawOnlineScoresOverlay(PixelCanvas& picture, const std::vector<std::string>& rows,
                             std::string_view hint) {
    int32_t y = drawPanel(picture, "Tarblaze : Today's Road", hint);
    // The same lower limit as the high-score list has, but here rows are dropped from the end, so
    // the first ones stay.
    const int32_t bottom = picture.height - 4 * margin - textLineHeight;
    for (const std::string& row : rows) {
        if (y + textLineHeight > bottom) {
            break;
        }
        drawText(picture, 2 * margin, y, row, valueColour);
        y += textLineHeight;
    }
}

void drawNameEntryOverlay(PixelCanvas& picture, const NameEntryView& entry) {
    int32_t y = drawPanel(picture, "Tarblaze", "Enter: OK, ADD Me To HighScores");
    y = drawLines(picture, y, "Congratulations!\nYou have the highest score:");
    drawText(picture, 2 * margin, y + 4, formatScore(entry.score), titleColour);
    y += 3 * textLineHeight;
    drawText(picture, 2 * margin, y, "Name", labelColour);
    y += textLineHeight + 4;
    // The end of a long name stays in view, where the typing happens.
    std::string_view name = entry.name;
    // Two margins on either side and 6 pixels for the cursor: 362 - 24 - 6 = 332 in a picture of
    // windowPictureWidth.
    const int32_t room = picture.width - 4 * margin - 6;
    while (!name.empty() && textWidth(name) > room) {
        // Shortens only this view; the name in entry stays whole.
        name.remove_prefix(1);
    }
    drawText(picture, drawText(picture, 2 * margin, y, name, valueColour), y, "_", titleColour);
}

void drawSettingsOverlay(PixelCanvas& picture, std::span<const std::string> rows, size_t chosen,
                         std::string_view message) {
    int32_t y = drawPanel(picture, "Tarblaze : Settings",
                          "Left, Right: change  Enter: set  Del: clear  Esc: back");
    for (size_t i = 0; i < rows.size(); ++i) {
        // A chosen at or past rows.size() marks no row.
        const bool isChosen = i == chosen;
        drawText(picture, 2 * margin, y, isChosen ? ">" : " ", titleColour, Pitch::fixed);
        drawText(picture, 2 * margin + fixedAdvance, y, rows[i],
                 isChosen ? titleColour : valueColour, Pitch::fixed);
        y += textLineHeight;
    }
    drawText(picture, 2 * margin, y + textLineHeight, message, titleColour);
}

void drawPauseMenu(PixelCanvas& picture, std::span<const std::string_view> items, size_t chosen) {
    // Only the playfield is darkened, so the side strip stays readable during a pause.
    darkenRect(picture, 0, 0, playfieldWidth, picture.height);
    constexpr int32_t width = 120;
    // The three extra lines are the title, the blank line below it and one left free under the
    // items.
    const int32_t height = static_cast<int32_t>(items.size() + 3) * textLineHeight + 2 * margin;
    const int32_t left = (playfieldWidth - width) / 2;
    // The pause picture's words "Game Paused" end at this row: the box stands below them.
    constexpr int32_t pauseWordsBottom = 278;
    // Normally 278 + 12 = 290. In a picture 490 high, a box taller than 200 would pass the foot,
    // so it moves up until it ends there.
    int32_t y = std::min(pauseWordsBottom + 2 * margin, picture.height - height);
    fillRect(picture, left, y, width, height, panelColour);
    y += margin;
    drawText(picture, left + margin, y, "Paused", titleColour);
    y += 2 * textLineHeight;
    for (size_t i = 0; i < items.size(); ++i) {
        const bool isChosen = i == chosen;
        drawText(picture, left + margin, y, isChosen ? ">" : " ", titleColour);
        drawText(picture, left + 2 * margin, y, items[i], isChosen ? titleColour : valueColour);
        y += textLineHeight;
    }
}

}  // namespace tarblaze
