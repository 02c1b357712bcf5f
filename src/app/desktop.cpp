// The game's window on a desktop: EWMH hints set with Xlib on Allegro's own
// window (xalleg.h), under Allegro's X lock since its input thread talks to
// the same display.
#include "app/desktop.h"

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>

#include <cstring>
#include <vector>

#include "base/data_check.h"

namespace {

Atom atom(const char* name) { return XInternAtom(_xwin.display, name, False); }

// The window the window manager has: the managed one whenever Allegro made
// two (a full-screen window of its own beside the managed one).
Window managedWindow() { return _xwin.wm_window ? _xwin.wm_window : _xwin.window; }

// The window manager's check window, as EWMH says: the root names it and it
// names itself.
Window checkWindowOf(Window window) {
  Atom type;
  int format;
  unsigned long count = 0, left;
  unsigned char* data = nullptr;
  Window found = 0;
  if (XGetWindowProperty(_xwin.display, window, atom("_NET_SUPPORTING_WM_CHECK"), 0, 1, False,
                         XA_WINDOW, &type, &format, &count, &left, &data) == Success &&
      data && type == XA_WINDOW && format == 32 && count == 1)
    found = (Window) * reinterpret_cast<unsigned long*>(data);
  if (data) XFree(data);
  return found;
}

// ARGB cardinals for _NET_WM_ICON: width, height, then the pixels row by
// row; the picture's mask colour is transparent.
// A missing or damaged icon leaves the window without one.
std::vector<unsigned long> iconCardinals() {
  std::vector<unsigned long> cardinals;
  const char* path = "Data/icon.bmp";
  if (bmpProblem(path, 1, 1)) return cardinals;
  BITMAP* icon = load_bitmap(path, nullptr);
  if (!icon) return cardinals;
  int depth = bitmap_color_depth(icon), clear = bitmap_mask_color(icon);
  cardinals.push_back((unsigned long)icon->w);
  cardinals.push_back((unsigned long)icon->h);
  for (int y = 0; y < icon->h; y++)
    for (int x = 0; x < icon->w; x++) {
      int c = getpixel(icon, x, y);
      unsigned long rgb = (unsigned long)(getr_depth(depth, c) << 16 | getg_depth(depth, c) << 8 |
                                          getb_depth(depth, c));
      cardinals.push_back(c == clear ? 0ul : 0xFF000000ul | rgb);
    }
  destroy_bitmap(icon);
  return cardinals;
}

void setUtf8(Window window, const char* property, const char* text) {
  XChangeProperty(_xwin.display, window, atom(property), atom("UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text), (int)std::strlen(text));
}

// The EWMH request to change a mapped window's state: a client message to
// the root window. Taken back as well, for a window that was full screen and
// is now to be a window again (Allegro keeps the same X window).
void askForFullScreen(Window window, bool fullScreen) {
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = atom("_NET_WM_STATE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = fullScreen ? 1 : 0;  // add or remove
  event.xclient.data.l[1] = (long)atom("_NET_WM_STATE_FULLSCREEN");
  event.xclient.data.l[2] = 0;
  event.xclient.data.l[3] = 1;  // from a normal application
  XSendEvent(_xwin.display, DefaultRootWindow(_xwin.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  if (!fullScreen) return;
  // Raised and focused as well, as a program the player just started.
  XEvent activate = {};
  activate.xclient.type = ClientMessage;
  activate.xclient.window = window;
  activate.xclient.message_type = atom("_NET_ACTIVE_WINDOW");
  activate.xclient.format = 32;
  activate.xclient.data.l[0] = 1;
  XSendEvent(_xwin.display, DefaultRootWindow(_xwin.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &activate);
}

}  // namespace

bool windowManagerRunning() {
  if (!_xwin.display) return false;
  XLOCK();
  Window check = checkWindowOf(DefaultRootWindow(_xwin.display));
  bool running = check && checkWindowOf(check) == check;
  XUNLOCK();
  return running;
}

void announceWindowToDesktop(bool fullScreen) {
  if (!_xwin.display) return;
  static const std::vector<unsigned long> icon = iconCardinals();
  XLOCK();
  Window window = managedWindow();
  if (window) {
    XClassHint hint;
    hint.res_name = const_cast<char*>(WINDOW_INSTANCE);
    hint.res_class = const_cast<char*>(WINDOW_CLASS);
    XSetClassHint(_xwin.display, window, &hint);
    setUtf8(window, "_NET_WM_NAME", WINDOW_TITLE);
    setUtf8(window, "_NET_WM_ICON_NAME", "Quellbane");
    if (!icon.empty())
      XChangeProperty(_xwin.display, window, atom("_NET_WM_ICON"), XA_CARDINAL, 32,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(icon.data()),
                      (int)icon.size());
    askForFullScreen(window, fullScreen);
    XFlush(_xwin.display);
  }
  XUNLOCK();
}
