// The people who queue at our checkpoint, one character template each. The first two are the
// tutorial's scripted clients (a man who brings a weapon in each hand, then a woman in reading
// glasses with nothing to hide); the last is the special guest who only ever turns up in the
// opening queue of a normal level. To add a client, add a design to the table in the .cpp.
#pragma once

#include <vector>

#include "content/ClientDesign.h"
#include "engine/core/World.h"

namespace content {

const std::vector<ClientDesign>& ClientDesigns();

// The table as the checkpoint building's client templates, in the same order.
std::vector<engine::ObjectTemplate> ClientTemplates();

}  // namespace content
