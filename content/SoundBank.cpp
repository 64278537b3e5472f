/*
 * Names and times every sound of the game, turns written dialogue into spoken clips, and hands
 * them all to a SoundController. AddSoundController is the way in: it makes an object with four
 * child audio sources, then calls FillSoundBank, which runs seven helpers, each for its own group
 * of fields. Effects come from Sfx and Bank, speech from the constant tables by way of
 * MakeVoiceBank. Those tables are built during static start-up, so nothing may fill a controller
 * from another file's static initialiser. Clip names are put together from a bank's name and
 * positions in its list, so reordering a list renames its clips.
 */
#include "content/SoundBank.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "content/Tuning.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "gameplay/SoundController.h"

namespace content {

namespace {

// Makes a clip with no spoken words: it leaves out the third argument, the words and voice that
// MakeVoiceBank passes.
Clip Sfx(const std::string& name, float seconds) { return engine::AudioClip::Make(name, seconds); }

// A bank of effects: `name_0`, `name_1`... with the given lengths.
ClipBank Bank(const std::string& name, std::initializer_list<float> lengths) {
    ClipBank bank;
    int i = 0;
    // The number in the name is the position in the list: {0.4f, 0.5f} under "sfx_clothes_pick"
    // gives sfx_clothes_pick_0 of 0.4 s and sfx_clothes_pick_1 of 0.5 s. Add new lengths at the
    // end, or the later clips change names.
    for (float s : lengths) bank.push_back(Sfx(name + "_" + std::to_string(i++), s));
    return bank;
}

// Pads to two digits, so 7 gives "07" and 12 gives "12". The brackets round the condition matter:
// without them the number would join only the empty string, and 7 would give just "0". Meant for
// numbers from 0 up, since a minus sign would land after the zero.
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The lines our voice actors recorded, bank by bank.
const std::vector<VoiceLine> kGreetings = {
    {"Good morning, officer.", 1.5f},
    {"Hi there!", 0.9f},
    {"Hello. Can I go through, please?", 2.1f},
    {"Hey, how's it going?", 1.3f},
};
// The seconds here and in the other tables are the length before a voice's pace is applied;
// MakeVoiceBank multiplies them for each voice.
const std::vector<VoiceLine> kAccepted = {
    {"Thank you!", 0.9f},
    {"Have a nice day!", 1.3f},
    {"Finally. Thanks.", 1.4f},
};
const std::vector<VoiceLine> kRejected = {
    {"What? Why not?", 1.2f},
    {"This is ridiculous!", 1.5f},
    {"You'll hear from my lawyer.", 1.9f},
};
const std::vector<VoiceLine> kAngry = {
    {"Hey! Watch it!", 1.1f},
    {"Ow! What was that for?", 1.6f},
    {"Are you out of your mind?", 1.7f},
};
const std::vector<VoiceLine> kHappy = {
    {"Ha! That tickles!", 1.3f},
    {"Oh, I love this!", 1.2f},
    {"You're all right, you know.", 1.7f},
};
const std::vector<VoiceLine> kMoking = {
    {"Is that all you've got?", 1.5f},
    {"Nice uniform. Did your mum pick it?", 2.3f},
    {"Ooh, I'm so scared.", 1.4f},
};
const std::vector<VoiceLine> kThreatning = {
    {"Do that again and see what happens.", 2.2f},
    {"You're going to regret this.", 1.8f},
    {"Last warning, pal.", 1.3f},
};

// What a client says when the guard takes a tool off the desk, points at the shop, takes his
// clothes or dresses him, and when a blow lands.
const std::vector<VoiceLine> kScannerPick = {{"A scanner? Go ahead, I've got nothing.", 2.1f},
                                             {"Scan away, officer.", 1.2f}};
const std::vector<VoiceLine> kMetalDetectorPick = {
    {"I've got a metal plate in my knee, just so you know.", 2.7f}, {"Beep all you like.", 1.1f}};
const std::vector<VoiceLine> kThermometerPick = {{"I'm not sick, I promise.", 1.4f},
                                                 {"Is that going in my ear?", 1.4f}};
const std::vector<VoiceLine> kHammerPick = {{"Whoa, what's the hammer for?", 1.6f},
                                            {"Put that down, please.", 1.3f}};
const std::vector<VoiceLine> kWaterGunPick = {{"Don't you dare get me wet.", 1.5f},
                                              {"Is that a water pistol?", 1.3f}};
const std::vector<VoiceLine> kAcceptStampPick = {{"The green stamp, please!", 1.2f},
                                                 {"That's the one I like.", 1.2f}};
const std::vector<VoiceLine> kRejectStampPick = {{"Not the red one!", 1.0f},
                                                 {"Come on, give me a chance.", 1.5f}};
const std::vector<VoiceLine> kBaseballBatPick = {{"Hey, easy with that bat!", 1.3f},
                                                 {"Is this a checkpoint or a ballpark?", 1.9f}};
const std::vector<VoiceLine> kBoxingGlovePick = {{"You want to box? Seriously?", 1.6f},
                                                 {"What is that for?", 1.0f}};
const std::vector<VoiceLine> kJetPackPick = {{"A jet pack? Where am I going?", 1.7f},
                                             {"I'm scared of heights!", 1.3f}};
const std::vector<VoiceLine> kFlameThrowerPick = {{"Is that a flamethrower?!", 1.4f},
                                                  {"Keep that thing away from me!", 1.6f}};
const std::vector<VoiceLine> kGunPick = {{"A nail gun? You're joking.", 1.5f},
                                         {"Don't point that at me.", 1.2f}};
// These lines name no tool, so they suit one without lines of its own; FillToolPicks gives them to
// the tattoo remover.
const std::vector<VoiceLine> kOddToolPick = {{"What on earth is that?", 1.2f},
                                             {"You're not serious.", 1.1f}};
const std::vector<VoiceLine> kShopPoint = {{"Ooh, the shop!", 0.9f},
                                           {"Are you buying me something?", 1.5f}};
const std::vector<VoiceLine> kClothesRemove = {{"Hey, that's mine!", 1.0f},
                                               {"Give that back!", 0.9f}};
const std::vector<VoiceLine> kPantsRemove = {{"My trousers! Really?", 1.3f},
                                             {"This is so embarrassing.", 1.4f}};
const std::vector<VoiceLine> kClothesWear = {{"Does it suit me?", 1.0f},
                                             {"Not really my style.", 1.2f}};
const std::vector<VoiceLine> kPantsWear = {{"These shoes pinch.", 1.1f}, {"Nice, they fit!", 0.9f}};
const std::vector<VoiceLine> kHammerHit = {{"Ouch! My head!", 1.0f}, {"Stop hitting me!", 1.0f}};
const std::vector<VoiceLine> kWaterGunHit = {{"Hey, I'm soaked!", 1.0f},
                                             {"Cut it out, that's cold!", 1.4f}};
const std::vector<VoiceLine> kBoxingGloveHit = {{"Oof! Right in the stomach!", 1.4f},
                                                {"Is that even legal?", 1.1f}};
const std::vector<VoiceLine> kBaseballBatHit = {{"Argh! That really hurt!", 1.2f},
                                                {"You'll pay for that!", 1.1f}};

}  // namespace

ClipBank MakeVoiceBank(const std::string& name, const std::vector<VoiceLine>& lines) {
    ClipBank bank;
    // The same voice number picks the pace, the speaker and the _v suffix, so kVoicePace and
    // kSpeakingVoices must be in the same order and each have at least kVoicesPerLine entries.
    for (size_t line = 0; line < lines.size(); ++line)
        for (int voice = 0; voice < gameplay::SoundController::kVoicesPerLine; ++voice) {
            // Lengths to the hundredth of a second, as the recordings were cut.
            const float seconds = std::round(lines[line].seconds * kVoicePace[voice] * 100) / 100;
            const SpeakingVoice& speaker = kSpeakingVoices[voice];
            bank.push_back(engine::AudioClip::Make(
                "vo_" + name + "_" + std::to_string(line) + "_v" + Two(voice), seconds,
                {lines[line].words, speaker.voice, speaker.pitch}));
        }
    return bank;
}

Clip JetPackRoar() {
    // Made on the first call and kept, so later calls return the same clip value instead of making
    // another under the same name. Being local, it does not depend on the start-up order of other
    // statics either.
    static const Clip c = Sfx("sfx_jetpack_roar", 3.5f);
    return c;
}

Clip BeesBuzzing() {
    // Kept after the first call in the same way as the jet pack's roar; FillMusicAndEffects takes
    // its bee sound from here.
    static const Clip c = Sfx("sfx_bees_buzzing", 4.0f);
    return c;
}

namespace {

// The two music tracks and the single effects of the level and the menus.
void FillMusicAndEffects(gameplay::SoundController& sc) {
    // The switch is only copied across: both music tracks below are set whether or not music is
    // enabled.
    sc.enableMusic = tuning::kEnableMusic;
    sc.musicAudioClip = Sfx("music_menu_theme", 96.0f);
    sc.musicAudioClip_Gameplay = Sfx("music_checkpoint_loop", 128.0f);

    sc.scrollAudioClip = Sfx("sfx_scroll", 0.3f);
    sc.countdownAudioClip = Sfx("sfx_countdown", 3.2f);
    sc.startRaceAudioClip = Sfx("sfx_start_horn", 1.1f);
    sc.levelupAudioClip = Sfx("sfx_level_up", 1.6f);
    sc.counterAudioClip = Sfx("sfx_counter_tick", 0.15f);
    sc.confettiAudioClip = Sfx("sfx_confetti", 2.0f);
    sc.acceptAudioClip = Sfx("sfx_stamp_accept", 0.6f);
    sc.rejectAudioClip = Sfx("sfx_stamp_reject", 0.6f);
    sc.coinsCountAudioClip = Sfx("sfx_coins_count_loop", 1.0f);
    sc.bananaHitAudioClip = Sfx("sfx_banana_squelch", 0.5f);
    sc.beeFlying = BeesBuzzing();
    sc.beep_1 = Sfx("sfx_scanner_beep_1", 0.25f);
    sc.beep_2 = Sfx("sfx_scanner_beep_2", 0.35f);
    sc.cashRegister = Sfx("sfx_cash_register", 1.2f);
    sc.crackling = Sfx("sfx_fire_crackling", 3.0f);
    sc.explosion = Sfx("sfx_explosion", 2.4f);
    sc.flyGrab = Sfx("sfx_fly_grab", 0.5f);
    sc.flyNoise = Sfx("sfx_fly_noise", 2.0f);
    sc.flyPop = Sfx("sfx_fly_pop", 0.3f);
}

// The button clicks and the win and fail stings.
void FillUiSounds(gameplay::SoundController& sc) {
    // Click 0 is the ordinary button; the others are the back, buy and toggle clicks.
    sc.buttonAudioClip = Bank("ui_click", {0.12f, 0.15f, 0.35f, 0.1f});
    // Win and fail stings are banks of different sizes, three and two, so an index chosen for one
    // may not exist in the other.
    sc.levelWinAudioClips = Bank("sting_level_win", {2.8f, 3.1f, 2.5f});
    sc.levelFailAudioClips = Bank("sting_level_fail", {2.6f, 2.2f});
}

// What clients say at the counter: greetings, the verdict lines and their moods.
void FillClientVoices(gameplay::SoundController& sc) {
    // Four greetings make 4 * kVoicesPerLine clips; the six banks after it have three lines each
    // and so 3 * kVoicesPerLine.
    sc.greetings = MakeVoiceBank("greetings", kGreetings);
    sc.accepted = MakeVoiceBank("accepted", kAccepted);
    sc.rejected = MakeVoiceBank("rejected", kRejected);
    sc.angry = MakeVoiceBank("angry", kAngry);
    sc.happy = MakeVoiceBank("happy", kHappy);
    sc.moking = MakeVoiceBank("moking", kMoking);
    sc.threatning = MakeVoiceBank("threatning", kThreatning);
}

// Taking clothes off a client and dressing him, and picking up any other object.
void FillClothesSounds(gameplay::SoundController& sc) {
    // The pick banks are plain effects, while wear and remove are spoken by the client and hold a
    // clip for every voice.
    sc.clothesPick = Bank("sfx_clothes_pick", {0.4f, 0.5f});
    sc.clothesWear = MakeVoiceBank("clothes_wear", kClothesWear);
    sc.clothesRemove = MakeVoiceBank("clothes_remove", kClothesRemove);
    sc.pantsPick = Bank("sfx_pants_pick", {0.45f});
    sc.pantsWear = MakeVoiceBank("pants_wear", kPantsWear);
    sc.pantsRemove = MakeVoiceBank("pants_remove", kPantsRemove);
    sc.pickObject = Bank("sfx_pick_object", {0.3f, 0.35f, 0.3f});
}

// The guard picks up a tool: its sound and what the client says to it.
void FillToolPicks(gameplay::SoundController& sc) {
    sc.weaponsPick = Bank("sfx_weapon_pick", {0.5f, 0.45f});
    sc.gunPick = MakeVoiceBank("gun_pick", kGunPick);
    sc.scannerPick = MakeVoiceBank("scanner_pick", kScannerPick);
    sc.metalDetectorPick = MakeVoiceBank("metal_detector_pick", kMetalDetectorPick);
    sc.thermometerPick = MakeVoiceBank("thermometer_pick", kThermometerPick);
    sc.hammerPick = MakeVoiceBank("hammer_pick", kHammerPick);
    sc.waterGunPick = MakeVoiceBank("water_gun_pick", kWaterGunPick);
    sc.acceptStampPick = MakeVoiceBank("accept_stamp_pick", kAcceptStampPick);
    sc.rejectStampPick = MakeVoiceBank("reject_stamp_pick", kRejectStampPick);
    sc.baseballBatPick = MakeVoiceBank("bat_pick", kBaseballBatPick);
    sc.boxingGlovePick = MakeVoiceBank("glove_pick", kBoxingGlovePick);
    sc.jetPackPick = MakeVoiceBank("jetpack_pick", kJetPackPick);
    sc.flameThrowerPick = MakeVoiceBank("flamethrower_pick", kFlameThrowerPick);
    // The clips are named after the shared lines, vo_odd_tool_pick_..., while this tool's point
    // and action clips carry sfx_tattoo_remover names.
    sc.tattooRemoverPick = MakeVoiceBank("odd_tool_pick", kOddToolPick);
}

// The guard points a tool, or at the shop.
void FillToolPoints(gameplay::SoundController& sc) {
    // The only spoken bank in this group. The others hold a single effect each, so index 0 is
    // their only valid one.
    sc.shopPoint = MakeVoiceBank("shop_point", kShopPoint);
    sc.gunPoint = Bank("sfx_gun_point", {0.25f});
    sc.scannerPoint = Bank("sfx_scanner_point", {0.2f});
    sc.metalDetectorPoint = Bank("sfx_metal_detector_point", {0.2f});
    sc.thermometerPoint = Bank("sfx_thermometer_point", {0.2f});
    sc.hammerPoint = Bank("sfx_hammer_point", {0.2f});
    sc.waterGunPoint = Bank("sfx_water_gun_point", {0.2f});
    sc.acceptStampPoint = Bank("sfx_accept_stamp_point", {0.2f});
    sc.rejectStampPoint = Bank("sfx_reject_stamp_point", {0.2f});
    sc.baseballBatPoint = Bank("sfx_bat_point", {0.2f});
    sc.boxingGlovePoint = Bank("sfx_glove_point", {0.2f});
    sc.jetPackPoint = Bank("sfx_jetpack_point", {0.2f});
    sc.flameThrowerPoint = Bank("sfx_flamethrower_point", {0.25f});
    sc.tattooRemoverPoint = Bank("sfx_tattoo_remover_point", {0.2f});
}

// The guard uses a tool on the client: its working sound, or the client's cry when it hits.
void FillToolActions(gameplay::SoundController& sc) {
    sc.scannerAction = Bank("sfx_scanner_sweep", {1.6f, 1.4f});
    sc.metalDetectorAction = Bank("sfx_metal_detector_sweep", {1.8f});
    sc.thermometerAction = Bank("sfx_thermometer_read", {1.2f});
    // A cry rather than a tool noise: the hammer, water gun, bat and glove take spoken banks here,
    // so their size grows with the number of voices.
    sc.hammerAction = MakeVoiceBank("hammer_hit", kHammerHit);
    sc.waterGunAction = MakeVoiceBank("water_gun_hit", kWaterGunHit);
    sc.acceptStampAction = Bank("sfx_accept_stamp_thud", {0.5f});
    sc.rejectStampAction = Bank("sfx_reject_stamp_thud", {0.5f});
    sc.baseballBatAction = MakeVoiceBank("bat_hit", kBaseballBatHit);
    sc.boxingGloveAction = MakeVoiceBank("glove_hit", kBoxingGloveHit);
    // A bank of one, built from the kept clip instead of through Bank, so its name has no _0 at
    // the end.
    sc.jetPackAction = {JetPackRoar()};
    sc.flameThrowerAction = Bank("sfx_flamethrower_burst", {2.2f});
    sc.tattooRemoverAction = Bank("sfx_tattoo_remover_buzz", {1.8f});
}

}  // namespace

// Every helper assigns its fields outright and no two write the same one, so their order does not
// matter and a second call replaces the banks instead of adding to them.
void FillSoundBank(gameplay::SoundController& sc) {
    FillMusicAndEffects(sc);
    FillUiSounds(sc);
    FillClientVoices(sc);
    FillClothesSounds(sc);
    FillToolPicks(sc);
    FillToolPoints(sc);
    FillToolActions(sc);
}

// Does not look for an existing controller: each call creates another object with its own sources
// and banks. It returns the object that holds the controller, not the controller itself.
engine::GameObject& AddSoundController(engine::World& world) {
    auto& root = world.CreateObject("SoundController");
    auto& sc = root.AddComponent<gameplay::SoundController>();
    // Creates a child object with one source and returns a Ref to it for the controller to keep.
    // It captures the world and the root by reference, so it must not outlive this call.
    auto source = [&](const char* name, bool loop) {
        auto& a = world.CreateObject(name, &root).AddComponent<engine::AudioSource>();
        // No clip is assigned to the source here, so it must wait until it is told what to play.
        a.playOnAwake = false;
        a.loop = loop;
        return engine::RefOf(a);
    };
    sc.fxAudioSource = source("FX_Source", false);
    // Menu and gameplay music have a source each, and only these two loop.
    sc.musicAudioSource = source("Music_Source", true);
    sc.musicAudioSource_Gameplay = source("Music_Gameplay_Source", true);
    sc.coinsCountAudioSource = source("CoinsCount_Source", false);
    FillSoundBank(sc);
    return root;
}

}  // namespace content
