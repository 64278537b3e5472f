// Keeps the people in the queue from being drawn through each other. The clients' game
// positions, paths and arrival times stay as the queue has them; only their drawing moves: a
// client that comes within a body's width of the one ahead of him in the queue is drawn hanging
// back behind him, and eases up to where he really is once there is room again. The one just
// judged, on his way off, still counts as ahead of the client at the counter.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace gameplay {

class QueueSpacing : public engine::Component {
    CHECKPOINT_COMPONENT(QueueSpacing)
  public:
    // --- designer-set
    float bodyWidth = 0.6f;       // the least distance, in metres, between two drawn clients
    float catchUpSeconds = 0.4f;  // how quickly a client held back eases up to his place

    // Reads the queue of the building on the same object; writes only the clients' drawing.
    void LateUpdate() override;
    static void RegisterBindings(engine::BindingBuilder<QueueSpacing>& b);
};

}  // namespace gameplay
