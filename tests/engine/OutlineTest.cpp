// The aim highlight: switching, the fixed-red mode of revealed weapons, and what gets drawn.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Outline.h"

using namespace engine;

namespace {

class OutlineTest : public ::testing::Test {
  protected:
    // The two references point into objects that w holds, so w is declared before them. The yellow
    // set here differs from the fixed red, which lets displayColor() show which of the two is in
    // use.
    OutlineTest() : item(w.CreateObject("Hat")), outline(item.AddComponent<Outline>()) {
        outline.color = {1, 1, 0, 1};
    }
    World w;
    GameObject& item;
    Outline& outline;
};

TEST_F(OutlineTest, StartsOffAndSwitchesOnAndOff) {
    EXPECT_FALSE(outline.visible());
    outline.OutlineOn();
    EXPECT_TRUE(outline.visible());
    EXPECT_EQ(outline.displayColor(), glm::vec4(1, 1, 0, 1));
    outline.OutlineOff();
    EXPECT_FALSE(outline.isOn());
}

TEST_F(OutlineTest, PermanentRedIgnoresLaterSwitchOffs) {
    outline.SetPermanentRed();
    // Three ways of switching off are tried: the direct call, the flag and the message by name.
    // None of them may undo the red.
    outline.OutlineOff();
    outline.SetOutline(false);
    SendMessage(item, "OutlineOff");
    EXPECT_TRUE(outline.isOn());
    EXPECT_TRUE(outline.fixedRed());
    // A designer colour set afterwards does not turn a revealed weapon back to the aim colour.
    outline.color = {0, 1, 0, 1};
    EXPECT_EQ(outline.displayColor(), Outline::kFixedRed);
}

TEST_F(OutlineTest, HiddenObjectsDrawNoOutlineButKeepTheirState) {
    outline.OutlineOn();
    // visible() also needs an active object and an enabled component, while isOn() reports the
    // switch alone and so survives hiding.
    item.SetActive(false);
    EXPECT_FALSE(outline.visible());
    item.SetActive(true);
    EXPECT_TRUE(outline.visible());
    outline.SetEnabled(false);
    EXPECT_FALSE(outline.visible());
    EXPECT_TRUE(outline.isOn());
}

TEST_F(OutlineTest, DesignerBindingsAndInspect) {
    EXPECT_EQ(SendMessage(item, "OutlineOn"), 1);
    EXPECT_TRUE(outline.isOn());
    EXPECT_EQ(SendMessage(item, "SetPermanentRed"), 1);
    nlohmann::json fields;
    outline.InspectFields(fields);
    EXPECT_EQ(fields["fixedRed"], true);
    EXPECT_EQ(fields["visible"], true);
    // The colour reported is the one displayed, red, and not the yellow that the fixture put in
    // outline.color.
    EXPECT_EQ(fields["color"], nlohmann::json({1, 0, 0, 1}));
}

}  // namespace
