/*
 * Turns a URL into host, port, path and credentials, and runs HTTP requests to it with a limit on
 * total time and answer size. Parse makes the Address the constructor takes; Get and Post both go
 * through Exchange. A watchdog thread shares busy_, deadline_ and cancelled_ with Exchange under
 * mutex_ and stops the client when the deadline passes or Cancel is called. There is one busy_ and
 * one deadline_, so only one exchange may run at a time. Cancel is lasting: later exchanges fail
 * at once.
 */
#include "sdk/outbox/HttpLink.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace sdk {

namespace {

using Clock = std::chrono::steady_clock;

// "%41" and the like in a user name or password; false on a broken escape.
bool PercentDecode(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both hex digits are checked first because std::stoi throws on text like "zz" and accepts
        // a sign or a space. "%41" gives "A"; "a%4" fails because its second digit is missing.
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return false;
        out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
        i += 2;
    }
    return true;
}

bool HostCharacter(char c) {
    // The cast matters for UTF-8 bytes: char may be signed, and std::isalnum is undefined for
    // negative values other than EOF.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

bool Ipv6Character(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}

std::string Megabytes(size_t bytes) {
    // The uploader's limit of 1 << 20 bytes prints as "1 MiB".
    const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0);
    char text[32];
    std::snprintf(text, sizeof text, "%g MiB", mib);
    return text;
}

}  // namespace

std::string HttpLink::Shown(const std::string& url) {
    const auto scheme = url.find("://");
    const size_t from = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t to = std::min(url.find('/', from), url.size());
    // Searched backwards from the first '/' after the scheme, so an '@' further along the path is
    // not taken for the end of the credentials.
    const auto at = url.rfind('@', to == 0 ? 0 : to - 1);
    if (at == std::string::npos || at < from) return url;
    const auto colon = url.find(':', from);
    if (colon == std::string::npos || colon > at) return url;
    return url.substr(0, colon + 1) + "***" + url.substr(at);
}

std::optional<HttpLink::Address> HttpLink::Parse(const std::string& url, std::string& problem) {
    Address a;
    a.shown = Shown(url);
    const std::string named = "'" + a.shown + "'";
    auto fail = [&](const std::string& why) -> std::optional<Address> {
        problem = named + " " + why;
        return std::nullopt;
    };
    if (!url.starts_with("http://")) return fail("is not an http:// address");
    const std::string rest = url.substr(7);
    const auto end = rest.find_first_of("/?");
    std::string authority = rest.substr(0, end);
    if (end != std::string::npos) a.path = (rest[end] == '?' ? "/" : "") + rest.substr(end);
    // The last '@' ends the credentials and the first ':' splits them, so "u:p@s:t@h" is user "u"
    // with password "p@s:t". Decoding comes after the split, so an escaped %3A can put a colon in
    // the user name.
    if (const auto at = authority.rfind('@'); at != std::string::npos) {
        const std::string info = authority.substr(0, at);
        const auto colon = info.find(':');
        if (!PercentDecode(info.substr(0, colon), a.user) ||
            (colon != std::string::npos && !PercentDecode(info.substr(colon + 1), a.password)))
            return fail("has a broken %-escape in its user name or password");
        authority = authority.substr(at + 1);
    }
    std::string port;
    // "[::1]:8080" gives host "::1" and port "8080". The brackets are needed to tell the host's
    // colons from the port's: a bare "::1" goes to the other branch, is cut at its last colon and
    // fails on the host ":".
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string::npos) return fail("has an IPv6 host without its closing ']'");
        a.host = authority.substr(1, close - 1);
        if (!std::all_of(a.host.begin(), a.host.end(), Ipv6Character))
            return fail("names the IPv6 host '" + a.host + "', which is not one");
        const std::string after = authority.substr(close + 1);
        if (!after.empty() && !after.starts_with(':'))
            return fail("has '" + after + "' after its host");
        if (!after.empty()) port = after.substr(1);
        if (!after.empty() && port.empty()) return fail("has an empty port");
    } else {
        const auto colon = authority.rfind(':');
        a.host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            port = authority.substr(colon + 1);
            if (port.empty()) return fail("has an empty port");
        }
        if (!a.host.empty() && !std::all_of(a.host.begin(), a.host.end(), HostCharacter))
            return fail("has the host '" + a.host +
                        "', which holds a character no host name can have");
    }
    // Also catches "[]", whose empty host passes the character test above.
    if (a.host.empty()) return fail("names no host");
    if (!port.empty()) {
        const bool digits = port.size() <= 5 && std::all_of(port.begin(), port.end(), [](char c) {
                                return std::isdigit(static_cast<unsigned char>(c));
                            });
        // At most five digits keep std::stoi from overflowing. Anything else becomes 0, which the
        // range check refuses, as it does 70000.
        a.port = digits ? std::stoi(port) : 0;
        if (a.port < 1 || a.port > 65535)
            return fail("has the port '" + port + "', not a number from 1 to 65535");
    }
    // A space or line break would end the request line early. The unsigned cast lets UTF-8 bytes
    // through, which as signed values would fall below ' '.
    if (std::any_of(a.path.begin(), a.path.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
        return fail("has a space or a control character in its path");
    return a;
}

HttpLink::HttpLink(Address address, size_t maxAnswerBytes)
    : address_(std::move(address)),
      maxAnswerBytes_(maxAnswerBytes),
      client_(std::make_unique<httplib::Client>(address_.host, address_.port)) {
    client_->set_keep_alive(true);
    // Headers and body go out in two writes; without this the second waits for the server's
    // delayed acknowledgement of the first, some 40 ms a request.
    client_->set_tcp_nodelay(true);
    if (!address_.user.empty() || !address_.password.empty())
        client_->set_basic_auth(address_.user, address_.password);
    // Started after the client is set up, since Watch uses client_.
    watchdog_ = std::thread([this] { Watch(); });
}

HttpLink::~HttpLink() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the watchdog cannot test closing_, find it false and then
        // sleep through the wake-up.
        closing_ = true;
    }
    wake_.notify_all();
    watchdog_.join();
}

void HttpLink::Cancel() {
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    wake_.notify_all();
}

// Bounds the exchange as a whole, which the client's own timeouts do not: they apply to single
// waits, so an answer trickling in could go on far past them. Each wake-up, even a spurious one,
// reads the state again from the top.
void HttpLink::Watch() {
    std::unique_lock lock(mutex_);
    while (!closing_) {
        if (!busy_) {
            wake_.wait(lock);
        } else if (!cancelled_ && Clock::now() < deadline_) {
            wake_.wait_until(lock, deadline_);
        } else {
            // Cut off; again a little later in case the exchange was still connecting and had
            // no socket yet to cut.
            if (!cancelled_) timedOut_ = true;
            client_->stop();
            wake_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }
}

HttpLink::Answer HttpLink::Get(double deadlineSeconds) {
    return Exchange("GET", nullptr, {}, deadlineSeconds);
}

HttpLink::Answer HttpLink::Post(const std::string& body, const std::string& contentType,
                                double deadlineSeconds) {
    return Exchange("POST", &body, contentType, deadlineSeconds);
}

HttpLink::Answer HttpLink::Exchange(const char* method, const std::string* body,
                                    const std::string& contentType, double deadlineSeconds) {
    // Keeps the client's timeouts below from coming out as zero when the caller has almost no time
    // left.
    deadlineSeconds = std::max(deadlineSeconds, 0.01);
    {
        std::lock_guard lock(mutex_);
        if (cancelled_) return {false, 0, {}, "the game is closing"};
        busy_ = true;
        timedOut_ = false;
        deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(deadlineSeconds));
    }
    // The idle watchdog sleeps without a time limit, so it must be woken to take up the new
    // deadline.
    wake_.notify_all();
    // Split into whole seconds and the rest: 2.5 s becomes 2 s and 500000 microseconds.
    const auto sec = static_cast<time_t>(deadlineSeconds);
    const auto usec = static_cast<time_t>((deadlineSeconds - static_cast<double>(sec)) * 1e6);
    client_->set_connection_timeout(sec, usec);
    client_->set_read_timeout(sec, usec);
    client_->set_write_timeout(sec, usec);

    httplib::Request req;
    req.method = method;
    req.path = address_.path;
    if (body) {
        req.body = *body;
        req.set_header("Content-Type", contentType);
    }
    Answer answer;
    bool tooLong = false;
    req.content_receiver = [&](const char* data, size_t n, uint64_t, uint64_t) {
        // Tested before appending, so the body never grows past the limit; returning false makes
        // the client give up the exchange.
        if (answer.body.size() + n > maxAnswerBytes_) {
            tooLong = true;
            return false;
        }
        answer.body.append(data, n);
        return true;
    };
    httplib::Response res;
    httplib::Error error = httplib::Error::Success;
    const bool answered = client_->send(req, res, error);
    bool timedOut = false, cancelled = false;
    {
        std::lock_guard lock(mutex_);
        // From here on the watchdog leaves the client alone, and the flags copied next describe
        // this exchange.
        busy_ = false;
        timedOut = timedOut_;
        cancelled = cancelled_;
    }
    const std::string named = "'" + address_.shown + "'";
    // The order matters: refusing a long answer makes send fail too, so tooLong is tested first to
    // give the true reason. Any status counts as answered, a 500 included; judging it is left to
    // the caller, as SendBatch does.
    if (tooLong) {
        answer.error = named + " answered more than " + Megabytes(maxAnswerBytes_) + "; refused";
    } else if (answered) {
        answer.ok = true;
        answer.status = res.status;
    } else if (cancelled) {
        answer.error = named + " was cut off: the game is closing";
    } else if (timedOut) {
        char within[64];
        std::snprintf(within, sizeof within, "%g s", deadlineSeconds);
        answer.error = named + " did not answer in full within " + within;
    } else {
        answer.error = named + " did not answer (" + httplib::to_string(error) + ")";
    }
    // A partly received body must not reach the caller as if it were whole.
    if (!answer.ok) answer.body.clear();
    return answer;
}

}  // namespace sdk
