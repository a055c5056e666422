#pragma once
// The game's pictures, at the sizes the game rules depend on.

#include "canvas.h"

namespace assetgen {

Canvas roadPicture();       // 256 by 513; rows y and y + 512 are the same, so it scrolls seamlessly
Canvas playerCar();         // 30 by 56, pointing up
Canvas enemyCar(int look);  // 32 by 30, pointing down; looks 0, 1, 2
Canvas explosionFrame(int frame);  // 30 by 28, 50 by 46, 70 by 64
Canvas wreck();                    // 42 by 42, all transparent
Canvas healthPack();               // 25 by 25, no transparent pixel
Canvas gameOverOverlay();          // 256 by 513 overlays, transparent but for the words
Canvas wonOverlay();
Canvas pauseOverlay();

}  // namespace assetgen
