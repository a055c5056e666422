/*
 * Defines the help's texts as constant arrays of adjacent string literals that join into one
 * string, so each line has to carry its own line break, and a literal without one runs straight
 * into the next.
 */
#include "ui/help_texts.h"

namespace tarblaze {

const char controlsText[] =
    "Shoot = [Space] or [X]\r\n"
    "Move  = [<-] [->]\r\n"
    "\r\n"
    "Avoid enemy fire,\r\n"
    "and Also avoid crashing to the enemy,\r\n"
    "And Shoot 'em to score.\r\n"
    "\r\n"
    "Have Fun\r\n"
    "\r\n"
    "\r\n";

const char creditsText[] =
    "Programming by Mara Quill\r\n"
    "\r\n"
    "Graphics by Ivo Tandler\r\n"
    "\r\n"
    "Audio by Sela Marrow\r\n"
    "\r\n"
    "==============================\r\n"
    "the Tarblaze team, Pixel Yard, Low Hum Audio";

// The web address lines up under the e-mail address of its entry.
const char contactsText[] =
    "Mara     : mara@example.com\r\n"
    "           https://www.example.com\r\n"
    "\r\n"
    "Ivo      : ivo@example.com\r\n"
    "\r\n"
    "Sela     : sela@example.com ";

}  // namespace tarblaze
