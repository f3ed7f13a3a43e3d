/*
 * Runs one HTTP call through libcurl on its own thread and leaves the result in the request
 * object. Start launches Run, which calls Perform; that checks the headers, sets up a curl handle
 * and blocks until the transfer ends. Meanwhile curl calls OnData to collect the body up to the
 * limit and OnProgress to notice an abort. The results are plain fields, so they may be read only
 * after done_ is seen set or the thread has been joined.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <curl/curl.h>

#include "engine/Log.h"

namespace engine {
namespace {

void GlobalInit() {
    // Requests may start from several threads at once; call_once makes the others wait until
    // curl's global setup has finished.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string* body;
    std::size_t maxBytes;
    std::atomic<bool>* abort;
    bool tooLong = false;
};

// curl may call this many times per answer, with size * count bytes each time. Returning fewer
// than it was given makes curl fail the transfer, so the limit is checked before appending and
// body never exceeds maxBytes.
std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t->body->size() + n > t->maxBytes) {
        t->tooLong = true;
        return 0;  // stops the transfer
    }
    t->body->append(data, n);
    return n;
}

// A nonzero return makes curl give up the transfer, which is how the destructor cuts a running
// request short.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

// The text comes from this table, not from the server; a status without a case, such as 418, reads
// "418 HTTP Error".
std::string Reason(long status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 406:
            return "Not Acceptable";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 422:
            return "Unprocessable Content";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "HTTP Error";
    }
}

// Header names are tokens; a value must not end its line early, or one call could say more
// than its caller meant.
bool PlainHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    // strchr also finds the string's closing zero, so a zero byte has to be refused separately. A
    // space or a colon in a name fails here too.
    for (unsigned char c : name)
        if (!std::isalnum(c) && (c == 0 || !std::strchr("!#$%&'*+-.^_`|~", c))) return false;
    for (unsigned char c : value)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    bool Add(const std::string& line) {
        // On failure the old list stays intact and owned, so it must not be overwritten with null
        // before the destructor frees it.
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (!grown) return false;
        list = grown;
        return true;
    }
};

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    WebCall call;
    call.url = std::move(url);
    return Start(std::move(call), options);
}

std::shared_ptr<WebRequest> WebRequest::Send(WebCall call, WebRequestOptions options) {
    return Start(std::move(call), options);
}

std::shared_ptr<WebRequest> WebRequest::Start(WebCall call, WebRequestOptions options) {
    GlobalInit();
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(call), options));
    // The thread gets a plain pointer, not a shared one. A shared one would keep a dropped request
    // running to its end and could run the destructor on the worker, which cannot join itself.
    WebRequest* self = request.get();
    request->worker_ = std::thread([self] {
        Log::SetThreadName("web");
        self->Run();
    });
    return request;
}

WebRequest::WebRequest(WebCall call, WebRequestOptions options) : call_(std::move(call)), options_(options) {}

WebRequest::~WebRequest() {
    // The flag goes up before the join, so dropping an unfinished request waits only until curl
    // next calls OnProgress, not for the whole answer.
    abort_.store(true);
    if (worker_.joinable()) worker_.join();
}

void WebRequest::Wait() {
    if (worker_.joinable()) worker_.join();
}

void WebRequest::Run() {
    Perform();
    // An error with a status below 400 is a failed transfer, whose partial body is dropped; a 404
    // keeps its body for the caller to read.
    if (!error_.empty() && status_ < 400) body_.clear();
    // Must come last: the release pairs with the acquire in isDone(), so a caller that sees true
    // also sees error_, status_ and body_.
    done_.store(true, std::memory_order_release);
}

void WebRequest::Perform() {
    HeaderList headers;
    for (const auto& [name, value] : call_.headers) {
        if (!PlainHeader(name, value)) {
            error_ = "a header of the request is not a plain header; nothing was sent";
            return;
        }
        if (!headers.Add(name + ": " + value)) {
            error_ = "out of memory for the request's headers";
            return;
        }
    }
    if (call_.method != WebMethod::Get) {
        // An empty body is no form either; and curl would otherwise wait for a "100 Continue"
        // before sending a larger one.
        const bool added = headers.Add(call_.jsonBody ? "Content-Type: application/json" : "Content-Type:") &&
                           headers.Add("Expect:");
        if (!added) {
            error_ = "out of memory for the request's headers";
            return;
        }
        // Comes after the Content-Type choice, which depends on whether a body was given. From
        // here on the body exists, so its size and pointer can be read below.
        if (!call_.jsonBody) call_.jsonBody.emplace();
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        error_ = "cannot start a web request";
        return;
    }
    Transfer transfer{&body_, options_.maxBytes, &abort_};
    char curlError[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, call_.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With 0 redirects allowed, a 302 comes back as the answer itself, with no error since it is
    // below 400.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options_.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(std::max(options_.maxRedirects, 0)));
    // Keeps curl from using signals for its timeouts, which are unsuitable on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connectTimeoutSeconds * 1000));
    // Refuses an announced length that is too large; OnData still counts the bytes that arrive,
    // for answers that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // curl leaves the progress callback uncalled by default; without this line an abort would go
    // unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "CourtHero3D");
    // The same trust settings the room client's OpenSSL reads, so one setting serves both.
    if (const char* file = std::getenv("SSL_CERT_FILE"); file && *file)
        curl_easy_setopt(curl, CURLOPT_CAINFO, file);
    if (const char* dir = std::getenv("SSL_CERT_DIR"); dir && *dir)
        curl_easy_setopt(curl, CURLOPT_CAPATH, dir);
    if (headers.list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    if (call_.method != WebMethod::Get) {
        // curl reads the body while it sends, so it stays in the call, not in a temporary.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call_.jsonBody->size()));
        // Setting the fields makes this a POST, and PUT then replaces only the method word. The
        // explicit size lets a body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call_.jsonBody->c_str());
        if (call_.method == WebMethod::Put) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    }
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
    // Tested first because stopping in OnData also gives a curl error, whose write-failure message
    // would hide the real cause.
    if (transfer.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
        error_ = "answer longer than " + std::to_string(options_.maxBytes) + " bytes";
        status_ = 0;
    } else if (code != CURLE_OK) {
        error_ = curlError[0] ? curlError : curl_easy_strerror(code);
        // A transfer can break after a 200 has arrived; zero keeps it from passing for an answer
        // and lets Run clear the body.
        status_ = 0;
    } else if (status_ >= 400) {
        error_ = std::to_string(status_) + " " + Reason(status_);
    }
    curl_easy_cleanup(curl);
}

std::string WebRequest::Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the table index within 0 to 15. A space, 0x20, becomes %20, and a
    // two-byte character becomes two such groups.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace engine
