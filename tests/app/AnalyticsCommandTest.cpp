/*
 * Runs the command-line program against a temporary data directory and checks what it records,
 * reports and sends. Most tests first play a headless run or a script, then start the program
 * again to read the stored events, so the outbox and settings files carry the state from one
 * process to the next. Remote values come from a file or from an address, with small loopback
 * servers acting as the remote end. The last group covers passwords in addresses, addresses that
 * cannot be used and servers that do not finish, where the run must still end and say what went
 * wrong. Settings and remote files have to be written before the program starts.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "CliFixture.h"
#include "sdk/outbox/EventOutbox.h"

namespace {

// The default of 125 s is long enough for two minutes of play time and for the second session
// threshold, which falls shortly after 120 s.
class AnalyticsCli : public CliTest {
  protected:
    // Two minutes of the level on virtual time: start-up, fetch, sessions, play time.
    void Play(double seconds = 125) {
        // No app-open ad at the first start: one nobody closes would hold the game's clock.
        std::filesystem::create_directories(dir / "data");
        // The stream is a temporary and closes with the statement, so the settings are on disk
        // before the program reads them.
        std::ofstream(dir / "data" / "settings.json")
            << R"({"sandbox": {"direct": {"appOpen": {"fill": 0}}}})";
        const auto r = Cli({"--trace", (dir / "trace.jsonl").string(), "run", "--headless",
                            "--seconds", std::to_string(seconds)});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // A file that cannot be opened reads as an empty string.
    std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(AnalyticsCli, AHeadlessRunRecordsItsEventsAndListShowsThem) {
    Play();
    const auto minutes = Lines(Cli({"analytics", "list", "--name", "game_2_minutes"}).out);
    ASSERT_EQ(minutes.size(), 1u);
    EXPECT_EQ(minutes[0]["service"], "analytics");
    // The second minute of play cannot be complete much before 120 s of virtual time; the small
    // margin allows for frame steps.
    EXPECT_GT(minutes[0]["virtualTime"].get<double>(), 119.0);
    EXPECT_EQ(minutes[0]["session"], 1);

    const auto attribution =
        Lines(Cli({"analytics", "list", "--service", "attribution", "--name", "SESSION"}).out);
    ASSERT_EQ(attribution.size(), 2u);  // the first two session thresholds
    EXPECT_EQ(attribution[1]["parameters"]["SESSION"], "Session_2_Minutes");
    // The banners the level shows pay, and each payment is a revenue record.
    EXPECT_GT(Lines(Cli({"analytics", "list", "--service", "attribution"}).out).size(), 2u);

    // The limit counts from the newest end: one row asked for is the last row of the full list.
    const auto last = Lines(Cli({"analytics", "list", "--limit", "1"}).out);
    ASSERT_EQ(last.size(), 1u);
    const auto all = Lines(Cli({"analytics", "list"}).out);
    EXPECT_EQ(last[0], all.back());

    const auto trace = Read(dir / "trace.jsonl");
    EXPECT_NE(trace.find(R"("event":"analytics_event")"), std::string::npos);
    EXPECT_NE(trace.find(R"("event":"remote_config")"), std::string::npos);
    EXPECT_NE(trace.find(R"("status":"success")"), std::string::npos);
}

TEST_F(AnalyticsCli, ASecondRunIsANewSessionAndTheSummaryCountsBoth) {
    // Both runs use the same data directory, so the second finds the events and play time of the
    // first. 65 s is enough for the one-minute threshold in each run and too short for the second.
    Play(65);
    Play(65);
    const auto summary = Lines(Cli({"analytics", "summary"}).out);
    ASSERT_EQ(summary.size(), 1u);
    const auto& s = summary[0];
    EXPECT_EQ(s["counts"]["analytics"]["Session_1_Minutes"], 2);
    EXPECT_EQ(s["counts"]["attribution"]["SESSION"], 2);
    ASSERT_EQ(s["sessions"].size(), 2u);
    EXPECT_EQ(s["sessions"][1]["session"], 2);
    EXPECT_GT(s["sessions"][1]["seconds"].get<double>(), 60.0);
    // Play time goes on over launches: the second run passes the second minute.
    EXPECT_EQ(s["playTimeMinutes"], 2);
}

TEST_F(AnalyticsCli, TheReportIsOneSelfContainedPageWithCharts) {
    Play(65);
    const auto page = dir / "report.html";
    const auto r = Cli({"analytics", "report", page.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto html = Read(page);
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_NE(html.find("Level funnel"), std::string::npos);
    EXPECT_NE(html.find("Revenue by network"), std::string::npos);
    // No script and no src attribute means the page loads nothing from elsewhere and can be opened
    // offline or passed on as a single file. The charts are SVG inside the page.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos);
    // The report never overwrites the game's own files.
    EXPECT_NE(Cli({"analytics", "report", (dir / "data" / "analytics.db").string()}).status, 0);
}

TEST_F(AnalyticsCli, ToolsOnAnEmptyDataDirectoryCreateNothing) {
    const auto r = Cli({"analytics", "list"});
    EXPECT_EQ(r.status, 0);
    // An empty list is a normal result with status 0, while a service name the tool does not know
    // is an error. Looking must not leave a new database behind.
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "analytics.db"));
    EXPECT_NE(Cli({"analytics", "list", "--service", "nobody"}).status, 0);
}

// Indexes the output by key. The first line is the status of the fetch and not a value, so the
// loop starts at 1; an output with no lines gives an empty map.
std::map<std::string, nlohmann::json> Values(const std::vector<nlohmann::json>& lines) {
    std::map<std::string, nlohmann::json> out;
    for (size_t i = 1; i < lines.size(); ++i) out[lines[i]["key"]] = lines[i];
    return out;
}

TEST_F(AnalyticsCli, RemoteConfigShowsEachValueAndWhereItCameFrom) {
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "remote-config.json")
        << R"({"Android_Ads_Settings": "{\"Ad_Timer_MAX\": 30}"})";
    auto lines = Lines(Cli({"remote-config"}).out);
    // The status line and at least two values.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0]["fetch"], "success");
    auto values = Values(lines);
    EXPECT_EQ(values["Android_Ads_Settings"]["source"], "file");
    EXPECT_EQ(values["Android_Ads_Settings"]["value"], R"({"Ad_Timer_MAX": 30})");
    EXPECT_EQ(values["Low_End_Devices_Settings"]["source"], "default");

    // Opening the stream again empties the file first. One syntax error makes the whole file
    // unusable, so the value that came from it a moment ago falls back to its default.
    std::ofstream(dir / "data" / "remote-config.json") << "{ not json";
    lines = Lines(Cli({"remote-config"}).out);
    EXPECT_EQ(lines[0]["fetch"], "failure");
    EXPECT_EQ(Values(lines)["Android_Ads_Settings"]["source"], "default");
}

// The tool shows what the game will use: a value its entry cannot take leaves the default in
// force, and the tool says so.
TEST_F(AnalyticsCli, RemoteConfigShowsTheDefaultWhereTheGameKeepsIt) {
    std::filesystem::create_directories(dir / "data");
    // Text that is not JSON, a number, a boolean, and JSON text that is an array: four ways of not
    // being the object this entry needs.
    for (const char* value : {R"("soon")", "5", "true", R"("[1, 2]")"}) {
        SCOPED_TRACE(value);
        std::ofstream(dir / "data" / "remote-config.json")
            << R"({"Android_Ads_Settings": )" << value
            << R"(, "Low_End_Devices_Settings": "{\"Ad_Timer_MAX\": 200}"})";
        const auto r = Cli({"remote-config"});
        auto values = Values(Lines(r.out));
        EXPECT_EQ(values["Android_Ads_Settings"]["source"], "default");
        // The tool has to print the default in force, which holds this key, and not the refused
        // text.
        EXPECT_NE(values["Android_Ads_Settings"]["value"].get<std::string>().find("Ad_Timer_MAX"),
                  std::string::npos);
        EXPECT_NE(r.err.find("'Android_Ads_Settings' from the file: the text is not a JSON object;"
                             " the game keeps its default"),
                  std::string::npos)
            << r.err;
        // A refused value does not affect its neighbour in the same file.
        EXPECT_EQ(values["Low_End_Devices_Settings"]["source"], "file");
    }
}

TEST_F(AnalyticsCli, RemoteValuesComeFromTheAddressWhenOneIsSet) {
    httplib::Server server;
    server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"Low_End_Devices_Settings": "{}", "Extra": 5})", "application/json");
    });
    // The system picks a free port, so tests running side by side do not collide. Listening blocks
    // and therefore gets its own thread, and the wait below keeps the program from connecting too
    // early.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::ofstream(dir / "settings.json") << nlohmann::json{
        {"remoteConfig", {{"url", "http://127.0.0.1:" + std::to_string(port) + "/config"}}}};
    const auto lines =
        Lines(Cli({"--settings", (dir / "settings.json").string(), "remote-config"}).out);
    // The server is stopped and its thread joined before the checks, because destroying a
    // std::thread that is still joinable ends the process.
    server.stop();
    t.join();
    auto values = Values(lines);
    // "{}" is an empty but valid object, so it replaces the default. Extra arrives as the number 5
    // and is shown as the text "5".
    EXPECT_EQ(values["Low_End_Devices_Settings"]["source"], "remote");
    EXPECT_EQ(values["Extra"]["value"], "5");
    // A key the server leaves out keeps its default even though the fetch succeeded.
    EXPECT_EQ(values["Android_Ads_Settings"]["source"], "default");
}

}  // namespace

namespace {

TEST_F(AnalyticsCli, WithACollectorTheRunSendsItsEventsAndTheExitSendsTheRest) {
    std::mutex mutex;
    std::set<int64_t> received;
    int repeats = 0;
    httplib::Server server;
    // The handler runs on the server's threads, so the set and the counter are guarded by the
    // mutex.
    server.Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        const auto body = nlohmann::json::parse(req.body);
        std::lock_guard lock(mutex);
        // insert reports false in its second part when the number is already known, so an event
        // that is delivered twice raises the repeat count.
        for (const auto& e : body["events"])
            if (!received.insert(e["seq"].get<int64_t>()).second) ++repeats;
        res.set_content("{}", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread t([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::ofstream(dir / "settings.json") << nlohmann::json{
        {"analytics", {{"collectorUrl", "http://127.0.0.1:" + std::to_string(port) + "/collect"}}}};
    const auto r = Cli(
        {"--settings", (dir / "settings.json").string(), "run", "--headless", "--seconds", "125"});
    server.stop();
    t.join();
    ASSERT_EQ(r.status, 0) << r.err;
    // Nothing is left behind: what the run did not send in time went at exit.
    EXPECT_TRUE(Cli({"analytics", "list"}).out.empty());
    std::lock_guard lock(mutex);
    EXPECT_GE(received.size(), 4u);  // start-up, two session thresholds, two play-time minutes
    EXPECT_EQ(repeats, 0);
}

}  // namespace

namespace {

TEST_F(AnalyticsCli, TextFromEventsCannotBreakOutOfTheReport) {
    {
        // The inner block closes the outbox before the program opens the same database.
        engine::Log log;
        log.SetConsole(false);
        sdk::EventOutbox outbox(dir / "data" / "analytics.db", log);
        sdk::OutboxEvent e;
        // A crash message can hold any text. The name tries to open a script element, and the
        // message tries to close an attribute and start an image.
        e.service = "crash";
        e.name = "<script>alert('x')</script>";
        e.parameters = {{"message", "\"><img src=x>"}};
        ASSERT_GT(outbox.Append(e), 0);
    }
    const auto page = dir / "report.html";
    ASSERT_EQ(Cli({"analytics", "report", page.string()}).status, 0);
    std::ifstream in(page);
    const std::string html{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(html.find("<script"), std::string::npos);
    // The escaped form has to be there too; otherwise a report that merely left the event out
    // would pass.
    EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
}

TEST_F(AnalyticsCli, ABootedLevelLeavesItsEventsAndItsAdsInTheList) {
    // The tutorial's first client, Marco, reaches the desk and is judged; the level was played
    // with the services booted, so its events and the ad reports are in the outbox.
    const auto r =
        Cli({"script", Script("sandbox direct.appOpen.fill 0\n"
                              "boot\n"
                              "load GamePlay\n"
                              "call AdController ShowBanner\n"
                              "wait 14\n"
                              "expect GamePlayManager GamePlayManager.currentAI == \"AI_1\"\n"
                              "call BuildingInfo Go_To_Bank false\n"
                              "wait 2\n")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* name : {"Level_Num_1_Start_MyEvent", "Level_Num_1_Complete_MyEvent"}) {
        const auto rows = Lines(Cli({"analytics", "list", "--name", name}).out);
        // Exactly one row each, so neither the start nor the end of the level is reported twice.
        ASSERT_EQ(rows.size(), 1u) << name;
        EXPECT_EQ(rows[0]["service"], "analytics");
    }
    // The next client is on its way, not yet at the desk.
    EXPECT_TRUE(
        Lines(Cli({"analytics", "list", "--name", "Level_Num_2_Start_MyEvent"}).out).empty());
    // The script asks for the banner once, and the list has one event for it.
    EXPECT_EQ(Lines(Cli({"analytics", "list", "--name", "ad_banner"}).out).size(), 1u);

    // Without boot the level has no ad services, and nothing of it reaches analytics.
    std::filesystem::remove_all(dir / "data");
    ASSERT_EQ(Cli({"script", Script("load GamePlay\nwait 14\ncall BuildingInfo Go_To_Bank false\n"
                                    "wait 2\n")})
                  .status,
              0);
    EXPECT_TRUE(
        Lines(Cli({"analytics", "list", "--name", "Level_Num_1_Start_MyEvent"}).out).empty());
}

}  // namespace

namespace {

// Counts and spans of the uploader and outbox that make no sense keep their defaults: a negative
// outbox size once dropped every event as it was written.
TEST_F(AnalyticsCli, NonsenseOutboxAndUploadSettingsKeepTheirDefaults) {
    std::filesystem::create_directories(dir / "data");
    // Negative and zero values are both tried, since neither makes sense for a size or a time
    // limit.
    std::ofstream(dir / "data" / "settings.json")
        << R"({"analytics": {"outboxMaxEvents": -5, "uploadBatchSize": 0,
                             "backoffCapSeconds": -1, "uploadTimeoutSeconds": 0}})";
    ASSERT_EQ(Cli({"run", "--headless", "--seconds", "30"}).status, 0);
    // No collector is named, so the events stay in the outbox, where a limit of -5 taken at its
    // word would leave none.
    EXPECT_GT(Lines(Cli({"analytics", "list"}).out).size(), 0u);
}

}  // namespace

namespace {

using namespace std::chrono_literals;

// A loopback server for the remote values and the collector that lets in only "user:secret",
// and serves a remote-values answer that never ends (its headers, then a byte now and then) or
// one that never comes.
class NetServer {
  public:
    NetServer() {
        auto allowed = [](const httplib::Request& req) {
            // Basic authentication sends the name and the password together in one encoded header,
            // so a single comparison checks both.
            return req.get_header_value("Authorization") == "Basic dXNlcjpzZWNyZXQ=";
        };
        // The lambda copies allowed, a local of this constructor, because the handlers go on being
        // called after the constructor has returned.
        server_.Get("/config", [=](const httplib::Request& req, httplib::Response& res) {
            if (!allowed(req)) {
                res.status = 401;
                return;
            }
            res.set_content(R"({"Extra": 5})", "application/json");
        });
        server_.Post("/collect", [=, this](const httplib::Request& req, httplib::Response& res) {
            if (!allowed(req)) {
                res.status = 401;
                return;
            }
            // Events are counted after the check, so a count above zero proves that the
            // credentials arrived.
            events_ += static_cast<int>(nlohmann::json::parse(req.body)["events"].size());
            res.set_content("{}", "application/json");
        });
        server_.Get("/dribble", [this](const httplib::Request&, httplib::Response& res) {
            // Each call waits 50 ms and writes one byte. Returning false ends the response, which
            // happens once done_ is set or the client has gone.
            res.set_chunked_content_provider("application/json",
                                             [this](size_t, httplib::DataSink& sink) {
                                                 std::this_thread::sleep_for(50ms);
                                                 return !done_ && sink.write("{", 1);
                                             });
        });
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response&) {
            while (!done_) std::this_thread::sleep_for(10ms);
        });
        // The routes are in place before the port is opened, and the constructor returns only when
        // the server is running, so a test can use the address at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~NetServer() {
        // Set before the server stops: the slow and the silent handlers loop until they see it,
        // and joining the thread would otherwise wait for them without end.
        done_ = true;
        server_.stop();
        thread_.join();
    }
    // The user information carries its own "@", as in "user:secret@", so an empty string gives a
    // plain address.
    std::string Url(const std::string& path, const std::string& userinfo = "") const {
        return "http://" + userinfo + "127.0.0.1:" + std::to_string(port_) + path;
    }
    int events() const { return events_; }

  private:
    httplib::Server server_;
    int port_ = 0;
    // Written by the test's thread or the server's and read by the other, hence atomic.
    std::atomic<bool> done_{false};
    std::atomic<int> events_{0};
    std::thread thread_;
};

class NetCli : public AnalyticsCli {
  protected:
    // Writes the settings file anew, so a test can change the addresses between two runs. App-open
    // ads are off here as well.
    void Settings(nlohmann::json analytics, nlohmann::json remote) {
        std::ofstream(dir / "settings.json")
            << nlohmann::json{{"analytics", std::move(analytics)},
                              {"remoteConfig", std::move(remote)},
                              {"sandbox", {{"direct", {{"appOpen", {{"fill", 0}}}}}}}};
    }
    Result Run(std::vector<std::string> args) {
        // The global options go in front of the command name, so a test passes just the command
        // and its own arguments.
        args.insert(args.begin(),
                    {"--settings", (dir / "settings.json").string(), "--log-file",
                     (dir / "log.txt").string(), "--trace", (dir / "trace.jsonl").string()});
        return Cli(std::move(args));
    }
    // Everything the game wrote: its output, the log and the trace.
    std::string Written(const Result& r) {
        // Output, errors, log and trace are searched as one text, so a password that slipped into
        // any of the four is found.
        return r.out + r.err + Read(dir / "log.txt") + Read(dir / "trace.jsonl");
    }
};

TEST_F(NetCli, APasswordInAnAddressIsSentButNeverWritten) {
    NetServer server;
    Settings({{"collectorUrl", server.Url("/collect", "user:secret@")}},
             {{"url", server.Url("/config", "user:secret@")}});
    auto r = Run({"run", "--headless", "--seconds", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(server.events(), 0);
    // The key Extra in the trace shows that the remote values were fetched, which needs the
    // password as well.
    EXPECT_NE(Read(dir / "trace.jsonl").find(R"("keys":["Extra"])"), std::string::npos);
    EXPECT_EQ(Written(r).find("secret"), std::string::npos) << Written(r);

    r = Run({"settings"});
    // The settings command keeps the user name readable and prints stars for the password.
    EXPECT_NE(r.out.find("user:***@127.0.0.1"), std::string::npos) << r.out;
    // The server has no route with this path, so the fetch fails and the address turns up in an
    // error message, another place where the password has to be masked.
    Settings({}, {{"url", server.Url("/missing", "user:secret@")}});
    r = Run({"remote-config"});
    const auto status = Lines(r.out).at(0);
    EXPECT_EQ(status["fetch"], "failure");
    EXPECT_NE(status["error"].get<std::string>().find("user:***@"), std::string::npos) << status;
    EXPECT_EQ(Written(r).find("secret"), std::string::npos) << Written(r);
}

TEST_F(NetCli, AnAddressThatCannotBeUsedIsNamedOnceWithTheReason) {
    // A space cannot be part of a host name, so both addresses are refused before any connection.
    // 40 s leaves time for several fetch attempts, which makes naming the address just once a real
    // requirement.
    Settings({{"collectorUrl", "http://my host:1/collect"}}, {{"url", "http://my host:1/config"}});
    const auto r = Run({"run", "--headless", "--seconds", "40"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string log = Read(dir / "log.txt");
    for (const std::string key : {"analytics.collectorUrl: ", "remoteConfig.url: "}) {
        const auto at = log.find(key + "'http://my host:1/");
        ASSERT_NE(at, std::string::npos) << log;
        // The search starts one character after the first hit, so it would find a second mention
        // but not the first again.
        EXPECT_EQ(log.find(key, at + 1), std::string::npos) << "named more than once:\n" << log;
        EXPECT_NE(log.find("no host name can have", at), std::string::npos) << log;
    }
}

TEST_F(NetCli, ASlowOrSilentRemoteServerHoldsNeitherTheToolNorTheExit) {
    // Declared first, so the server outlives both runs and its handlers are released only when the
    // test ends.
    NetServer server;
    // Every byte comes long before any read would time out; the whole answer never does.
    Settings({}, {{"url", server.Url("/dribble")}, {"fetchTimeoutSeconds", 1}});
    // A byte arrives about every 50 ms, so a limit on each single read would never be reached.
    // Only a limit on the whole answer, here 1 s, can end this fetch.
    auto r = Run({"remote-config"});
    const auto status = Lines(r.out).at(0);
    EXPECT_EQ(status["fetch"], "failure");
    EXPECT_NE(status["error"].get<std::string>().find("did not answer in full within 1 s"),
              std::string::npos)
        << status;
    // A fetch still waiting when the game ends is cut off, however long it may wait.
    Settings({}, {{"url", server.Url("/silent")}, {"fetchTimeoutSeconds", 86400}});
    r = Run({"run", "--headless", "--seconds", "20"});
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
