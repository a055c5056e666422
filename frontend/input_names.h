#pragma once
// The key and button names as the front end compares and shows them.

#include <string>
#include <string_view>
#include <vector>

namespace tarblaze::frontend {

// Key names are compared as the settings file reads them: case aside ("space", "Space").
bool sameName(std::string_view a, std::string_view b);
bool isAnyOf(std::string_view name, std::initializer_list<std::string_view> names);
bool isAltKey(std::string_view name);
bool isEnterKey(std::string_view name);  // Return, or the keypad's Enter

// How the strip and the settings page show a controller button: "A", "Start",
// "D-pad left"; the name itself for one it does not know.
std::string buttonLabel(std::string_view name);
// "Space, X"; "" for none.
std::string joinedNames(const std::vector<std::string>& names);
// The settings page's word for an action with nothing bound ("-" is the minus key).
inline constexpr std::string_view noBinding = "none";

}  // namespace tarblaze::frontend
