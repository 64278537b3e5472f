// A collector on the loopback interface for the uploader's tests: it keeps every event it
// accepts by outbox and sequence number (dropping repeats, as a real collector would), and can
// be told to fail, to answer too late, to acknowledge only part of a batch, to answer with more
// than any acknowledgement needs, or to go away and come back on the same port.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>

class LoopbackCollector {
  public:
    enum class Mode { Accept, Fail, Slow, AcceptPart, Flood };

    LoopbackCollector() : server_(std::make_unique<httplib::Server>()) {
        port_ = server_->bind_to_any_port("127.0.0.1");
        Serve();
    }
    ~LoopbackCollector() { Stop(); }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

    void SetMode(Mode m) { mode_ = m; }
    // Acknowledge at most this many events of each batch in AcceptPart mode.
    void SetPart(int n) { part_ = n; }
    void SetSlowSeconds(double s) { slowSeconds_ = s; }

    void Stop() {
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    // Comes back on the same port, keeping what it has.
    void Restart() {
        Stop();
        server_ = std::make_unique<httplib::Server>();
        // The old socket may take a while to let go of the port on a busy machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!server_->bind_to_port("127.0.0.1", port_) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Serve();
    }

    // (outbox, seq) -> the event as received.
    std::map<std::pair<std::string, int64_t>, nlohmann::json> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    int requests() const { return requests_.load(); }
    int repeats() const { return repeats_.load(); }
    // Events received again under a key with different contents: a sequence number reused.
    int clashes() const { return clashes_.load(); }

  private:
    void Serve() {
        // One request a connection, so stopping never waits out an idle keep-alive.
        server_->set_keep_alive_max_count(1);
        server_->Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            if (mode_ == Mode::Fail) {
                res.status = 500;
                return;
            }
            if (mode_ == Mode::Flood) {
                // A list of every number there is, for a batch of a few.
                res.set_content("{\"acknowledged\": [" + std::string(2 << 20, ' ') + "1]}",
                                "application/json");
                return;
            }
            if (mode_ == Mode::Slow)
                std::this_thread::sleep_for(std::chrono::duration<double>(slowSeconds_.load()));
            const auto body = nlohmann::json::parse(req.body, nullptr, false);
            if (!body.is_object() || !body["events"].is_array()) {
                res.status = 400;
                return;
            }
            nlohmann::json acked = nlohmann::json::array();
            std::lock_guard lock(mutex_);
            for (const auto& e : body["events"]) {
                if (mode_ == Mode::AcceptPart && static_cast<int>(acked.size()) >= part_) break;
                const auto key =
                    std::make_pair(body["outbox"].get<std::string>(), e["seq"].get<int64_t>());
                auto [it, fresh] = events_.emplace(key, e);
                if (!fresh) {
                    ++repeats_;
                    if (it->second["name"] != e["name"] ||
                        it->second["parameters"] != e["parameters"])
                        ++clashes_;
                }
                acked.push_back(e["seq"]);
            }
            res.set_content(nlohmann::json{{"acknowledged", acked}}.dump(), "application/json");
        });
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<Mode> mode_{Mode::Accept};
    std::atomic<int> part_{1};
    std::atomic<double> slowSeconds_{1.0};
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, int64_t>, nlohmann::json> events_;
    std::atomic<int> requests_{0}, repeats_{0}, clashes_{0};
};
