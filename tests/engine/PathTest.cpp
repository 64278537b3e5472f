// Walking a designer-drawn path: timing along the waypoints, where a walker joins a path,
// facing, stopping, the end-of-path event that tells a client it has arrived, and broken
// paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/PathFollower.h"

using namespace engine;

namespace {

// Stands in for the client: records the path events it is sent.
class Walker : public Component {
    CHECKPOINT_COMPONENT(Walker)
  public:
    std::vector<std::string> events;
    void Walk() { events.push_back("Walk"); }
    void GoTo_Observation_Postion() { events.push_back("Arrived"); }
    void Thinking(int num) { events.push_back("Thinking " + std::to_string(num)); }
    // The tests name operations by these strings, so an event finds its method only if the
    // spelling matches exactly.
    static void RegisterBindings(BindingBuilder<Walker>& b) {
        b.Op("Walk", &Walker::Walk);
        b.Op("GoTo_Observation_Postion", &Walker::GoTo_Observation_Postion);
        b.Op("Thinking", &Walker::Thinking);
    }
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class PathTest : public ::testing::Test {
  public:  // the case tables reach the helpers through a PathTest&
    PathTest() : client(w.CreateObject("AI_1")) {
        Log::Main().SetConsole(false);
        // The main log is shared by the whole process. Lines below Warning are dropped, so a test
        // can demand an exact number of complaints.
        logId = Log::Main().Subscribe([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Warning) warnings.push_back(line);
        });
        walker = &client.AddComponent<Walker>();
        follower = &client.AddComponent<PathFollower>();
        follower->speed = 2;
        follower->onPathEnd.operation = "GoTo_Observation_Postion";
    }
    ~PathTest() override {
        // The subscriber holds a pointer to this fixture; left in place, it would write into a
        // destroyed vector at the next log line.
        Log::Main().Unsubscribe(logId);
        Log::Main().SetConsole(true);
    }
    // A path object whose children are the waypoints, as a scene recipe draws it.
    GameObject& MakePath(const std::string& name, const std::vector<glm::vec3>& points) {
        GameObject& path = w.CreateObject(name);
        for (size_t i = 0; i < points.size(); ++i) {
            // The follower takes waypoints in the order of the children, so the order of creation
            // here is the order of walking.
            GameObject& p = w.CreateObject("Waypoint" + std::to_string(i), &path);
            p.transform().SetPosition(points[i]);
        }
        return path;
    }
    void Run(double seconds, double dt = 1.0 / 60) {
        // The step count is rounded because a quotient such as 0.9 / (1.0 / 60) may fall just
        // under 54, and a plain cast would then lose a step.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) w.Step(dt);
    }

    World w;
    GameObject& client;
    Walker* walker;
    PathFollower* follower;
    std::vector<std::string> warnings;
    Log::SubscriberId logId;
};

TEST_F(PathTest, WalksTheWaypointsInOrderInTheSameTimeAtAnyFrameRate) {
    // 3 units along +Z, then 4 along +X: 7 units at 2 per second is 3.5 s.
    for (double dt : {1.0 / 60, 0.1, 0.25}) {
        SCOPED_TRACE(dt);
        World fresh;
        GameObject& path = fresh.CreateObject("Path");
        for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 3), glm::vec3(4, 0, 3)})
            fresh.CreateObject("Waypoint", &path).transform().SetPosition(p);
        GameObject& c = fresh.CreateObject("AI_1");
        auto& f = c.AddComponent<PathFollower>();
        f.speed = 2;
        f.pathContainer = RefOf(path);
        int arrivals = 0;
        f.onArrived = [&] { ++arrivals; };
        f.StartMove();

        double t = 0;
        auto run = [&](double until) {
            // The half step of slack keeps rounding in t from adding or losing a step. t carries
            // over between calls, so until is a time since the start and not a duration.
            for (; t + dt / 2 < until; t += dt) fresh.Step(dt);
        };
        run(2.5);  // 5 units: round the corner and 2 along the second stretch
        ExpectNear(c.transform().position(), {2, 0, 3}, 1e-3f);
        // Waypoint 2 is the one being walked to; the corner, waypoint 1, was passed after 1.5 s.
        EXPECT_EQ(f.currentWaypoint(), 2);
        EXPECT_TRUE(f.isMoving());
        run(3.5);
        ExpectNear(c.transform().position(), {4, 0, 3}, 1e-3f);
        EXPECT_FALSE(f.isMoving());
        EXPECT_EQ(arrivals, 1);
        // More steps after the end must not report the arrival again.
        run(5);
        EXPECT_EQ(arrivals, 1);
    }
}

TEST_F(PathTest, EndOfPathRaisesTheBoundOperationOnceThenTheCallback) {
    GameObject& path = MakePath("Path_0", {{0, 0, 1}, {0, 0, 2}});
    follower->pathContainer = RefOf(path);
    follower->onMoveStart.operation = "Walk";
    std::vector<std::string> order;
    follower->onArrived = [&] {
        // Copying the events at the moment of the callback proves the order: "Arrived" is in the
        // copy only if the bound operation ran first.
        order = walker->events;
        order.push_back("callback");
    };
    follower->StartMove();
    // The start event is raised inside StartMove itself, before any step has run.
    EXPECT_EQ(walker->events, std::vector<std::string>{"Walk"});
    Run(0.9);
    EXPECT_EQ(walker->events.size(), 1u);  // 2 units take 1 s
    Run(0.2);
    EXPECT_EQ(order, (std::vector<std::string>{"Walk", "Arrived", "callback"}));
    ExpectNear(client.transform().position(), {0, 0, 2});
    EXPECT_EQ(follower->currentWaypoint(), 1);
    Run(1);
    EXPECT_EQ(walker->events.size(), 2u);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PathTest, EventArgumentReachesTheOperation) {
    GameObject& path = MakePath("Path", {{0, 0, 0.5f}});
    follower->pathContainer = RefOf(path);
    follower->onPathEnd = {"Thinking", BindArg(2)};
    follower->StartMove();
    Run(0.5);
    EXPECT_EQ(walker->events, std::vector<std::string>{"Thinking 2"});
}

TEST_F(PathTest, JoinsThePathWhereItPassesClosest) {
    // A queue path from the entrance (z = 0) up to the desk (z = 9), with a bend.
    struct Case {
        const char* name;
        glm::vec3 standing;
        bool fromClosest;
        int firstTarget;
    };
    // The target is the far end of the closest stretch, or waypoint 0 if the closest point is the
    // start itself. From (1.5, 0, 6.5) the last stretch is 0.5 away, so the target is 3. At the
    // bend two stretches are equally close and the earlier one wins, which gives 1 and not 2.
    const Case cases[] = {
        {"behind the start: walk to the start first", {0, 0, -2}, true, 0},
        {"beside the start: walk to the start first", {-1, 0, 0}, true, 0},
        {"on the first stretch: carry on", {0.2f, 0, 1.5f}, true, 1},
        {"at a bend: the bend first", {0, 0, 3}, true, 1},
        {"on the last stretch", {1.5f, 0, 6.5f}, true, 3},
        {"past the end: the end", {3, 0, 12}, true, 3},
        {"told to start at the beginning", {1.5f, 0, 6.5f}, false, 0},
    };
    GameObject& path = MakePath("Path", {{0, 0, 0}, {0, 0, 3}, {2, 0, 5}, {2, 0, 9}});
    follower->pathContainer = RefOf(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client.transform().SetPosition(c.standing);
        follower->startFromClosest = c.fromClosest;
        // StartMove picks the target at once, so no step is needed. It also replaces the walk
        // still under way from the row before.
        follower->StartMove();
        EXPECT_EQ(follower->currentWaypoint(), c.firstTarget);
    }
}

TEST_F(PathTest, MovingUpTheQueueCarriesOnFromWhereTheClientStands) {
    // Each queue path runs from the entrance to its place; the one in front ends nearer the desk.
    GameObject& place1 = MakePath("Path_1", {{0, 0, 0}, {0, 0, 4}});
    GameObject& place0 = MakePath("Path_0", {{0, 0, 0}, {0, 0, 4}, {0, 0, 6}});
    follower->pathContainer = RefOf(place1);
    follower->StartMove();
    // 4 units take 2 s; the extra 0.1 s makes sure of the arrival.
    Run(2.1);
    ExpectNear(client.transform().position(), {0, 0, 4});

    follower->pathContainer = RefOf(place0);
    follower->StartMove();
    // Half a second is 1 unit, so z goes from 4 to 5. A walk back toward the entrance would have
    // given 3.
    Run(0.5);
    // Straight on toward the desk, not back to the entrance.
    ExpectNear(client.transform().position(), {0, 0, 5}, 1e-2f);
    Run(0.6);
    ExpectNear(client.transform().position(), {0, 0, 6});
    EXPECT_EQ(walker->events, (std::vector<std::string>{"Arrived", "Arrived"}));
}

TEST_F(PathTest, FacesTheWayItWalksOnlyWhenAsked) {
    GameObject& path = MakePath("Path", {{4, 0, 0}, {4, 3, 0}});
    follower->pathContainer = RefOf(path);
    follower->StartMove();
    // The client starts at the origin and walks along +X, which is a yaw of 90 degrees.
    Run(0.5);
    EXPECT_NEAR(client.transform().eulerAngles().y, 90, 1e-2f);
    // After 2.5 s the client has gone 5 units: 4 along the ground and 1 up. A vertical direction
    // has no heading of its own, so the last one is kept and the body stays upright.
    Run(2);  // straight up the second stretch: the heading stays
    EXPECT_NEAR(client.transform().eulerAngles().y, 90, 1e-2f);
    ExpectNear(client.transform().up(), {0, 1, 0});

    client.transform().SetPosition({0, 0, 0});
    // The turn is cleared first, otherwise the 90 degrees of the first walk would still be there.
    client.transform().SetRotation(Euler(0, 0, 0));
    follower->rotateTowards = false;
    follower->StartMove();
    Run(0.5);
    EXPECT_NEAR(client.transform().eulerAngles().y, 0, 1e-2f);
}

TEST_F(PathTest, StopHoldsWithoutArrivingAndPausedTimeHolds) {
    GameObject& path = MakePath("Path", {{0, 0, 4}});
    follower->pathContainer = RefOf(path);
    follower->StartMove();
    // Half a second at 2 per second leaves the client at z = 1, where both the stop and the paused
    // clock must hold it.
    Run(0.5);
    follower->Stop();
    Run(3);
    EXPECT_FALSE(follower->isMoving());
    ExpectNear(client.transform().position(), {0, 0, 1}, 1e-2f);
    EXPECT_TRUE(walker->events.empty());

    follower->StartMove();
    w.time().timeScale = 0;
    Run(3);
    ExpectNear(client.transform().position(), {0, 0, 1}, 1e-2f);
    w.time().timeScale = 1;
    // The 3 units left from z = 1 take 1.5 s. The walk begun before the pause goes on without
    // another StartMove.
    Run(1.55);
    ExpectNear(client.transform().position(), {0, 0, 4});
    EXPECT_EQ(walker->events, std::vector<std::string>{"Arrived"});
}

TEST_F(PathTest, ANewPathTakesEffectWithTheNextStartMove) {
    GameObject& first = MakePath("Into_Bank", {{0, 0, 2}});
    GameObject& second = MakePath("Out_Of_Bank", {{-2, 0, 0}});
    follower->pathContainer = RefOf(first);
    follower->StartMove();
    // The path is swapped while the first walk is under way. That walk still has to end at (0, 0,
    // 2); heading for the second path would show as a negative x.
    follower->pathContainer = RefOf(second);
    Run(1.1);
    ExpectNear(client.transform().position(), {0, 0, 2});
}

TEST_F(PathTest, BrokenPathsAreLoggedAndLeaveTheClientStanding) {
    struct Case {
        const char* name;
        // The table is built before its rows run, so each setup gets the fixture as an argument
        // and changes it only when its row is due.
        std::function<void(PathTest&)> setUp;
        const char* logged;
    };
    const Case cases[] = {
        {"no path", [](PathTest&) {}, "no path to follow"},
        {"a path without waypoints",
         [](PathTest& t) { t.follower->pathContainer = RefOf(t.MakePath("Empty", {})); },
         "has no waypoints"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        // Each row starts without a path, so nothing is inherited from the row before.
        follower->pathContainer.reset();
        c.setUp(*this);
        follower->StartMove();
        EXPECT_FALSE(follower->isMoving());
        Run(1);
        ExpectNear(client.transform().position(), {0, 0, 0});
        // One warning in all, although 60 steps followed the failed start: the complaint comes
        // from the start and not from each frame.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.logged), std::string::npos) << warnings[0];
    }
}

TEST_F(PathTest, PathDestroyedUnderfootStopsWithoutArriving) {
    GameObject& path = MakePath("Path", {{0, 0, 4}});
    follower->pathContainer = RefOf(path);
    follower->StartMove();
    Run(0.5);
    // The path goes while the client is on its way, at about z = 1. The walk ends there with one
    // warning and without the end event, so nobody takes it for an arrival.
    w.Destroy(path);
    Run(1);
    EXPECT_FALSE(follower->isMoving());
    EXPECT_TRUE(walker->events.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("destroyed"), std::string::npos);
}

TEST_F(PathTest, AnEventNobodyOffersIsLoggedAndTheCallbackStillRuns) {
    GameObject& path = MakePath("Path", {{0, 0, 0.5f}});
    follower->pathContainer = RefOf(path);
    // No component on the client binds this name. The failed event must not keep onArrived from
    // running.
    follower->onPathEnd.operation = "NoSuchOperation";
    bool called = false;
    follower->onArrived = [&] { called = true; };
    follower->StartMove();
    Run(0.5);
    EXPECT_TRUE(called);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("NoSuchOperation"), std::string::npos);

    // A wrong argument is reported with what was wrong.
    warnings.clear();
    // Thinking takes an int, so this text cannot be passed to it.
    follower->onPathEnd = {"Thinking", BindArg(std::string("soon"))};
    // The client stands on the only waypoint by now and is put back to have a way to walk again.
    client.transform().SetPosition({0, 0, 0});
    follower->StartMove();
    Run(0.5);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("not a int"), std::string::npos) << warnings[0];
}

TEST_F(PathTest, ArrivalHandlerCanSendTheClientOnAgain) {
    GameObject& queue = MakePath("Path_0", {{0, 0, 1}});
    GameObject& bank = MakePath("Into_Bank", {{3, 0, 1}});
    follower->pathContainer = RefOf(queue);
    follower->onArrived = [&] {
        // The handler removes itself first; otherwise the arrival at the bank would call it again
        // and start yet another walk.
        follower->onArrived = nullptr;
        follower->pathContainer = RefOf(bank);
        follower->StartMove();
    };
    follower->StartMove();
    Run(0.6);
    // The first arrival comes after 0.5 s, and the second walk starts inside its handler. The
    // follower must therefore not mark itself as stopped once the handler has returned.
    EXPECT_TRUE(follower->isMoving());
    // The second walk is 3 units, or 1.5 s, and part of it is already done.
    Run(1.5);
    ExpectNear(client.transform().position(), {3, 0, 1});
    EXPECT_FALSE(follower->isMoving());
}

}  // namespace
