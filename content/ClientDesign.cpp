/*
 * Looks up a design's slots by type in list order, so the first match is the one replaced or
 * returned.
 */
#include "content/ClientDesign.h"

namespace content {

ClientDesign& ClientDesign::With(gameplay::StaticVariables::ItemType type,
                                 std::vector<ItemDesign> items) {
    for (auto& s : slots)
        if (s.type == type) {
            s.items = std::move(items);
            return *this;
        }
    slots.push_back({type, std::move(items)});
    return *this;
}

// The pointer may dangle once With appends a slot; null means the type has none.
const SlotDesign* ClientDesign::Slot(gameplay::StaticVariables::ItemType type) const {
    for (const auto& s : slots)
        if (s.type == type) return &s;
    return nullptr;
}

}  // namespace content
