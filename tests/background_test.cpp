// The background thread that stands in for Allegro's: the functions Allegro
// registers are called on that thread in their order, with `threaded` set,
// until they are unregistered (also from inside a call); none runs while
// calls are disabled, and they go on once enabled; the thread ends on exit.
#include <gtest/gtest.h>

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "app/background.h"

namespace {

struct Calls {
  std::mutex lock;
  std::condition_variable changed;
  std::string order;
  int first = 0, second = 0;
  bool otherThread = true, threadedFlag = true, removeFirst = false;
  std::thread::id main = std::this_thread::get_id();

  // Waits until `done` holds, for a minute at most (the pace is 10 ms).
  template <typename Done>
  bool waitFor(Done done) {
    std::unique_lock<std::mutex> held(lock);
    return changed.wait_for(held, std::chrono::minutes(1), done);
  }
};
Calls calls;

void first(int threaded) {
  std::lock_guard<std::mutex> held(calls.lock);
  calls.first++;
  calls.order += 'a';
  calls.otherThread = calls.otherThread && std::this_thread::get_id() != calls.main;
  calls.threadedFlag = calls.threadedFlag && threaded == 1;
  calls.changed.notify_all();
}

void second(int threaded) {
  bool remove;
  {
    std::lock_guard<std::mutex> held(calls.lock);
    calls.second++;
    calls.order += 'b';
    calls.threadedFlag = calls.threadedFlag && threaded == 1;
    remove = calls.removeFirst;
    calls.changed.notify_all();
  }
  if (remove) _bg_man_pthreads.unregister_func(first);
}

TEST(BackgroundThread, CallsItsFunctionsInOrderUntilDisabledOrUnregistered) {
  useQuietBackgroundThread();
  bg_manager& manager = _bg_man_pthreads;
  ASSERT_EQ(manager.init(), 0);
  ASSERT_EQ(manager.register_func(first), 0);
  ASSERT_EQ(manager.register_func(second), 0);
  ASSERT_TRUE(calls.waitFor([] { return calls.second >= 3; }));
  {
    std::lock_guard<std::mutex> held(calls.lock);
    EXPECT_TRUE(calls.otherThread);
    EXPECT_TRUE(calls.threadedFlag);
    EXPECT_EQ(calls.order.substr(0, 6), "ababab");
  }

  // Disabling waits for a call under way; then nothing runs for five paces.
  manager.disable_interrupts();
  EXPECT_EQ(manager.interrupts_disabled(), 1);
  int before;
  {
    std::lock_guard<std::mutex> held(calls.lock);
    before = calls.second;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  {
    std::lock_guard<std::mutex> held(calls.lock);
    EXPECT_EQ(calls.second, before) << "a call while disabled";
  }
  manager.enable_interrupts();
  ASSERT_TRUE(calls.waitFor([&] { return calls.second >= before + 2; }));

  // A function unregistered from inside a call is not called again.
  {
    std::lock_guard<std::mutex> held(calls.lock);
    calls.removeFirst = true;
    before = calls.second;
  }
  ASSERT_TRUE(calls.waitFor([&] { return calls.second >= before + 2; }));
  int firstAfter;
  {
    std::lock_guard<std::mutex> held(calls.lock);
    firstAfter = calls.first;
    before = calls.second;
  }
  ASSERT_TRUE(calls.waitFor([&] { return calls.second >= before + 3; }));
  {
    std::lock_guard<std::mutex> held(calls.lock);
    EXPECT_EQ(calls.first, firstAfter);
  }
  manager.unregister_func(second);
  manager.exit();
}

}  // namespace
