// The device's screen as the game sees it: its size in pixels, the safe area that notches and
// rounded corners leave free, and which way up the phone is held. Each world has one; the
// headless runner keeps the default, the window front end reports the real window, and tests
// set what a device would report.
//
// When the size changes every UI element is placed again, since elements without a UI parent
// are laid out in the whole screen. The safe area is only reported: the game's safe-area
// panels follow it themselves.
#pragma once

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,  // what the game asks for before a device has reported one
};

class Screen : public EngineSystem {
  public:
    // The checkpoint is played in landscape, so that is what a fresh world reports.
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    explicit Screen(World& world) : world_(world) {}

    // The screen of `world` (created with the defaults on first use) or of the current one.
    static Screen& Of(World& world);
    static Screen& Current() { return Of(World::Current()); }

    int width() const { return width_; }
    int height() const { return height_; }
    Rect safeArea() const { return safeArea_; }
    ScreenOrientation orientation() const { return orientation_; }
    bool portrait() const {
        return orientation_ == ScreenOrientation::Portrait ||
               orientation_ == ScreenOrientation::PortraitUpsideDown;
    }

    // A new size and orientation, with the whole screen safe or the safe area given. A
    // negative size is refused with a warning; zero (a window shrunk away) is allowed.
    void Set(int width, int height, ScreenOrientation orientation);
    void Set(int width, int height, ScreenOrientation orientation, Rect safeArea);
    void SetSafeArea(Rect safeArea) { safeArea_ = safeArea; }

  private:
    World& world_;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    Rect safeArea_{0, 0, kDefaultWidth, kDefaultHeight};
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
};

}  // namespace engine
