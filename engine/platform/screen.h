// Screen: the size and orientation of the game's display, set by the front end (the window,
// or a headless run's chosen size) and read by cameras, the interface and input.
#pragma once

namespace tw {

enum class ScreenOrientation { LandscapeLeft = 0, LandscapeRight = 1, Portrait = 2 };

struct ScreenState {
    int width = 1280;  // pixels
    int height = 720;  // pixels
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

namespace screen {
// The current screen; 1280 x 720 landscape-left until the front end says otherwise.
const ScreenState& current();
int width();
int height();
ScreenOrientation orientation();
// For the front end and tests: a size below 1 pixel is taken as 1.
void setSize(int widthPixels, int heightPixels);
void setOrientation(ScreenOrientation orientation);
}  // namespace screen

}  // namespace tw
