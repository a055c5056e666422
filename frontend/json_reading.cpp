// What it implements: frontend/json_reading.h, by recursive descent over the text.

#include "frontend/json_reading.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tarblaze::frontend {

namespace {

// The server's answers nest two deep; a deeper text is no answer of its.
constexpr int maxDepth = 8;

// Walks the text once, left to right, with a single cursor that the methods share. whole() starts
// read(), which picks a reader by the next character; container() calls read() again for each
// element, one level deeper. A failure comes back as nullopt and is passed straight up, so the
// cursor is never rewound and a reader serves for one text only.
class JsonReader {
  public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Space may follow the value but nothing else may: "{} x" is refused, though "{}" alone was
    // read well.
    std::optional<JsonValue> whole() {
        std::optional<JsonValue> value = read(0);
        skipSpace();
        if (!value || at_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

  private:
    void skipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }

    // Skips space before looking, and that space stays skipped even when the character is not
    // there.
    bool take(char c) {
        skipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Needs no check of the length left: substr stops at the end of the text, so "nul" compares
    // unequal to "null". What follows the word is not looked at; in "[truex]" the container
    // refuses the x, finding neither comma nor bracket.
    bool takeWord(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    std::optional<JsonValue> read(int depth) {
        skipSpace();
        // The outermost value has depth 0, so nine containers may nest, and a value inside the
        // ninth is refused. This bounds the recursion, whatever the text holds.
        if (depth > maxDepth || at_ >= text_.size()) {
            return std::nullopt;
        }
        JsonValue value;
        const char c = text_[at_];
        if (c == '{' || c == '[') {
            return container(depth, c == '{');
        }
        if (c == '"') {
            std::optional<std::string> text = string();
            if (!text) {
                return std::nullopt;
            }
            value.kind = JsonValue::Kind::text;
            value.text = std::move(*text);
            return value;
        }
        // A fresh JsonValue is already of kind null.
        if (takeWord("null")) {
            return value;
        }
        for (const bool flag : {true, false}) {
            if (takeWord(flag ? "true" : "false")) {
                value.kind = JsonValue::Kind::boolean;
                value.number = flag ? 1 : 0;
                return value;
            }
        }
        const std::optional<std::string> number = numberText();
        if (!number) {
            return std::nullopt;
        }
        // The text is JSON's number and nothing else, so strtod reads it whole.
        value.number = std::strtod(number->c_str(), nullptr);
        // Digits can be well formed and still too large for a double: 1e999 becomes infinity and
        // is refused here.
        if (!std::isfinite(value.number)) {
            return std::nullopt;
        }
        value.kind = JsonValue::Kind::number;
        return value;
    }

    // -?digits(.digits)?([eE][+-]?digits)?, taken.
    std::optional<std::string> numberText() {
        const size_t start = at_;
        const auto digits = [this] {
            const size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
                ++at_;
            }
            return at_ > from;
        };
        const auto takeAny = [this](std::string_view chars) {
            if (at_ < text_.size() && chars.find(text_[at_]) != std::string_view::npos) {
                ++at_;
                return true;
            }
            return false;
        };
        takeAny("-");
        // Digits are required before the point and after it, so "-", ".5" and "1." all fail.
        if (!digits() || (takeAny(".") && !digits())) {
            return std::nullopt;
        }
        if (takeAny("eE")) {
            takeAny("+-");
            if (!digits()) {
                return std::nullopt;
            }
        }
        return std::string(text_.substr(start, at_ - start));
    }

    // Called with the cursor on the opening bracket. The empty container is settled before the
    // loop, so each pass must find an element; after the comma in "[1,]" read() meets the bracket
    // and fails.
    std::optional<JsonValue> container(int depth, bool object) {
        ++at_;
        JsonValue value;
        value.kind = object ? JsonValue::Kind::object : JsonValue::Kind::array;
        const char close = object ? '}' : ']';
        if (take(close)) {
            return value;
        }
        do {
            std::string name;
            if (object) {
                skipSpace();
                std::optional<std::string> key = string();
                if (!key || !take(':')) {
                    return std::nullopt;
                }
                name = std::move(*key);
            }
            std::optional<JsonValue> item = read(depth + 1);
            if (!item) {
                return std::nullopt;
            }
            if (object) {
                value.members.emplace_back(std::move(name), std::move(*item));
            } else {
                value.items.push_back(std::move(*item));
            }
        } while (take(','));
        return take(close) ? std::optional<JsonValue>(std::move(value)) : std::nullopt;
    }

    // A string's text; \u escapes of the basic plane become UTF-8.
    std::optional<std::string> string() {
        // An object's key arrives here unchecked, so the opening quote is tested and not assumed.
        if (at_ >= text_.size() || text_[at_] != '"') {
            return std::nullopt;
        }
        std::string text;
        for (++at_; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return text;
            }
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // UTF-8 text would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                return std::nullopt;
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            if (++at_ >= text_.size()) {
                return std::nullopt;
            }
            const char escaped = text_[at_];
            const std::string_view plain = "\"\\/bfnrt";
            const std::string_view meant = "\"\\/\b\f\n\r\t";
            // The two strings run in parallel: n is at index 5 of plain, and index 5 of meant is
            // the newline.
            if (const size_t which = plain.find(escaped); which != std::string_view::npos) {
                text += meant[which];
                continue;
            }
            uint32_t code = 0;
            // The cursor is on the u, so the four digits end at at_ + 4, which must lie inside the
            // text. from_chars stops at the first character that is not hexadecimal, so only four
            // real digits bring its pointer to the end.
            if (escaped != 'u' || at_ + 4 >= text_.size() ||
                std::from_chars(text_.data() + at_ + 1, text_.data() + at_ + 5, code, 16).ptr !=
                    text_.data() + at_ + 5) {
                return std::nullopt;
            }
            // Stops on the last digit; the loop's own step moves past it.
            at_ += 4;
            appendUtf8(text, code);
        }
        return std::nullopt;
    }

    // Four hexadecimal digits give at most 0xFFFF, so three bytes are enough: 0xE9 becomes C3 A9,
    // and 0x20AC becomes E2 82 AC.
    static void appendUtf8(std::string& text, uint32_t code) {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // A view only: the caller's text must outlive the reader. The values read hold their own
    // copies.
    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

// With a name given twice, the first one counts. The pointer leads into this value's own members,
// so it lasts no longer than they do.
const JsonValue* JsonValue::member(std::string_view name) const {
    for (const auto& [key, value] : members) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

std::optional<int64_t> JsonValue::wholeNumber(int64_t low, int64_t high) const {
    if (kind != Kind::number || number != std::floor(number) || number < static_cast<double>(low) ||
        number > static_cast<double>(high)) {
        return std::nullopt;
    }
    return static_cast<int64_t>(number);
}

std::optional<JsonValue> readJson(std::string_view text) {
    return JsonReader(text).whole();
}

}  // namespace tarblaze::frontend
