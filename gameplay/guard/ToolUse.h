// The guard using what he holds on the client at the counter: the use button (which also buys
// at a shop price button and opens a shop panel), every desk tool's action (inspect, stamp,
// strike, spray, launch or fire), the projectiles, and the rules that decide how a client takes
// a hit. Part of the guard, who owns it and keeps the bound names.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "gameplay/ToolTable.h"

namespace gameplay {

class AI_Info;
class PlayerInfo;
class Triggers;

class ToolUse {
  public:
    explicit ToolUse(PlayerInfo& p) : p_(p) {}

    void UseFunction();
    engine::SequenceHandle Action();
    engine::SequenceHandle Shoot(const engine::ObjectTemplate& Obj, engine::GameObject* origin,
                                 float force);
    engine::SequenceHandle Hit_AI(float startDelay);
    // The full scanner's bars hidden and black, its screen and verdict hidden.
    void ClearScanner(engine::GameObject* model) const;

  private:
    // Holds the guard frozen for as long as it lives: a tool sequence that ends, and one that is
    // stopped half-way (the guard switched off mid-use), both give him back.
    class Frozen {
      public:
        // `busy`, when given, is the sequence's own guard flag (`shoot`): set while frozen,
        // cleared with the release, so a stopped sequence does not leave the tool locked.
        explicit Frozen(PlayerInfo& player, bool* busy = nullptr);
        Frozen(const Frozen&) = delete;
        Frozen& operator=(const Frozen&) = delete;
        ~Frozen() { Release(); }
        void Release();

      private:
        PlayerInfo* player_;
        bool* busy_;
    };

    engine::Sequence ActionSequence();
    // One sequence per kind of tool, each reading the tool's row.
    engine::Sequence InspectSequence(const ToolRow& row, engine::Ref<engine::GameObject> model);
    engine::Sequence StampSequence(const ToolRow& row, engine::Ref<engine::GameObject> model);
    engine::Sequence SwingSequence(const ToolRow& row, engine::Ref<engine::GameObject> model);
    engine::Sequence SpraySequence(const ToolRow& row, engine::Ref<engine::GameObject> model);
    engine::Sequence AnimalSequence(const ToolRow& row, engine::Ref<engine::GameObject> model);
    engine::Sequence JetPackSequence(const ToolRow& row);
    engine::Sequence ScanSequence(engine::Ref<engine::GameObject> model);
    void LaunchFrom(const ToolRow& row, engine::GameObject* model);
    // Writes the client's temperature (and a tenth) on `reading` and on the inspection card.
    void ShowReading(engine::GameObject* reading);
    // How the client at the counter takes a hit: from the tool in the hand, or from what is
    // carried with bare hands.
    void TakeToolHit(AI_Info& ai, HitReaction reaction);
    void TakeCarriedHit(AI_Info& ai);
    engine::Sequence ShootSequence(engine::ObjectTemplate Obj,
                                   engine::Ref<engine::GameObject> origin, float force);
    engine::Sequence Hit_AI_Sequence(float startDelay);
    // Where a shot from `from` flies: to the point the crosshair is on, so that it strikes what
    // the guard aims at although the muzzle sits below and beside his eyes.
    glm::vec3 AimedDirection(const glm::vec3& from, const glm::vec3& muzzleAxis) const;
    // Bare hands: release the carried bees, fire the carried gun or throw the carried weapon.
    void CarriedPropAction();
    // A client's own weapon or bees: free on a VIP, otherwise one rewarded video per client.
    void PaidUse();
    void BuyFromShop(const Triggers& T);
    void OpenShopFromButton(const Triggers& T);
    // The hidden weapon of the client at the counter comes out, outlined red for good; the
    // weapon, or null when he hides none.
    engine::GameObject* RevealHiddenWeapon();
    // Puts `what` on the inspection card in `colour` for a moment.
    void ShowFinding(const std::string& what, glm::vec4 colour);
    // The card's words for a search for a hidden weapon that found `weapon` (null: none).
    void ShowSearchFinding(const engine::GameObject* weapon);

    PlayerInfo& p_;
    // The missing tool table has been reported.
    bool warnedNoTools_ = false;
};

}  // namespace gameplay
