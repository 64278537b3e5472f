// One prize of the spin wheel, as the designer makes it: its kind ("coin", "gem" or
// "nothing"), its amount and its picture.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/Sprite.h"

namespace menus {

struct RewardData {
    std::string m_Type = "coin";
    int m_Count = 10;
    engine::Sprite m_Icon;
};

inline nlohmann::json ToField(const RewardData& r) {
    return {{"m_Type", r.m_Type}, {"m_Count", r.m_Count}, {"m_Icon", r.m_Icon.name}};
}

}  // namespace menus
