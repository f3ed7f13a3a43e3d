// The web request against a local echo server: methods, bodies and headers arrive as sent, a
// refused status keeps its explanation, answers are bounded in size and time, a call that
// carries a secret follows no redirect, and https is trusted only through the trust settings.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/Json.h"
#include "engine/web/WebRequest.h"
#include "tests/support/RoomServer.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::WebCall;
using engine::WebMethod;
using engine::WebRequest;
using engine::WebRequestOptions;

// The port in a child's "listening on 127.0.0.1:N" line, or 0.
int PortOf(const std::string& line) {
    const auto colon = line.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
}

// One echo server answers the whole suite, so its request count carries over from test to test and
// is only meaningful as a difference.
class WebRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        echo_ = new testing_support::ChildProcess();
        const fs::path script = testing_support::SourceDir() / "tests" / "engine_web" / "echo_server.js";
        port_ = PortOf(echo_->Start({testing_support::NodePath().string(), script.string()}, {},
                                    "echo server listening on", 10.0));
    }
    static void TearDownTestSuite() {
        delete echo_;
        echo_ = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so no test sends to port 0.
    void SetUp() override { ASSERT_GT(port_, 0) << "the echo server did not start"; }

    static std::string Url(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Blocks until the call has finished and hands back the same request, so it can wrap a Get or
    // Send in place. It uses EXPECT because the ASSERT macros cannot be used in a function that
    // returns a value.
    static std::shared_ptr<WebRequest> Done(std::shared_ptr<WebRequest> r) {
        r->Wait();
        EXPECT_TRUE(r->isDone());
        return r;
    }
    // A body that does not parse becomes a default Json, so the comparison that follows fails
    // instead of an empty optional being read.
    static engine::json::Json Answer(const WebRequest& r) {
        return engine::json::Parse(r.bytes()).value_or(engine::json::Json());
    }
    // Asks the server for its own count of requests. Comparing two calls, as the header test does,
    // relies on /count leaving itself out of that number.
    static int Served() { return Answer(*Done(WebRequest::Get(Url("/count"))))["requests"].get<int>(); }

    static testing_support::ChildProcess* echo_;
    static int port_;
};
testing_support::ChildProcess* WebRequestTest::echo_ = nullptr;
int WebRequestTest::port_ = 0;

TEST_F(WebRequestTest, MethodsBodiesAndHeadersArriveAsSent) {
    // A body of nullopt means that none is given; the last case checks that a POST may go without
    // one.
    struct Case {
        WebMethod method;
        const char* name;
        std::optional<std::string> body;
    } cases[] = {
        {WebMethod::Get, "GET", std::nullopt},
        {WebMethod::Post, "POST", R"({"installId":"abc"})"},
        {WebMethod::Put, "PUT", std::string(5000, ' ') + "{}"},  // past curl's wait for "100 Continue"
        {WebMethod::Post, "POST", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebCall call{c.method, Url("/echo"), {{"Authorization", "Bearer s3cret"}}, c.body};
        auto r = Done(WebRequest::Send(call));
        ASSERT_EQ(r->error(), "");
        EXPECT_EQ(r->status(), 200);
        const auto echo = Answer(*r);
        EXPECT_EQ(echo["method"], c.name);
        EXPECT_EQ(echo["authorization"], "Bearer s3cret");
        EXPECT_EQ(echo["body"], c.body.value_or(""));
        // The JSON content type goes along with a body only; without one the server must see no
        // such header at all, hence null rather than an empty string.
        if (c.body)
            EXPECT_EQ(echo["contentType"], "application/json");
        else
            EXPECT_TRUE(echo["contentType"].is_null());
        // The address is what the log may name; the secret rides in a header only.
        EXPECT_EQ(r->url().find("s3cret"), std::string::npos);
    }
}

TEST_F(WebRequestTest, AHeaderThatWouldEndItsLineRefusesTheWholeCall) {
    // Taken before the bad calls, so the same count afterwards proves that not even a part of them
    // reached the server.
    const int before = Served();
    // The first value holds a line break that would start a second header, the second name
    // contains a space, and the third name is empty.
    for (auto [name, value] : {std::pair{"Authorization", "Bearer a\r\nX-Admin: 1"},
                               std::pair{"Bad Name", "x"}, std::pair{"", "x"}}) {
        auto r = Done(WebRequest::Send(WebCall{WebMethod::Post, Url("/echo"), {{name, value}}, "{}"}));
        EXPECT_NE(r->error().find("not a plain header"), std::string::npos) << r->error();
        // Status 0 means that no HTTP answer was taken, as opposed to a refusal by the server.
        EXPECT_EQ(r->status(), 0);
    }
    EXPECT_EQ(Served(), before);
}

TEST_F(WebRequestTest, ARefusalKeepsItsExplanation) {
    // A 409 sets the error text but still counts as an answer: both the status and the JSON body
    // stay readable, so a caller can learn the version it conflicts with.
    auto r = Done(WebRequest::Send(WebCall{WebMethod::Put, Url("/status/409"), {}, "{}"}));
    EXPECT_EQ(r->status(), 409);
    EXPECT_EQ(r->error(), "409 Conflict");
    EXPECT_EQ(Answer(*r)["version"], 7);
}

TEST_F(WebRequestTest, AnswersAreBoundedInSizeAndTime) {
    WebRequestOptions small;
    // Going over the limit fails the whole call: the part already received is dropped and the
    // status goes back to 0, so a cut-off body cannot pass for a complete one.
    small.maxBytes = 1000;
    auto big = Done(WebRequest::Get(Url("/big"), small));
    EXPECT_NE(big->error().find("longer than 1000 bytes"), std::string::npos) << big->error();
    EXPECT_EQ(big->bytes(), "");
    EXPECT_EQ(big->status(), 0);

    WebRequestOptions quick;
    quick.timeoutSeconds = 0.4;
    const auto start = std::chrono::steady_clock::now();
    auto slow = Done(WebRequest::Get(Url("/slow"), quick));
    // The limit asked for is 0.4 s; 5 s leaves room for a loaded machine while still showing that
    // the call gave up.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NE(slow->error(), "");
    EXPECT_EQ(slow->status(), 0);

    // Nobody listens here: refused at once, not an answer.
    auto closed =
        Done(WebRequest::Get("http://127.0.0.1:" + std::to_string(testing_support::FreeLoopbackPort())));
    EXPECT_NE(closed->error(), "");
    EXPECT_EQ(closed->status(), 0);
}

TEST_F(WebRequestTest, ACallThatMustNotFollowARedirectGetsTheRedirect) {
    auto followed = Done(WebRequest::Get(Url("/redirect")));
    EXPECT_EQ(followed->status(), 200);
    WebRequestOptions stay;
    // With no redirects allowed the 302 itself is the answer, so the Authorization header goes to
    // no second address. The default options above follow the same path through to a 200.
    stay.maxRedirects = 0;
    auto kept = Done(WebRequest::Send(
        WebCall{WebMethod::Get, Url("/redirect"), {{"Authorization", "Bearer x"}}, {}}, stay));
    EXPECT_EQ(kept->status(), 302);
}

// https through a TLS front with a certificate made here: trusted only when SSL_CERT_FILE names
// it, refused for a certificate of another name even then.
TEST_F(WebRequestTest, HttpsIsTrustedOnlyThroughTheTrustSettings) {
    const fs::path dir = testing_support::MakeTempDir("courthero-web-tls");
    for (auto [name, alt] :
         {std::pair{"here", "IP:127.0.0.1"}, std::pair{"elsewhere", "DNS:elsewhere.example"}}) {
        // Self-signed, so the certificate can itself be named as the trust store; subjectAltName
        // decides which host it is valid for.
        const std::string cmd =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
            "-subj /CN=courthero-test -addext subjectAltName=" +
            std::string(alt) + " -keyout " + (dir / (std::string(name) + ".key")).string() + " -out " +
            (dir / (std::string(name) + ".pem")).string() + " 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "openssl could not make a certificate";
    }
    // Success needs both conditions: the certificate is trusted and names 127.0.0.1. The other two
    // cases each take one of them away.
    struct Case {
        const char* cert;
        bool trusted;
        bool works;
    } cases[] = {{"here", true, true}, {"here", false, false}, {"elsewhere", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cert) + (c.trusted ? " trusted" : " untrusted"));
        testing_support::ChildProcess front;
        const fs::path script = testing_support::SourceDir() / "tests" / "engine_net" / "tls_front.js";
        // The front ends TLS with this certificate and passes the traffic to the echo server's
        // port, so a working call gets the same kind of answer as over plain http.
        const int port =
            PortOf(front.Start({testing_support::NodePath().string(), script.string(),
                                (dir / (std::string(c.cert) + ".key")).string(),
                                (dir / (std::string(c.cert) + ".pem")).string(), std::to_string(port_)},
                               {}, "tls front listening on", 10.0));
        ASSERT_GT(port, 0);
        // Set before Send, so that it is there when the request sets up its trust.
        if (c.trusted) setenv("SSL_CERT_FILE", (dir / (std::string(c.cert) + ".pem")).c_str(), 1);
        auto r = Done(WebRequest::Send(
            WebCall{WebMethod::Post, "https://127.0.0.1:" + std::to_string(port) + "/echo", {}, "{}"}));
        // Done has already waited for the end of the call, so the setting is no longer needed;
        // clearing it each round keeps it from reaching the next case, which may be an untrusted
        // one.
        unsetenv("SSL_CERT_FILE");
        if (c.works) {
            EXPECT_EQ(r->error(), "");
            EXPECT_EQ(Answer(*r)["method"], "POST");
        } else {
            // A refused handshake leaves an error and no status, since no HTTP exchange took
            // place.
            EXPECT_NE(r->error(), "");
            EXPECT_EQ(r->status(), 0);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
