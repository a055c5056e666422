#pragma once
// The native game's stored texts for the shared front end: the settings file and the
// high-score file in the XDG folders, read with a bound and replaced whole.

#include <optional>
#include <string>

#include "frontend/host.h"
#include "native/user_files.h"

namespace tarblaze {

class NativeStorage {
  public:
    // "" for either: it is not kept (a write of it does nothing).
    NativeStorage(std::string settingsPath, std::string highScorePath);

    frontend::ReadText read(frontend::StoredText which) const;
    // The settings text is applied to the player's file as changes: only the lines of
    // the values that differ are rewritten. The damaged table is kept by keeping its
    // file under a second name, as it stands under the lock.
    bool write(frontend::StoredText which, const std::string& text);
    void holdStorage(bool held);
    std::string nameOf(frontend::StoredText which) const;

  private:
    std::string settingsPath_;
    std::string highScorePath_;
    std::optional<FolderLock> lock_;
};

}  // namespace tarblaze
