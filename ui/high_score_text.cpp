/*
 * Turns the high-score table into lines of text and back. Parsing cuts the text at line feeds and
 * holds each line against the form that entryText produces; a bad line is skipped and noted, and
 * the lines after it are still read. Formatting writes the entries unchecked, so only entries of
 * that form survive a later parse.
 */
#include "ui/high_score_text.h"

#include <algorithm>

namespace tarblaze {

namespace {

constexpr std::string_view headerLine = "tarblaze high scores 1";
// The longest entry the game writes: a ten-digit score, " -->" and a full name.
constexpr size_t maxEntryLineBytes = 10 + 4 + maxPlayerNameLength;

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// True for a line the game writes: the score as formatScore writes it, " -->" and a
// name the name box can give.
bool isEntry(std::string_view line) {
    const size_t digits = std::min(line.find_first_not_of("0123456789"), line.size());
    if (digits < 4 || digits > 10) {
        return false;
    }
    // At most ten digits get here, so stoull cannot throw, and 64 bits hold 9999999999 for the
    // range check. Formatting the number again rejects surplus zeros: "00300" comes back as
    // "0300".
    const uint64_t score = std::stoull(std::string(line.substr(0, digits)));
    if (score > UINT32_MAX || formatScore(static_cast<uint32_t>(score)) != line.substr(0, digits)) {
        return false;
    }
    const std::string_view rest = line.substr(digits);
    const std::string_view name = rest.substr(std::min<size_t>(4, rest.size()));
    return rest.starts_with(" -->") && !name.empty() && name.size() <= maxPlayerNameLength &&
           std::none_of(name.begin(), name.end(), isControl);
}

}  // namespace

HighScoreText parseHighScoreText(std::string_view text) {
    HighScoreText parsed;
    for (bool first = true; !text.empty(); first = false) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // The header counts only as the first line. Its absence is not reported, but a second one
        // further down is damage.
        if ((first && line == headerLine) || line.empty()) {
            continue;
        }
        if (!isEntry(line) || parsed.table.entries.size() == static_cast<size_t>(maxEntriesRead)) {
            parsed.damaged = true;
            continue;
        }
        parsed.table.entries.emplace_back(line.substr(0, maxEntryLength));
    }
    parsed.table.count = static_cast<int32_t>(parsed.table.entries.size());
    return parsed;
}

std::string formatHighScoreText(const HighScoreTable& table) {
    std::string text(headerLine);
    text += '\n';
    for (const std::string& entry : table.entries) {
        text += entry + '\n';
    }
    return text;
}

size_t maxHighScoreTextBytes() {
    return headerLine.size() + 2 + static_cast<size_t>(maxEntriesRead) * (maxEntryLineBytes + 2);
}

std::string recordEntry(uint32_t score, std::string_view typedName) {
    std::string name = playerNameFromInput(typedName);
    // This comes after the default name is chosen, so a name of control characters alone becomes
    // spaces and not "NONAME".
    std::replace_if(name.begin(), name.end(), isControl, ' ');
    return entryText(score, name);
}

}  // namespace tarblaze
