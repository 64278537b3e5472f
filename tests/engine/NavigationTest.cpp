// The navigation mesh and the agents that walk it: the ground baked from a scene's static
// colliders, ways around walls, destinations off the mesh, stopping short, standing still and
// the same ways every run.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../LogCapture.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

float Across(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A 20 x 20 floor whose top is at y = 0, with a wall across the middle (x from -10 to 6, z = 0)
// that leaves a gap on the +x side.
class NavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Main().SetConsole(false);
        Block("Floor", {0, -0.5f, 0}, {20, 1, 20});
        Block("Wall", {-2, 1.5f, 0}, {16, 3, 1});
    }
    void TearDown() override { Log::Main().SetConsole(true); }

    GameObject& Block(const std::string& name, glm::vec3 at, glm::vec3 size) {
        GameObject& g = w.CreateObject(name);
        g.transform().localPosition = at;
        g.AddComponent<BoxCollider>().size = size;
        return g;
    }
    NavMeshAgent& Walker(glm::vec3 at, float speed = 4) {
        GameObject& g = w.CreateObject("Walker");
        g.transform().localPosition = at;
        auto& agent = g.AddComponent<NavMeshAgent>();
        agent.speed = speed;
        return agent;
    }
    static float Length(const std::vector<glm::vec3>& corners) {
        float d = 0;
        for (size_t i = 1; i < corners.size(); ++i) d += glm::length(corners[i] - corners[i - 1]);
        return d;
    }

    World w;
    FrameDriver driver{w};
};

TEST_F(NavigationTest, TheWayGoesAroundTheWallThroughTheGap) {
    std::vector<glm::vec3> corners;
    ASSERT_EQ(NavMesh::Of(w).FindPath({-5, 0, -5}, {-5, 0, 5}, corners),
              NavMesh::PathResult::Complete);
    EXPECT_GT(NavMesh::Of(w).polygonCount(), 0);
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(Across(corners.front(), {-5, 0, -5}), 0.3f);
    EXPECT_LT(Across(corners.back(), {-5, 0, 5}), 0.3f);
    // Round the end of the wall at x = 6, kept an agent's radius off it.
    bool throughGap = false;
    for (const glm::vec3& c : corners) throughGap |= c.x > 6.2f && std::abs(c.z) < 1.5f;
    EXPECT_TRUE(throughGap);
    EXPECT_GT(Length(corners), 2 * 11.0f);  // much longer than the 10 units straight across
}

TEST_F(NavigationTest, WhatTheMeshIsBakedFromAndWhenItIsBakedAgain) {
    // A crate on a rigid body and a walking character are not ground; a trigger is not either.
    GameObject& crate = Block("Crate", {0, 0.5f, 5}, {3, 1, 3});
    crate.AddComponent<Rigidbody>().isKinematic = true;
    Block("Zone", {0, 1, -5}, {3, 2, 3}).GetComponent<BoxCollider>()->isTrigger = true;
    NavMeshAgent& walker = Walker({5, 0, -5});
    walker.gameObject().AddComponent<CapsuleCollider>().height = 1.8f;
    glm::vec3 p;
    ASSERT_TRUE(NavMesh::Of(w).NearestPoint({0, 0, 5}, p));
    EXPECT_LT(Across(p, {0, 0, 5}), 0.05f) << "the floor under the crate is walkable";
    ASSERT_TRUE(NavMesh::Of(w).NearestPoint({0, 0, -5}, p));
    EXPECT_LT(Across(p, {0, 0, -5}), 0.05f) << "the trigger does not block the floor";

    // A scene load bakes again on the next query, from the new scene's colliders.
    w.RegisterScene("Empty", [](World& world) {
        GameObject& g = world.CreateObject("SmallFloor");
        g.AddComponent<BoxCollider>().size = {4, 1, 4};
        g.transform().localPosition = {100, -0.5f, 100};
    });
    w.LoadScene("Empty");
    driver.RunFrames(1);
    ASSERT_TRUE(NavMesh::Of(w).NearestPoint({0, 0, 0}, p));
    EXPECT_LT(Across(p, {100, 0, 100}), 2.0f);
}

TEST_F(NavigationTest, NoGroundMeansNoWayAndAWarning) {
    World empty;
    LogCapture warnings;
    std::vector<glm::vec3> corners;
    EXPECT_EQ(NavMesh::Of(empty).FindPath({0, 0, 0}, {1, 0, 1}, corners),
              NavMesh::PathResult::None);
    EXPECT_TRUE(corners.empty());
    EXPECT_FALSE(NavMesh::Of(empty).baked());
    EXPECT_TRUE(warnings.Has("no solid ground"));
}

TEST_F(NavigationTest, BadGroundAndBadDestinationsAreRefusedWithAWarning) {
    LogCapture warnings;
    NavMeshAgent& agent = Walker({7, 0, -5});
    ASSERT_TRUE(agent.SetDestination({7, 0, 5}));
    EXPECT_TRUE(agent.SetDestination({INFINITY, 0, 0}));
    EXPECT_TRUE(warnings.Has("is not a place"));
    EXPECT_LT(Across(agent.pathEnd(), {7, 0, 5}), 0.5f) << "it keeps the way it had";

    // A collider somewhere no number reaches, and ground far too wide for fine cells.
    World other;
    for (auto [name, at, size] :
         {std::tuple{"Lost", glm::vec3(NAN, 0, 0), glm::vec3(1)},
          std::tuple{"Plain", glm::vec3(0, -0.5f, 0), glm::vec3(600, 1, 600)}}) {
        GameObject& g = other.CreateObject(name);
        g.transform().localPosition = at;
        g.AddComponent<BoxCollider>().size = size;
    }
    glm::vec3 p;
    ASSERT_TRUE(NavMesh::Of(other).NearestPoint({-5, 0, -5}, p));
    EXPECT_LT(Across(p, {-5, 0, -5}), 0.01f);
    EXPECT_TRUE(warnings.Has("'Lost' is not at a finite place"));
    EXPECT_TRUE(warnings.Has("too wide"));
}

TEST_F(NavigationTest, AnAgentWalksTheWayAndStopsShortOfTheEnd) {
    NavMeshAgent& agent = Walker({-5, 0, -5});
    agent.stoppingDistance = 1;
    ASSERT_TRUE(agent.SetDestination({-5, 0, 5}));
    const float total = agent.remainingDistance();
    EXPECT_GT(total, 20);
    EXPECT_FALSE(agent.arrived());
    driver.RunFor(1);
    EXPECT_NEAR(agent.remainingDistance(), total - 4, 0.1f);  // 4 units a second
    // It faces where it walks: first toward the gap at +x.
    EXPECT_GT(agent.transform().forward().x, 0.5f);
    driver.RunFor(10);
    EXPECT_TRUE(agent.arrived());
    EXPECT_NEAR(agent.remainingDistance(), 1, 0.01f);
    EXPECT_LT(Across(agent.transform().position(), {-5, 0, 5}), 1.01f);
}

TEST_F(NavigationTest, AStoppedAgentHoldsAndResumesItsWay) {
    NavMeshAgent& agent = Walker({7, 0, -5});
    ASSERT_TRUE(agent.SetDestination({7, 0, 5}));
    agent.Stop();
    driver.RunFor(1);
    EXPECT_LT(Across(agent.transform().position(), {7, 0, -5}), 1e-4f);
    agent.Resume();
    driver.RunFor(4);
    EXPECT_TRUE(agent.arrived());
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.arrived());
}

TEST_F(NavigationTest, ADestinationOffTheMeshGoesToTheNearestReachablePoint) {
    struct Case {
        const char* what;
        glm::vec3 target;
        glm::vec3 expectedEnd;
        bool warned;
    };
    const Case cases[] = {
        {"on the floor", {8, 0, 8}, {8, 0, 8}, false},
        {"beyond the floor's edge", {30, 0, 8}, {9.6f, 0, 8}, true},
        {"inside the wall", {-4, 0, 0.1f}, {-4, 0, 0.9f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture warnings;
        NavMeshAgent& agent = Walker({8, 0, -8});
        ASSERT_TRUE(agent.SetDestination(c.target));
        EXPECT_LT(Across(agent.pathEnd(), c.expectedEnd), 0.35f);
        EXPECT_EQ(warnings.Has("off the navigation mesh"), c.warned);
        // The same destination again is the same way: no new search, no new warning.
        warnings.lines.clear();
        EXPECT_TRUE(agent.SetDestination(c.target));
        EXPECT_TRUE(warnings.lines.empty());
        w.Destroy(agent.gameObject());
        driver.RunFrames(1);
    }
}

TEST_F(NavigationTest, TheSameSceneGivesTheSameWays) {
    auto wayIn = [](World& world) {
        for (auto [name, at, size] :
             {std::tuple{"Floor", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20)},
              std::tuple{"Wall", glm::vec3(-2, 1.5f, 0), glm::vec3(16, 3, 1)}}) {
            GameObject& g = world.CreateObject(name);
            g.transform().localPosition = at;
            g.AddComponent<BoxCollider>().size = size;
        }
        std::vector<glm::vec3> corners;
        NavMesh::Of(world).FindPath({-5, 0, -5}, {-5, 0, 5}, corners);
        return corners;
    };
    std::vector<glm::vec3> first, second;
    {
        World a;
        first = wayIn(a);
    }
    {
        World b;
        second = wayIn(b);
    }
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
