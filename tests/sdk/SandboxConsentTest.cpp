// The sandbox consent service, store review and app-state notifier as the start-up, the rating
// prompt and the app-open ads meet them.
#include <gtest/gtest.h>

#include "sdk/AppStateNotifier.h"
#include "sdk/ConsentSdk.h"
#include "sdk/ReviewSdk.h"
#include "sdk/sandbox/SandboxConsent.h"
#include "sdk/sandbox/SandboxDirect.h"
#include "sdk/sandbox/SandboxReview.h"
#include "tests/sdk/SandboxFixture.h"

namespace {

// Checks the consent, review and app-state services of a sandbox world from the caller's side. A
// test writes its settings, starts a request, keeps the returned listener in a local and runs the
// world until the callback has written the outcome into the test's own variables. Forms and ads
// are answered by pressing their buttons by name. What must outlast a run is checked after
// Restart, which builds a new world on the same saved state and empties the trace, so services and
// trace entries have to be fetched again after it.
class SandboxConsentTest : public SandboxFixture {
  protected:
    // Looked up through `sandbox` at each call, because Restart points that at the new world's
    // services.
    sdk::ConsentSdk& consent() { return sandbox->consent(); }

    // Runs an update; returns its error message ("" without one), or "no answer".
    std::string Update(sdk::DebugGeography debug = sdk::DebugGeography::Disabled) {
        // Empty means that the callback has not run. An answer without an error is stored as "",
        // so the two stay apart.
        std::optional<std::string> answer;
        sdk::ConsentRequestParameters params;
        params.debugSettings.geography = debug;
        // Declared after `answer`, so the listener is destroyed before the variable its callback
        // writes to.
        auto l = consent().Update(
            params, [&](const std::optional<sdk::FormError>& e) { answer = e ? e->message : ""; });
        RunUntil([&] { return answer.has_value(); }, 5);
        return answer.value_or("no answer");
    }
};

// One row of the region table: the two strings are written into the settings as they stand,
// `debug` travels with the request instead, and the last two fields must hold once the update has
// answered.
struct ConsentCase {
    const char* name;
    const char* geography;
    const char* formRequired;
    sdk::DebugGeography debug;
    sdk::ConsentStatus status;
    bool canRequestAds;
};

class ConsentByRegion : public SandboxConsentTest,
                        public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentByRegion, AFormIsAskedForOnlyWhereTheRegionRequiresOne) {
    const auto& c = GetParam();
    Set("consent.geography", c.geography);
    Set("consent.formRequired", c.formRequired);
    // Writing the region into the settings changes nothing by itself; the status moves when an
    // update answers.
    EXPECT_EQ(consent().consentStatus(), sdk::ConsentStatus::Unknown);
    EXPECT_EQ(Update(c.debug), "");
    EXPECT_EQ(consent().consentStatus(), c.status);
    EXPECT_EQ(consent().CanRequestAds(), c.canRequestAds);
}

using G = sdk::DebugGeography;
using S = sdk::ConsentStatus;
// Required needs both a regulated region and formRequired "true": EEA with "false" ends as
// NotRequired with ads allowed. In the last row the request's debug geography EEA overrides the
// NotEEA setting. The row names become test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sandbox, ConsentByRegion,
    ::testing::Values(
        ConsentCase{"eea", "EEA", "true", G::Disabled, S::Required, false},
        ConsentCase{"usState", "RegulatedUSState", "true", G::Disabled, S::Required, false},
        ConsentCase{"notEea", "NotEEA", "true", G::Disabled, S::NotRequired, true},
        ConsentCase{"other", "Other", "true", G::Disabled, S::NotRequired, true},
        ConsentCase{"eeaWithoutForm", "EEA", "false", G::Disabled, S::NotRequired, true},
        ConsentCase{"debugGeographyWins", "NotEEA", "true", G::EEA, S::Required, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxConsentTest, TheFormShowsAndTheAnswerDecidesAndAnAcceptanceIsKeptForTheNextRun) {
    Set("consent.geography", "EEA");
    ASSERT_EQ(Update(), "");
    bool answered = false;
    // Turns true only for an answer without an error, so a form that failed to load cannot pass
    // for an accepted one.
    auto l = consent().LoadAndShowConsentFormIfRequired(
        [&](const std::optional<sdk::FormError>& e) { answered = !e; });
    Run(0.1);
    ASSERT_NE(world->Find(sdk::sandbox_names::kConsentForm), nullptr);
    EXPECT_FALSE(answered);  // the form waits for the player
    Run(30);
    EXPECT_FALSE(answered);
    // The world does not run between the press and the checks below, so the callback, the status
    // and the permission must all be settled inside the press.
    EXPECT_TRUE(Press(sdk::sandbox_names::kConsentAcceptButton));
    EXPECT_TRUE(answered);
    EXPECT_EQ(consent().consentStatus(), sdk::ConsentStatus::Obtained);
    EXPECT_TRUE(consent().CanRequestAds());
    Run(0.1);
    EXPECT_EQ(world->Find(sdk::sandbox_names::kConsentForm), nullptr);

    // The next start may request ads at once, and the region's update agrees.
    Restart(7);
    EXPECT_TRUE(sandbox->consent().CanRequestAds());
    // Restart leaves the EEA setting in place. Without the kept acceptance this update would end
    // as Required, as it does after a refusal in the next test.
    ASSERT_EQ(Update(), "");
    EXPECT_EQ(consent().consentStatus(), sdk::ConsentStatus::Obtained);
}

TEST_F(SandboxConsentTest, ARefusedFormMeansNoAdsThisRunAndTheFormAgainNextRun) {
    Set("consent.geography", "EEA");
    ASSERT_EQ(Update(), "");
    bool answered = false;
    auto l = consent().LoadAndShowConsentFormIfRequired(
        [&](const std::optional<sdk::FormError>&) { answered = true; });
    Run(0.1);
    EXPECT_TRUE(Press(sdk::sandbox_names::kConsentRefuseButton));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(consent().CanRequestAds());
    // Points into `trace`, so it must be read before Restart clears that list.
    const auto* traced = LastTraced("consent");
    ASSERT_NE(traced, nullptr);
    EXPECT_EQ(traced->value("choice", ""), "refused");

    // Unlike an acceptance, a refusal is not carried over: the same region asks for the form
    // again.
    Restart(7);
    ASSERT_EQ(Update(), "");
    EXPECT_EQ(consent().consentStatus(), sdk::ConsentStatus::Required);
}

TEST_F(SandboxConsentTest, NoFormIsShownWhereNoneIsRequired) {
    ASSERT_EQ(Update(), "");  // NotEEA by default
    bool answered = false;
    auto l = consent().LoadAndShowConsentFormIfRequired(
        [&](const std::optional<sdk::FormError>& e) { answered = !e; });
    Run(0.1);
    EXPECT_TRUE(answered);
    // Searches inactive objects too, so a form that was built but left hidden would also be
    // caught.
    EXPECT_EQ(world->FindIncludingInactive(sdk::sandbox_names::kConsentForm), nullptr);
}

TEST_F(SandboxConsentTest, AFailedUpdateSaysSoAndOneThatNeverAnswersLeavesTheTimeOutToTheGame) {
    Set("consent.updateFail", "1");
    EXPECT_EQ(Update(), "Consent information update failed");
    EXPECT_EQ(consent().consentStatus(), sdk::ConsentStatus::Unknown);
    // Cleared before the network is cut, so the next message can come only from the missing
    // network.
    Set("consent.updateFail", "0");
    Set("reachable", "false");
    EXPECT_EQ(Update(), "Consent information update failed: no network");
    Set("reachable", "true");
    Set("consent.neverAnswers", "true");
    // The update gives neither success nor error within the 5 s that Update waits, so a caller
    // needs a time limit of its own.
    EXPECT_EQ(Update(), "no answer");
}

TEST_F(SandboxConsentTest, TheFormCannotLoadWithoutTheNetwork) {
    Set("consent.geography", "EEA");
    ASSERT_EQ(Update(), "");
    // Cut after the update has succeeded, so it is the form's own loading that fails and not the
    // update.
    Set("reachable", "false");
    std::string error;
    auto l = consent().LoadAndShowConsentFormIfRequired(
        [&](const std::optional<sdk::FormError>& e) { error = e ? e->message : ""; });
    Run(0.5);
    EXPECT_EQ(error, "The consent form could not be loaded: no network");
    EXPECT_EQ(world->FindIncludingInactive(sdk::sandbox_names::kConsentForm), nullptr);
}

struct ReviewCase {
    const char* name;
    const char* requestFail;
    const char* launchFail;
    sdk::ReviewErrorCode request;
    std::optional<sdk::ReviewErrorCode> launch;  // empty: not launched
};

class ReviewOutcomes : public SandboxFixture, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewOutcomes, TheFlowIsGrantedOrRefusedAsTheStoreSays) {
    const auto& c = GetParam();
    Set("review.requestFail", c.requestFail);
    Set("review.launchFail", c.launchFail);
    auto& review = sandbox->review();
    std::optional<sdk::ReviewErrorCode> requested, launched;
    // Lives outside the request's callback, which assigns it. A listener local to that callback
    // would be gone before the launch could answer.
    sdk::Listener launch;
    auto l = review.RequestReviewFlow([&](sdk::ReviewErrorCode e,
                                          const std::optional<sdk::ReviewInfo>& info) {
        requested = e;
        // A refused request launches nothing, so `launched` stays empty and matches the empty
        // `launch` of its row.
        if (e != sdk::ReviewErrorCode::NoError) return;
        EXPECT_TRUE(info.has_value());
        launch = review.LaunchReviewFlow(*info, [&](sdk::ReviewErrorCode e2) { launched = e2; });
    });
    Run(2);
    // An optional without a value equals no error code, so a request that was never answered fails
    // here too.
    EXPECT_EQ(requested, c.request);
    EXPECT_EQ(launched, c.launch);
}

using R = sdk::ReviewErrorCode;
INSTANTIATE_TEST_SUITE_P(
    Sandbox, ReviewOutcomes,
    ::testing::Values(ReviewCase{"granted", "0", "0", R::NoError, R::NoError},
                      ReviewCase{"requestFails", "1", "0", R::ErrorRequestingFlow, std::nullopt},
                      ReviewCase{"launchFails", "0", "1", R::NoError, R::ErrorLaunchingFlow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SandboxFixture, TheAppStateFollowsTheAppsPauseAndAFullScreenAd) {
    Run(0.1);  // the sandbox's listener is in place from the first frame
    auto& notifier = sandbox->appState();
    std::vector<sdk::AppState> heard;
    auto l = notifier.stateChanged.Listen([&](sdk::AppState s) { heard.push_back(s); });
    engine::DeviceServices::Current().NotifyApplicationPause(true);
    engine::DeviceServices::Current().NotifyApplicationPause(true);  // no change, no report
    engine::DeviceServices::Current().NotifyApplicationPause(false);
    std::unique_ptr<sdk::InterstitialAd> ad;
    // The error is ignored here: a failed load leaves `ad` null and shows up as the wait below
    // running out.
    auto load =
        sandbox->direct().LoadInterstitial("ca-app-pub-7311860422957341/1598230467", {},
                                           [&](std::unique_ptr<sdk::InterstitialAd> a,
                                               std::optional<sdk::AdError>) { ad = std::move(a); });
    ASSERT_TRUE(RunUntil([&] { return ad != nullptr; }, 3));
    ad->Show();
    Run(5.1);
    EXPECT_TRUE(PressClose());
    using A = sdk::AppState;
    // The first pair comes from the pause and resume calls, with the repeated pause adding
    // nothing, and the second from the ad opening and closing.
    EXPECT_EQ(heard, (std::vector<A>{A::Background, A::Foreground, A::Background, A::Foreground}));
    EXPECT_EQ(notifier.state(), A::Foreground);
}

}  // namespace
