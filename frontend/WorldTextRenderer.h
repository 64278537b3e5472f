// Labels in the world: a text on an object that is not on a canvas (the thermometer's reading,
// the full scanner's verdict, the shop's switch captions and price tags) drawn in the 3D scene
// at its object, readable from the side the object faces (its forward), centred on the object,
// in the text's colour and hidden by whatever stands in front of it. Each text is made into a
// picture once and kept while it shows.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "frontend/GlProgram.h"
#include "frontend/TextRaster.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace frontend {

class WorldTextRenderer {
  public:
    // The size of a label's font in the world for each unit of its font size: a price tag's
    // 20 make a 4 cm font, and a switch caption of 18 fits across its 20 cm switch.
    static constexpr float kMetresPerFontUnit = 0.002f;

    explicit WorldTextRenderer(std::string fontFile = TextRaster::kFontFile);
    ~WorldTextRenderer();
    WorldTextRenderer(const WorldTextRenderer&) = delete;
    WorldTextRenderer& operator=(const WorldTextRenderer&) = delete;

    bool ok() const { return program_.ok() && raster_.ok(); }
    // Works out which labels show and where; false when they look, in a picture of `width` by
    // `height` pixels, as they did when last shown (no move a player could see, the same
    // texts and colours).
    bool Prepare(engine::World& world, const glm::mat4& viewProjection, int width, int height);
    // The labels just prepared are the ones on screen now.
    void Shown() { shown_ = frame_; }
    // Draws them into the bound framebuffer, over the scene drawn with the same view.
    void Submit();
    // How many labels the last Prepare found to draw.
    size_t labels() const { return frame_.runs.size(); }

  private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    // One label's quad (six vertices) on its picture.
    struct Run {
        GLuint texture = 0;
        GLint first = 0;
    };
    struct Frame {
        glm::mat4 viewProjection{1.0f};
        int width = 0, height = 0;
        std::vector<Vertex> vertices;
        std::vector<Run> runs;
        bool LooksLike(const Frame& o) const;
    };
    struct Picture {
        TextPicture picture;
        uint64_t usedInFrame = 0;
    };

    void Add(const engine::Text& text, const glm::mat4& model);
    const TextPicture* PictureOf(const std::string& text);
    void DropUnusedPictures();

    TextRaster raster_;
    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    Frame frame_, shown_;
    uint64_t frameNumber_ = 0;
    std::map<std::string, Picture> pictures_;
};

}  // namespace frontend
