// One http:// address the game talks to (the analytics collector, the remote values), and the
// exchanges with it. The address may carry a user and a password (http://user:secret@host/):
// they are sent as basic credentials and never written anywhere; `Shown` is the address as the
// log, the trace and the tools print it, with the password masked.
//
// Every exchange has a deadline for the whole answer, not for each read, and an answer longer
// than the link takes is refused: a server that dribbles or floods cannot hold the game. Cancel
// ends the running exchange (and every later one) from any thread, for the game's exit.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Client;
}

namespace sdk {

class HttpLink {
  public:
    struct Address {
        std::string host;
        int port = 80;
        std::string path = "/";  // with its query, as sent
        std::string user, password;
        std::string shown;  // the address with its password masked
    };

    // http://[user[:password]@]host[:port][/path]; nullopt with the reason (naming the address
    // as shown) when it cannot be used.
    static std::optional<Address> Parse(const std::string& url, std::string& problem);
    // The address with the password masked ("user:***@"), whether it parses or not.
    static std::string Shown(const std::string& url);

    struct Answer {
        bool ok = false;  // an answer came, whole and within the limits
        int status = 0;
        std::string body;
        std::string error;  // why there is no answer, when not ok
    };

    HttpLink(Address address, size_t maxAnswerBytes);
    ~HttpLink();
    HttpLink(const HttpLink&) = delete;
    HttpLink& operator=(const HttpLink&) = delete;

    Answer Get(double deadlineSeconds);
    Answer Post(const std::string& body, const std::string& contentType, double deadlineSeconds);
    // Any thread: the running exchange ends now and later ones fail at once.
    void Cancel();

    const Address& address() const { return address_; }

  private:
    Answer Exchange(const char* method, const std::string* body, const std::string& contentType,
                    double deadlineSeconds);
    void Watch();

    Address address_;
    size_t maxAnswerBytes_;
    std::unique_ptr<httplib::Client> client_;
    // The watchdog: it stops the client when the running exchange's deadline passes or the
    // link is cancelled.
    std::mutex mutex_;
    std::condition_variable wake_;
    bool busy_ = false, cancelled_ = false, closing_ = false, timedOut_ = false;
    std::chrono::steady_clock::time_point deadline_{};
    std::thread watchdog_;
};

}  // namespace sdk
