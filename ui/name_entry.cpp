/*
 * Edits a name held as UTF-8 bytes, where a character is one byte plus the continuation bytes
 * after it. open starts an entry with the keys still down, keyReleased strikes them off, and typed
 * takes text once none is left. confirm ends the entry and returns the name.
 */
#include "ui/name_entry.h"

#include <utility>

#include "ui/high_scores.h"

namespace tarblaze {

namespace {

bool isContinuationByte(char byte) {
    return (static_cast<uint8_t>(byte) & 0xC0) == 0x80;
}

}  // namespace

void NameEntry::open(uint32_t score, std::string name, std::set<int32_t> heldKeys) {
    open_ = true;
    score_ = score;
    text_ = std::move(name);
    stale_ = std::move(heldKeys);
}

void NameEntry::keyReleased(int32_t key) {
    stale_.erase(key);
}

void NameEntry::typed(std::string_view text) {
    if (!open_ || !stale_.empty()) {
        return;
    }
    for (size_t at = 0; at < text.size();) {
        size_t end = at + 1;
        while (end < text.size() && isContinuationByte(text[end])) {
            ++end;
        }
        // The limit counts bytes, not characters. The first character that does not fit ends the
        // call.
        if (text_.size() + (end - at) > maxPlayerNameLength) {
            return;
        }
        text_.append(text.substr(at, end - at));
        at = end;
    }
}

void NameEntry::eraseLast() {
    while (!text_.empty() && isContinuationByte(text_.back())) {
        text_.pop_back();
    }
    if (!text_.empty()) {
        text_.pop_back();
    }
}

std::string NameEntry::confirm() {
    open_ = false;
    stale_.clear();
    return playerNameFromInput(text_);
}

}  // namespace tarblaze
