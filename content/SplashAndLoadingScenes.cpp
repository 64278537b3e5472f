// The splash and the loading screen: a logo or loading art over a fade from black, and the
// controller that moves the player on.
#include <string>

#include "content/MenuScenes.h"
#include "content/MenuTuning.h"
#include "content/SoundBank.h"
#include "content/UiBuilder.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/AnimationLooperWithDelay.h"
#include "menus/BrightUp.h"
#include "menus/ButtonAnimation.h"
#include "menus/CharType.h"
#include "menus/FullScreenMovie.h"
#include "menus/LoadingScene.h"
#include "menus/MySafeArea.h"
#include "menus/SplashScene.h"

namespace content {

using namespace anchor;

namespace {
// A full-screen black image that clears over the first hundred frames.
void FadeFromBlack(engine::GameObject& canvas, bool destroyWhenClear) {
    // Both scenes call this after adding their other canvas children, which makes the fade the
    // last child. It hangs on the canvas and not on the safe area, so it also covers the screen's
    // margins.
    auto& fade = Stretch("FadeIn", canvas);
    ShowSprite(fade, "", {0, 0}, {0, 0, 0, 1});
    fade.AddComponent<menus::BrightUp>().isDestroyed = destroyWhenClear;
}
}  // namespace

void RegisterMovies() {
    // Assigning by key means that a repeated call just writes the same length again. The entry
    // must be in place before anything looks this movie up.
    menus::FullScreenMovie::Library()[std::string(menu_tuning::kIntroMovie)] =
        menu_tuning::kIntroMovieSeconds;
}

void BuildSplashScene(engine::World& w) {
    AddSoundController(w);
    auto& canvas = ScreenRoot(w, "SplashCanvas");
    auto& safe = Stretch("SafeArea", canvas);
    safe.AddComponent<menus::MySafeArea>();
    // The logo breathes once a second while the splash waits.
    auto& logo = Picture("Logo", safe, kCenter, {0, 60}, {640, 360}, "splash_logo");
    // The clip and the looper meet only through the name "LogoPulse", so a change to one string
    // must be made to the other as well.
    auto& anim = logo.AddComponent<engine::LegacyAnimation>();
    anim.AddClip("LogoPulse", 0.8f);
    auto& looper = logo.AddComponent<menus::AnimationLooperWithDelay>();
    looper.anim = engine::RefOf(anim);
    looper.clipName = "LogoPulse";
    Label("StudioName", safe, kCenter, {0, -200}, {800, 80}, "CHECKPOINT STUDIO", 48);
    // The splash asks for the fade to be destroyed once clear; the loading screen passes false and
    // keeps its own.
    FadeFromBlack(canvas, true);
    w.CreateObject("SplashController").AddComponent<menus::SplashScene>().mainMenuScene =
        menus::SceneNames::MainMenu;
}

void BuildLoadingScene(engine::World& w) {
    AddSoundController(w);
    auto& canvas = ScreenRoot(w, "LoadingCanvas");
    ShowSprite(Stretch("LoadingArt", canvas), "loading_art", {0, 0});
    auto& safe = Stretch("SafeArea", canvas);
    safe.AddComponent<menus::MySafeArea>();
    // In the middle, where no banner or medium rectangle goes, held either way.
    Picture("LoadingSpinner", safe, kCenter, {0, 60}, {120, 120}, "loading_spinner")
        .AddComponent<menus::ButtonAnimation>();
    auto& text = Label("LoadingText", safe, kCenter, {0, -60}, {600, 80}, "", 48);
    auto& typing = text.gameObject().AddComponent<menus::CharType>();
    typing.textUI = engine::RefOf(text);
    typing.fullText = "LOADING...";
    typing.delay = 0.1f;
    FadeFromBlack(canvas, false);
    auto& loading = w.CreateObject("LoadingController").AddComponent<menus::LoadingScene>();
    loading.gameplayScene = menus::SceneNames::GamePlay;
    loading.mainMenuScene = menus::SceneNames::MainMenu;
}

}  // namespace content
