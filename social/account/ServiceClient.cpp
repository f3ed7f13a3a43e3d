/*
 * Runs web calls one after another and hands each result to its caller's handler. Call() queues a
 * request, StartNext() turns the front of the queue into a web request, and Pump() collects the
 * finished one, answers it and starts the next. Requests that cannot be sent go to a second queue,
 * refused_, which Pump() also empties, so handlers run from Pump() alone. Nothing moves on unless
 * Pump() is called regularly.
 */
#include "social/account/ServiceClient.h"

#include <utility>

#include "engine/Log.h"

std::string ServiceAnswer::refusal() const {
    if (!body.is_object()) return {};
    auto it = body.find("error");
    if (it == body.end() || !it->is_string()) return {};
    std::string text = it->get<std::string>();
    if (text.size() > 200) text.resize(200);
    return text;
}

ServiceClient::ServiceClient(std::string origin) : origin_(std::move(origin)) {}

ServiceClient::~ServiceClient() {
    // The worker is told to stop by the request's own destructor; nobody is answered any more.
    current_.reset();
}

void ServiceClient::Call(engine::WebMethod method, std::string path, std::optional<engine::json::Json> body,
                         bool withToken, Done done) {
    // Only waiting calls count here, not the one under way. The rejected call drops its body but
    // keeps its handler, which still gets a status 0 answer at a later Pump().
    if (queue_.size() >= kMaxQueued) {
        engine::Log::Warning("[services] Too many calls waiting; " + path + " was not asked");
        ServiceAnswer none;
        none.error = "too many calls waiting";
        refused_.emplace_back(Pending{method, std::move(path), {}, withToken, std::move(done)},
                              std::move(none));
        return;
    }
    queue_.push_back(Pending{method, std::move(path), std::move(body), withToken, std::move(done)});
    if (!current_) StartNext();
}

// Loops because a call that cannot be sent leaves current_ empty: it goes to refused_ and the next
// in line gets its turn, until one is sent or the queue is empty.
void ServiceClient::StartNext() {
    while (!current_ && !queue_.empty()) {
        Pending call = std::move(queue_.front());
        queue_.pop_front();
        ServiceAnswer refused;
        if (origin_.empty()) {
            refused.error = "no server is set";
            refused_.emplace_back(std::move(call), std::move(refused));
            continue;
        }
        engine::WebCall web;
        web.method = call.method;
        web.url = origin_ + call.path;
        web.headers.emplace_back("Accept", "application/json");
        if (call.withToken) {
            const std::string bearer = token ? token() : std::string();
            if (bearer.empty()) {
                refused.error = "this computer has no account on the server yet";
                refused_.emplace_back(std::move(call), std::move(refused));
                continue;
            }
            web.headers.emplace_back("Authorization", "Bearer " + bearer);
        }
        if (call.body) web.jsonBody = call.body->dump();
        engine::WebRequestOptions options;
        options.timeoutSeconds = kTimeoutSeconds;
        options.connectTimeoutSeconds = 5.0;
        options.maxBytes = kMaxAnswerBytes;
        // The token must never follow a redirect to some other address.
        options.maxRedirects = 0;
        current_ = engine::WebRequest::Send(std::move(web), options);
        running_ = std::move(call);
    }
}

void ServiceClient::Pump() {
    // Answered on the main thread's own time, never inside Call(): a caller's handler may well
    // ask for the next call.
    std::deque<std::pair<Pending, ServiceAnswer>> refused;
    // Handlers may call Call() and so add to refused_. Swapping first keeps this loop on a list
    // that no longer changes; new refusals wait for the next Pump().
    refused.swap(refused_);
    for (auto& [call, answer] : refused) Answer(call, std::move(answer));
    if (current_ && current_->isDone()) {
        // Both slots are emptied before the handler runs, so a Call() made inside it finds the
        // client free and can start the front of the queue at once.
        std::shared_ptr<engine::WebRequest> request = std::move(current_);
        Pending call = std::move(*running_);
        running_.reset();
        ServiceAnswer answer;
        answer.status = static_cast<int>(request->status());
        answer.error = request->error();
        // An error status without a JSON object keeps its status and a null body. A 200 with
        // unreadable text also keeps its status, so reached() is true but ok() is false.
        if (answer.reached()) {
            std::string why;
            if (auto parsed = engine::json::Parse(request->bytes(), &why); parsed && parsed->is_object()) {
                answer.body = std::move(*parsed);
            } else if (answer.status < 300) {
                // A success the game cannot read is no answer it can use.
                engine::Log::Warning("[services] " + call.path + " answered " +
                                     std::to_string(answer.status) + " without a JSON object" +
                                     (why.empty() ? "" : " (" + why + ")"));
                answer.error = "the answer is not a JSON object";
            }
        }
        Answer(call, std::move(answer));
    }
    StartNext();
}

void ServiceClient::Answer(Pending& call, ServiceAnswer answer) {
    if (!answer.reached())
        engine::Log::Info("[services] " + call.path + ": no answer (" + answer.error + ")");
    else if (answer.status >= 400)
        engine::Log::Info("[services] " + call.path + " refused: " + std::to_string(answer.status) + " " +
                          answer.refusal());
    if (call.done) call.done(answer);
}
