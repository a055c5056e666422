#include "native/settings_file.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "app/settings_words.h"
#include "native/user_files.h"
#include "native/xdg_folders.h"

namespace tarblaze {

namespace {

// Loading and saving share this bound of 65536 bytes; the warning in loadSettings spells it out as
// 64 KiB and has to change with it.
constexpr size_t maxSettingsBytes = 64 * 1024;

// SDL's names for the controller buttons.
constexpr std::string_view buttonNames[] = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "misc1",
    "paddle1",
    "paddle2",
    "paddle3",
    "paddle4",
    "touchpad",
};

// The player's settings file as lines, each with the section it lies in, so that a
// change rewrites only the lines of the values that changed and keeps every other line
// (comments, unknown names, the player's order) as written.
class SettingsLines {
  public:
    // A byte-order mark is kept as the start of the text, not of its first line.
    explicit SettingsLines(std::string_view text)
        : byteOrderMark_(text.substr(0, text.size() - withoutByteOrderMark(text).size())) {
        text.remove_prefix(byteOrderMark_.size());
        std::string section;
        while (!text.empty()) {
            const size_t end = text.find('\n');
            Line line{std::string(text.substr(0, end)), section};
            const std::string_view content = trimmed(line.text);
            if (!content.empty() && content.front() == '[' && content.back() == ']') {
                section = std::string(trimmed(content.substr(1, content.size() - 2)));
                line.section = section;
                line.isSectionName = true;
            }
            lines_.push_back(std::move(line));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        }
    }

    // Every line of that name in the section goes; the new lines take the place of the
    // first of them, or end the section (made at the end when missing).
    void replace(std::string_view section, std::string_view name,
                 const std::vector<std::string>& newLines) {
        std::optional<size_t> at;
        for (size_t i = lines_.size(); i-- > 0;) {
            if (isSetting(lines_[i], section, name)) {
                lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
                at = i;
            }
        }
        if (!at) {
            at = sectionEnd(section);
        }
        for (const std::string& text : newLines) {
            lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>((*at)++),
                          Line{text, std::string(section)});
        }
    }

    std::string text() const {
        std::string joined = byteOrderMark_;
        for (const Line& line : lines_) {
            joined += line.text;
            joined += '\n';
        }
        return joined;
    }

  private:
    struct Line {
        std::string text;
        std::string section;
        bool isSectionName = false;
    };

    // The name is what stands before the first '=', so a commented-out "; scale = 2" has the name
    // "; scale" and is left alone.
    static bool isSetting(const Line& line, std::string_view section, std::string_view name) {
        const size_t equals = line.text.find('=');
        return !line.isSectionName && sameLetters(line.section, section) &&
               equals != std::string::npos &&
               sameLetters(trimmed(std::string_view(line.text).substr(0, equals)), name);
    }

    // After the section's last line that is not blank; a missing section is added.
    size_t sectionEnd(std::string_view section) {
        std::optional<size_t> end;
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (sameLetters(lines_[i].section, section) && !trimmed(lines_[i].text).empty()) {
                end = i + 1;
            }
        }
        if (end) {
            return *end;
        }
        if (!lines_.empty() && !trimmed(lines_.back().text).empty()) {
            lines_.push_back(Line{"", ""});
        }
        // Appended, not a literal plus a temporary string: GCC 12 at -O3 takes that for an
        // overlapping copy (-Wrestrict).
        std::string heading(1, '[');
        heading += section;
        heading += ']';
        lines_.push_back(Line{std::move(heading), std::string(section), true});
        return lines_.size();
    }

    std::string byteOrderMark_;
    std::vector<Line> lines_;
};

std::string scaleText(const std::optional<int>& scale) {
    return scale ? std::to_string(*scale) : "auto";
}

std::string flagText(bool flag) {
    return flag ? "true" : "false";
}

// The player's text with the values that differ between what it holds and what is
// wanted rewritten; every setting as formatSettings writes it when that cannot be done.
std::string updatedText(std::string_view text, const Settings& held, const Settings& wanted,
                        const SettingsVocabulary& vocabulary) {
    SettingsLines lines(text);
    const auto value = [&lines](std::string_view section, std::string_view name,
                                const std::string& was, const std::string& is) {
        // A held scale of 2 and a wanted scale left unset compare as "2" and "auto", so the line
        // becomes "scale = auto". Equal values leave even an oddly written line untouched.
        if (was != is) {
            lines.replace(section, name, {std::string(name) + " = " + is});
        }
    };
    value("display", "scale", scaleText(held.scale), scaleText(wanted.scale));
    value("display", "fullscreen", flagText(held.fullscreen), flagText(wanted.fullscreen));
    value("sound", "music volume", std::to_string(held.musicVolume),
          std::to_string(wanted.musicVolume));
    value("sound", "effects volume", std::to_string(held.effectsVolume),
          std::to_string(wanted.effectsVolume));
    value("sound", "mute", flagText(held.mute), flagText(wanted.mute));
    // Each binding of an action has its own line, and a change to one rewrites the whole group:
    // bindings A and B give "name = A" and "name = B".
    const auto bindings = [&lines](std::string_view section, const auto& was, const auto& is) {
        for (size_t i = 0; i < actionCount; ++i) {
            if (was[i] == is[i]) {
                continue;
            }
            const std::string name(actionName(static_cast<Action>(i)));
            std::vector<std::string> newLines;
            for (const std::string& binding : is[i]) {
                newLines.push_back(name + " = " + binding);
            }
            // With no new line, replace would only erase, and the file would look as if it had
            // never mentioned the action; the empty value records that it has no binding.
            if (newLines.empty()) {
                newLines.push_back(name + " =");
            }
            lines.replace(section, name, newLines);
        }
    };
    bindings("keys", held.keys, wanted.keys);
    bindings("buttons", held.buttons, wanted.buttons);
    std::string updated = lines.text();
    // A file whose lines do not say what they seem to (a section named twice, say).
    if (parseSettings(updated, "", vocabulary).settings != wanted) {
        updated = formatSettings(wanted);
    }
    return updated;
}

}  // namespace

bool isButtonName(std::string_view name) {
    return std::find(std::begin(buttonNames), std::end(buttonNames), name) != std::end(buttonNames);
}

LoadedSettings loadSettings(const std::string& path,
                            const std::function<bool(std::string_view)>& isKeyName) {
    const SettingsVocabulary vocabulary{defaultSettings(), isKeyName, isButtonName};
    UserFile file = readUserFile(path, maxSettingsBytes);
    const std::string refusal = whyNotReplaced(path);
    std::string problem = refusal.empty() ? "" : refusal + "; settings are not saved there";
    if (file.state == UserFile::State::unreadable) {
        file.bytes.clear();
        problem = "cannot be read" + (refusal.empty() ? "" : " (it " + refusal + ")") +
                  "; using the defaults, and settings are not saved there";
    } else if (file.state == UserFile::State::tooLarge) {
        // Its cut last line would read as a wrong value.
        file.bytes.resize(file.bytes.rfind('\n') + 1);
        problem =
            "is larger than 64 KiB; only its start is read, and settings are not saved over it";
    }
    LoadedSettings loaded = parseSettings(file.bytes, path, vocabulary);
    if (!problem.empty()) {
        loaded.warnings.push_back(path + ": " + problem);
    }
    return loaded;
}

bool saveSettings(const std::string& path, const Settings& settings,
                  const std::function<bool(std::string_view)>& isKeyName) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || !makeFolders(path.substr(0, slash))) {
        return false;
    }
    const SettingsVocabulary vocabulary{defaultSettings(), isKeyName, isButtonName};
    const UserFile file = readUserFile(path, maxSettingsBytes);
    // What the file holds beyond what was read would be lost.
    if (file.state == UserFile::State::unreadable || file.state == UserFile::State::tooLarge) {
        return false;
    }
    const std::string text =
        file.state == UserFile::State::whole
            ? updatedText(file.bytes, parseSettings(file.bytes, path, vocabulary).settings,
                          settings, vocabulary)
            : formatSettings(settings);
    return replaceFile(path, text);
}

std::string settingsFilePath() {
    const std::string folder = userConfigFolder();
    return folder.empty() ? "" : folder + "/settings.ini";
}

}  // namespace tarblaze
