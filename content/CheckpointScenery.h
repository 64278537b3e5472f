// What makes the checkpoint a place and not a desk in a yard: the guard's booth round the desk
// (its posts, the window's header, the roof and the low wall on the shop's side), the striped
// barrier arm by the gate into the bank, the posts and belts the queue waits between, and the
// bank's glass doors in the back wall that the accepted walk through.
//
// All of it is only seen: nothing here takes a ray, stops a throw or stands in anybody's way,
// and it keeps clear of what the guard looks at (the client at the counter, the shop, the side
// table) and of the paths the clients walk.
#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Builds the booth, the barrier, the queue line and the bank entrance under `root`.
void BuildCheckpointScenery(engine::GameObject& root);

}  // namespace content
