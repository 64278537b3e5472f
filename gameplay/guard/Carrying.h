// What the guard carries and how it travels: taking a desk tool or an object into the hand
// (grab, or the rewarded video for a desk object), putting a shop item or a client's item on a
// client (wear), selling at the shop counter, throwing or dropping what is held and putting it
// back later, and the flights that move each of these a step every fixed step. Part of the
// guard, who owns it and keeps the bound names.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {

class PlayerInfo;
class Triggers;

class Carrying {
  public:
    explicit Carrying(PlayerInfo& p) : p_(p) {}

    // The guard's operations of the same names.
    void GrabFunction();
    void WearFunction();
    void SellFunction();
    void ThrowFunction();
    void ThrowPickedupObject(bool throwByBtn);
    void PickObject_By_WatchAd();
    void PickWatchedObject(Triggers* reachedFor);
    engine::SequenceHandle ThrowGunAfterTime(float sec);
    engine::SequenceHandle ChangePos(float sec);
    void LetGoOfPlainDeskObject(bool throwByBtn);
    // The flights, one step each.
    void AdvanceFlights();

  private:
    // A press of the wear or sell button: the target it acts on (null: nothing to act on),
    // after the click and with the action buttons withdrawn.
    Triggers* Pressed();
    // Desk tool flight into the hand, started by the grab button or by the rewarded video.
    void StartDeskPick(Triggers& T);
    // To take a non-tool object into the hand.
    void TakeIntoHand(Triggers& T);
    void FlyDeskTool(Triggers& T);
    void FlyItem(Triggers& T);
    void FlyWear(Triggers& T);
    void FlySale(Triggers& T);
    void FlyAnimal(Triggers& T);
    void Restock(Triggers& T);
    void SpeakPickLine(StaticVariables::UseableObjectType type);
    engine::Sequence ThrowGunAfterTimeSequence(float sec);
    // Put-back of let-go carried objects, one after the other, `sec` apart.
    engine::Sequence PutBackDropped(float sec);
    // A desk object returns to its place on the desk after `sec`.
    engine::Sequence PutBackDeskObject(float sec, int index);
    // The pick-up of a watched video: `T` when it is a desk object and the hands are free.
    void PickByVideo(Triggers* T);
    void Launch(engine::GameObject& X, bool throwByBtn);

    PlayerInfo& p_;
    // A wear flight has taken its destination from the client's slot.
    bool wearDestinationTaken_ = false;
    // The layer a carried object had before it went onto the ray-ignoring layer, so that it can
    // be aimed at again once it is let go.
    int carriedLayer_ = 0;
    // Where a plain desk object sat in the scene before it was held at the carry point.
    engine::Ref<engine::GameObject> plainDeskObjectParent_;
};

}  // namespace gameplay
