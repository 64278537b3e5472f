/*
 * Checks how long handlers live on sdk::Event and what may happen while it is being raised. Bind
 * ties a handler to the event's own life, whereas Listen returns a Listener that removes its
 * handler when reset or destroyed. The later tests change the handlers, or destroy the event, from
 * inside a raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sdk/Event.h"

namespace {

TEST(Event, AListenerHearsUntilItGoesAndABoundHandlerForAsLongAsTheEvent) {
    sdk::Event<int> e;
    std::vector<int> heard;
    e.Bind([&](int v) { heard.push_back(v); });
    {
        sdk::Listener l = e.Listen([&](int v) { heard.push_back(10 * v); });
        e.Raise(1);
    }
    e.Raise(2);
    // Raise(1) reaches both handlers in the order they were added, giving 1 and 10; Raise(2) comes
    // after the listener's scope and adds just 2.
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 2}));
    EXPECT_EQ(e.size(), 1u);
}

TEST(Event, AHandlerRemovedByAnEarlierOneIsNotCalledAndOneAddedWaitsForTheNextRaise) {
    sdk::Event<> e;
    int first = 0, second = 0, added = 0;
    sdk::Listener secondListener, addedListener;
    sdk::Listener firstListener = e.Listen([&] {
        ++first;
        secondListener.Reset();
        // Without this guard the second raise would replace the added listener while it is due to
        // be called.
        if (!addedListener.active()) addedListener = e.Listen([&] { ++added; });
    });
    secondListener = e.Listen([&] { ++second; });
    e.Raise();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0);
    e.Raise();
    EXPECT_EQ(added, 1);
}

TEST(Event, AHandlerMayDestroyTheObjectOwningTheEvent) {
    struct Ad {
        sdk::Event<> closed;
    };
    auto ad = std::make_unique<Ad>();
    int after = 0;
    ad->closed.Bind([&] { ad.reset(); });
    ad->closed.Bind([&] { ++after; });  // still called: the raise holds what it started with
    ad->closed.Raise();
    EXPECT_EQ(ad, nullptr);
    EXPECT_EQ(after, 1);
}

TEST(Event, AListenerOutlivingItsEventAndAMovedListenerEndCleanly) {
    sdk::Listener kept;
    {
        sdk::Event<> e;
        sdk::Listener l = e.Listen([] {});
        kept = std::move(l);
        EXPECT_FALSE(l.active());
        EXPECT_TRUE(kept.active());
    }
    kept.Reset();  // the event is gone: nothing to remove, nothing breaks
    EXPECT_FALSE(kept.active());
}

}  // namespace
