// The logic tick: one step of the whole game in its fixed order, driven by
// one input record; and the count of ticks the timer has asked for.
#pragma once

#include <atomic>

struct InputRecord;

// The length of a tick in microseconds (1/60 s, truncated).
constexpr int TICK_MICROSECONDS = 1000000 / 60;

// Logic ticks owed; raised by the timer thread, lowered by the main loop.
extern std::atomic<int> tickCounter;

// The 60 Hz timer callback: raises tickCounter and wakes a loop waiting on it.
void timerTick();

// One logic tick with this tick's input, in the game's fixed order.
void logicTick(const InputRecord& input);
