/*
 * Finds a tool's row by scanning in order, so the first of duplicates wins.
 */
#include "gameplay/ToolTable.h"

#include <utility>

namespace gameplay {

ToolTable::ToolTable(std::vector<ToolRow> tools) : tools_(std::move(tools)) {}

const ToolRow& ToolTable::For(StaticVariables::UseableObjectType tool) const {
    for (const ToolRow& row : tools_)
        if (row.tool == tool) return row;
    // Static, so the returned reference outlives the call.
    static const ToolRow kNothing;
    return kNothing;
}

}  // namespace gameplay
