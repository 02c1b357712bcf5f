// The window or full screen the picture is shown in: the whole factor the
// 640 x 480 picture is scaled by and where it sits, the graphics mode set to
// match, the pointer's way from window pixels back to the picture, and the
// pace of frames.
#pragma once

struct BITMAP;

constexpr int PICTURE_WIDTH = 640;
constexpr int PICTURE_HEIGHT = 480;
// The largest factor a window may have.
constexpr int MAX_WINDOW_SCALE = 4;

// Where the picture sits in the window (or the screen, in full screen).
struct DisplayLayout {
  int factor;            // each picture pixel is factor x factor window pixels
  int offsetX, offsetY;  // window pixel of the picture's top-left corner
  int width, height;     // the window's size
  bool fullScreen;
};

// The window's factor on a desktop of the given size: `requested` (1 to 4)
// when that window fits on the desktop, else the largest that fits; 0 or
// anything out of range asks for the largest that fits. A desktop of unknown
// size (0 or less) gets factor 1.
int windowFactor(int desktopWidth, int desktopHeight, int requested);
// A window exactly the size of the picture at `factor`.
DisplayLayout windowLayout(int factor);
// Full screen at the desktop's own size, the picture centred at the largest
// whole factor with black borders; factor 0 when even factor 1 does not fit.
DisplayLayout fullScreenLayout(int desktopWidth, int desktopHeight);

// A window pixel as a picture pixel; outside the picture it is clamped to
// the picture's edge.
void pictureFromWindow(const DisplayLayout& layout, int windowX, int windowY, int& pictureX,
                       int& pictureY);

// The layout the program's graphics mode was set with.
extern DisplayLayout displayLayout;

// Sets the graphics mode the settings ask for (full screen at the desktop's
// size, or the scaled window), falling back to the scaled window and then to
// smaller factors; ends the program when no mode can be had.
void openDisplay();
// Shows one finished picture in the window at displayLayout.
void showPicture(BITMAP* picture);
// With frameLimit set, waits out the rest of the frame's share of a second.
void paceFrame();
