/*
 * Turns the events stored in the data directory's outbox into JSON lines, one JSON summary or an
 * HTML page, and separately fetches and prints the remote values. The event commands read through
 * StoredEvents. Summary and report both work from the maps that Summarise folds the events into,
 * so their figures agree. The remote values take another path: defaults are set, a fetch is waited
 * for, the result is activated, and each value is checked against its known entry before it is
 * printed. Results go to `out` and problems to `err`; status 2 means the report's file name was
 * refused, 1 that the page could not be written.
 */
#include "app/AnalyticsCommand.h"

#include <chrono>
#include <cmath>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <thread>

#include "app/AnalyticsRuntime.h"
#include "app/GameSession.h"
#include "app/TextBytes.h"
#include "content/RemoteConfigDefaults.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "sdk/outbox/DurableAnalyticsService.h"
#include "sdk/outbox/EventOutbox.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The stored events, or none when the game has never recorded any here (the tool creates no
// outbox of its own).
std::vector<sdk::OutboxEvent> StoredEvents(const fs::path& dataDir, const sdk::OutboxQuery& q) {
    // The link itself is looked at, not its target, so a dangling link still counts as present and
    // is left to EventOutbox to deal with. `ec` keeps a failed lookup from throwing.
    std::error_code ec;
    const fs::path file = dataDir / kOutboxFileName;
    if (!fs::exists(fs::symlink_status(file, ec))) return {};
    sdk::EventOutbox outbox(file, engine::Log::Main());
    return outbox.List(q);
}

// A missing key, a value of another type or a `j` that is no object gives 0, which leaves a
// running sum as it was.
double Number(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

// As Number, with an empty string for what is missing: revenue without a network or currency is
// then summed under an empty key, not dropped.
std::string Text(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The maps are ordered, so the output comes sorted by name, session or level whatever order the
// events arrive in.
struct Summary {
    std::map<std::string, std::map<std::string, int64_t>> counts;  // service -> name -> n
    // network -> currency -> revenue, from the attribution service's revenue records
    std::map<std::string, std::map<std::string, double>> revenue;
    std::map<int64_t, double> sessionSeconds;  // session -> last event's game time
    // The highest milestone named by an event, not a sum: game_5_minutes and game_10_minutes
    // together give 10.
    int playTimeMinutes = 0;
    std::map<int, std::pair<int64_t, int64_t>> funnel;  // level -> started, completed
    // One entry per event, from all sessions together, each counted from its own session's clock
    // value.
    std::vector<double> eventTimes;
};

// One pass over the events. Map entries spring up as zero on first use, so no key needs setting up
// beforehand.
Summary Summarise(const std::vector<sdk::OutboxEvent>& events) {
    static const std::regex minute(R"(^game_(\d+)_minutes?$)");
    static const std::regex level(R"(^Level_Num_(\d+)_(Start|Complete)_MyEvent$)");
    Summary s;
    for (const auto& e : events) {
        ++s.counts[e.service][e.name];
        auto& length = s.sessionSeconds[e.session];
        // The maximum makes the order of events irrelevant: times 12.5, 40 and 31 give 40. A new
        // session starts at 0, so a negative time never shows.
        length = std::max(length, e.virtualTime);
        s.eventTimes.push_back(e.virtualTime);
        // An event of this name from another service is counted above but adds no money.
        if (e.service == "attribution" && e.name == "ad_revenue")
            s.revenue[Text(e.parameters, "monetizationNetwork")][Text(e.parameters, "currency")] +=
                Number(e.parameters, "revenue");
        std::smatch m;
        if (std::regex_match(e.name, m, minute))
            s.playTimeMinutes = std::max(s.playTimeMinutes, std::stoi(m[1].str()));
        // At most eight digits keeps std::stoi within int; a longer number stays out of the funnel
        // but is still in the counts. Level_Num_7_Start_MyEvent adds one to the first number of
        // level 7, the Complete form to the second.
        if (std::regex_match(e.name, m, level) && m[1].str().size() < 9) {
            auto& f = s.funnel[std::stoi(m[1].str())];
            (m[2] == "Start" ? f.first : f.second) += 1;
        }
    }
    return s;
}

// Escapes text for both element content and quoted attributes. Going character by character keeps
// the ampersand of an added entity from being escaped again: a<b&c becomes a&lt;b&amp;c.
std::string Html(const std::string& text) {
    std::string out;
    for (char c : EscapeBytes(text)) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Rounds to `digits` decimals: 3.14159 gives "3.14" by default, and "3" with 0 digits.
std::string Fixed(double v, int digits = 2) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// A bar chart: one bar per label (a second series drawn beside it when given).
std::string BarChart(const std::string& title, const std::vector<std::string>& labels,
                     const std::vector<double>& values, const std::vector<double>& second = {},
                     const std::string& legend = {}) {
    // These leave a plot 660 wide and 150 high, with room for the scale on the left and for labels
    // and legend below. With three labels each slot is 220 wide.
    const double width = 720, height = 220, left = 50, bottom = 40, top = 30;
    double maxValue = 0;
    for (double v : values) maxValue = std::max(maxValue, v);
    for (double v : second) maxValue = std::max(maxValue, v);
    // With no values, or none above zero, a scale of 1 avoids dividing by zero in `bar`; the
    // minimum of one slot below does the same for empty labels.
    if (maxValue <= 0) maxValue = 1;
    const size_t n = std::max<size_t>(1, labels.size());
    const double slot = (width - left - 10) / static_cast<double>(n);
    std::string svg = "<h2>" + Html(title) +
                      "</h2>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Fixed(width, 0) + "\" height=\"" + Fixed(height, 0) + "\" role=\"img\">";
    svg += "<line x1=\"" + Fixed(left, 0) + "\" y1=\"" + Fixed(height - bottom, 0) + "\" x2=\"" +
           Fixed(width - 10, 0) + "\" y2=\"" + Fixed(height - bottom, 0) + "\" stroke=\"#444\"/>";
    // Small maxima keep four decimals, so revenue of 0.0123 does not read as 0.
    svg += "<text x=\"4\" y=\"" + Fixed(top, 0) + "\" font-size=\"11\">" +
           Fixed(maxValue, maxValue < 10 ? 4 : 0) + "</text>";
    const double plot = height - bottom - top;
    // Neither series may be longer than `labels`, or its bars would run past the axis. SVG's y
    // grows downwards, so the top edge is found from the base line: 5 against a maximum of 10 is
    // 75 high and starts at y 105. The title element shows the exact value on hover.
    auto bar = [&](size_t i, double v, double offset, double w, const char* colour) {
        const double h = plot * v / maxValue;
        svg += "<rect x=\"" + Fixed(left + slot * static_cast<double>(i) + offset) + "\" y=\"" +
               Fixed(height - bottom - h) + "\" width=\"" + Fixed(w) + "\" height=\"" + Fixed(h) +
               "\" fill=\"" + colour + "\"><title>" + Fixed(v, 4) + "</title></rect>";
    };
    // One series fills the middle 80% of its slot. Two share that same span, the first from 10% to
    // 50% and the second from 50% to 90%.
    const double w = second.empty() ? slot * 0.8 : slot * 0.4;
    for (size_t i = 0; i < values.size(); ++i) bar(i, values[i], slot * 0.1, w, "#3b7dd8");
    for (size_t i = 0; i < second.size(); ++i) bar(i, second[i], slot * 0.5, w, "#e08a2c");
    // Labels thin out when there are many, so they stay readable.
    const size_t every = std::max<size_t>(1, labels.size() / 24);
    // The step is a whole-number division: 47 labels are all drawn, 48 draw every second one, 100
    // every fourth. Bars are not thinned.
    for (size_t i = 0; i < labels.size(); i += every)
        svg += "<text x=\"" + Fixed(left + slot * (static_cast<double>(i) + 0.5)) + "\" y=\"" +
               Fixed(height - bottom + 14) + "\" font-size=\"10\" text-anchor=\"middle\">" +
               Html(labels[i]) + "</text>";
    if (!legend.empty())
        svg += "<text x=\"" + Fixed(left, 0) + "\" y=\"" + Fixed(height - 6, 0) +
               "\" font-size=\"11\">" + Html(legend) + "</text>";
    if (labels.empty())
        svg += "<text x=\"" + Fixed(width / 2, 0) + "\" y=\"" + Fixed(height / 2, 0) +
               "\" text-anchor=\"middle\">no events</text>";
    return svg + "</svg>\n";
}

}  // namespace

int AnalyticsList(const fs::path& dataDir, const AnalyticsListOptions& o, std::ostream& out,
                  std::ostream&) {
    sdk::OutboxQuery q;
    q.name = o.name;
    q.service = o.service;
    // Without a limit the query keeps its own initial value.
    if (o.limit) q.limit = *o.limit;
    for (const auto& e : StoredEvents(dataDir, q)) out << JsonLine(e.ToJson()) << '\n';
    return 0;
}

int AnalyticsSummary(const fs::path& dataDir, std::ostream& out, std::ostream&) {
    const auto s = Summarise(StoredEvents(dataDir, {}));
    // The containers are created up front, so an empty outbox prints {} and [] where untouched
    // entries would be missing or null.
    nlohmann::json j = {{"counts", nlohmann::json::object()},
                        {"revenue", nlohmann::json::object()},
                        {"sessions", nlohmann::json::array()},
                        {"playTimeMinutes", s.playTimeMinutes}};
    for (const auto& [service, names] : s.counts)
        for (const auto& [name, n] : names) j["counts"][service][name] = n;
    for (const auto& [network, currencies] : s.revenue)
        for (const auto& [currency, amount] : currencies) j["revenue"][network][currency] = amount;
    for (const auto& [session, seconds] : s.sessionSeconds)
        j["sessions"].push_back({{"session", session}, {"seconds", seconds}});
    out << JsonLine(j) << '\n';
    return 0;
}

int AnalyticsReport(const fs::path& dataDir, const std::string& file, std::ostream& out,
                    std::ostream& err) {
    // Checked before anything is read or opened, so a refused name leaves the file as it was.
    if (auto problem = OwnFileProblem("analytics report", file, dataDir); !problem.empty()) {
        err << "checkpoint " << problem << '\n';
        return 2;
    }
    const auto events = StoredEvents(dataDir, {});
    const auto s = Summarise(events);

    // Events per minute of game time.
    std::vector<std::string> minuteLabels;
    std::vector<double> perMinute;
    for (double t : s.eventTimes) {
        // Seconds become a bucket index: 59.9 falls in 0, 60 in 1 and 125 in 2. Negative times are
        // raised to 0, since the index is unsigned.
        const auto m = static_cast<size_t>(std::max(0.0, std::floor(t / 60)));
        // The limit bounds how far one stray time can grow the vector. Events beyond it are left
        // out of this chart but stay in the total and the table.
        if (m > 100000) continue;
        // Skipped minutes are filled with zeros, so quiet stretches keep their place on the axis.
        if (perMinute.size() <= m) perMinute.resize(m + 1, 0);
        perMinute[m] += 1;
    }
    for (size_t m = 0; m < perMinute.size(); ++m) minuteLabels.push_back(std::to_string(m));

    // One bar per network and currency pair, because amounts in different currencies cannot be
    // added up.
    std::vector<std::string> networks;
    std::vector<double> revenue;
    for (const auto& [network, currencies] : s.revenue)
        for (const auto& [currency, amount] : currencies) {
            networks.push_back(network + " " + currency);
            revenue.push_back(amount);
        }

    std::vector<std::string> sessions;
    std::vector<double> lengths;
    for (const auto& [session, seconds] : s.sessionSeconds) {
        sessions.push_back(std::to_string(session));
        lengths.push_back(seconds / 60);
    }

    std::vector<std::string> levels;
    // Both run parallel to `levels`. A level with completions but no recorded start still gets a
    // slot, with a first bar of zero.
    std::vector<double> started, completed;
    for (const auto& [level, f] : s.funnel) {
        levels.push_back(std::to_string(level));
        started.push_back(static_cast<double>(f.first));
        completed.push_back(static_cast<double>(f.second));
    }

    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>checkpoint analytics</title>"
        "<style>body{font-family:sans-serif;margin:24px;color:#222}h2{margin-top:28px}"
        "td,th{padding:2px 10px;text-align:left}</style></head><body>\n"
        "<h1>checkpoint analytics</h1>\n<p>" +
        std::to_string(events.size()) + " stored events, " +
        std::to_string(s.sessionSeconds.size()) + " sessions, " +
        std::to_string(s.playTimeMinutes) + " minutes of play time.</p>\n";
    page += BarChart("Events over play time (per minute of game time)", minuteLabels, perMinute);
    page += BarChart("Revenue by network", networks, revenue);
    page += BarChart("Session lengths (minutes, by session)", sessions, lengths);
    page += BarChart("Level funnel (started, completed; by level)", levels, started, completed,
                     "blue: started, orange: completed");
    page += "<h2>Events by name</h2>\n<table><tr><th>service</th><th>name</th><th>count</th></tr>";
    for (const auto& [service, names] : s.counts)
        for (const auto& [name, n] : names)
            page += "<tr><td>" + Html(service) + "</td><td>" + Html(name) + "</td><td>" +
                    std::to_string(n) + "</td></tr>";
    page += "</table>\n</body></html>\n";

    // The file is truncated only once the whole page is built. `why` explains a failed open; after
    // a failed write the reason comes from the output itself.
    std::string why;
    auto output = engine::OutputFile::Open(file, engine::OutputFile::Mode::Truncate, why);
    if (!output || !output->WriteLine(page)) {
        err << "checkpoint analytics report: cannot write '" << file << "' ("
            << (output ? output->failure() : why) << ")\n";
        return 1;
    }
    out << JsonLine({{"report", file}, {"events", events.size()}}) << '\n';
    return 0;
}

int RemoteConfigPrint(const fs::path& dataDir, std::ostream& out, std::ostream& err) {
    auto options = AnalyticsRuntime::RemoteOptions(dataDir);
    // The tool asks once, now: no latency to wait out and no start-up throttle to sit through.
    options.fetchLatencySeconds = 0;
    options.throttledForSeconds = 0;
    sdk::DurableAnalyticsService service(nullptr, options);
    const auto known = content::RemoteConfigDefaults();
    sdk::ConfigValues defaults;
    for (const auto& d : known)
        defaults.emplace_back(d.name, sdk::ConfigValue(d.DefaultText(), sdk::ValueSource::Default));
    service.SetDefaults(defaults);
    const auto fetch = service.Fetch();
    while (!fetch->ready()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Read after the wait, so the status is the finished fetch's. A failure is printed, yet the
    // values are listed all the same and the exit status stays 0.
    const auto info = service.LastFetchInfo();
    service.Activate();
    nlohmann::json status = {
        {"fetch", info.status == sdk::FetchStatus::Success ? "success" : "failure"}};
    if (!info.error.empty()) status["error"] = info.error;
    out << JsonLine(status) << '\n';
    for (const auto& [key, fetched] : service.AllValues()) {
        // What the game will use: a value that does not read as its entry's type leaves the
        // default in force, as the game does.
        sdk::ConfigValue value = fetched;
        // The entry is a copy because `known` is const and Take is called on it. Keys without a
        // known entry are printed as they came.
        for (auto entry : known) {
            if (entry.name != key || value.source() == sdk::ValueSource::Default) continue;
            if (auto problem = entry.Take(value); !problem.empty()) {
                err << "checkpoint remote-config: '" << key << "' from the "
                    << sdk::ValueSourceName(value.source()) << ": " << problem
                    << "; the game keeps its default\n";
                // The source changes along with the value, so the printed line says the default is
                // in force.
                value = sdk::ConfigValue(entry.DefaultText(), sdk::ValueSource::Default);
            }
        }
        out << JsonLine({{"key", key},
                         {"value", value.StringValue()},
                         {"source", sdk::ValueSourceName(value.source())}})
            << '\n';
    }
    return 0;
}

}  // namespace app
