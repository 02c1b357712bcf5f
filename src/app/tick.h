// The logic tick: one step of the whole game in its fixed order, driven by
// one input record; and the count of ticks the timer has asked for.
#pragma once

#include <atomic>

struct InputRecord;

// Logic ticks owed; raised by the timer thread, lowered by the main loop.
extern std::atomic<int> tickCounter;

// The 60 Hz timer callback: raises tickCounter and nothing else.
void timerTick();

// One logic tick with this tick's input, in the game's fixed order.
void logicTick(const InputRecord& input);
