/*
 * Covers the queue that carries work to the main thread: order, work posted while pumping,
 * exceptions and delays. Tasks run only inside Pump, on the thread that calls it, and Pump returns
 * how many it ran.
 */
#include "engine/services/MainThread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::MainThread;

class MainThreadQueue : public ::testing::Test {};

TEST_F(MainThreadQueue, RunsWorkFromOtherThreadsOnThePumpingThreadInOrder) {
  std::vector<int> ran;
  std::vector<std::thread::id> on;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      MainThread::Post([&, i] {
        ran.push_back(i);
        on.push_back(std::this_thread::get_id());
      });
  });
  // With the worker finished, the vectors are touched by this thread alone and need no lock.
  worker.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(MainThread::Pump(), 100);
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(ran[i], i);
    EXPECT_EQ(on[i], std::this_thread::get_id());
  }
}

TEST_F(MainThreadQueue, WorkPostedDuringAPumpWaitsAndAThrowingTaskDoesNotStopTheRest) {
  int later = 0, after = 0;
  engine::LogCapture log;
  MainThread::Post([&] { MainThread::Post([&] { ++later; }); });
  MainThread::Post([] { throw std::runtime_error("boom"); });
  MainThread::Post([&] { ++after; });
  // The throwing task counts as run, while the one posted from inside the first task is left for
  // the next pump.
  EXPECT_EQ(MainThread::Pump(), 3);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains("boom", engine::LogLevel::Error));
  MainThread::Pump();
  EXPECT_EQ(later, 1);
}

TEST_F(MainThreadQueue, DelayedWorkRunsOnceDueByTheQueueClock) {
  auto now = MainThread::Clock::now();
  MainThread::SetClock([&] { return now; });
  std::vector<int> ran;
  // Posted in reverse, so the result shows that tasks run by due time and not by posting order,
  // even when one pump finds both due.
  MainThread::PostAfter(std::chrono::seconds(2), [&] { ran.push_back(2); });
  MainThread::PostAfter(std::chrono::seconds(1), [&] { ran.push_back(1); });
  MainThread::Pump();
  EXPECT_TRUE(ran.empty());
  now += std::chrono::seconds(5);
  MainThread::Pump();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(MainThread::Pending(), 0u);
}

}  // namespace
