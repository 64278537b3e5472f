#include "frontend/UiRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MaterialColors.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteArt.h"
#include "engine/ui/Text.h"
#include "frontend/IconRaster.h"
#include "frontend/UnseenChange.h"

namespace frontend {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;  // window pixels, y down
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 styleAndSize;  // style, then the quad's size in pixels
uniform vec2 viewport;
out vec2 local;
out vec4 tint;
flat out int style;
out vec2 size;
void main() {
    local = uv;
    tint = color;
    style = int(styleAndSize.x + 0.5);
    size = styleAndSize.yz;
    gl_Position = vec4(position.x / viewport.x * 2.0 - 1.0, 1.0 - position.y / viewport.y * 2.0, 0, 1);
}
)";

// Styles: 0 a flat quad, 2 a card with rounded corners and a rim, 3 a disc, 4 a ring, 5 a cross.
// Texts (style 1) have a program of their own: a software renderer runs every branch of a
// shader for every pixel, so one program for all would read a texture for every card's pixel.
const char* kFragment = R"(#version 330 core
in vec2 local;
in vec4 tint;
flat in int style;
in vec2 size;  // pixels
out vec4 fragColor;
void main() {
    vec4 c = tint;
    vec2 p = local * size;
    if (style == 2) {
        float r = min(min(size.x, size.y) * 0.2, 18.0);
        vec2 q = abs(p - size * 0.5) - (size * 0.5 - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        if (d > 0.0) discard;
        c.a *= clamp(-d, 0.0, 1.0);  // a smooth edge
        // A rim, a lip along the foot and light from above: the card stands off the screen.
        if (d > -3.0) c.rgb *= 0.55;
        else if (p.y > size.y - 7.0) c.rgb *= 0.75;
        else c.rgb *= 1.12 - 0.24 * local.y;
    } else if (style >= 3 && style <= 4) {
        float d = length(local - 0.5) * 2.0;
        if (d > 1.0) discard;
        if (style == 4 && d < 0.7) discard;
        if (style == 3 && d > 0.9) c.rgb *= 0.6;
    } else if (style == 5) {
        vec2 q = local - 0.5;
        if (min(abs(q.x - q.y), abs(q.x + q.y)) > 0.1 || length(q) > 0.45) discard;
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// The words in a box the player types into, and the greyed words of an empty one.
constexpr glm::vec4 kFieldInk{0.1f, 0.12f, 0.18f, 1};
constexpr glm::vec4 kFieldHint{0.45f, 0.48f, 0.55f, 1};

// A panel coming up: from how large (of its own size), over how long, and how much of the
// picture an element must cover to count as one.
constexpr float kOpeningFrom = 0.9f;
constexpr double kOpeningSeconds = 0.2;
constexpr float kPanelShare = 0.125f;

bool Has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// The generated icon a sprite name stands for.
int IconStyle(const std::string& sprite) {
    if (Has(sprite, "crosshair")) return 4;
    if (Has(sprite, "cross")) return 5;
    if (Has(sprite, "knob") || Has(sprite, "joystick") || Has(sprite, "bullet") ||
        Has(sprite, "mark") || Has(sprite, "rule_"))
        return 3;
    return 2;
}

}  // namespace

UiRenderer::UiRenderer(std::string fontFile)
    : raster_(std::move(fontFile)),
      program_("UI", kVertex, kFragment),
      textProgram_("UI text", kVertex, TextPictureShader("0.002").c_str()) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(Vertex);
    FloatAttribute(0, 2, stride, 0);
    FloatAttribute(1, 2, stride, offsetof(Vertex, uv));
    FloatAttribute(2, 4, stride, offsetof(Vertex, color));
    FloatAttribute(3, 3, stride, offsetof(Vertex, styleAndSize));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    for (auto& [key, t] : texts_) glDeleteTextures(1, &t.texture);
    for (auto& [key, t] : icons_) glDeleteTextures(1, &t.texture);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

// A caption sized for a wide button may be given a narrow one: rather than break a word in
// two, or run a second line out of a box that holds one, the text is drawn smaller.
int UiRenderer::FitPixels(const std::string& text, int pixels, int wrapWidth, int boxHeight) {
    TTF_Font* font = raster_.Font(pixels);
    if (!font) return pixels;
    const auto width = [&](const std::string& piece) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, piece.c_str(), &w, &h) == 0 ? w : 0;
    };
    int longestWord = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        longestWord = std::max(longestWord, width(text.substr(start, end - start)));
        start = end + 1;
    }
    float scale = 1;
    if (longestWord > wrapWidth)
        scale = static_cast<float>(wrapWidth) / static_cast<float>(longestWord);
    // A box with no room for a second line keeps the text on one.
    const auto whole = static_cast<float>(width(text));
    if (text.find('\n') == std::string::npos && whole * scale > static_cast<float>(wrapWidth) &&
        static_cast<float>(2 * TTF_FontLineSkip(font)) * scale > static_cast<float>(boxHeight))
        scale = static_cast<float>(wrapWidth) / whole;
    if (scale >= 1) return pixels;
    return std::max(4, static_cast<int>(static_cast<float>(pixels) * scale * 0.95f));
}

UiRenderer::TextTexture* UiRenderer::Texture(const std::string& text, int pixels, int wrapWidth,
                                             int boxHeight) {
    auto key = std::make_pair(text, std::array<int, 3>{pixels, wrapWidth, boxHeight});
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.usedInFrame = frameNumber_;
        return &it->second;
    }
    // A text is centred in its element, each wrapped line too.
    const TextPicture drawn =
        raster_.Draw(text, FitPixels(text, pixels, wrapWidth, boxHeight), wrapWidth);
    if (!drawn.texture) return nullptr;
    const TextTexture t{drawn.texture, drawn.width, drawn.height, frameNumber_};
    return &texts_.emplace(std::move(key), t).first->second;
}

UiRenderer::TextTexture* UiRenderer::IconTexture(const std::string& sprite,
                                                 const engine::IconDesign& design, int width,
                                                 int height) {
    auto key = std::make_pair(sprite, std::array<int, 2>{width, height});
    if (auto it = icons_.find(key); it != icons_.end()) {
        it->second.usedInFrame = frameNumber_;
        return &it->second;
    }
    const std::vector<unsigned char> pixels = RasterIcon(design, width, height);
    const TextTexture t{PictureTexture(pixels.data(), width, height), width, height, frameNumber_};
    return &icons_.emplace(std::move(key), t).first->second;
}

// Counters and timers change their text often, and a growing icon its size; a picture not
// drawn for a while goes.
void UiRenderer::DropUnusedTextures() {
    const auto drop = [this](auto& pictures) {
        for (auto it = pictures.begin(); it != pictures.end();) {
            if (frameNumber_ - it->second.usedInFrame > 120) {
                glDeleteTextures(1, &it->second.texture);
                it = pictures.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(texts_);
    drop(icons_);
}

void UiRenderer::Quad(const engine::Rect& r, glm::vec4 color, int style, GLuint texture) {
    Quad({r.min(), glm::vec2(r.x + r.width, r.y), glm::vec2(r.x, r.y + r.height), r.max()}, color,
         style, texture, 1);
}

void UiRenderer::Quad(const Corners& at, glm::vec4 color, int style, GLuint texture, float fill) {
    // UI units, y up from the bottom, to window pixels, y down from the top.
    const auto pixel = [&](glm::vec2 p) {
        return glm::vec2(p.x * scale_, static_cast<float>(height_) - p.y * scale_);
    };
    const glm::vec2 across = (at[1] - at[0]) * fill;
    const glm::vec2 lowLeft = pixel(at[0]), lowRight = pixel(at[0] + across), upLeft = pixel(at[2]),
                    upRight = pixel(at[2] + across);
    const glm::vec3 styleAndSize(static_cast<float>(style), glm::length(at[1] - at[0]) * scale_,
                                 glm::length(at[2] - at[0]) * scale_);
    const Vertex corners[4] = {{upLeft, {0, 0}, color, styleAndSize},
                               {upRight, {fill, 0}, color, styleAndSize},
                               {lowLeft, {0, 1}, color, styleAndSize},
                               {lowRight, {fill, 1}, color, styleAndSize}};
    // Quads are drawn in runs: one draw for every run of them on the same texture.
    if (frame_.runs.empty() || frame_.runs.back().texture != texture)
        frame_.runs.push_back({texture, static_cast<GLint>(frame_.vertices.size()), 0});
    for (int i : {0, 1, 2, 2, 1, 3}) frame_.vertices.push_back(corners[i]);
    frame_.runs.back().count += 6;
}

void UiRenderer::DrawImage(const engine::Image& image, const Corners& at, float alpha) {
    glm::vec4 c = image.color * glm::vec4(glm::vec3(shade_), 1);
    int style = 0;
    const engine::IconDesign* design =
        image.sprite.empty() ? nullptr : engine::SpriteArt::Of(image.sprite.name);
    if (design && design->card.a > 0) {
        c *= design->card;
        style = 2;
    } else if (design) {
        return DrawIcon(image.sprite.name, *design, image, at, alpha);
    } else if (!image.sprite.empty()) {
        // A generated icon: a steady colour of its own, dark for the boards and cards that
        // other elements sit on so that their texts read.
        const glm::vec4 base = engine::MaterialColors::FromName(image.sprite.name);
        const bool board =
            glm::length(at[1] - at[0]) * glm::length(at[2] - at[0]) > 150.0f * 150.0f;
        c *= board ? glm::vec4(glm::vec3(base) * 0.35f, 0.92f) : base;
        style = IconStyle(image.sprite.name);
        if (style >= 4) c = image.color;  // marks drawn in the colour they are given
    }
    c.a *= alpha;
    if (c.a <= 0.002f) return;
    Quad(at, c, style, 0, image.fillAmount());
}

void UiRenderer::DrawIcon(const std::string& sprite, const engine::IconDesign& design,
                          const engine::Image& image, const Corners& at, float alpha) {
    glm::vec4 c = image.color * glm::vec4(glm::vec3(shade_), 1);
    c.a *= alpha;
    const float width = glm::length(at[1] - at[0]), height = glm::length(at[2] - at[0]);
    if (c.a <= 0.002f || width <= 0 || height <= 0) return;
    const float aspect = std::max(design.aspect, 0.01f);
    const glm::vec2 box = width / height > aspect ? glm::vec2(height * aspect, height)
                                                  : glm::vec2(width, width / aspect);
    const glm::vec2 across = (at[1] - at[0]) / width, up = (at[2] - at[0]) / height;
    const glm::vec2 middle = (at[0] + at[3]) / 2.0f;
    const glm::vec2 halfAcross = across * box.x / 2.0f, halfUp = up * box.y / 2.0f;
    const Corners fitted{middle - halfAcross - halfUp, middle + halfAcross - halfUp,
                         middle - halfAcross + halfUp, middle + halfAcross + halfUp};
    // Pictures in steps of 4 pixels, so a bouncing icon does not make a new one every frame.
    const auto pixels = [&](float units) {
        return std::clamp((static_cast<int>(units * scale_) + 3) / 4 * 4, 4, 1024);
    };
    TextTexture* t = IconTexture(sprite, design, pixels(box.x), pixels(box.y));
    Quad(fitted, c, 1, t->texture, image.fillAmount());
}

void UiRenderer::DrawText(const std::string& text, int fontSize, glm::vec4 color,
                          const engine::Rect& r, float alpha) {
    if (!raster_.ok() || text.empty() || fontSize <= 0) return;
    const int pixels = std::clamp(static_cast<int>(std::lround(fontSize * scale_)), 4, 400);
    // A little in from the element's sides, so a caption never touches its button's edge.
    // Whole pixels, with a hair of room: a width a hair under a whole pixel (as a rect's
    // corners can give it) must not make a new picture of the same text.
    const auto pixelsOf = [](float f) { return static_cast<int>(f + 1e-3f); };
    const int wrap = std::max(pixelsOf(r.width * scale_ * 0.92f), 8);
    TextTexture* t = Texture(text, pixels, wrap, pixelsOf(r.height * scale_));
    if (!t) return;
    glm::vec4 c = color;
    c.a *= alpha;
    if (c.a <= 0.002f) return;
    // Centred in the element's rectangle.
    const float w = static_cast<float>(t->width) / scale_,
                h = static_cast<float>(t->height) / scale_;
    const engine::Rect at{r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    Quad(at, c, 1, t->texture);
}

// A panel that has just come up (an element as large as a panel, shown under a parent that was
// already showing) grows into place and fades in over its first moments, on the real clock. It
// is only drawn so: its rectangle, and so what a touch reaches, is where it is at once.
float UiRenderer::Opening(const engine::GameObject& g, const engine::Rect& r) {
    shownNow_.insert(&g);
    if (!shownBefore_.contains(&g)) {
        openedAt_.erase(&g);
        const bool big = r.width * r.height * scale_ * scale_ >=
                         kPanelShare * static_cast<float>(width_) * static_cast<float>(height_);
        if (big && g.parent() && shownBefore_.contains(g.parent())) openedAt_[&g] = now_;
    }
    const auto opened = openedAt_.find(&g);
    if (opened == openedAt_.end()) return 1;
    const double t = (now_ - opened->second) / kOpeningSeconds;
    if (t >= 1) {
        openedAt_.erase(opened);
        return 1;
    }
    const float left = 1 - static_cast<float>(std::max(t, 0.0));
    return 1 - left * left * left;  // eased out: quick at first, settling into place
}

void UiRenderer::DrawTree(const engine::GameObject& g, float parentAlpha, Squeeze squeeze) {
    if (!g.activeInHierarchy() || g.destroyPending()) return;
    float alpha = parentAlpha;
    for (auto* group : g.GetComponents<engine::CanvasGroup>())
        if (group->enabled()) alpha *= group->alpha;
    if (alpha <= 0.002f) return;
    if (auto* rt = g.GetComponent<engine::RectTransform>()) {
        const engine::Rect box = rt->worldRect();
        if (const float opening = Opening(g, box); opening < 1) {
            alpha *= opening;
            // What is on it grows with it (unless a press already squeezes it all).
            if (squeeze.factor == 1)
                squeeze = {box.position() + box.size() * 0.5f,
                           kOpeningFrom + (1 - kOpeningFrom) * opening, squeeze.shade};
        }
        // Pictures turn with their element (a spinning wheel); texts stay upright in the
        // bounds of theirs.
        const engine::Rect own = rt->rect();
        Corners at;
        const glm::vec2 local[4] = {
            own.min(), {own.x + own.width, own.y}, {own.x, own.y + own.height}, own.max()};
        for (int i = 0; i < 4; ++i)
            at[i] = glm::vec2(g.transform().TransformPoint(glm::vec3(local[i], 0.0f)));
        if (&g == pressed_ && pressDepth_ > 0)
            squeeze = {(at[0] + at[3]) / 2.0f, 1 - 0.08f * pressDepth_, 1 - 0.2f * pressDepth_};
        for (glm::vec2& corner : at)
            corner = squeeze.centre + (corner - squeeze.centre) * squeeze.factor;
        shade_ = squeeze.shade;
        for (auto* image : g.GetComponents<engine::Image>())
            if (image->enabled()) DrawImage(*image, at, alpha);
        // Texts stay upright, centred where their element is, at its own size.
        const glm::vec2 size(glm::length(at[1] - at[0]), glm::length(at[2] - at[0]));
        const glm::vec2 middle = (at[0] + at[3]) / 2.0f - size / 2.0f;
        const engine::Rect r{middle.x, middle.y, size.x, size.y};
        for (auto* text : g.GetComponents<engine::Text>())
            if (text->enabled()) DrawText(text->text, text->fontSize, text->color, r, alpha);
        // A box the player types into shows what he typed, or what it asks for.
        for (auto* field : g.GetComponents<engine::InputField>())
            if (field->enabled())
                DrawText(field->text.empty() ? field->placeholder : field->text, field->fontSize,
                         field->text.empty() ? kFieldHint : kFieldInk, r, alpha);
    }
    for (const auto* child : g.children()) DrawTree(*child, alpha, squeeze);
}

bool UiRenderer::Prepare(engine::World& world, int width, int height, float scale) {
    frame_.vertices.clear();
    frame_.runs.clear();
    frame_.width = width;
    frame_.height = height;
    frame_.scale = scale;
    if (!ok() || width <= 0 || height <= 0 || scale <= 0) {
        changed_ = ChangedArea::Whole(width, height);
        return true;
    }
    ++frameNumber_;
    width_ = width;
    height_ = height;
    scale_ = scale;
    now_ = world.time().unscaledTime;
    std::swap(shownBefore_, shownNow_);
    shownNow_.clear();
    for (auto* root : world.roots())
        if (root->GetComponent<engine::RectTransform>()) DrawTree(*root, 1, {});
    DropUnusedTextures();
    std::erase_if(openedAt_, [&](const auto& o) { return !shownNow_.contains(o.first); });
    newContent_ = false;
    if (frame_.LooksLike(shown_)) return false;
    newContent_ = !frame_.SameQuadsAs(shown_);
    changed_.Add(frame_.ChangedFrom(shown_));
    shown_ = frame_;
    return true;
}

// What differs between this picture and `o`: the quads in one and not the other (moved, faded,
// re-written, come or gone), matched as a set; everything when the size or the scale changed.
ChangedArea UiRenderer::Frame::ChangedFrom(const Frame& o) const {
    if (width != o.width || height != o.height || scale != o.scale)
        return ChangedArea::Whole(width, height);
    // A quad: its picture and its six corners.
    struct Quad {
        GLuint texture;
        Vertex corners[6];
    };
    const auto quads = [](const Frame& f) {
        std::vector<Quad> all;
        for (const Run& run : f.runs)
            for (GLint v = run.first; v < run.first + run.count; v += 6) {
                Quad& q = all.emplace_back();
                q.texture = run.texture;
                std::copy_n(&f.vertices[static_cast<size_t>(v)], 6, q.corners);
            }
        return all;
    };
    const std::vector<Quad> now = quads(*this), before = quads(o);
    ChangedArea area;
    EachUnmatched(std::span(now), std::span(before), [&](const Quad& q) {
        for (const Vertex& corner : q.corners)  // window pixels, y down, to OpenGL's y up
            area.Add({corner.position.x, static_cast<float>(height) - corner.position.y});
    });
    return area;
}

bool UiRenderer::Frame::SameQuadsAs(const Frame& o) const {
    // An empty list may have no storage at all, which memcmp must not be given.
    return runs.size() == o.runs.size() && vertices.size() == o.vertices.size() &&
           (runs.empty() ||
            std::memcmp(runs.data(), o.runs.data(), runs.size() * sizeof(Run)) == 0);
}

// The same quads on the same pictures, none moved, resized or recoloured by more than a player
// can see.
bool UiRenderer::Frame::LooksLike(const Frame& o) const {
    if (width != o.width || height != o.height || scale != o.scale || !SameQuadsAs(o)) return false;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex &a = vertices[i], &b = o.vertices[i];
        const glm::vec2 size(a.styleAndSize.y, a.styleAndSize.z);
        if (a.styleAndSize.x != b.styleAndSize.x ||
            !Within(size, glm::vec2(b.styleAndSize.y, b.styleAndSize.z), kUnseenMovePixels) ||
            !Within(a.position, b.position, kUnseenMovePixels) ||
            !Within(a.uv * size, b.uv * size, kUnseenMovePixels) ||
            !Within(a.color, b.color, kUnseenShade))
            return false;
    }
    return true;
}

void UiRenderer::Submit() {
    if (!ok() || frame_.vertices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(textProgram_.id());
    glUniform1i(textProgram_.Uniform("picture"), 0);
    for (const GlProgram* program : {&textProgram_, &program_}) {
        glUseProgram(program->id());
        glUniform2f(program->Uniform("viewport"), static_cast<float>(frame_.width),
                    static_cast<float>(frame_.height));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame_.vertices.size() * sizeof(Vertex)),
                 frame_.vertices.data(), GL_STREAM_DRAW);
    const GlProgram* inUse = &program_;
    for (const Run& run : frame_.runs) {
        const GlProgram* wanted = run.texture ? &textProgram_ : &program_;
        if (wanted != inUse) glUseProgram((inUse = wanted)->id());
        if (run.texture) glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace frontend
