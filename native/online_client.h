#pragma once
// The native game's network for the online score table (frontend/online_link.h): each
// request made on a thread of its own, so no tick waits; its answer handed to the front
// end by deliverAnswers, from the loop; the outbox a folder of files, one a submission.

#include <cstdint>
#include <memory>
#include <string>

#include "frontend/online_link.h"

namespace tarblaze {

class OnlineClient : public frontend::OnlineLink {
  public:
    // The answers that came since the last call, handed to the front end.
    virtual void deliverAnswers(int64_t nowNs) = 0;
};

// outboxFolder "" : nothing is kept. nullptr where the game was built without a network.
std::unique_ptr<OnlineClient> makeOnlineClient(std::string outboxFolder);

}  // namespace tarblaze
