/*
 * Builds a fixed list in which PauseBtn appears under two keys, so only keys are unique.
 */
#include "content/WindowKeys.h"

namespace content {

std::vector<std::pair<std::string, std::string>> WindowKeys() {
    return {{"E", "useBtn"},  {"G", "grabBtn"},       {"R", "wearBtn"}, {"T", "throwBtn"},
            {"Q", "sellBtn"}, {"Escape", "PauseBtn"}, {"P", "PauseBtn"}};
}

}  // namespace content
