// The desk tools as the guard knows them: one row per tool saying what using it does (inspect,
// stamp, swing, spray, launch, set an animal on the client), how long it holds the guard, what
// it fires and how hard, what the client says when it is picked up or hits, and which parts of
// its in-hand model it shows, hides or reloads, by their name path below the model. The rows
// are designer data, filled in by the level's recipe; the guard's sequences only read them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {

class PlayerInfo;

// What pressing use with a tool does.
enum class ToolKind {
    None,     // nothing by code; what the model shows is its own business
    Inspect,  // shows the guard something about the client (hidden weapon, temperature)
    Scan,     // the full scanner's bars and verdict
    Stamp,    // judges the client: accept or reject
    Swing,    // a blow; it lands through the swing animation's hit event
    Spray,    // spray particles and the working sound, one hit per press
    Launch,   // fires a projectile from the model's muzzle
    Animal,   // an animal on the tool attacks; a bite lands through its animation
    JetPack,  // straps the jet pack on the client, rejects it and sends it flying
};

// How a client takes a hit while this tool is in the hand.
enum class HitReaction {
    Shrug,      // no reaction at all
    Blows,      // the third hit starts a fight, the sixth floors the client
    Soaks,      // as blows, but never floors anybody
    KnocksDown  // floors the client at once; the second such hit starts a fight
};

using ProjectileTemplate = engine::ObjectTemplate PlayerInfo::*;
using ClientLine = const SoundController::ClipBank SoundController::*;

struct ToolRow {
    StaticVariables::UseableObjectType tool = StaticVariables::UseableObjectType::None;
    ToolKind kind = ToolKind::None;
    // The model's animation state played on use ("Hit"); for an animal, the animal's.
    std::string animation = {};
    // How long one use lasts, in seconds of game time; every kind but an animal holds the guard
    // frozen for it (a jet pack: from strapping it on to the client's take-off).
    float frozenFor = 0;
    // Inspections and the metal detector: the target is dropped when the guard is released.
    bool dropsTarget = false;
    bool revealsHiddenWeapon = false;
    // Works by being aimed at the client, on every step, with no button and no crosshair.
    bool worksByAim = false;
    // Works at whatever it is aimed at, client or not (launchers, animals, the camera).
    bool worksAtAnything = false;
    // Makes the client's own box solid while held, so that the spray strikes it.
    bool solidClient = false;
    bool accepts = false;  // a stamp's decision
    // The crosshair's caption while aimed at the client; empty leaves it as it is.
    std::string clientCaption = {};
    ProjectileTemplate projectile = nullptr;
    float force = 0;
    // Parts of the in-hand model, by name path below it ("" is the whole model).
    bool reloads = false;  // the loaded part is hidden while a shot flies, then shown again
    std::string loadedPart = {};
    std::string displayPart = {};  // shown while measuring
    std::string readingPart = {};  // the text that shows the reading
    std::string screenPart = {};   // the scanner's screen: its "Bars" and its "Verdict"
    std::string animalPart = {};   // the animal that attacks
    HitReaction hitReaction = HitReaction::Blows;
    ClientLine pickLine = nullptr;  // the client's line when the tool is picked up
    ClientLine hitLine = nullptr;   // the client's line when a hit lands
};

class ToolTable {
  public:
    ToolTable() = default;
    explicit ToolTable(std::vector<ToolRow> tools);

    // The row of `tool`; a tool without a row does nothing.
    const ToolRow& For(StaticVariables::UseableObjectType tool) const;
    bool empty() const { return tools_.empty(); }

  private:
    std::vector<ToolRow> tools_;
};

}  // namespace gameplay
