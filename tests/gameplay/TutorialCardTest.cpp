// The tutorial card's next step from where the guard stands with the client at the counter.
#include <gtest/gtest.h>

#include "gameplay/TutorialCard.h"

namespace gameplay {
namespace {

using Step = TutorialCard::Step;

// Feeds a table of situations to TutorialCard::Next and compares the step that comes back with the
// one each row expects. Rows are put together from two helpers, one that starts with a client at
// the counter and applies a change, and one that produces the change for a tool in the hand. The
// situations are plain values, so no world or frame is needed and no row can affect another.
TEST(TutorialCardTest, EachSituationLeadsToItsNextStep) {
    const TutorialCard::Situation none{};
    const auto at = [](auto change) {
        TutorialCard::Situation s;
        s.clientAtCounter = true;
        change(s);
        return s;
    };
    // Returns a change, not a situation, so it can be handed to `at` or applied directly inside
    // another row's change. It sets handsFree and held together to keep the two in agreement.
    const auto holding = [](ToolKind kind) {
        return [kind](TutorialCard::Situation& s) {
            s.handsFree = false;
            s.held = kind;
        };
    };
    const struct {
        const char* what;
        TutorialCard::Situation s;
        Step step;
    } cases[] = {
        {"nobody at the counter", none, Step::Wait},
        {"a client, bare hands", at([](auto&) {}), Step::LookDown},
        {"aiming at a tool", at([](auto& s) { s.aimsAtTool = true; }), Step::GrabTool},
        // Before the inspection a stamp is not what the card asks for.
        {"aiming at a stamp too soon", at([](auto& s) { s.aimsAtTool = s.aimsAtStamp = true; }),
         Step::LookDown},
        {"holding the scanner", at(holding(ToolKind::Scan)), Step::Inspect},
        {"holding the thermometer", at(holding(ToolKind::Inspect)), Step::Inspect},
        {"inspected, tool in hand", at([&](auto& s) {
             // The same tool without the flag gives Inspect in the row above, so it is inspected
             // alone that turns the step into PutToolDown.
             holding(ToolKind::Inspect)(s);
             s.inspected = true;
         }),
         Step::PutToolDown},
        {"holding a hammer", at(holding(ToolKind::Swing)), Step::PutToolDown},
        {"inspected, bare hands", at([](auto& s) { s.inspected = true; }), Step::LookDown},
        {"inspected, aiming at a stamp",
         at([](auto& s) { s.inspected = s.aimsAtTool = s.aimsAtStamp = true; }), Step::GrabStamp},
        // A stamp in the hand stamps, inspected or not.
        {"holding a stamp", at(holding(ToolKind::Stamp)), Step::Stamp},
        {"judged, stamp in hand", at([&](auto& s) {
             holding(ToolKind::Stamp)(s);
             s.judged = true;
         }),
         Step::PutStampDown},
        {"judged client gone, stamp in hand",
         [&] {
             // Built without `at`, so clientAtCounter keeps its default: the stamp has to be put
             // down even with nobody there.
             TutorialCard::Situation s;
             holding(ToolKind::Stamp)(s);
             return s;
         }(),
         Step::PutStampDown},
        {"judged, bare hands", at([](auto& s) { s.judged = true; }), Step::Wait},
    };
    for (const auto& c : cases) EXPECT_EQ(TutorialCard::Next(c.s), c.step) << c.what;
}

}  // namespace
}  // namespace gameplay
