// The sound controller and the small sound helpers: the saved settings and their first-run
// defaults, the music that follows the scene, the gates that silence effects and music, the
// client voice banks, the per-object player, the older door-scene player and the vibrator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/FakeDevice.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/Play_Audio.h"
#include "gameplay/SoundController.h"
#include "gameplay/SoundManager.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/VibratePhone.h"
#include "tests/LogCapture.h"

using namespace gameplay;
using SV = StaticVariables;
using Clip = SoundController::Clip;

namespace {

// The length is in seconds of play time. The default of 2 suits effects, while music tracks pass
// 90 or 120 so that they don't run out in the middle of a test.
Clip MakeClip(const std::string& name, float length = 2.0f) {
    return engine::AudioClip::Make(name, length);
}

// Clip i is named with the suffix _i, so its position in the bank can be read from its name. A
// count of 0 gives an empty bank.
SoundController::ClipBank MakeBank(const std::string& name, int count) {
    SoundController::ClipBank bank;
    for (int i = 0; i < count; ++i) bank.push_back(MakeClip(name + "_" + std::to_string(i), 1.5f));
    return bank;
}

class SoundControllerTest : public GameplayFixture {
  protected:
    // Loads an empty scene of this name, so the controller sees it as the active scene.
    void EnterScene(const std::string& name) {
        // The builder does nothing, so a test starts without objects and adds its own controller
        // afterwards. A failed ASSERT here returns from this helper only, and the calling test
        // carries on.
        world->RegisterScene(name, [](engine::World&) {});
        ASSERT_TRUE(world->LoadScene(name));
        world->Step(1.0 / 60);
    }

    // A controller as the scenes have it: four sources on children, the music, the clicks and
    // the coin sound. `configure` sets designer fields before the controller wakes up.
    SoundController& MakeController(const std::string& name = "SoundController",
                                    const std::function<void(SoundController&)>& configure = {}) {
        // The fields are filled between BeginBuild and EndBuild because the controller reads its
        // sources, clips and flags as it wakes. Once EndBuild returns, it has already applied the
        // saved settings, so a test that needs certain settings at wake must save them before
        // calling this.
        world->BeginBuild();
        auto& root = world->CreateObject(name);
        auto& sc = root.AddComponent<SoundController>();
        // Each source sits on its own child object and has playOnAwake off, so a source found
        // playing was started by the controller or by the test itself.
        auto source = [&](const char* child) {
            auto& s = world->CreateObject(child, &root).AddComponent<engine::AudioSource>();
            s.playOnAwake = false;
            return engine::RefOf(s);
        };
        sc.fxAudioSource = source("Fx");
        sc.musicAudioSource = source("Music");
        sc.musicAudioSource_Gameplay = source("MusicGameplay");
        sc.coinsCountAudioSource = source("Coins");
        sc.musicAudioSource->loop = true;
        sc.musicAudioSource_Gameplay->loop = true;
        sc.musicAudioClip = MakeClip("menu_theme", 90);
        sc.musicAudioClip_Gameplay = MakeClip("checkpoint_theme", 120);
        sc.buttonAudioClip = {MakeClip("click", 0.2f), MakeClip("click_soft", 0.2f)};
        sc.coinsCountAudioClip = MakeClip("coins_count", 1.0f);
        // This runs after the standard fields are set, so a test can override them as well as fill
        // fields that are left alone here, such as the voice banks.
        if (configure) configure(sc);
        world->EndBuild();
        return sc;
    }

    // Setting FirstSoundSet to 1 marks the defaults as already written, so a controller that wakes
    // later keeps these values. Nothing is pushed to a controller that is already awake: it sees
    // new values at its next gate check, CheckSounds or CheckVolumes. VibrationEnable is left out,
    // and one test relies on that.
    void SaveSettings(int fx, float fxVolume, int music, float musicVolume) {
        store->SetInt(SV::FirstSoundSet, 1);
        store->SetInt(SV::FXSoundEnable, fx);
        store->SetFloat(SV::FXSoundVolume, fxVolume);
        store->SetInt(SV::MusicSoundEnable, music);
        store->SetFloat(SV::MusicSoundVolume, musicVolume);
    }

    static bool Plays(const engine::Ref<engine::AudioSource>& s) { return s->isPlaying(); }
};

// No frame is stepped after the controller is built, so both the saved defaults and the started
// music must already be there when waking ends.
TEST_F(SoundControllerTest, AFreshInstallSavesTheDefaultsAndPlaysTheMenuMusic) {
    EnterScene(SV::MainMenuScene);
    auto& sc = MakeController();

    EXPECT_EQ(store->GetInt(SV::FirstSoundSet), 1);
    EXPECT_EQ(store->GetInt(SV::FXSoundEnable), 1);
    EXPECT_EQ(store->GetInt(SV::VibrationEnable), 1);
    EXPECT_EQ(store->GetInt(SV::MusicSoundEnable), 1);
    EXPECT_FLOAT_EQ(store->GetFloat(SV::FXSoundVolume), 1.0f);
    EXPECT_FLOAT_EQ(store->GetFloat(SV::MusicSoundVolume), 0.15f);

    EXPECT_EQ(SoundController::instance.get(), &sc);
    EXPECT_TRUE(Plays(sc.musicAudioSource));
    EXPECT_EQ(sc.musicAudioSource->lastClipName(), "menu_theme");
    EXPECT_FLOAT_EQ(sc.musicAudioSource->volume(), 0.15f);
    EXPECT_FALSE(Plays(sc.musicAudioSource_Gameplay));
    EXPECT_FLOAT_EQ(sc.fxAudioSource->volume(), 1.0f);
    // The effect source is preloaded with button clip 0 and the coin source with its own clip,
    // before either has been asked to play.
    EXPECT_EQ(sc.fxAudioSource->clip, sc.buttonAudioClip[0]);
    EXPECT_EQ(sc.coinsCountAudioSource->clip, sc.coinsCountAudioClip);
}

// FirstSoundSet is what protects the saved values: with it at 1 the whole block of defaults is
// skipped.
TEST_F(SoundControllerTest, SavedSettingsAreNotOverwrittenByTheDefaults) {
    SaveSettings(/*fx*/ 0, 0.4f, /*music*/ 0, 0.6f);
    EnterScene(SV::MainMenuScene);
    auto& sc = MakeController();

    EXPECT_EQ(store->GetInt(SV::FXSoundEnable), 0);
    EXPECT_EQ(store->GetInt(SV::MusicSoundEnable), 0);
    EXPECT_FLOAT_EQ(store->GetFloat(SV::MusicSoundVolume), 0.6f);
    // SaveSettings did not write this key, so its absence shows that no default was filled in, not
    // even for a setting that was missing.
    EXPECT_FALSE(store->HasKey(SV::VibrationEnable));
    EXPECT_FALSE(Plays(sc.musicAudioSource));
    // A switch at 0 wins over the saved volume: the store still holds 0.6 for music and 0.4 for
    // effects, yet the sources are set to 0.
    EXPECT_FLOAT_EQ(sc.musicAudioSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(sc.fxAudioSource->volume(), 0.0f);
}

// CheckSounds picks the music by the active scene; before it runs both tracks are playing.
struct SceneMusicCase {
    // The two flags say which tracks are still playing after CheckSounds. Both may be true, which
    // means that the scene left them alone.
    std::string scene;
    bool menuPlays;
    bool gameplayPlays;
};
// GoogleTest finds this overload by argument type and prints the scene name when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const SceneMusicCase& c, std::ostream* os) { *os << c.scene; }

class SoundControllerSceneMusic : public SoundControllerTest,
                                  public ::testing::WithParamInterface<SceneMusicCase> {};

TEST_P(SoundControllerSceneMusic, MusicFollowsTheSceneOnlyForTheFourGameScenes) {
    const auto& c = GetParam();
    SaveSettings(1, 1.0f, 1, 0.5f);
    EnterScene(c.scene);
    auto& sc = MakeController();
    // Both tracks are given clips and started by hand, whatever the controller did on waking. This
    // way a false result proves that CheckSounds stopped a track, and two true results prove that
    // it stopped neither.
    sc.musicAudioSource->clip = sc.musicAudioClip;
    sc.musicAudioSource->Play();
    sc.musicAudioSource_Gameplay->clip = sc.musicAudioClip_Gameplay;
    sc.musicAudioSource_Gameplay->Play();

    sc.CheckSounds();
    EXPECT_EQ(Plays(sc.musicAudioSource), c.menuPlays);
    EXPECT_EQ(Plays(sc.musicAudioSource_Gameplay), c.gameplayPlays);
    // The volume does not depend on the scene: both sources get the saved 0.5, including the one
    // that was just stopped.
    EXPECT_FLOAT_EQ(sc.musicAudioSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(sc.musicAudioSource_Gameplay->volume(), 0.5f);
}

// DoorStage is the case outside the four game scenes. Both tracks go on playing there, because
// CheckSounds neither starts nor stops music in a scene it doesn't handle.
INSTANTIATE_TEST_SUITE_P(Scenes, SoundControllerSceneMusic,
                         ::testing::Values(SceneMusicCase{"SplashScene", true, false},
                                           SceneMusicCase{"NewLoadingScene", true, false},
                                           SceneMusicCase{"MainMenu", true, false},
                                           SceneMusicCase{"GamePlay", false, true},
                                           SceneMusicCase{"DoorStage", true, true}));

// Calling CheckSounds is not neutral while music plays. After 3 seconds the track is past 2.5, and
// the call puts it back below 0.1, so calling it often would keep the music at its opening.
TEST_F(SoundControllerTest, CheckSoundsAgainRestartsTheMusicFromItsStart) {
    EnterScene(SV::GamePlayScene);
    auto& sc = MakeController();
    Run(3.0);
    EXPECT_GT(sc.musicAudioSource_Gameplay->time(), 2.5f);
    sc.CheckSounds();
    EXPECT_TRUE(Plays(sc.musicAudioSource_Gameplay));
    EXPECT_LT(sc.musicAudioSource_Gameplay->time(), 0.1f);
}

// The build flag is stronger than the saved switch. On a fresh install the music default is 1, but
// with enableMusic false the store ends up holding 0.
TEST_F(SoundControllerTest, ABuildWithoutMusicForcesTheMusicSwitchOffAndNeverPlaysIt) {
    EnterScene(SV::MainMenuScene);
    auto& sc = MakeController("SoundController", [](SoundController& s) { s.enableMusic = false; });
    EXPECT_EQ(store->GetInt(SV::MusicSoundEnable), 0);
    EXPECT_FALSE(Plays(sc.musicAudioSource));
    EXPECT_FLOAT_EQ(sc.musicAudioSource->volume(), 0.0f);

    // Even if something switches music back on, this build stays quiet.
    store->SetInt(SV::MusicSoundEnable, 1);
    sc.PlayMusic(true);
    sc.PlayGameplayMusic(true);
    EXPECT_FALSE(Plays(sc.musicAudioSource));
    EXPECT_FALSE(Plays(sc.musicAudioSource_Gameplay));
    // CheckVolumes also honours the build flag: the switch is 1 in the store at this point, and
    // the volume still comes out as 0.
    sc.CheckVolumes();
    EXPECT_FLOAT_EQ(sc.musicAudioSource->volume(), 0.0f);
    // CheckSounds writes the switch back to 0, so a 1 stored from elsewhere lasts only until the
    // next call.
    sc.CheckSounds();
    EXPECT_EQ(store->GetInt(SV::MusicSoundEnable), 0);
}

TEST_F(SoundControllerTest, EffectsOffStopsTheEffectSourcesAndVolumeZeroStillSetsThemUp) {
    EnterScene(SV::MainMenuScene);
    auto& sc = MakeController();
    // The coin source is started by hand so that there is something for CheckSounds to stop.
    sc.coinsCountAudioSource->Play();
    store->SetInt(SV::FXSoundEnable, 0);
    sc.CheckSounds();
    EXPECT_FALSE(Plays(sc.coinsCountAudioSource));
    EXPECT_FLOAT_EQ(sc.coinsCountAudioSource->volume(), 0.0f);

    // Switched on at volume 0: the sources get their clips, but nothing is heard.
    store->SetInt(SV::FXSoundEnable, 1);
    store->SetFloat(SV::FXSoundVolume, 0.0f);
    // The clip set on waking is cleared, so finding it again below proves that CheckSounds
    // assigned it at volume 0.
    sc.fxAudioSource->clip.reset();
    sc.CheckSounds();
    EXPECT_EQ(sc.fxAudioSource->clip, sc.buttonAudioClip[0]);
    // Counting plays catches a start that isPlaying might miss, since a click lasts only 0.2
    // seconds. At volume 0 the button sound is not started at all, rather than started silently.
    const int before = sc.fxAudioSource->playCount();
    sc.PlayBtnSound(0);
    EXPECT_EQ(sc.fxAudioSource->playCount(), before);
}

// Each sound entry against the saved switches. The gates want the switch at exactly 1 and a
// volume above 0; a closed gate does nothing at all.
struct GateCase {
    // The name becomes part of the test name through the generator given at the instantiation, so
    // it must be unique among the cases and use only characters that GoogleTest accepts there.
    const char* name;
    int fx;
    float fxVolume;
    int music;
    float musicVolume;
    bool effectsHeard;
    bool musicHeard;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class SoundControllerGates : public SoundControllerTest,
                             public ::testing::WithParamInterface<GateCase> {};

TEST_P(SoundControllerGates, EachEntryPlaysOnlyThroughAnOpenGate) {
    const auto& c = GetParam();
    EnterScene("DoorStage");  // a scene that starts no music by itself
    auto& sc = MakeController();
    // The settings are saved after the controller woke with the defaults, and neither CheckSounds
    // nor CheckVolumes is called. The closed cases pass only because each entry reads the store at
    // the moment of the call.
    SaveSettings(c.fx, c.fxVolume, c.music, c.musicVolume);
    auto& voice = world->CreateObject("Voice").AddComponent<engine::AudioSource>();
    voice.playOnAwake = false;
    const Clip line = MakeClip("greeting_3", 1.2f);

    sc.PlayBtnSound(1);
    // The last two arguments are loop and play. The source belongs to the caller, and an open gate
    // assigns its clip, loop flag and volume before starting it.
    sc.PlaySound(&voice, line, true, true);
    sc.PlayMusic(true);
    sc.PlayGameplayMusic(true);

    EXPECT_EQ(Plays(sc.fxAudioSource), c.effectsHeard);
    EXPECT_EQ(voice.isPlaying(), c.effectsHeard);
    EXPECT_EQ(Plays(sc.musicAudioSource), c.musicHeard);
    EXPECT_EQ(Plays(sc.musicAudioSource_Gameplay), c.musicHeard);
    if (c.effectsHeard) {
        EXPECT_EQ(sc.fxAudioSource->lastClipName(), "click_soft");
        EXPECT_EQ(voice.clip, line);
        EXPECT_TRUE(voice.loop);
        // The volume comes from the store and not from the source: in the AllOn case the voice
        // ends at 0.8.
        EXPECT_FLOAT_EQ(voice.volume(), c.fxVolume);
    }
    if (c.musicHeard) {
        EXPECT_EQ(sc.musicAudioSource->lastClipName(), "menu_theme");
        EXPECT_EQ(sc.musicAudioSource_Gameplay->lastClipName(), "checkpoint_theme");
        EXPECT_FLOAT_EQ(sc.musicAudioSource_Gameplay->volume(), c.musicVolume);
    }
}

// The effect cases keep music on and the music cases keep effects on, which shows that the two
// gates are independent. The value 2 tells a test for exactly 1 apart from a test for nonzero.
INSTANTIATE_TEST_SUITE_P(
    Settings, SoundControllerGates,
    ::testing::Values(GateCase{"AllOn", 1, 0.8f, 1, 0.15f, true, true},
                      GateCase{"EffectsOff", 0, 1.0f, 1, 0.15f, false, true},
                      GateCase{"EffectsAtVolumeZero", 1, 0.0f, 1, 0.15f, false, true},
                      GateCase{"EffectsSwitchNotExactlyOne", 2, 1.0f, 1, 0.15f, false, true},
                      GateCase{"MusicOff", 1, 1.0f, 0, 0.15f, true, false},
                      GateCase{"MusicAtVolumeZero", 1, 1.0f, 1, 0.0f, true, false},
                      GateCase{"AllOff", 0, 0.0f, 0, 0.0f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A closed gate ignores stop requests too. Code that switches effects off can't rely on a later
// PlaySound with play false to silence a looping source, because that call returns without
// touching it.
TEST_F(SoundControllerTest, AClosedGateLeavesAPlayingSourceAlone) {
    EnterScene(SV::GamePlayScene);
    auto& sc = MakeController();
    auto& jet = world->CreateObject("JetPack").AddComponent<engine::AudioSource>();
    sc.PlaySound(&jet, MakeClip("jetpack_roar", 5), true, true);
    ASSERT_TRUE(jet.isPlaying());

    store->SetInt(SV::FXSoundEnable, 0);
    store->SetInt(SV::MusicSoundEnable, 0);
    sc.PlaySound(&jet, MakeClip("jetpack_roar", 5), true, false);
    sc.PlayGameplayMusic(false);
    EXPECT_TRUE(jet.isPlaying());
    EXPECT_TRUE(Plays(sc.musicAudioSource_Gameplay));

    // With the gates open again, Play false stops the source.
    store->SetInt(SV::FXSoundEnable, 1);
    store->SetInt(SV::MusicSoundEnable, 1);
    // The source's own clip is passed back in, so the only thing this call asks for is the stop.
    sc.PlaySound(&jet, jet.clip, true, false);
    sc.PlayGameplayMusic(false);
    EXPECT_FALSE(jet.isPlaying());
    EXPECT_FALSE(Plays(sc.musicAudioSource_Gameplay));
}

// Unlike PlayGameplayMusic behind a closed gate, CheckSounds does stop a running track when it
// finds the switch off. It is the call to make after changing the setting.
TEST_F(SoundControllerTest, MusicSwitchedOffStopsBothTracksAndGameplayMusicStaysOff) {
    EnterScene(SV::GamePlayScene);
    auto& sc = MakeController();
    ASSERT_TRUE(Plays(sc.musicAudioSource_Gameplay));
    store->SetInt(SV::MusicSoundEnable, 0);
    sc.CheckSounds();
    EXPECT_FALSE(Plays(sc.musicAudioSource_Gameplay));
    EXPECT_FALSE(Plays(sc.musicAudioSource));
    sc.PlayGameplayMusic(true);
    EXPECT_FALSE(Plays(sc.musicAudioSource_Gameplay));
}

// CheckVolumes suits a volume slider: it applies the saved levels to all four sources and leaves
// playback as it was, so the music doesn't jump back to its start.
TEST_F(SoundControllerTest, CheckVolumesSetsVolumesWithoutStartingOrStopping) {
    EnterScene("DoorStage");
    auto& sc = MakeController();
    SaveSettings(1, 0.7f, 1, 0.3f);
    sc.musicAudioSource->clip = sc.musicAudioClip;
    sc.musicAudioSource->Play();
    sc.CheckVolumes();
    EXPECT_FLOAT_EQ(sc.musicAudioSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sc.musicAudioSource_Gameplay->volume(), 0.3f);
    EXPECT_FLOAT_EQ(sc.fxAudioSource->volume(), 0.7f);
    EXPECT_FLOAT_EQ(sc.coinsCountAudioSource->volume(), 0.7f);
    EXPECT_FALSE(Plays(sc.musicAudioSource_Gameplay));

    SaveSettings(0, 0.7f, 0, 0.3f);
    sc.CheckVolumes();
    EXPECT_FLOAT_EQ(sc.musicAudioSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(sc.fxAudioSource->volume(), 0.0f);
    EXPECT_TRUE(Plays(sc.musicAudioSource));  // silent, but not stopped
}

// MakeController gives two button clips, so the valid indexes are 0 and 1. Index 2 is the first
// one past the end, and -1 checks the lower bound. Neither may start the source.
TEST_F(SoundControllerTest, AButtonSoundOutsideTheBankIsRefusedWithAWarning) {
    EnterScene(SV::MainMenuScene);
    auto& sc = MakeController();
    LogCapture log;
    const int before = sc.fxAudioSource->playCount();
    sc.PlayBtnSound(2);
    sc.PlayBtnSound(-1);
    EXPECT_EQ(sc.fxAudioSource->playCount(), before);
    EXPECT_TRUE(log.Has("no button sound 2"));
}

TEST_F(SoundControllerTest, ASecondControllerRemovesItselfAndTheFirstOutlivesSceneLoads) {
    world->RegisterScene(SV::MainMenuScene, [](engine::World&) {});
    world->RegisterScene(SV::GamePlayScene, [](engine::World&) {});
    ASSERT_TRUE(world->LoadScene(SV::MainMenuScene));
    world->Step(1.0 / 60);
    auto& first = MakeController("SoundController");
    // The controller must survive this load, so the instance is compared by address with the first
    // one. A controller rebuilt for the new scene would fail the check.
    ASSERT_TRUE(world->LoadScene(SV::GamePlayScene));
    world->Step(1.0 / 60);
    ASSERT_EQ(SoundController::instance.get(), &first);

    auto& second = MakeController("SoundController (copy)");
    // The Ref turns false once its object is destroyed, which makes it usable after the step
    // below. The plain reference must not be touched from then on.
    auto secondRef = engine::RefOf(second);
    EXPECT_EQ(SoundController::instance.get(), &first);
    world->Step(1.0 / 60);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(world->FindObjectsOfType<SoundController>().size(), 1u);
    EXPECT_EQ(SoundController::instance.get(), &first);
}

// Writing the defaults must not depend on being the surviving instance. The first controller is
// still registered here, so the copy that gives way is the one that fills the emptied store.
TEST_F(SoundControllerTest, ADuplicateStillWritesTheDefaultsOnAFreshInstall) {
    EnterScene(SV::MainMenuScene);
    MakeController("SoundController");
    store->DeleteAll();  // as if the first copy had come up before the store was cleared
    MakeController("SoundController (copy)");
    EXPECT_EQ(store->GetInt(SV::FirstSoundSet), 1);
    EXPECT_FLOAT_EQ(store->GetFloat(SV::MusicSoundVolume), 0.15f);
}

// Voice banks: line g in voice v is clip 12 * g + v.
TEST(SoundControllerVoices, VoiceClipFindsTheLineAndRefusesWhatTheBankLacks) {
    const auto bank = MakeBank("happy", 30);  // two whole lines and an unfinished third
    struct Case {
        int voice, line;
        int expected;  // index into the bank, -1 for none
    } cases[] = {{0, 0, 0},  {11, 0, 11}, {5, 1, 17},  {11, 1, 23}, {0, 2, 24},
                 {6, 2, -1}, {12, 0, -1}, {-1, 0, -1}, {3, -1, -1}};
    for (const auto& c : cases) {
        const Clip got = SoundController::VoiceClip(bank, c.voice, c.line);
        if (c.expected < 0)
            EXPECT_EQ(got, nullptr) << "voice " << c.voice << " line " << c.line;
        else
            EXPECT_EQ(got, bank[static_cast<size_t>(c.expected)])
                << "voice " << c.voice << " line " << c.line;
    }
    // Only whole lines count: 30 / 12 gives 2 and 5 / 12 gives 0. VoiceClip can still return a
    // clip from a line that isn't counted here.
    EXPECT_EQ(SoundController::VoiceLineCount(bank), 2);
    EXPECT_EQ(SoundController::VoiceLineCount(MakeBank("short", 5)), 0);
    EXPECT_EQ(SoundController::VoiceClip(MakeBank("short", 5), 8, 0), nullptr);
    EXPECT_EQ(SoundController::VoiceClip({}, 0, 0), nullptr);
}

TEST_F(SoundControllerTest, VoiceBanksThatAreNotWholeLinesOfTwelveAreReported) {
    EnterScene(SV::MainMenuScene);
    // The capture must exist before the controller does, because the banks are checked while it
    // wakes.
    LogCapture log;
    MakeController("SoundController", [](SoundController& s) {
        s.greetings = MakeBank("greetings", 24);
        s.happy = MakeBank("happy", 30);
        s.angry = MakeBank("angry", 5);
    });
    // 24 clips are exactly two lines and pass without a report. 30 leave 6 over, and 5 don't fill
    // even one line, which has its own wording.
    EXPECT_FALSE(log.Has("'greetings'"));
    EXPECT_TRUE(log.Has("voice bank 'happy' holds 30 clips"));
    EXPECT_TRUE(log.Has("voice bank 'angry' holds only 5 clips"));
}

// Play_Audio: a tool model's sounds go through the controller.
class PlayAudioTest : public SoundControllerTest {
  protected:
    Play_Audio& MakePlayer(bool playOnAwake, bool loop, bool withSource) {
        world->BeginBuild();
        auto& g = world->CreateObject("FlameThrower");
        // This source starts with playOnAwake on, so a player whose own flag is false has to
        // overwrite it. No source at all makes the player add one.
        if (withSource) g.AddComponent<engine::AudioSource>().playOnAwake = true;
        auto& p = g.AddComponent<Play_Audio>();
        p.playOnAwake = playOnAwake;
        p.playOnLoop = loop;
        p.audioClip_1 = MakeClip("flame_on", 4);
        p.audioClip_2 = MakeClip("flame_off", 1);
        auto& spray = world->CreateObject("Spray", &g).AddComponent<engine::ParticleSystem>();
        // The particles stay off at first, so finding them playing later can only come from
        // Play_Particles. audioClip_3 is also left empty, for the test of a missing clip.
        spray.playOnAwake = false;
        p.particles = engine::RefOf(spray);
        world->EndBuild();
        return p;
    }
};

TEST_F(PlayAudioTest, TakesOrAddsItsSourceAndPlaysClipOneOnAwake) {
    EnterScene(SV::GamePlayScene);
    // The controller has to be awake before the player is built, because the player's sound on
    // waking goes through it.
    MakeController();
    for (bool withSource : {false, true}) {
        auto& p = MakePlayer(/*playOnAwake*/ true, /*loop*/ true, withSource);
        ASSERT_TRUE(p.audioSource);
        EXPECT_EQ(&p.audioSource->gameObject(), &p.gameObject());
        // Exactly one source in both rounds: one is added when none is there, and an existing one
        // is reused instead of getting a second beside it.
        EXPECT_EQ(p.gameObject().GetComponents<engine::AudioSource>().size(), 1u);
        EXPECT_TRUE(p.audioSource->playOnAwake);
        EXPECT_TRUE(p.audioSource->isPlaying());
        EXPECT_EQ(p.audioSource->lastClipName(), "flame_on");
        EXPECT_TRUE(p.audioSource->loop);
    }
    auto& quiet = MakePlayer(/*playOnAwake*/ false, false, true);
    EXPECT_FALSE(quiet.audioSource->playOnAwake);
    EXPECT_FALSE(quiet.audioSource->isPlaying());
}

TEST_F(PlayAudioTest, PlayAndStopGoThroughTheControllerAndItsGate) {
    EnterScene(SV::GamePlayScene);
    MakeController();
    auto& p = MakePlayer(false, false, false);
    p.Play_MyAudio_1();
    EXPECT_TRUE(p.audioSource->isPlaying());
    // Stopping still assigns the clip that belongs to the method, so a stop changes what the
    // source holds even when another clip was playing.
    p.Stop_MyAudio_2();  // sets clip 2 and stops
    EXPECT_FALSE(p.audioSource->isPlaying());
    EXPECT_EQ(p.audioSource->clip, p.audioClip_2);
    p.Play_MyAudio_3();  // no clip 3: the source refuses, nothing plays
    EXPECT_FALSE(p.audioSource->isPlaying());

    store->SetInt(SV::FXSoundEnable, 0);
    p.Play_MyAudio_1();
    EXPECT_FALSE(p.audioSource->isPlaying());

    // The effect switch is still 0 here, so this also shows that particles don't pass through the
    // sound gate.
    p.Play_Particles();
    EXPECT_TRUE(p.particles->isPlaying());
}

TEST_F(PlayAudioTest, WithoutAControllerNothingPlays) {
    EnterScene(SV::GamePlayScene);
    // The settings would open both gates, so the silence below is due to the absent controller
    // alone. Both the sound on waking and the direct call must cope with that.
    SaveSettings(1, 1.0f, 1, 0.15f);
    auto& p = MakePlayer(true, false, false);
    EXPECT_FALSE(p.audioSource->isPlaying());
    p.Play_MyAudio_2();
    EXPECT_FALSE(p.audioSource->isPlaying());
}

// The older player of the door scene.
class SoundManagerTest : public GameplayFixture {
  protected:
    // All the clips share one source, so its clip, loop flag and volume are whatever the last
    // sound left there.
    SoundManager& MakeManager() {
        auto& g = world->CreateObject("SoundManager");
        auto& src = g.AddComponent<engine::AudioSource>();
        src.playOnAwake = false;
        auto& m = g.AddComponent<SoundManager>();
        m.SoundAudioSource = engine::RefOf(src);
        m.buttonClickSound = MakeClip("click", 0.2f);
        m.levelSuccessSound = MakeClip("success", 3);
        m.levelFailSound = MakeClip("fail", 3);
        m.RobotConvert = MakeClip("robot", 2);
        m.carAccident = MakeClip("crash", 2);
        m.womanshout = MakeClip("shout", 2);
        m.ambulanc = MakeClip("ambulance", 4);
        m.flySound = MakeClip("fly", 1);
        m.webthrow = MakeClip("web", 1);
        return m;
    }
};

// Number 3 is missing from the table because it stops the source instead of playing. Only the
// success sound loops.
TEST_F(SoundManagerTest, EachSoundNumberPlaysItsClipAfterItsDelay) {
    struct Case {
        int id;
        const char* clip;
        float delay;
        bool looped;
        float volume;
    } cases[] = {{0, "click", 0, false, 0.5f},      {1, "success", 0, true, 0.9f},
                 {2, "fail", 0, false, 0.9f},       {4, "robot", 0, false, 0.5f},
                 {5, "crash", 9, false, 0.5f},      {6, "shout", 10, false, 0.5f},
                 {7, "ambulance", 10, false, 0.5f}, {8, "fly", 0, false, 0.5f},
                 {9, "web", 0, false, 1.0f}};
    for (const auto& c : cases) {
        // A new manager for each case starts with a play count of 0 and carries no loop flag or
        // volume over from the sound before.
        auto& m = MakeManager();
        auto& src = *m.SoundAudioSource;
        m.PlaySound(c.id);
        if (c.delay > 0) {
            // The delay is bracketed by half a second on each side. For the crash, 8.5 seconds
            // must give no play, and 9.5 seconds in total must give one.
            Run(c.delay - 0.5);
            EXPECT_EQ(src.playCount(), 0) << "sound " << c.id << " came early";
            Run(1.0);
        }
        EXPECT_EQ(src.playCount(), 1) << "sound " << c.id;
        EXPECT_EQ(src.lastClipName(), c.clip);
        EXPECT_EQ(src.loop, c.looped) << "sound " << c.id;
        EXPECT_FLOAT_EQ(src.volume(), c.volume) << "sound " << c.id;
        world->Destroy(m.gameObject());
    }
}

TEST_F(SoundManagerTest, TheCrashWaitsInGameTimeAndAPausedGameHoldsIt) {
    auto& m = MakeManager();
    m.PlaySound(5);
    // Twenty seconds is more than twice the crash's delay of 9, so a wait counted in real time
    // would have ended during the pause. After it the full 9 seconds are still due.
    world->time().timeScale = 0;
    Run(20);
    EXPECT_EQ(m.SoundAudioSource->playCount(), 0);
    world->time().timeScale = 1;
    Run(9.1);
    EXPECT_EQ(m.SoundAudioSource->lastClipName(), "crash");
}

TEST_F(SoundManagerTest, MutedOrUnknownSoundsPlayNothingAndThreeStops) {
    auto& m = MakeManager();
    m.PlaySound(1);
    ASSERT_TRUE(m.SoundAudioSource->isPlaying());
    m.PlaySound(3);
    EXPECT_FALSE(m.SoundAudioSource->isPlaying());

    m.PlaySound(42);
    m.PlaySound(-1);
    // This switch works the other way round from FXSoundEnable: 1 mutes, and a missing key lets
    // sounds through, as the first PlaySound showed.
    store->SetInt("Sound", 1);
    m.PlaySound(5);
    m.PlaySound(0);
    // Eleven seconds outlast the crash's delay of 9, so a muted sound that was merely postponed
    // would show up. The count of 1 comes from the success sound at the top.
    Run(11);
    EXPECT_EQ(m.SoundAudioSource->playCount(), 1);
}

// In both status keys 1 means stopped, and StartSound returns its own to 0. They are separate from
// the "Sound" key that PlaySound obeys.
TEST_F(SoundManagerTest, TheStatusSwitchesAreSaved) {
    auto& m = MakeManager();
    m.StopMusic();
    m.StopSound();
    EXPECT_EQ(store->GetInt("MusicStatus"), 1);
    EXPECT_EQ(store->GetInt("SoundStatus"), 1);
    m.StartSound();
    EXPECT_EQ(store->GetInt("SoundStatus"), 0);
}

TEST(VibratePhoneTest, VibratesAndCancelsThroughTheDevice) {
    // The static calls reach this device without being handed it, so it must be created first and
    // stay alive until the last of them.
    engine::FakeDevice device;
    VibratePhone::Vibrate(250);
    VibratePhone::Cancel();
    EXPECT_EQ(device.vibrations, (std::vector<int64_t>{250}));
    EXPECT_EQ(device.vibrationCancels, 1);
    EXPECT_TRUE(VibratePhone::IsAndroid());
}

}  // namespace
