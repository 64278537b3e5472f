// What every desk tool does in the guard's hand: the designer's rows of the tool table, handed
// to the guard by the level's recipe.
#pragma once

#include "gameplay/ToolTable.h"

namespace content {

const gameplay::ToolTable& Tools();

}  // namespace content
