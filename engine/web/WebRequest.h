#pragma once
// One HTTP GET running on its own worker thread, polled from the main thread each frame (as a
// routine waits for it), so a slow or dead server never stalls a frame. Only http and https are
// spoken; the answer is capped in size and time.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

struct WebRequestOptions {
    double timeoutSeconds = 20.0;
    double connectTimeoutSeconds = 10.0;
    // Answers longer than this are cut off and reported as an error.
    std::size_t maxBytes = std::size_t{16} << 20;
};

class WebRequest {
public:
    // Starts at once; the returned request is done when isDone() says so.
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Blocks until done (tests and tools only; the game polls isDone()).
    void Wait();

    // The fields below are valid once isDone(). error() is empty for an HTTP answer below 400;
    // otherwise it is the status and its reason ("406 Not Acceptable") or the transfer's failure.
    const std::string& error() const { return error_; }
    long status() const { return status_; }
    const std::string& bytes() const { return body_; }
    const std::string& url() const { return url_; }

    // Percent-encodes everything but unreserved characters, for query values.
    static std::string Escape(std::string_view text);

private:
    WebRequest(std::string url, WebRequestOptions options);
    void Run();

    std::string url_;
    WebRequestOptions options_;
    std::string error_;
    std::string body_;
    long status_ = 0;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    std::thread worker_;
};

}  // namespace engine
