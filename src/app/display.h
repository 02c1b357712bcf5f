// The window or full screen the picture is shown in: the factor the 640 x 480
// picture is scaled by (whole, or "Fit": any size, sharp) and where it sits,
// the graphics mode set to match, the pointer's way from window pixels back
// to the picture, and the pace of frames.
#pragma once

struct BITMAP;

constexpr int PICTURE_WIDTH = 640;
constexpr int PICTURE_HEIGHT = 480;
// Rows shown under the game's picture (a playback's seek rail), 0 for none:
// the window, the layouts and the pointer's mapping take the picture shown
// as that much taller. Set before the display opens or is opened again.
extern int pictureStripRows;
// The height of the picture shown: the game's and the strip under it.
int shownPictureHeight();
// The largest factor a window may have.
constexpr int MAX_WINDOW_SCALE = 4;
// The windowScale that asks for "Fit": the picture as large as the screen's
// height allows with square pixels, at any factor, sharp (fit_copy.h).
constexpr int SCALE_FIT = 5;
// "Auto" (windowScale 0) full screen takes the largest whole factor when it
// fills at least this share of the screen's height (in percent), else Fit.
constexpr int AUTO_WHOLE_SHARE = 80;

// Where the picture sits in the window (or the screen, in full screen).
struct DisplayLayout {
  int factor;            // each picture pixel is factor x factor window pixels
  int offsetX, offsetY;  // window pixel of the picture's top-left corner
  int width, height;     // the window's size
  bool fullScreen;
  // Not 0: the picture is shown smoothly at fitWidth x fitHeight ("Fit");
  // factor is then the whole enlargement taken first.
  int fitWidth = 0, fitHeight = 0;
};

// The window's factor on a desktop of the given size: `requested` (1 to 4)
// when that window fits on the desktop, else the largest that fits; 0 or
// anything out of range asks for the largest that fits. A desktop of unknown
// size (0 or less) gets factor 1.
int windowFactor(int desktopWidth, int desktopHeight, int requested);
// A window exactly the size of the picture at `factor`.
DisplayLayout windowLayout(int factor);
// Full screen at the desktop's own size, the picture centred with black
// borders: `scale` 1 to 4 asks for that whole factor (or the largest that
// fits), SCALE_FIT for Fit, 0 (Auto) for the largest whole factor when it
// fills AUTO_WHOLE_SHARE of the height, else Fit. Factor 0 when the
// desktop is smaller than the picture.
DisplayLayout fullScreenLayout(int desktopWidth, int desktopHeight, int scale = 0);
// The picture fitted into a width x height area (4:3, square pixels,
// centred), shown at `offsetX`, `offsetY` in a window of that area's size.
DisplayLayout fitLayout(int width, int height, bool fullScreen);
// A window for Fit: the fitted picture nine tenths of the desktop's height
// (or width, on a narrow one).
DisplayLayout fitWindowLayout(int desktopWidth, int desktopHeight);
// The picture's size on screen.
int shownWidth(const DisplayLayout& layout);
int shownHeight(const DisplayLayout& layout);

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
// Sets the graphics mode again after the player changed full screen or the
// scale (the colour depth stays): the picture's bitmaps are memory bitmaps
// and live on. False, with the mode as it was, when the new one cannot be
// had.
bool reopenDisplay();
// Shows one finished picture in the window at displayLayout.
void showPicture(BITMAP* picture);
// Whether the loop draws a frame now, after `ticksRun` logic ticks: with
// frameLimit 0 always (as many frames as the machine can); otherwise only when
// a tick has run since the last frame (a frame of an unchanged world shows
// nothing new) and the frame's share of a second (1/frameLimit) has passed.
bool frameDue(int ticksRun);
// With frameLimit set, sleeps until the timer owes the next tick; with 0 it
// returns at once.
void waitForTick();
