// Measures how long the game takes from a key press to the frame that shows
// it on the X server: the game plays a level; Escape is sent to its window
// (the tick that reads it opens the pause menu) and the window's pixel at
// (225, 150) is read until it turns the menu's colour; a click on "Resume
// Game" closes the menu again. Prints one delay per line in milliseconds.
// usage: input_to_frame WINDOW_ID COUNT [FACTOR]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {

int factor = 1;

double nowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

bool menuColour(Display* d, Window w) {
  XImage* image = XGetImage(d, w, 225 * factor, 150 * factor, 1, 1, AllPlanes, ZPixmap);
  if (!image) return false;
  unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  int r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
  return r > 150 && r < 190 && g > 100 && g < 140 && b < 30;
}

void key(Display* d, Window w, bool press) {
  XKeyEvent e = {};
  e.type = press ? KeyPress : KeyRelease;
  e.display = d;
  e.window = w;
  e.root = DefaultRootWindow(d);
  e.time = CurrentTime;
  e.same_screen = True;
  e.keycode = XKeysymToKeycode(d, XK_Escape);
  XSendEvent(d, w, True, press ? KeyPressMask : KeyReleaseMask, (XEvent*)&e);
  XFlush(d);
}

void button(Display* d, Window w, int x, int y, bool press) {
  XButtonEvent e = {};
  e.type = press ? ButtonPress : ButtonRelease;
  e.display = d;
  e.window = w;
  e.root = DefaultRootWindow(d);
  e.x = x, e.y = y;
  e.button = Button1;
  e.same_screen = True;
  XSendEvent(d, w, True, press ? ButtonPressMask : ButtonReleaseMask, (XEvent*)&e);
  XFlush(d);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  if (argc > 3) factor = std::atoi(argv[3]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 2;
  Window w = (Window)std::strtoul(argv[1], nullptr, 0);
  int count = std::atoi(argv[2]);
  std::srand(1);
  for (int i = 0; i < count; i++) {
    // A random moment within the tick, so the delays sample every phase.
    usleep(200000 + std::rand() % 17000);
    double start = nowMs();
    key(d, w, true);
    double seen = -1;
    while (nowMs() - start < 1000) {
      if (menuColour(d, w)) {
        seen = nowMs();
        break;
      }
      usleep(100);
    }
    usleep(60000);
    key(d, w, false);
    if (seen < 0) {
      std::printf("missed\n");
    } else {
      std::printf("%.2f\n", seen - start);
    }
    std::fflush(stdout);
    // "Resume Game" at (320, 142) closes the menu.
    usleep(200000);
    XWarpPointer(d, None, w, 0, 0, 0, 0, 320 * factor, 142 * factor);
    XFlush(d);
    usleep(100000);
    button(d, w, 320 * factor, 142 * factor, true);
    usleep(120000);
    button(d, w, 320 * factor, 142 * factor, false);
    double wait = nowMs();
    while (menuColour(d, w) && nowMs() - wait < 2000) usleep(2000);
  }
  return 0;
}
