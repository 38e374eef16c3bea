/*
 * One mutex guards two lists, immediate tasks and delayed ones, plus the clock and the pumping
 * thread's id. Pump takes what is ready under the lock and runs it after unlocking, so tasks are
 * free to post more work.
 */
#include "engine/services/MainThread.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The order number breaks ties between tasks due at the same instant, keeping them in posting
// order.
struct Delayed {
  MainThread::Clock::time_point due;
  std::uint64_t order;
  MainThread::Task task;
};

struct QueueState {
  std::mutex mutex;
  std::deque<MainThread::Task> tasks;
  std::vector<Delayed> delayed;
  std::uint64_t nextOrder = 0;
  std::function<MainThread::Clock::time_point()> clock;
  // Empty until the first pump.
  std::optional<std::thread::id> mainId;
};

// Never destroyed: worker threads may still post while the process exits.
QueueState& State() {
  static QueueState* s = new QueueState;
  return *s;
}

// The caller holds the mutex, which is not recursive, so a replaced clock must not call back into
// MainThread.
MainThread::Clock::time_point NowLocked(QueueState& s) {
  return s.clock ? s.clock() : MainThread::Clock::now();
}

// Stops exceptions here so that one failing task cannot drop the rest of the batch, which has
// already left the queue.
void RunGuarded(const MainThread::Task& task) {
  try {
    task();
  } catch (const std::exception& e) {
    Log::Error(std::string("MainThread: a posted task threw: ") + e.what());
  } catch (...) {
    Log::Error("MainThread: a posted task threw an unknown exception");
  }
}

}  // namespace

void MainThread::Post(Task task) {
  if (!task) return;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.tasks.push_back(std::move(task));
}

void MainThread::PostAfter(Clock::duration delay, Task task) {
  if (!task) return;
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.delayed.push_back({NowLocked(s) + delay, s.nextOrder++, std::move(task)});
}

int MainThread::Pump() {
  auto& s = State();
  std::deque<Task> ready;
  std::vector<Delayed> due;
  {
    std::lock_guard lock(s.mutex);
    // Set on every pump, so the main thread is whichever thread pumped last.
    s.mainId = std::this_thread::get_id();
    ready.swap(s.tasks);
    auto now = NowLocked(s);
    // Tasks not yet due move to the front and stay queued; the tail from split on is taken out. A
    // task due exactly now counts as due.
    auto split = std::stable_partition(s.delayed.begin(), s.delayed.end(),
                                       [&](const Delayed& d) { return d.due > now; });
    std::move(split, s.delayed.end(), std::back_inserter(due));
    s.delayed.erase(split, s.delayed.end());
  }
  std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // Immediate tasks run before delayed ones, even if a delayed one was posted earlier.
  for (auto& t : ready) RunGuarded(t);
  for (auto& d : due) RunGuarded(d.task);
  // Tasks that threw are counted too.
  return static_cast<int>(ready.size() + due.size());
}

std::size_t MainThread::Pending() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.tasks.size() + s.delayed.size();
}

// The clock and the recorded main thread are kept.
void MainThread::Clear() {
  auto& s = State();
  std::deque<Task> tasks;
  std::vector<Delayed> delayed;
  {
    std::lock_guard lock(s.mutex);
    tasks.swap(s.tasks);
    delayed.swap(s.delayed);
  }
  // Destroyed outside the lock: a task's captures may post from their destructors.
}

bool MainThread::IsMainThread() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return !s.mainId || *s.mainId == std::this_thread::get_id();
}

void MainThread::SetClock(std::function<Clock::time_point()> now) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.clock = std::move(now);
}

}  // namespace engine
