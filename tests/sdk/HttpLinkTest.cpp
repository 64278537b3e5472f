#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "sdk/outbox/HttpLink.h"

namespace {

using namespace std::chrono_literals;

struct ParseCase {
    std::string url;
    std::string host;
    int port;
    std::string path, user, password, shown;
    std::string problem;  // a part of the reason, when the address cannot be used
};

TEST(HttpLink, AddressesAreReadWithTheirCredentialsAndUnusableOnesAreNamedWithTheReason) {
    const std::vector<ParseCase> cases = {
        {"http://127.0.0.1:8080/collect", "127.0.0.1", 8080, "/collect", "", "", "", ""},
        {"http://example.org", "example.org", 80, "/", "", "", "", ""},
        {"http://example.org?x=1", "example.org", 80, "/?x=1", "", "", "", ""},
        {"http://user:secret@127.0.0.1:9/c", "127.0.0.1", 9, "/c", "user", "secret",
         "http://user:***@127.0.0.1:9/c", ""},
        {"http://us%40er:p%3Ass@h/", "h", 80, "/", "us@er", "p:ss", "http://us%40er:***@h/", ""},
        {"http://onlyuser@h:1/", "h", 1, "/", "onlyuser", "", "http://onlyuser@h:1/", ""},
        {"http://[::1]:8000/v", "::1", 8000, "/v", "", "", "", ""},
        {"https://h/", "", 0, "", "", "", "", "is not an http:// address"},
        {"http://:80/", "", 0, "", "", "", "", "names no host"},
        {"http://user:secret@/", "", 0, "", "", "", "", "names no host"},
        {"http://my host:80/", "", 0, "", "", "", "", "no host name can have"},
        {"http://h:99999/", "", 0, "", "", "", "", "not a number from 1 to 65535"},
        {"http://h:8o/", "", 0, "", "", "", "", "not a number from 1 to 65535"},
        {"http://h:/", "", 0, "", "", "", "", "empty port"},
        {"http://h/a b", "", 0, "", "", "", "", "space or a control character in its path"},
        {"http://u:se%2@h/", "", 0, "", "", "", "", "broken %-escape"},
        {"http://[::1/", "", 0, "", "", "", "", "closing ']'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::string problem;
        const auto a = sdk::HttpLink::Parse(c.url, problem);
        if (!c.problem.empty()) {
            ASSERT_FALSE(a.has_value());
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            EXPECT_EQ(problem.find("secret"), std::string::npos) << problem;
            continue;
        }
        ASSERT_TRUE(a.has_value()) << problem;
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->port, c.port);
        EXPECT_EQ(a->path, c.path);
        EXPECT_EQ(a->user, c.user);
        EXPECT_EQ(a->password, c.password);
        EXPECT_EQ(a->shown, c.shown.empty() ? c.url : c.shown);
    }
}

TEST(HttpLink, APasswordIsMaskedEvenInAnAddressThatCannotBeUsed) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://user:secret@my host/", "http://user:***@my host/"},
        {"ftp://a:secret@h/x@y", "ftp://a:***@h/x@y"},
        {"user:secret@h", "user:***@h"},
        {"http://a:b:secret@h:1/", "http://a:***@h:1/"},
        {"http://h:1/path@x:y", "http://h:1/path@x:y"},
        {"http://h:1", "http://h:1"},
    };
    for (const auto& [url, shown] : cases) EXPECT_EQ(sdk::HttpLink::Shown(url), shown) << url;
}

// An HTTP server on the loopback interface, answering from the test's handler.
class Server {
  public:
    Server() { port_ = server_.bind_to_any_port("127.0.0.1"); }
    ~Server() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    httplib::Server& operator*() { return server_; }
    void Start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    sdk::HttpLink::Address Address(const std::string& userinfo = "") const {
        std::string problem;
        return *sdk::HttpLink::Parse(
            "http://" + userinfo + "127.0.0.1:" + std::to_string(port_) + "/x", problem);
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A server that sends its headers at once and then its body one byte at a time, slowly enough
// that the whole answer would take minutes; or that never answers at all.
class Dribbler {
  public:
    explicit Dribbler(bool answers) : answers_(answers) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~Dribbler() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    sdk::HttpLink::Address Address() const {
        std::string problem;
        return *sdk::HttpLink::Parse("http://127.0.0.1:" + std::to_string(port_) + "/", problem);
    }
    // True once a whole request has come in.
    bool WaitForRequest() {
        for (int i = 0; i < 6000 && !received_; ++i) std::this_thread::sleep_for(10ms);
        return received_;
    }

  private:
    void Serve() {
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        std::string request;
        while (request.find("\r\n\r\n") == std::string::npos) {
            const auto n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        received_ = true;
        if (!answers_) {
            while (!stop_) std::this_thread::sleep_for(10ms);
            ::close(c);
            return;
        }
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
        (void)::send(c, head.data(), head.size(), MSG_NOSIGNAL);
        while (!stop_ && ::send(c, "x", 1, MSG_NOSIGNAL) == 1) std::this_thread::sleep_for(50ms);
        ::close(c);
    }

    bool answers_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false}, received_{false};
    std::thread thread_;
};

TEST(HttpLink, CredentialsInTheAddressAreSentAsBasicCredentials) {
    Server server;
    std::string authorization, body;
    (*server).Post("/x", [&](const httplib::Request& req, httplib::Response& res) {
        authorization = req.get_header_value("Authorization");
        body = req.body;
        res.set_content(R"({"acknowledged": [1]})", "application/json");
    });
    server.Start();
    sdk::HttpLink link(server.Address("user:secret@"), 1 << 20);
    const auto answer = link.Post("{}", "application/json", 30);
    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, R"({"acknowledged": [1]})");
    EXPECT_EQ(authorization, "Basic dXNlcjpzZWNyZXQ=");  // user:secret
    EXPECT_EQ(body, "{}");
}

TEST(HttpLink, AnAnswerLongerThanTheLinkTakesIsRefused) {
    Server server;
    (*server).Get("/x", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(3 << 20, '1'), "application/json");
    });
    server.Start();
    sdk::HttpLink link(server.Address("user:secret@"), 1 << 20);
    const auto answer = link.Get(30);
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.body.empty());
    EXPECT_NE(answer.error.find("answered more than 1 MiB; refused"), std::string::npos)
        << answer.error;
    EXPECT_NE(answer.error.find("user:***@"), std::string::npos) << answer.error;
    // Just within the limit is taken.
    sdk::HttpLink roomy(server.Address(), 3 << 20);
    EXPECT_TRUE(roomy.Get(30).ok);
}

TEST(HttpLink, AServerThatDribblesItsAnswerIsCutOffAtTheDeadlineOfTheWholeAnswer) {
    // Each byte comes well within any read timeout; only a deadline for the whole answer ends
    // the exchange before the 100000 bytes have taken more than an hour.
    Dribbler server(true);
    sdk::HttpLink link(server.Address(), 1 << 20);
    const auto answer = link.Get(0.5);
    EXPECT_FALSE(answer.ok);
    EXPECT_NE(answer.error.find("did not answer in full within 0.5 s"), std::string::npos)
        << answer.error;
}

TEST(HttpLink, CancelEndsAnExchangeWaitingOnASilentServerAndEveryLaterOne) {
    Dribbler server(false);  // takes the request, never answers
    sdk::HttpLink link(server.Address(), 1 << 20);
    auto waiting = std::async(std::launch::async, [&] { return link.Get(3600); });
    ASSERT_TRUE(server.WaitForRequest());
    link.Cancel();
    ASSERT_EQ(waiting.wait_for(60s), std::future_status::ready);
    const auto answer = waiting.get();
    EXPECT_FALSE(answer.ok);
    EXPECT_NE(answer.error.find("closing"), std::string::npos) << answer.error;
    EXPECT_FALSE(link.Get(3600).ok);
}

}  // namespace
