// A picture an image shows: the name of the artwork and its size in pixels. The window front
// end loads the artwork by name; headless, the name and size are all there is to know.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    glm::vec2 size{0.0f};  // pixels; what an image takes when set to its native size

    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

// A sprite field shows as the artwork's name.
inline nlohmann::json ToField(const Sprite& s) { return s.name; }

}  // namespace engine
