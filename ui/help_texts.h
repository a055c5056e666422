#pragma once
// The three texts of the help: the controls, the credits and the makers' contacts, with
// CR LF line breaks as the Windows edit box shows them.

namespace tarblaze {

extern const char controlsText[];
extern const char creditsText[];
extern const char contactsText[];

}  // namespace tarblaze
