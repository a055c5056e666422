// The native game's network on a loopback server of the test's own, which answers as a
// hostile or broken server may: what comes back is bounded and said, never a hang; and
// the outbox folder keeps, lists and forgets its submissions.

#include "native/online_client.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/temp_folder.h"

namespace tarblaze {
namespace {

// A loopback port that was free a moment ago, and is closed again.
int unservedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    close(socket);
    return ntohs(address.sin_port);
}

class OnlineClientTest : public testing::Test {
  protected:
    void SetUp() override {
        server.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(4 * 1024 * 1024, 'x'), "application/json");
        });
        server.Post(
            "/api/scores", [](const httplib::Request& request, httplib::Response& response) {
                response.status = 201;
                response.set_content("{\"got\": " + std::to_string(request.body.size()) + "}",
                                     "application/json");
            });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serving = std::thread([this] { server.listen_after_bind(); });
        client = makeOnlineClient((folder.path() / "outbox").string());
    }
    void TearDown() override {
        client.reset();
        server.stop();
        serving.join();
    }
    // The answer to one request, waited for a few seconds at most.
    frontend::WebAnswer asked(frontend::WebRequest request) {
        client->send(request);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (std::chrono::steady_clock::now() < until) {
            std::vector<frontend::WebAnswer> answers = client->takeAnswers();
            if (!answers.empty()) {
                EXPECT_EQ(answers.size(), 1u);
                return answers.front();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "no answer to " << request.path;
        return {};
    }
    std::string server_address() const { return "http://127.0.0.1:" + std::to_string(port); }

    test::TempFolder folder;
    httplib::Server server;
    int port = 0;
    std::thread serving;
    std::unique_ptr<OnlineClient> client;
};

TEST_F(OnlineClientTest, AnswersAreBoundedAndWhatFailedIsSaid) {
    const frontend::WebAnswer posted =
        asked({1, server_address(), "/api/scores?name=Ann", true, std::string(5000, 'r')});
    EXPECT_EQ(posted.id, 1u);
    EXPECT_EQ(posted.status, 201);
    EXPECT_EQ(posted.body, "{\"got\": 5000}");

    const frontend::WebAnswer huge = asked({2, server_address(), "/huge", false, {}});
    EXPECT_EQ(huge.id, 2u);
    EXPECT_EQ(huge.status, 0);
    EXPECT_TRUE(huge.body.empty());
    EXPECT_EQ(huge.trouble, "the answer was too big");

    // A port nobody serves: refused at once.
    const int nobody = unservedPort();
    const frontend::WebAnswer refused =
        asked({3, "http://127.0.0.1:" + std::to_string(nobody), "/api/today", false, {}});
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.trouble, "the server was not reached");
}

TEST_F(OnlineClientTest, TheOutboxKeepsListsAndForgets) {
    EXPECT_TRUE(client->kept().empty());  // no folder yet
    ASSERT_TRUE(client->keep({"00aa", std::string("Ann\n\0\1\2", 7)}));
    ASSERT_TRUE(client->keep({"00bb", "Bo\nbytes"}));
    // What is not a submission of ours is left alone and not listed.
    std::ofstream(folder.path() / "outbox" / "notes.txt") << "mine";
    std::vector<frontend::KeptSubmission> kept = client->kept();
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].key, "00aa");
    EXPECT_EQ(kept[0].bytes, std::string("Ann\n\0\1\2", 7));
    EXPECT_EQ(kept[1].bytes, "Bo\nbytes");
    client->forget("00aa");
    ASSERT_EQ(client->kept().size(), 1u);
    EXPECT_EQ(client->kept()[0].key, "00bb");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "outbox" / "notes.txt"));
}

}  // namespace
}  // namespace tarblaze
