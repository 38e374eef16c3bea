/*
 * Checks that a handler may change an event's subscriptions while it is being raised: removals
 * apply at once, additions from the next raise on.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

TEST(EventTest, ChangingSubscriptionsDuringRaiseIsSafe) {
  engine::Event<int> ev;
  std::vector<std::string> calls;
  // Captured by reference, because the id exists only after the second Subscribe.
  engine::Event<int>::Id second = 0;
  ev.Subscribe([&](int v) {
    calls.push_back("first" + std::to_string(v));
    ev.Unsubscribe(second);
    ev.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  second = ev.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
  ev.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
  calls.clear();
  // This raise adds another late handler, yet late2 appears once because the newcomer waits.
  ev.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}
