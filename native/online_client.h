#pragma once
// The native game's network for the online score table (frontend/online_link.h): each
// request made on a thread of its own, so no tick waits; its answer handed to the front
// end by the loop (takeAnswers); the outbox a folder of files, one a submission.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/online_link.h"

namespace tarblaze {

class OnlineClient : public frontend::OnlineLink {
  public:
    // The answers that came since the last call, for the front end.
    virtual std::vector<frontend::WebAnswer> takeAnswers() = 0;
};

// outboxFolder "" : nothing is kept. nullptr where the game was built without a network.
std::unique_ptr<OnlineClient> makeOnlineClient(std::string outboxFolder);

}  // namespace tarblaze
