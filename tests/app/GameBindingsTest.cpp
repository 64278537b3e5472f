// The list of component types a script's check relies on must hold every type the level
// builds, or a `call` to a missing type's operation would be refused as unknown.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/GameBindings.h"
#include "app/GameSession.h"
#include "app/autoplay/AutoplayGuard.h"
#include "engine/core/Bindings.h"
#include "engine/core/FrameDriver.h"
#include "tests/app/CliFixture.h"

namespace {

TEST_F(CliTest, EveryComponentTypeOfAPlayedLevelIsRegisteredUpFront) {
    const auto& listed = app::RegisterGameBindings();
    for (auto type : listed) EXPECT_TRUE(engine::BindingTable::Global().TypeRegistered(type));

    app::GlobalOptions options;
    options.dataDir = (dir / "data").string();
    app::GameSession session(options);
    auto& world = session.world();
    engine::FrameDriver driver(world);
    ASSERT_TRUE(world.LoadScene("GamePlay"));
    driver.RunFrames(1);
    // Two judged clients: the queue, the desk tools and thrown things have all come and gone.
    auto& guard = world.CreateObject("AutoplayGuard").AddComponent<app::AutoplayGuard>();
    guard.clientsToJudge = 2;
    std::set<std::string> seen;
    driver.afterFrame = [&] {
        if (driver.frames() % 30) return;
        for (const auto& g : world.objects())
            for (const auto& c : g->components()) seen.insert(std::string(c->TypeName()));
    };
    EXPECT_TRUE(driver.RunUntil([&] { return guard.done(); }, 240));
    for (const auto& type : seen) {
        SCOPED_TRACE(type);
        EXPECT_NE(std::find(listed.begin(), listed.end(), type), listed.end());
    }
    EXPECT_GT(seen.size(), 20u);
}

}  // namespace
