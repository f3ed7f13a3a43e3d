#pragma once
// One HTTP request running on its own worker thread, polled from the main thread each frame (as a
// routine waits for it), so a slow or dead server never stalls a frame. Only http and https are
// spoken; the answer is capped in size and time. https checks the server's certificate and name
// (curl's defaults, never turned off) against the system's trusted certificates, or the file or
// folder that SSL_CERT_FILE / SSL_CERT_DIR name, as the room client does.
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct WebRequestOptions {
    double timeoutSeconds = 20.0;
    double connectTimeoutSeconds = 10.0;
    // Answers longer than this are cut off and reported as an error.
    std::size_t maxBytes = std::size_t{16} << 20;
    // 0: a redirect is the answer (calls that carry a secret must not follow one elsewhere).
    int maxRedirects = 3;
};

enum class WebMethod { Get, Post, Put };

// What to send beyond a plain GET.
struct WebCall {
    WebMethod method = WebMethod::Get;
    std::string url;
    // Name and value; a name outside the token alphabet or a value with a line break refuses
    // the whole call before anything is sent.
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent as application/json; none sends an empty body.
    std::optional<std::string> jsonBody;
};

class WebRequest {
public:
    // Start at once; the returned request is done when isDone() says so.
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
    static std::shared_ptr<WebRequest> Send(WebCall call, WebRequestOptions options = {});
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // Blocks until done (tests and tools only; the game polls isDone()).
    void Wait();

    // The fields below are valid once isDone(). error() is empty for an HTTP answer below 400;
    // otherwise it is the status and its reason ("406 Not Acceptable") or the transfer's failure.
    // bytes() is the answer's body, an error status's too (services explain a refusal there);
    // empty when the transfer failed.
    const std::string& error() const { return error_; }
    long status() const { return status_; }
    const std::string& bytes() const { return body_; }
    // Without the headers, which may hold a secret: safe to log.
    const std::string& url() const { return call_.url; }

    // Percent-encodes everything but unreserved characters, for query values.
    static std::string Escape(std::string_view text);

private:
    WebRequest(WebCall call, WebRequestOptions options);
    static std::shared_ptr<WebRequest> Start(WebCall call, WebRequestOptions options);
    void Run();
    void Perform();

    WebCall call_;
    WebRequestOptions options_;
    std::string error_;
    std::string body_;
    long status_ = 0;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    std::thread worker_;
};

}  // namespace engine
