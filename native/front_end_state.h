#pragma once
// What the native host's parts share: its own record beside the shared front end's
// (frontend/front_end_state.h), made by startNativeGame and dropped by stopNativeGame.

#include <cstdint>
#include <memory>
#include <optional>

#include "native/game_recording.h"
#include "native/native_storage.h"
#include "native/online_client.h"
#include "native/sdl_game.h"
#include "native/sdl_video.h"

namespace tarblaze::front_end {

struct FrontEnd {
    // The options of this run; options.settings is the front end's, copied here only for
    // keepWindowPlace, which hands them back.
    NativeGameOptions options;
    std::optional<NativeStorage> storage;
    std::optional<GameRecording> recording;
    std::unique_ptr<OnlineClient> online;  // nullptr in a game built without the network
    int64_t pointerMovedNs = 0;
    bool pointerHidden = false;
    std::optional<WindowedPlace> openedPlace;  // to tell a window the player moved or sized
};

extern std::unique_ptr<FrontEnd> frontEnd;

}  // namespace tarblaze::front_end
