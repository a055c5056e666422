// What it implements: native/online_client.h on cpp-httplib (https through OpenSSL),
// one worker thread taking the requests in turn, answers bounded in size and time.

#include "native/online_client.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include "native/user_files.h"

namespace tarblaze {

namespace {

// The server's answers are a few kilobytes; a bigger one is no answer of its.
constexpr size_t maxAnswerBytes = 256 * 1024;
// A kept submission: the longest replay and its name.
constexpr size_t maxKeptBytes = 64 * 1024 * 1024;
constexpr time_t connectSeconds = 5;
constexpr time_t answerSeconds = 10;
// Added by pathOf and stripped again by kept, so both must use the same ending.
constexpr std::string_view keptEnding = ".submission";

// Runs one request to its end on the calling thread, which must not hold the lock, as it is taken
// here twice. The answer carries the request's id and either a status or a trouble.
frontend::WebAnswer asked(const frontend::WebRequest& request, httplib::Client*& running,
                          std::mutex& lock) {
    frontend::WebAnswer answer;
    answer.id = request.id;
    httplib::Client client(request.server);
    if (!client.is_valid()) {
        answer.trouble = "the server's address cannot be used";
        return answer;
    }
    client.set_connection_timeout(connectSeconds);
    client.set_read_timeout(answerSeconds);
    client.set_write_timeout(answerSeconds);
    client.set_tcp_nodelay(true);
    httplib::Request call;
    call.method = request.post ? "POST" : "GET";
    call.path = request.path;
    if (request.post) {
        call.body = request.body;
        call.set_header("Content-Type", "application/octet-stream");
    }
    bool tooBig = false;
    call.content_receiver = [&](const char* data, size_t length, uint64_t, uint64_t) {
        // Checked before appending, so the body stays within the bound: with 200 KB held, a piece
        // of 60 KB is refused. Returning false makes the send fail.
        if (answer.body.size() + length > maxAnswerBytes) {
            tooBig = true;
            return false;
        }
        answer.body.append(data, length);
        return true;
    };
    {
        std::lock_guard<std::mutex> held(lock);
        // Published under the lock so that the destructor, on another thread, can stop the
        // request.
        running = &client;
    }
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    const bool sent = client.send(call, response, error);
    {
        std::lock_guard<std::mutex> held(lock);
        // Cleared before the client goes out of scope, or the destructor could stop one that is
        // gone.
        running = nullptr;
    }
    // Tested before the failed send, because refusing a piece also ends the send and would
    // otherwise be reported as a network error.
    if (tooBig) {
        answer.body.clear();
        answer.trouble = "the answer was too big";
    } else if (!sent) {
        answer.body.clear();
        answer.trouble = error == httplib::Error::Connection ? "the server was not reached"
                         : error == httplib::Error::Read     ? "no answer in time"
                                                             : httplib::to_string(error);
    } else {
        // Whatever the status, 404 included, this counts as an answer; judging it is left to the
        // caller.
        answer.status = response.status;
    }
    return answer;
}

// The caller queues requests and collects answers while the worker does the network part; lock_
// guards what they share. The outbox methods work on files alone, on the caller's thread and
// without the lock.
class HttpOnlineClient final : public OnlineClient {
  public:
    explicit HttpOnlineClient(std::string outboxFolder)
        : outbox_(std::move(outboxFolder)), worker_([this] { work(); }) {}

    ~HttpOnlineClient() override {
        {
            std::lock_guard<std::mutex> held(lock_);
            // Set under the lock, so the worker cannot miss it between testing its condition and
            // falling asleep. Requests still queued are dropped.
            stopping_ = true;
            if (running_ != nullptr) {
                running_->stop();  // a request under way ends now, not at its timeout
            }
        }
        wake_.notify_all();
        // Needed before the members go: the worker uses them, and destroying a thread that was not
        // joined ends the program.
        worker_.join();
    }

    void send(const frontend::WebRequest& request) override {
        {
            std::lock_guard<std::mutex> held(lock_);
            requests_.push_back(request);
        }
        wake_.notify_all();
    }

    std::vector<frontend::WebAnswer> takeAnswers() override {
        std::lock_guard<std::mutex> held(lock_);
        // Swapped for an empty list, so each answer is handed out once; with none ready the result
        // is empty at once.
        return std::exchange(answers_, {});
    }

    bool keep(const frontend::KeptSubmission& submission) override {
        return !outbox_.empty() && makeFolders(outbox_) &&
               replaceFile(pathOf(submission.key), submission.bytes);
    }

    std::vector<frontend::KeptSubmission> kept() override {
        std::vector<frontend::KeptSubmission> all;
        std::error_code error;
        if (outbox_.empty()) {
            return all;
        }
        // With the error code, a folder that does not exist yet gives an empty loop instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(outbox_, error)) {
            const std::string name = entry.path().filename().string();
            if (!name.ends_with(keptEnding)) {
                continue;  // a temporary of a write under way, or not ours
            }
            UserFile file = readUserFile(entry.path().string(), maxKeptBytes);
            // A file that is too large or unreadable is left in the folder and not listed.
            if (file.state == UserFile::State::whole) {
                // The key is the name without its ending: "abc.submission" gives "abc", which
                // forget turns back into the same file.
                all.push_back(
                    {name.substr(0, name.size() - keptEnding.size()), std::move(file.bytes)});
            }
        }
        return all;
    }

    void forget(const std::string& key) override {
        std::error_code error;
        // The error is ignored, so forgetting a key that has no file does no harm.
        std::filesystem::remove(pathOf(key), error);
    }

  private:
    std::string pathOf(const std::string& key) const {
        return outbox_ + "/" + key + std::string(keptEnding);
    }

    void work() {
        std::unique_lock<std::mutex> held(lock_);
        while (true) {
            // The condition is tested again at each wake, so a wake without work just goes back to
            // sleep.
            wake_.wait(held, [this] { return stopping_ || !requests_.empty(); });
            if (stopping_) {
                return;
            }
            const frontend::WebRequest request = std::move(requests_.front());
            requests_.pop_front();
            // Released for the length of the request, so send and takeAnswers do not wait for the
            // network; asked also locks this mutex itself and would hang if it were held.
            held.unlock();
            frontend::WebAnswer answer = asked(request, running_, lock_);
            held.lock();
            answers_.push_back(std::move(answer));
        }
    }

    const std::string outbox_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<frontend::WebRequest> requests_;
    std::vector<frontend::WebAnswer> answers_;
    // Points at a local of asked, and is set only while a request runs.
    httplib::Client* running_ = nullptr;
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once the rest is made
};

}  // namespace

std::unique_ptr<OnlineClient> makeOnlineClient(std::string outboxFolder) {
    return std::make_unique<HttpOnlineClient>(std::move(outboxFolder));
}

}  // namespace tarblaze
