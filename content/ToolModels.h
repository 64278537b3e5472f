// What the guard holds and fires: a model in his hand for every desk tool (bare hands first,
// the eggs tray last, in the order of the tools' numbers; "Held_Scanner", "Held_StampAccept"...),
// with their working sounds, sprays,
// muzzles, swing animations and read-outs, and the projectiles, impact effects and thrown
// weapon copies his tools and his throws create.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace gameplay {
class PlayerInfo;
}

namespace content {

// Builds the in-hand models under `camera` and gives the guard every template he fires and the
// table of what his tools do.
void BuildToolModels(engine::World& world, engine::GameObject& camera,
                     gameplay::PlayerInfo& player);

}  // namespace content
