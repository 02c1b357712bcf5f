// The game's window as a desktop sees it: whether a window manager runs, the
// window's name, class and icon (those of the menu entry), and full screen
// asked of the window manager, so the desktop can switch away from the game
// and back.
#pragma once

// The title the window carries (end-to-end tests and desktops find it by it).
constexpr const char* WINDOW_TITLE = "Quellbane :: v2.0";
// The window's class, as the menu entry's StartupWMClass names it.
constexpr const char* WINDOW_CLASS = "Quellbane";
constexpr const char* WINDOW_INSTANCE = "quellbane";

// True when an EWMH window manager runs on the program's display (never
// without a display, as in the headless tests).
bool windowManagerRunning();
// Gives the program's window its class, its names and its icon (Data's
// icon.bmp, when it can be read), and asks the window manager to show it
// full screen or, after full screen, as a window again. Does nothing without
// a display.
void announceWindowToDesktop(bool fullScreen);
