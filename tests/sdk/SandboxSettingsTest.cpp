// What the sandbox reads from the settings: a script's `sandbox KEY VALUE` takes what a
// settings file could say and refuses values no network could have; a bad value that reached
// the settings is named once and its default stands. And the sandbox's own random stream:
// a seed replays the same outcomes, and the level's random source never moves for it.
#include <gtest/gtest.h>

#include "sdk/MediationSdk.h"
#include "sdk/SandboxKind.h"
#include "sdk/sandbox/SandboxMediation.h"
#include "tests/LogCapture.h"
#include "tests/sdk/SandboxFixture.h"

namespace {

// Checks the sandbox's settings at three points: as a script sets them, as an override object
// brings them in, and as SandboxKind reads them for one kind of ad. The first two refuse a value
// out of range with an exact message and leave the old one in place, so a later read finds the
// default. These tests work on settings objects of their own. The last test needs a whole world:
// it turns a run of loads into a string of letters and compares strings across seeds.
struct SetCase {
    // Written without the leading "sandbox.", which SetSandboxSetting supplies and its messages
    // show.
    const char* key;
    // The text as typed in a script. In an accepted case it must also be valid JSON, since the
    // test parses it to compare; that is why EEA carries quotes.
    const char* value;
    const char* problem;  // empty: accepted
};

class SandboxSetting : public ::testing::TestWithParam<SetCase> {};

// Compares the whole message, so a change of wording has to be made here too. An accepted value is
// then read back under its full path, and a refused one must leave all settings equal to the copy
// taken before.
TEST_P(SandboxSetting, TakesWhatANetworkCouldHaveAndNamesWhatItCouldNot) {
    const auto& c = GetParam();
    sdk::ServiceSettings settings(content::DefaultServiceSettings());
    const auto before = settings.All();
    EXPECT_EQ(sdk::SetSandboxSetting(settings, c.key, c.value), c.problem);
    if (std::string(c.problem).empty())
        EXPECT_EQ(*settings.Find(std::string("sandbox.") + c.key), nlohmann::json::parse(c.value));
    else
        EXPECT_EQ(settings.All(), before);  // a refused value changes nothing
}

// The refusals cover numbers out of range, a reversed pair, a word outside the list, a misspelt
// key, a wrong type, and a section addressed as if it were a setting. Mars is typed without quotes
// and comes back in them, so it was taken as text.
INSTANTIATE_TEST_SUITE_P(
    Sandbox, SandboxSetting,
    ::testing::Values(
        SetCase{"mediation.rewarded.fill", "0", ""}, SetCase{"reachable", "false", ""},
        SetCase{"direct.appOpen.loadSeconds", "[0, 3]", ""},
        SetCase{"consent.geography", "\"EEA\"", ""},
        SetCase{"mediation.rewarded.fill", "1.5",
                "'sandbox.mediation.rewarded.fill' should be a chance from 0 to 1, not 1.5"},
        SetCase{"direct.banner.showFail", "-0.1",
                "'sandbox.direct.banner.showFail' should be a chance from 0 to 1, not -0.1"},
        SetCase{"mediation.interstitial.loadSeconds", "[3, 1]",
                "'sandbox.mediation.interstitial.loadSeconds' should be a [min, max] pair of "
                "numbers of 0 or more with min <= max, not [3,1]"},
        SetCase{"mediation.rewarded.adSeconds", "-5",
                "'sandbox.mediation.rewarded.adSeconds' should be a number of 0 or more, not -5"},
        SetCase{"consent.geography", "Mars",
                "'sandbox.consent.geography' should be EEA, NotEEA, RegulatedUSState or Other, "
                "not \"Mars\""},
        SetCase{"mediation.rewarded.fil", "0", "unknown setting 'sandbox.mediation.rewarded.fil'"},
        SetCase{"reachable", "maybe", "'sandbox.reachable' should be true or false, not text"},
        SetCase{"mediation", "0", "'sandbox.mediation' should be an object, not a number"},
        SetCase{"mediation.rewarded", "{\"fill\": 0}",
                "'sandbox.mediation.rewarded' is a section, not a setting"}),
    [](const auto& info) {
        // Keys repeat in the list, so the index keeps the names unique: the first becomes
        // mediation_rewarded_fill_0 and the fifth mediation_rewarded_fill_4.
        std::string name = std::string(info.param.key) + "_" + std::to_string(info.index);
        // Test names may not hold dots. The cast matters because isalnum is undefined for negative
        // char values.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(SandboxKindRead, ABadValueFromASettingsFileIsNamedAsItIsReadAndItsDefaultStands) {
    sdk::ServiceSettings settings(content::DefaultServiceSettings());
    // In a json initialiser a list of pairs that start with a text becomes an object, while {4.0,
    // 2.0} stays an array, so loadSeconds arrives here as a reversed pair.
    const auto problems = settings.Apply(
        {{"sandbox",
          {{"direct", {{"interstitial2", {{"fill", 7.0}, {"loadSeconds", {4.0, 2.0}}}}}}}}});
    ASSERT_EQ(problems.size(), 2u);  // the right types, out of range
    EXPECT_EQ(problems[0],
              "'sandbox.direct.interstitial2.fill' should be a chance from 0 to 1, not 7.0");
    EXPECT_EQ(problems[1],
              "'sandbox.direct.interstitial2.loadSeconds' should be a [min, max] pair of numbers "
              "of 0 or more with min <= max, not [4.0,2.0]");
    // Starts only after Apply, so it catches what Read logs and nothing from the refusal itself.
    LogCapture log;
    const auto kind = sdk::SandboxKind::Read(settings, "direct", "interstitial2");
    EXPECT_EQ(kind.fill, 1);
    EXPECT_EQ(kind.loadSeconds, (std::pair<double, double>{0.5, 2}));
    EXPECT_TRUE(log.lines.empty()) << "named when read, not again when used";
}

// What a chance was set to before never narrows what it takes next.
TEST(SandboxSettingTest, AChanceTakesAnyNumberFromZeroToOneAfterAWholeOne) {
    // One object for all rounds, so each value lands on the one before it; 0.5 after "1" is the
    // step that matters.
    sdk::ServiceSettings settings(content::DefaultServiceSettings());
    for (const char* value : {"1", "0.5", "0", "0.25"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(sdk::SetSandboxSetting(settings, "mediation.rewarded.fill", value), "");
        // Exact equality is fine here: 0, 0.25, 0.5 and 1 all have exact binary forms.
        EXPECT_EQ(settings.Number("sandbox.mediation.rewarded.fill"), std::stod(value));
    }
}

// Pins built-in values that other tests count on, such as the 15 s and 5 s ad lengths and loads of
// 0.5 to 2 s. The 14400 s expiry is 4 hours.
TEST(SandboxKindRead, EachKindReadsOnlyWhatItHas) {
    sdk::ServiceSettings settings(content::DefaultServiceSettings());
    const auto rewarded = sdk::SandboxKind::Read(settings, "mediation", "rewarded");
    EXPECT_EQ(rewarded.adSeconds, 15);
    EXPECT_EQ(rewarded.earn, 1);
    const auto interstitial = sdk::SandboxKind::Read(settings, "direct", "interstitial");
    EXPECT_EQ(interstitial.adSeconds, 5);
    EXPECT_EQ(interstitial.loadSeconds, (std::pair<double, double>{0.5, 2}));
    EXPECT_EQ(sdk::SandboxKind::Read(settings, "direct", "appOpen").expireSeconds, 14400);
}

class SandboxStream : public SandboxFixture {
  protected:
    // What twenty interstitial loads at an even chance give, in order.
    std::string Outcomes() {
        // Looked up on each call, since Restart makes a new sandbox that has to be initialised
        // again.
        auto& m = sandbox->mediation();
        m.Init("184203517");
        EXPECT_TRUE(RunUntil([&] { return m.initialized(); }, 5));
        Set("mediation.interstitial.fill", "0.5");
        std::string out;
        // Each load is answered before the next begins, so the draws are taken in a fixed order
        // and letter i belongs to load i.
        for (int i = 0; i < 20; ++i) {
            auto ad = m.CreateInterstitial("k3x9q2m7p4w8z1c5");
            bool answered = false;
            ad->loaded.Bind([&](const sdk::MediationAdInfo&) { out += 'L', answered = true; });
            ad->loadFailed.Bind([&](const sdk::MediationError&) { out += 'F', answered = true; });
            ad->Load();
            EXPECT_TRUE(RunUntil([&] { return answered; }, 3));
        }
        return out;
    }
};

// Plays the same loads with seeds 7, 7 and 8 and compares the strings: equal for equal seeds,
// different for another.
TEST_F(SandboxStream, ASeedReplaysTheSameOutcomesAndTheLevelsRandomSourceNeverMoves) {
    // The first value a source seeded with 7 gives, the seed the fixture started its world with.
    // If the sandbox had drawn even once from the world's source, the world's next value would be
    // a later one.
    const uint64_t levelDraw = engine::Random(7).NextBits();
    const std::string first = Outcomes();
    EXPECT_EQ(world->random().NextBits(), levelDraw);  // the sandbox drew from its own stream
    // Both letters must occur. A string of one letter would match on replay even if the seed had
    // no effect on the outcomes.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('F'), std::string::npos);
    Restart(7);
    EXPECT_EQ(Outcomes(), first);
    Restart(8);
    EXPECT_NE(Outcomes(), first);
}

}  // namespace
