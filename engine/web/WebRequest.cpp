#include "engine/web/WebRequest.h"

#include <mutex>

#include <curl/curl.h>

#include "engine/Log.h"

namespace engine {
namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string* body;
    std::size_t maxBytes;
    std::atomic<bool>* abort;
    bool tooLong = false;
};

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

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

std::string Reason(long status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 406:
            return "Not Acceptable";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "HTTP Error";
    }
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    GlobalInit();
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), options));
    WebRequest* self = request.get();
    request->worker_ = std::thread([self] {
        Log::SetThreadName("web");
        self->Run();
    });
    return request;
}

WebRequest::WebRequest(std::string url, WebRequestOptions options)
    : url_(std::move(url)), options_(options) {}

WebRequest::~WebRequest() {
    abort_.store(true);
    if (worker_.joinable()) worker_.join();
}

void WebRequest::Wait() {
    if (worker_.joinable()) worker_.join();
}

void WebRequest::Run() {
    CURL* curl = curl_easy_init();
    if (!curl) {
        error_ = "cannot start a web request";
        done_.store(true, std::memory_order_release);
        return;
    }
    Transfer transfer{&body_, options_.maxBytes, &abort_};
    char curlError[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connectTimeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "CourtHero3D");
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
    if (transfer.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
        error_ = "answer longer than " + std::to_string(options_.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        error_ = curlError[0] ? curlError : curl_easy_strerror(code);
    } else if (status_ >= 400) {
        error_ = std::to_string(status_) + " " + Reason(status_);
    }
    if (!error_.empty()) body_.clear();
    curl_easy_cleanup(curl);
    done_.store(true, std::memory_order_release);
}

std::string WebRequest::Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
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
