// One name per meaning in the JSON the game prints, the old names kept beside the new ones
// with the same values, and times to the microsecond.
#include <fstream>

#include "tests/app/CliFixture.h"

namespace {

class JsonVocabulary : public CliTest {
  protected:
    // A missing file yields an empty list rather than an error, so callers must check that they
    // saw the events they came for.
    std::vector<nlohmann::json> Trace() {
        std::ifstream in(dir / "trace.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
        return lines;
    }
};

// 1/60 s frames do not add up to whole seconds in binary: the printed time is rounded.
bool ToTheMicrosecond(const nlohmann::json& v) {
    const double d = v.get<double>();
    // Both conditions are needed. 0.1234567 fits the length limit of 1 + 8 characters but is 0.3
    // of a microsecond off; 0.30000000000000004 is close enough but prints 19 characters. The 8
    // covers the point, six decimals and a minus sign.
    return std::abs(d * 1e6 - std::round(d * 1e6)) < 1e-3 &&
           v.dump().size() <= std::to_string(static_cast<long long>(d)).size() + 8;
}

TEST_F(JsonVocabulary, GameTimeIsVirtualSecondsBesideItsOldNamesToTheMicrosecond) {
    const auto trace = (dir / "trace.jsonl").string();
    // Seven frames of 1/60 s add 0.11666... s to the wait, a time with no short decimal form, so a
    // missing rounding would show.
    const auto script = Cli({"--trace", trace, "script",
                             Script("load GamePlay\nwait 3\nframes 7\npref set int Coins 5\n")});
    ASSERT_EQ(script.status, 0) << script.out << script.err;
    const auto lines = Lines(script.out);
    for (size_t i : {1u, 2u}) {
        SCOPED_TRACE(lines[i].dump());
        EXPECT_EQ(lines[i]["virtualSeconds"], lines[i]["time"]);
        EXPECT_TRUE(ToTheMicrosecond(lines[i]["virtualSeconds"]));
    }
    EXPECT_GE(lines[1]["virtualSeconds"].get<double>(), 3.0);
    const auto events = Trace();
    ASSERT_FALSE(events.empty());
    for (const auto& e : events) {
        ASSERT_EQ(e["virtualSeconds"], e["t"]) << e;
        ASSERT_TRUE(ToTheMicrosecond(e["t"])) << e;
    }

    const auto run = Cli({"run", "--headless", "--seconds", "1.3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["virtualSeconds"], summary["seconds"]);
    // An exact comparison: the printed number must read back as the same double as the literal
    // 1.3, which an unrounded sum of 78 frame steps need not do.
    EXPECT_EQ(summary["virtualSeconds"], 1.3);
}

TEST_F(JsonVocabulary, ABadScriptSaysSoInCamelCaseToo) {
    const auto r = Cli({"script", Script("wait soon\n")});
    EXPECT_EQ(r.status, 2);
    const auto line = Lines(r.out).at(0);
    EXPECT_EQ(line["badScript"], true);
    EXPECT_EQ(line["bad_script"], true);
}

TEST_F(JsonVocabulary, CoinsPaidAndTheBalanceAreNamedApart) {
    const auto trace = (dir / "trace.jsonl").string();
    const auto r = Cli({"--trace", trace, "script",
                        Script("clock set 2026-12-25T10:00:00Z\nload MainMenu\n"
                               "press OpenDailyRewardPanel\npress ClaimReward\n")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    bool claimed = false;
    for (const auto& e : Trace()) {
        // The order matters: e is const, and operator[] on a const json needs the key to be
        // present, so "action" is read for menu events alone.
        if (e["event"] != "menu" || e["action"] != "daily_claim") continue;
        claimed = true;
        EXPECT_EQ(e["coinsPaid"], 50) << e;
        EXPECT_EQ(e["coins"], 50) << "the old name stays";
    }
    // Without this flag a trace holding no claim would pass, the loop having compared nothing.
    EXPECT_TRUE(claimed);

    const auto autoplay =
        Cli({"run", "--headless", "--autoplay", "--scene", "GamePlay", "--clients", "2"});
    ASSERT_EQ(autoplay.status, 0) << autoplay.err;
    const auto lines = Lines(autoplay.out);
    ASSERT_EQ(lines.size(), 3u) << autoplay.out;
    // In these lines the old "coins" equals the balance, while in the claim event above it equals
    // the amount paid.
    for (const auto& line : lines) EXPECT_EQ(line["balance"], line["coins"]) << line;
    EXPECT_TRUE(ToTheMicrosecond(lines.back()["virtualSeconds"]));
}

}  // namespace
