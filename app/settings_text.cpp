/*
 * Turns the text of a settings file into a Settings value plus a list of warnings, and writes such
 * a value back as text that the same parser reads. Parsing starts from the vocabulary's defaults
 * and goes line by line: a section header sets the state that decides how the following name =
 * value lines are read. A bad line costs one warning and never stops the parse. Key and button
 * bindings are finished only after the last line, when it is known which actions the text has
 * rebound, so the result must be taken after the parse.
 */
#include "app/settings_text.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>
#include <vector>

#include "app/quoted_text.h"
#include "app/settings_words.h"

namespace tarblaze {

namespace {

// A file of junk could yield thousands of lines; the rest are counted in one more.
constexpr size_t maxWarnings = 20;

// Indexed by the Action value, so the order here must follow the enum; the assertion below checks
// only the count. The parser and the writer share these names, so after a rename the lines in
// existing files that use the old name are reported as unknown actions.
constexpr std::string_view actionNames[] = {
    "steer left",  "steer right", "fire",        "pause",     "new game",   "help",
    "high scores", "mute",        "volume down", "volume up", "fullscreen",
};
static_assert(std::size(actionNames) == actionCount, "one name for each action");

// The position in actionNames is the enum value: a match on the third entry, "fire", returns
// Action 2.
std::optional<Action> findAction(std::string_view name) {
    for (size_t i = 0; i < actionCount; ++i) {
        if (sameLetters(name, actionNames[i])) {
            return static_cast<Action>(i);
        }
    }
    return std::nullopt;
}

// The whole text must be one decimal number within [low, high]. from_chars skips no blanks and
// takes no plus sign, so "12px", " 12" and "+12" all give nothing, as does a number too large for
// an int.
std::optional<int> readInteger(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        return std::nullopt;
    }
    return value;
}

// Two integers within [low, high] around the separator: "800x1000", "-20,40".
std::optional<std::pair<int, int>> readPair(std::string_view text, char separator, int low,
                                            int high) {
    // Splits at the first separator, and readInteger refuses what is left over: "1x2x3" fails on
    // "2x3", and "800 x 1000" on the blank after 800.
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> first = readInteger(text.substr(0, at), low, high);
    const std::optional<int> second = readInteger(text.substr(at + 1), low, high);
    if (!first || !second) {
        return std::nullopt;
    }
    return std::pair{*first, *second};
}

// An empty result means neither word list matched, which callers must tell apart from a plain
// false.
std::optional<bool> readBoolean(std::string_view text) {
    for (std::string_view yes : {"true", "yes", "on", "1"}) {
        if (sameLetters(text, yes)) {
            return true;
        }
    }
    for (std::string_view no : {"false", "no", "off", "0"}) {
        if (sameLetters(text, no)) {
            return false;
        }
    }
    return std::nullopt;
}

// Both words are among those readBoolean accepts, so a written flag can be read back.
const char* boolText(bool value) {
    return value ? "true" : "false";
}

// Holds the state of one parse. Use one parser for one text: parse first, then result once.
class SettingsParser {
  public:
    // Keeps references to both arguments, so they must outlive the parser.
    SettingsParser(const std::string& source, const SettingsVocabulary& vocabulary)
        : source_(source), vocabulary_(vocabulary) {}

    void parse(std::string_view text) {
        for (size_t lineNumber = 1; !text.empty(); ++lineNumber) {
            const size_t end = text.find('\n');
            line_ = lineNumber;
            parseLine(trimmed(text.substr(0, end)));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        }
    }

    // Call once, after parse: a second call would count the summary line as one more problem.
    LoadedSettings result() {
        takeFromDefaults(settings_.keys, keysReplaced_, keyClaims_);
        takeFromDefaults(settings_.buttons, buttonsReplaced_, buttonClaims_);
        // With 25 warnings the first 20 stay and a 21st line says that 5 more are not shown.
        if (warnings_.size() > maxWarnings) {
            const size_t more = warnings_.size() - maxWarnings;
            warnings_.resize(maxWarnings);
            warnings_.push_back(source_ + ": " + std::to_string(more) + " more problems not shown");
        }
        return {settings_, warnings_};
    }

  private:
    // Settings under none are each warned about, while those under unknown are passed over because
    // the header already got its warning.
    enum class Section { none, display, sound, keys, buttons, online, unknown };

    // A key or button the file binds, with the action and the line that bound it first.
    struct Claim {
        // A copy in the file's own spelling; comparisons go through sameLetters.
        std::string name;
        Action action;
        // Quoted in the warning when a later line wants the same name for another action.
        size_t line;
    };

    // A key the file binds leaves every action that still has its defaults.
    static void takeFromDefaults(std::array<std::vector<std::string>, actionCount>& bindings,
                                 const std::array<bool, actionCount>& replaced,
                                 const std::vector<Claim>& claims) {
        // If the file says "fire = P" and pause still has its defaults P and Escape, pause keeps
        // only Escape. Replaced actions must be skipped: their names are in the claims themselves,
        // so they would lose the very bindings the file gave them.
        for (size_t i = 0; i < actionCount; ++i) {
            if (!replaced[i]) {
                std::erase_if(bindings[i], [&claims](const std::string& name) {
                    return std::any_of(claims.begin(), claims.end(), [&name](const Claim& claim) {
                        return sameLetters(claim.name, name);
                    });
                });
            }
        }
    }

    // Gives "source:line: problem" with the line that parse is on, so it suits only problems found
    // while reading a line.
    void warn(std::string_view problem) {
        warnings_.push_back(source_ + ":" + std::to_string(line_) + ": " + std::string(problem));
    }

    void parseLine(std::string_view line) {
        // Comments are recognised only at the start of a line; a '#' or ';' further on belongs to
        // the value.
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            return;
        }
        if (line.front() == '[') {
            parseSection(line);
            return;
        }
        // The first '=' divides the line, so a value may itself contain one: "volume up = =" binds
        // the key "=", and formatSettings writes just that.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            warn("not a setting (name = value): " + inQuotes(line));
            return;
        }
        const std::string_view name = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        // The comparison needs the unsigned cast: where char is signed, the bytes of UTF-8 letters
        // are negative and would count as control characters.
        if (std::any_of(value.begin(), value.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
            warn(std::string(name) + " holds control characters; using the default");
            return;
        }
        switch (section_) {
            case Section::display:
            case Section::sound:
                parseValue(name, value);
                break;
            case Section::online:
                parseOnline(name, value);
                break;
            case Section::keys:
            case Section::buttons:
                parseBinding(name, value);
                break;
            case Section::none:
                warn(inQuotes(name) + " is outside a section; ignored");
                break;
            case Section::unknown:
                break;  // warned once at the section's name
        }
    }

    void parseSection(std::string_view line) {
        // The caller has seen a '[' in front, so a line that ends in ']' has at least two
        // characters and size() - 2 cannot wrap. Without the closing bracket the name is empty and
        // matches no section.
        const std::string_view name =
            line.back() == ']' ? trimmed(line.substr(1, line.size() - 2)) : std::string_view{};
        const std::pair<std::string_view, Section> sections[] = {{"display", Section::display},
                                                                 {"sound", Section::sound},
                                                                 {"keys", Section::keys},
                                                                 {"buttons", Section::buttons},
                                                                 {"online", Section::online}};
        // A section may appear more than once; its later lines carry on from what the earlier ones
        // set.
        for (const auto& [sectionName, section] : sections) {
            if (sameLetters(name, sectionName)) {
                section_ = section;
                return;
            }
        }
        // Leaving the previous section is essential, or the lines below an unknown header would be
        // taken as settings of the section before it.
        section_ = Section::unknown;
        warn("unknown section " + inQuotes(line) + "; its settings are ignored");
    }

    void parseValue(std::string_view name, std::string_view value) {
        // Serves two sections, so every test below includes this flag: "scale" under [sound] ends
        // up as an unknown setting.
        const bool display = section_ == Section::display;
        if (display && sameLetters(name, "scale")) {
            if (sameLetters(value, "auto")) {
                // Auto is stored as an empty optional, which formatSettings writes as "auto"
                // again.
                settings_.scale.reset();
            } else if (const std::optional<int> scale = readInteger(value, 1, 4)) {
                settings_.scale = scale;
            } else {
                warn("scale " + inQuotes(value) + " is not 1 to 4 or auto; using auto");
            }
        } else if (display && sameLetters(name, "fullscreen")) {
            setBoolean(settings_.fullscreen, "fullscreen", value);
        } else if (display && sameLetters(name, "window size")) {
            const auto size = readPair(value, 'x', 1, 16384);
            // "auto" has no 'x' and so yields no pair either; this test only keeps it from being
            // reported.
            if (!sameLetters(value, "auto") && !size) {
                warn("window size " + inQuotes(value) + " is not WIDTHxHEIGHT or auto; using auto");
            }
            // Cleared before the new value is stored, so that auto or an unreadable size also
            // undoes a size set by an earlier line.
            settings_.windowSize.reset();
            if (size) {
                settings_.windowSize = WindowSize{size->first, size->second};
            }
        } else if (display && sameLetters(name, "window position")) {
            // Negative coordinates are valid here, unlike in the window size: "-20,40" gives x -20
            // and y 40.
            const auto position = readPair(value, ',', -32768, 32767);
            if (!sameLetters(value, "auto") && !position) {
                warn("window position " + inQuotes(value) + " is not X,Y or auto; using auto");
            }
            settings_.windowPosition.reset();
            if (position) {
                settings_.windowPosition = WindowPosition{position->first, position->second};
            }
        } else if (!display && sameLetters(name, "music volume")) {
            setVolume(settings_.musicVolume, "music volume", value);
        } else if (!display && sameLetters(name, "effects volume")) {
            setVolume(settings_.effectsVolume, "effects volume", value);
        } else if (!display && sameLetters(name, "mute")) {
            setBoolean(settings_.mute, "mute", value);
        } else if (!display && sameLetters(name, "pause music")) {
            setBoolean(settings_.pauseMusic, "pause music", value);
        } else {
            warn("unknown setting " + inQuotes(name) + "; ignored");
        }
    }

    void parseOnline(std::string_view name, std::string_view value) {
        OnlineSettings& online = settings_.online;
        if (sameLetters(name, "enabled")) {
            setBoolean(online.enabled, "enabled", value);
        } else if (sameLetters(name, "server")) {
            // Only the prefix is checked, and in lower case; a refused value leaves the server as
            // it was, and the warning names the one still in use.
            if (value.starts_with("http://") || value.starts_with("https://")) {
                online.server = value;
            } else {
                warn("server " + inQuotes(value) +
                     " is not an http:// or https:// address; using " + online.server);
            }
        } else if (sameLetters(name, "name")) {
            online.name = value;
        } else {
            warn("unknown setting " + inQuotes(name) + "; ignored");
        }
    }

    // A value that cannot be read leaves the setting alone, so the warning reports what really
    // applies: the default, or what an earlier line set.
    void setBoolean(bool& setting, std::string_view name, std::string_view value) {
        if (const std::optional<bool> flag = readBoolean(value)) {
            setting = *flag;
        } else {
            warn(std::string(name) + " " + inQuotes(value) + " is not true or false; using " +
                 boolText(setting));
        }
    }

    // Out-of-range volumes are refused, not clamped: after "music volume = 40", a line with 101
    // leaves 40.
    void setVolume(int& setting, std::string_view name, std::string_view value) {
        if (const std::optional<int> volume = readInteger(value, 0, 100)) {
            setting = *volume;
        } else {
            warn(std::string(name) + " " + inQuotes(value) + " is not 0 to 100; using " +
                 std::to_string(setting));
        }
    }

    // The first line that names an action replaces its default bindings, the later
    // ones add to them; an empty value leaves the action unbound.
    void parseBinding(std::string_view name, std::string_view value) {
        const bool keys = section_ == Section::keys;
        const std::optional<Action> action = findAction(name);
        if (!action) {
            warn("unknown action " + inQuotes(name) + "; ignored");
            return;
        }
        // All checks come before anything is changed, so a line with an unknown key or one taken
        // by another action does not cost the action its defaults. An empty value skips the name
        // check because it means unbound.
        if (!value.empty() && !(keys ? vocabulary_.isKeyName : vocabulary_.isButtonName)(value)) {
            warn(std::string(keys ? "unknown key " : "unknown button ") + inQuotes(value) +
                 " for " + std::string(name) + "; ignored");
            return;
        }
        // Keys and buttons are claimed separately, so the same name may serve once as a key and
        // once as a button.
        std::vector<Claim>& claims = keys ? keyClaims_ : buttonClaims_;
        const auto claimed =
            std::find_if(claims.begin(), claims.end(),
                         [value](const Claim& claim) { return sameLetters(claim.name, value); });
        // The first line to claim a name wins; a repeat for the same action passes through and is
        // dropped further down.
        if (claimed != claims.end() && claimed->action != *action) {
            warn(std::string(keys ? "key " : "button ") + inQuotes(value) + " is bound to " +
                 std::string(actionName(claimed->action)) + " on line " +
                 std::to_string(claimed->line) + "; ignored for " + std::string(name));
            return;
        }
        // A second line of the same binding adds nothing.
        const bool alreadyBound = claimed != claims.end();
        if (!value.empty() && !alreadyBound) {
            // May move the vector's storage and invalidate the iterator claimed, which is why
            // alreadyBound is worked out beforehand.
            claims.push_back({std::string(value), *action, line_});
        }
        const size_t index = static_cast<size_t>(*action);
        std::vector<std::string>& bindings = (keys ? settings_.keys : settings_.buttons)[index];
        bool& replaced = (keys ? keysReplaced_ : buttonsReplaced_)[index];
        // Only the first valid line clears the list: "fire = Space" and then "fire = X" leave both
        // keys. An empty value after them removes nothing, while "fire =" followed by "fire = X"
        // leaves X alone.
        if (!replaced) {
            bindings.clear();
            replaced = true;
        }
        if (!value.empty() && !alreadyBound) {
            bindings.emplace_back(value);
        }
    }

    const std::string& source_;
    const SettingsVocabulary& vocabulary_;
    // Initialised from vocabulary_, so it must stay declared after it: members are set up in
    // declaration order.
    Settings settings_ = vocabulary_.defaults;
    std::vector<std::string> warnings_;
    Section section_ = Section::none;
    size_t line_ = 0;
    // Marks the actions whose defaults a line has already cleared; the others still hold defaults,
    // which takeFromDefaults thins out at the end.
    std::array<bool, actionCount> keysReplaced_{};
    std::array<bool, actionCount> buttonsReplaced_{};
    std::vector<Claim> keyClaims_;
    std::vector<Claim> buttonClaims_;
};

}  // namespace

// Writes every setting, defaults included, under the section and setting names the parser looks
// for. A name changed here must change there too.
std::string formatSettings(const Settings& settings) {
    std::string text =
        "# Tarblaze settings. The game rewrites this file when a setting is changed in the\n"
        "# game. Scale is 1 to 4 or auto; volumes are 0 to 100.\n\n[display]\n";
    text += "scale = " + (settings.scale ? std::to_string(*settings.scale) : "auto") + "\n";
    text += "fullscreen = " + std::string(boolText(settings.fullscreen)) + "\n";
    text += "window size = " +
            (settings.windowSize ? std::to_string(settings.windowSize->width) + "x" +
                                       std::to_string(settings.windowSize->height)
                                 : std::string("auto")) +
            "\n";
    text += "window position = " +
            (settings.windowPosition ? std::to_string(settings.windowPosition->x) + "," +
                                           std::to_string(settings.windowPosition->y)
                                     : std::string("auto")) +
            "\n";
    text += "\n[sound]\n";
    text += "music volume = " + std::to_string(settings.musicVolume) + "\n";
    text += "effects volume = " + std::to_string(settings.effectsVolume) + "\n";
    text += "mute = " + std::string(boolText(settings.mute)) + "\n";
    text += "pause music = " + std::string(boolText(settings.pauseMusic)) + "\n";
    const auto bindings = [&text](const auto& table) {
        for (size_t i = 0; i < actionCount; ++i) {
            const std::string name(actionNames[i]);
            // An unbound action still needs its line: if it were left out, the next parse would
            // give it the default bindings again.
            if (table[i].empty()) {
                text += name + " =\n";
            }
            for (const std::string& binding : table[i]) {
                text += name + " = " + binding + "\n";
            }
        }
    };
    text +=
        "\n# One line for each key; an action named here loses its default keys, and an\n"
        "# empty value leaves it without any.\n[keys]\n";
    bindings(settings.keys);
    text += "\n[buttons]\n";
    bindings(settings.buttons);
    text +=
        "\n# The online score table: off until turned on; a finished game of today's road is\n"
        "# sent to the server with its name.\n[online]\n";
    text += "enabled = " + std::string(boolText(settings.online.enabled)) + "\n";
    text += "server = " + settings.online.server + "\n";
    text += "name = " + settings.online.name + "\n";
    return text;
}

// The action must be a real enum value, as the index is not checked. The view refers to constant
// text and stays valid for the whole run.
std::string_view actionName(Action action) {
    return actionNames[static_cast<size_t>(action)];
}

LoadedSettings parseSettings(std::string_view text, const std::string& source,
                             const SettingsVocabulary& vocabulary) {
    SettingsParser parser(source, vocabulary);
    // A byte order mark left in place would hide the '#' or '[' that starts the first line.
    parser.parse(withoutByteOrderMark(text));
    return parser.result();
}

// What is not bound here keeps the initial values of Settings. Give each key or button to one
// action only: the parser removes from the defaults just the names a file claims, so a name listed
// twice here would stay with both actions.
Settings defaultSettings() {
    Settings settings;
    const auto bind = [&settings](Action action, std::vector<std::string> keys,
                                  std::vector<std::string> buttons) {
        settings.keys[static_cast<size_t>(action)] = std::move(keys);
        settings.buttons[static_cast<size_t>(action)] = std::move(buttons);
    };
    bind(Action::steerLeft, {"Left"}, {"dpleft"});
    bind(Action::steerRight, {"Right"}, {"dpright"});
    bind(Action::fire, {"Space", "X"}, {"a", "b"});
    bind(Action::pause, {"P", "Escape"}, {"start"});
    bind(Action::newGame, {"F2"}, {"back"});
    // An empty list leaves the action without a button, which formatSettings writes as "help ="
    // under [buttons].
    bind(Action::help, {"F1"}, {});
    bind(Action::highScores, {"H"}, {});
    bind(Action::mute, {"M"}, {});
    bind(Action::volumeDown, {"-"}, {});
    bind(Action::volumeUp, {"="}, {});
    bind(Action::fullscreen, {"F11"}, {});
    return settings;
}

}  // namespace tarblaze
