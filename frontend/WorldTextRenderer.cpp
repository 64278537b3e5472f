#include "frontend/WorldTextRenderer.h"

#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/UnseenChange.h"

namespace frontend {

namespace {

// Labels are drawn from pictures this many pixels a line: sharp from arm's length to across
// the room.
constexpr int kPicturePixels = 48;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;  // in the world
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 local;
out vec4 tint;
void main() {
    local = uv;
    tint = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

}  // namespace

WorldTextRenderer::WorldTextRenderer(std::string fontFile)
    : raster_(std::move(fontFile)),
      program_("world text", kVertex, TextPictureShader("0.02").c_str()) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(Vertex);
    FloatAttribute(0, 3, stride, 0);
    FloatAttribute(1, 2, stride, offsetof(Vertex, uv));
    FloatAttribute(2, 4, stride, offsetof(Vertex, color));
    glBindVertexArray(0);
}

WorldTextRenderer::~WorldTextRenderer() {
    for (auto& [text, p] : pictures_) glDeleteTextures(1, &p.picture.texture);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

const TextPicture* WorldTextRenderer::PictureOf(const std::string& text) {
    auto it = pictures_.find(text);
    if (it == pictures_.end()) {
        const TextPicture drawn = raster_.Draw(text, kPicturePixels, 0);
        if (!drawn.texture) return nullptr;
        it = pictures_.emplace(text, Picture{drawn, 0}).first;
    }
    it->second.usedInFrame = frameNumber_;
    return &it->second.picture;
}

// A reading that changes every measurement leaves its old pictures behind: they go after a
// while unseen.
void WorldTextRenderer::DropUnusedPictures() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frameNumber_ - it->second.usedInFrame > 120) {
            glDeleteTextures(1, &it->second.picture.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

void WorldTextRenderer::Add(const engine::Text& text, const glm::mat4& model) {
    const TextPicture* p = PictureOf(text.text);
    if (!p) return;
    // The picture's pixels to metres in the object's frame (its scale applies on top).
    const float metres =
        static_cast<float>(text.fontSize) * kMetresPerFontUnit / static_cast<float>(kPicturePixels);
    const float halfWidth = static_cast<float>(p->width) * metres / 2;
    const float halfHeight = static_cast<float>(p->height) * metres / 2;
    // Read from in front of the object, looking back along its forward, the text runs toward
    // the object's -X.
    const auto at = [&](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0, 1)); };
    const Vertex topLeft{at(halfWidth, halfHeight), {0, 0}, text.color};
    const Vertex topRight{at(-halfWidth, halfHeight), {1, 0}, text.color};
    const Vertex bottomLeft{at(halfWidth, -halfHeight), {0, 1}, text.color};
    const Vertex bottomRight{at(-halfWidth, -halfHeight), {1, 1}, text.color};
    frame_.runs.push_back({p->texture, static_cast<GLint>(frame_.vertices.size())});
    // Front faces wind clockwise on screen, as the scene's do.
    for (const Vertex& v : {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight})
        frame_.vertices.push_back(v);
}

bool WorldTextRenderer::Prepare(engine::World& world, const glm::mat4& viewProjection, int width,
                                int height) {
    frame_.vertices.clear();
    frame_.runs.clear();
    frame_.viewProjection = viewProjection;
    frame_.width = width;
    frame_.height = height;
    if (!ok()) return !frame_.LooksLike(shown_);
    ++frameNumber_;
    for (const auto& g : world.objects()) {
        // Most objects have no text: passed over without a list. A text with a rectangle is
        // the UI's; one without is a label on a thing.
        if (!g->GetComponent<engine::Text>() || g->destroyPending() || !g->activeInHierarchy() ||
            g->GetComponent<engine::RectTransform>())
            continue;
        for (const auto* text : g->GetComponents<engine::Text>())
            if (text->enabled() && !text->text.empty() && text->fontSize > 0 &&
                text->color.a > 0.002f)
                Add(*text, g->transform().localToWorld());
    }
    DropUnusedPictures();
    return !frame_.LooksLike(shown_);
}

// The same labels on the same pictures in the same colours, none moved on screen by more than a
// player can see (a camera creeping towards its subject moves them by far less for seconds).
bool WorldTextRenderer::Frame::LooksLike(const Frame& o) const {
    if (width != o.width || height != o.height || runs.size() != o.runs.size() ||
        vertices.size() != o.vertices.size() ||
        (!runs.empty() && std::memcmp(runs.data(), o.runs.data(), runs.size() * sizeof(Run)) != 0))
        return false;
    const glm::vec2 halfSize(static_cast<float>(width) / 2, static_cast<float>(height) / 2);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex &a = vertices[i], &b = o.vertices[i];
        if (a.uv != b.uv || !Within(a.color, b.color, kUnseenShade)) return false;
        if (a.position == b.position && viewProjection == o.viewProjection) continue;
        if (!SeenInPlace(viewProjection * glm::vec4(a.position, 1),
                         o.viewProjection * glm::vec4(b.position, 1), halfSize))
            return false;
    }
    return true;
}

void WorldTextRenderer::Submit() {
    if (!ok() || frame_.vertices.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);  // labels never hide one another, only the scene hides them
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);  // a label seen from behind is not there
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);  // a label on a face wins against that face
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.Uniform("viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame_.viewProjection));
    glUniform1i(program_.Uniform("picture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame_.vertices.size() * sizeof(Vertex)),
                 frame_.vertices.data(), GL_STREAM_DRAW);
    for (const Run& run : frame_.runs) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, 6);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

}  // namespace frontend
