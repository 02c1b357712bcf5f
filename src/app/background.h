// Allegro's background thread on Unix: the thread that handles the window's
// input and feeds the sound card calls its functions every 10 ms, as
// Allegro's own does, but sleeps the whole 10 ms between calls where
// Allegro's wakes every millisecond to look at the clock.
#pragma once

// Puts this thread in place of Allegro's; before install_allegro, which
// starts it.
void useQuietBackgroundThread();
