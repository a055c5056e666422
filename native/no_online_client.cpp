// What it implements: native/online_client.h for a game built without cpp-httplib: no
// network, and the front end says so when online scores are asked for.

#include "native/online_client.h"

namespace tarblaze {

std::unique_ptr<OnlineClient> makeOnlineClient(std::string) {
    return nullptr;
}

}  // namespace tarblaze
