// The vehicle pieces the stage relies on: the on-screen driving controls, a car that obeys
// them on the ground, and the camera that follows it at the distance and height asked for.
// Also the top-most parent a collider on a vehicle part belongs to.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DrivingControls.h"
#include "engine/vehicle/VehicleCamera.h"

using namespace engine;

namespace {

// Drives components through whole world frames and checks where they end up, without calling their
// callbacks directly. MakeCar builds a floor, controls and a car; a test then sets throttle or
// steering on the controls, Seconds steps the world at 60 frames a second, and where and yaw read
// the result. Those two go through a pointer that MakeCar fills, so it must run before them. An
// input stays set until it is changed, so later parts of a test build on the earlier ones.
class VehicleTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::Main().SetConsole(false); }
    void TearDown() override { Log::Main().SetConsole(true); }

    // A flat floor and a car of 1 × 0.5 × 2 resting on it, heading along +Z.
    void MakeCar() {
        // Callbacks wait until EndBuild, so the car wakes with its mass set and the controls
        // already in the world.
        w.BeginBuild();
        auto& floor = w.CreateObject("Floor");
        // The floor is 1 thick and centred at -0.5, which puts its top at y = 0. The car is 0.5
        // high, so a centre at 0.25 puts its underside exactly there.
        floor.transform().localPosition = {0, -0.5f, 0};
        floor.AddComponent<BoxCollider>().size = {200, 1, 200};
        controls = &w.CreateObject("Controls").AddComponent<DrivingControls>();
        auto& g = w.CreateObject("Car");
        g.transform().localPosition = {0, 0.25f, 0};
        g.AddComponent<BoxCollider>().size = {1, 0.5f, 2};
        body = &g.AddComponent<Rigidbody>();
        body->mass = 800;
        car = &g.AddComponent<CarController>();
        w.EndBuild();
    }
    void Seconds(float s) {
        // Rounds to whole frames, 0.5 s giving 30, so that a product just under a whole number
        // does not lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) w.Step(1.0 / 60);
    }
    glm::vec3 where() const { return car->transform().position(); }
    // The heading in degrees, from -180 to 180, positive to the right.
    float yaw() const {
        const float y = EulerAngles(car->transform().rotation()).y;
        // Brings a small left turn back below zero: 350 becomes -10.
        return y > 180 ? y - 360 : y;
    }

    World w;
    DrivingControls* controls = nullptr;
    Rigidbody* body = nullptr;
    CarController* car = nullptr;
};

TEST_F(VehicleTest, ControlsStayWithinTheirRange) {
    struct Case {
        float in, out;
    };
    // Finite values are clamped to -1..1, but NaN and infinity both count as no input, so infinity
    // gives 0 and not 1.
    const std::vector<Case> cases = {{0.5f, 0.5f},
                                     {3, 1},
                                     {-7, -1},
                                     {std::numeric_limits<float>::quiet_NaN(), 0},
                                     {std::numeric_limits<float>::infinity(), 0}};
    auto& c = w.CreateObject("Controls").AddComponent<DrivingControls>();
    for (const auto& k : cases) {
        c.SetThrottle(k.in);
        c.SetSteering(k.in);
        EXPECT_EQ(c.throttleInput(), k.out) << k.in;
        EXPECT_EQ(c.steeringInput(), k.out) << k.in;
    }
    c.SetThrottle(1);
    c.Release();
    EXPECT_EQ(c.throttleInput(), 0);
}

TEST_F(VehicleTest, TheCarFindsTheControlsAndDrivesForwardUpToItsTopSpeed) {
    MakeCar();
    Seconds(0.5f);  // settles on the floor
    EXPECT_EQ(car->controls.get(), controls);
    controls->SetThrottle(1);
    Seconds(1);
    // One second at full throttle from rest should give a speed equal to the acceleration.
    EXPECT_NEAR(car->speed(), car->acceleration, 0.5f);
    Seconds(4);
    EXPECT_NEAR(car->speed(), car->maxSpeed, 0.1f);
    EXPECT_GT(where().z, 15);
    EXPECT_NEAR(where().x, 0, 0.05f);
    EXPECT_NEAR(where().y, 0.25f, 0.1f) << "it stays on the floor";

    controls->SetThrottle(0);
    Seconds(3);
    EXPECT_NEAR(car->speed(), 0, 0.1f);
}

TEST_F(VehicleTest, SteeringTurnsTheCarOnlyWhileItRollsAndTheOtherWayInReverse) {
    MakeCar();
    Seconds(0.5f);
    controls->SetSteering(1);
    Seconds(1);
    EXPECT_NEAR(yaw(), 0, 0.5f) << "standing still";

    controls->SetThrottle(1);
    Seconds(2);
    const float turned = yaw();
    EXPECT_GT(turned, 20);
    EXPECT_LT(turned, 120);
    EXPECT_GT(where().x, 0.5f) << "steering right turns toward +X";

    controls->SetThrottle(-1);
    // Steering is still at 1 from above. The car first has to lose its forward speed, turning
    // right as it does, before reversing can swing the nose back, hence the longer run.
    Seconds(4);
    EXPECT_LT(yaw(), turned) << "reversing with the wheel right turns the nose back left";
}

TEST_F(VehicleTest, AWallStopsTheCarAndItPullsAwayAgainInReverse) {
    MakeCar();
    auto& wall = w.CreateObject("Wall");
    wall.transform().localPosition = {0, 1, 6};
    wall.AddComponent<BoxCollider>().size = {10, 2, 1};
    Seconds(0.5f);
    controls->SetThrottle(1);
    Seconds(4);
    // The wall is 1 deep and centred at z = 6, so its near face is at 5.5. With half the car's
    // length being 1, its centre should stop near 4.5; the limit leaves 0.1 to spare.
    EXPECT_LT(where().z, 4.6f) << "the nose stops at the wall";
    EXPECT_NEAR(car->speed(), 0, 0.5f);
    controls->SetThrottle(-1);
    Seconds(1);
    EXPECT_LT(car->speed(), -3) << "the pedal is not owed a run-up from pushing the wall";
}

TEST_F(VehicleTest, AKinematicCarIsLeftWhereItIs) {
    MakeCar();
    Seconds(0.5f);
    body->isKinematic = true;
    controls->SetThrottle(1);
    const glm::vec3 before = where();
    Seconds(1);
    // Compared exactly: even a tiny drift under full throttle would fail.
    EXPECT_EQ(where(), before);
}

TEST_F(VehicleTest, TheCameraFollowsBehindAtItsDistanceAndHeight) {
    auto& vehicle = w.CreateObject("Car");
    vehicle.transform().localPosition = {5, 0, 5};
    // Turned away from the default heading, so a camera that merely sat behind along the world's Z
    // axis would be caught.
    vehicle.transform().localRotation = Euler(0, 90, 0);  // heading +X
    auto& camera = w.CreateObject("VehicleCamera").AddComponent<VehicleCamera>();
    w.Step(1.0 / 60);
    EXPECT_EQ(camera.transform().position(), glm::vec3(0)) << "no target: it stays put";

    camera.target = RefOf(vehicle);
    struct Case {
        void (VehicleCamera::*view)();
        float distance, height;
    };
    const std::vector<Case> cases = {{&VehicleCamera::UseTrailerView, 10, 4},
                                     {&VehicleCamera::UseMachineView, 8, 3.5f},
                                     {&VehicleCamera::UseDefaultView, 6, 2.5f}};
    for (const auto& c : cases) {
        (camera.*c.view)();
        // One frame must be enough to reach the new place. For the first case, 10 behind a vehicle
        // at x = 5 heading +X and 4 up gives (-5, 4, 5).
        w.Step(1.0 / 60);
        const glm::vec3 p = camera.transform().position();
        EXPECT_NEAR(p.x, 5 - c.distance, 1e-4f);
        EXPECT_NEAR(p.y, c.height, 1e-4f);
        EXPECT_NEAR(p.z, 5, 1e-4f);
        const glm::vec3 look = glm::normalize(glm::vec3(5, 0, 5) - p);
        // Both vectors have length 1, so a dot product of 1 means the camera looks straight at the
        // vehicle's position.
        EXPECT_NEAR(glm::dot(camera.transform().forward(), look), 1, 1e-4f);
    }
}

TEST_F(VehicleTest, ThePartOfAVehicleBelongsToItsTopMostParent) {
    // These locals hide the fixture's car and body pointers, which stay null here because MakeCar
    // is not called.
    auto& car = w.CreateObject("Car");
    auto& body = w.CreateObject("Body", &car);
    auto& wheel = w.CreateObject("Wheel", &body);
    EXPECT_EQ(&wheel.root(), &car);
    EXPECT_EQ(&car.root(), &car);
    wheel.SetParent(nullptr);
    EXPECT_EQ(&wheel.root(), &wheel);
}

}  // namespace
