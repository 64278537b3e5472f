// Draws the UI model over the scene: every active element with a rectangle, in hierarchy order
// (a parent before its children, siblings in order), images as tinted quads (a sprite name
// becomes a simple generated icon), texts through SDL2_ttf with the DejaVu fonts, all faded by
// their canvas groups; a panel that comes up grows and fades into place over 0.2 s. UI units are
// the engine screen's; `scale` maps them to window pixels.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "frontend/ChangedArea.h"
#include "frontend/GlProgram.h"
#include "frontend/TextRaster.h"

namespace engine {
struct IconDesign;
class GameObject;
class Image;
class Text;
struct Rect;
class World;
}  // namespace engine

namespace frontend {

class UiRenderer {
  public:
    // Where the fonts are; a missing font is said once and texts are then left out.
    static constexpr const char* kFontFile = TextRaster::kFontFile;

    explicit UiRenderer(std::string fontFile = kFontFile);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ok() const { return program_.ok() && textProgram_.ok(); }
    bool hasFont() const { return raster_.ok(); }
    // Works out what the UI shows on a framebuffer of `width` x `height` pixels now; false
    // when that looks the same as the last picture it called new (see UnseenChange.h).
    bool Prepare(engine::World& world, int width, int height, float scale);
    // The button pushed in `depth` (0 to 1) of the way: it and what is on it are drawn a little
    // smaller and darker while the player's press lasts.
    void SetPressed(const engine::GameObject* button, float depth) {
        pressed_ = button;
        pressDepth_ = depth;
    }
    // Draws what was prepared into the bound framebuffer.
    void Submit();
    // The part of the picture that changed in the new pictures since the last call.
    ChangedArea TakeChangedArea() { return std::exchange(changed_, ChangedArea{}); }
    // Whether the last Prepare's new picture has quads or text pictures the one before did not
    // (a panel, a dialog or a text came, went or changed), not only moves and fades.
    bool newContent() const { return newContent_; }

  private:
    struct Vertex {
        glm::vec2 position, uv;
        glm::vec4 color;
        glm::vec3 styleAndSize;
    };
    // Quads in a row on one texture (0: none).
    struct Run {
        GLuint texture = 0;
        GLint first = 0;
        GLsizei count = 0;
    };
    // Everything a frame's picture depends on.
    struct Frame {
        int width = 0, height = 0;
        float scale = 0;
        std::vector<Vertex> vertices;
        std::vector<Run> runs;
        bool SameQuadsAs(const Frame& o) const;
        bool LooksLike(const Frame& o) const;
        ChangedArea ChangedFrom(const Frame& o) const;
    };
    struct TextTexture {
        GLuint texture = 0;
        int width = 0, height = 0;
        uint64_t usedInFrame = 0;
    };

    // A press's squeeze: corners drawn `factor` of the way from `centre`, colours `shade`.
    struct Squeeze {
        glm::vec2 centre{0.0f};
        float factor = 1, shade = 1;
    };
    void DrawTree(const engine::GameObject& g, float parentAlpha, Squeeze squeeze);
    // How far `g`, drawn at `r`, has come up: 1 once it is in place (see the .cpp).
    float Opening(const engine::GameObject& g, const engine::Rect& r);
    // An element's rectangle on screen in UI units, as turned and scaled with it and its
    // parents: lower-left, lower-right, upper-left and upper-right corners.
    using Corners = std::array<glm::vec2, 4>;
    void DrawImage(const engine::Image& image, const Corners& at, float alpha);
    // A designed icon, in the middle of the element at its own proportions.
    void DrawIcon(const std::string& sprite, const engine::IconDesign& design,
                  const engine::Image& image, const Corners& at, float alpha);
    void DrawText(const std::string& text, int fontSize, glm::vec4 color, const engine::Rect& r,
                  float alpha);
    // Adds a quad to the frame.
    void Quad(const engine::Rect& r, glm::vec4 color, int style, GLuint texture = 0);
    // The same for a rectangle that may be turned; `fill` of it from its left edge.
    void Quad(const Corners& at, glm::vec4 color, int style, GLuint texture, float fill);
    // `text` drawn `pixels` high, wrapped to `wrapWidth`, made smaller where it does not fit a
    // box `boxHeight` pixels high (see FitPixels).
    TextTexture* Texture(const std::string& text, int pixels, int wrapWidth, int boxHeight);
    int FitPixels(const std::string& text, int pixels, int wrapWidth, int boxHeight);
    // The icon `sprite` drawn `width` x `height` pixels.
    TextTexture* IconTexture(const std::string& sprite, const engine::IconDesign& design, int width,
                             int height);
    void DropUnusedTextures();

    TextRaster raster_;
    GlProgram program_;      // the cards, icons and flat quads
    GlProgram textProgram_;  // the texts' pictures
    GLuint vao_ = 0, buffer_ = 0;
    Frame frame_;
    Frame shown_;  // the last picture called new: what the window shows
    ChangedArea changed_;
    bool newContent_ = false;
    int width_ = 0, height_ = 0;
    float scale_ = 1;
    uint64_t frameNumber_ = 0;
    const engine::GameObject* pressed_ = nullptr;
    float pressDepth_ = 0;
    float shade_ = 1;  // the squeeze's shade of what is being drawn
    double now_ = 0;   // the real clock, for panels coming up
    // The elements drawn in the last frame and in this one, and when each panel coming up
    // came.
    std::unordered_set<const engine::GameObject*> shownBefore_, shownNow_;
    std::unordered_map<const engine::GameObject*, double> openedAt_;
    std::map<std::pair<std::string, std::array<int, 3>>, TextTexture> texts_;
    std::map<std::pair<std::string, std::array<int, 2>>, TextTexture> icons_;
};

}  // namespace frontend
