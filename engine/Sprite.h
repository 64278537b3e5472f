// A picture an image shows: the name of the artwork and its size in pixels. The window front
// end loads the artwork by name; headless, the name and size are all there is to know.
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    glm::vec2 size{0.0f};  // pixels; what an image takes when set to its native size

    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
