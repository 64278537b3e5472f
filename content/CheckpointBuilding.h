// The checkpoint building of the gameplay scene: the guard's desk facing the street, the queue
// lane with one path per queue place, the doors into the bank (accepted clients) and back out
// to the street (rejected ones), the shop counter with its shopkeeper, the bank hall with a few
// bystanders, and every marker the guard and the clients are placed at.
//
// The guard stands at the origin facing +Z; the client being inspected stands 1.5 m in front
// of him, and the queue runs on up the lane from there.
#pragma once

namespace engine {
class World;
}

namespace gameplay {
class BuildingInfo;
}

namespace content {

// Builds the building with the client templates of the game and returns its component.
gameplay::BuildingInfo& BuildCheckpointBuilding(engine::World& world);

}  // namespace content
