/*
 * Makes the complete bytes of one picture file, chosen by its name. The name is compared with the
 * asset list's constants one by one, and the drawing call sits inside the matching branch, so only
 * the picture asked for is drawn. All of them are encoded as 24-bit BMP except the road, which
 * gets 32 bits.
 */
#include "app/asset_list.h"
#include "data_files.h"
#include "pictures.h"

namespace assetgen {

Bytes makePictureFile(std::string_view name) {
    namespace assets = tarblaze::assets;
    if (name == assets::d0Bmp) {
        return encodeBmp24(explosionFrame(0));
    }
    if (name == assets::d1Bmp) {
        return encodeBmp24(explosionFrame(1));
    }
    if (name == assets::d2Bmp) {
        return encodeBmp24(explosionFrame(2));
    }
    if (name == assets::deadBmp) {
        return encodeBmp24(wreck());
    }
    if (name == assets::en0Bmp) {
        return encodeBmp24(enemyCar(0));
    }
    if (name == assets::en1Bmp) {
        return encodeBmp24(enemyCar(1));
    }
    if (name == assets::en2Bmp) {
        return encodeBmp24(enemyCar(2));
    }
    if (name == assets::govrBmp) {
        return encodeBmp24(gameOverOverlay());
    }
    if (name == assets::govrWBmp) {
        return encodeBmp24(wonOverlay());
    }
    if (name == assets::hpackBmp) {
        return encodeBmp24(healthPack());
    }
    if (name == assets::plyBmp) {
        return encodeBmp24(playerCar());
    }
    if (name == assets::psBmp) {
        return encodeBmp24(pauseOverlay());
    }
    if (name == assets::roadBmp) {
        // The road's image-size field counts two bytes past its rows, and the file ends
        // with them.
        return encodeBmp32(roadPicture(), 2);
    }
    // An unknown name gives empty bytes, not an error, so the caller has to check for that.
    return {};
}

}  // namespace assetgen
