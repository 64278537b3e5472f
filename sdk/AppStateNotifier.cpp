/*
 * Turns an app state into text; anything but Foreground reads as Background.
 */
#include "sdk/AppStateNotifier.h"

namespace sdk {

const char* AppStateName(AppState s) {
    return s == AppState::Foreground ? "Foreground" : "Background";
}

}  // namespace sdk
