/*
 * Checks which failures reach the outbox under the crash service, by causing each in a world with
 * the analytics services installed and reading the events back: an exception from a component's
 * frame callback and a logged error do, a warning does not, nor does an error once collection is
 * switched off.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AnalyticsFixture.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace {

// Throws from its frame callback once, as a faulty component would.
class Faulty : public engine::Component {
    CHECKPOINT_COMPONENT(Faulty)
  public:
    bool thrown = false;
    void Update() override {
        if (thrown) return;
        // Set before the throw, since nothing after it runs; otherwise the component would throw
        // again on later frames and could leave more than the one record expected.
        thrown = true;
        throw std::runtime_error("the desk fell over");
    }
    static void RegisterBindings(engine::BindingBuilder<Faulty>&) {}
};

class CrashReports : public AnalyticsFixture {};

TEST_F(CrashReports, AnExceptionAroundACallbackIsRecordedWithItsComponentAndObject) {
    world->CreateObject("Desk").AddComponent<Faulty>();
    Run(0.1);
    const auto crashes = Events("crash");
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0].name, "exception");
    EXPECT_EQ(crashes[0].parameters["component"], "Faulty");
    EXPECT_EQ(crashes[0].parameters["object"], "Desk");
    EXPECT_EQ(crashes[0].parameters["message"], "the desk fell over");
}

TEST_F(CrashReports, ErrorLinesAreRecordedAndWarningsAreNot) {
    engine::LogWarning("a warning");
    engine::LogError("the stamp ink ran out");
    const auto crashes = Events("crash");
    // One record after two log lines: the warning left none.
    ASSERT_EQ(crashes.size(), 1u);
    EXPECT_EQ(crashes[0].name, "error");
    EXPECT_EQ(crashes[0].parameters["message"], "the stamp ink ran out");
}

TEST_F(CrashReports, SwitchedOffCollectionRecordsNothing) {
    analytics->SetCrashCollectionEnabled(false);
    engine::LogError("unseen");
    EXPECT_TRUE(Events("crash").empty());
}

}  // namespace
