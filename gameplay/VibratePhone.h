// The phone's vibrator, for the menu's vibration toggle.
#pragma once

namespace gameplay {

struct VibratePhone {
    // Vibrates for `milliseconds`.
    static void Vibrate(long milliseconds);
    // Stops a vibration that is still running.
    static void Cancel();
    // The game is built for phones only.
    static bool IsAndroid() { return true; }
};

}  // namespace gameplay
