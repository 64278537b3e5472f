/*
 * Renders text with SDL_ttf and uploads the pixels as OpenGL textures. The constructor tests once
 * that the font can be opened; Draw then takes the wanted size from Font's cache, renders to a
 * surface, converts it and hands it to PictureTexture, which takes any RGBA pixels. Draw and
 * PictureTexture need a current OpenGL context.
 */
#include "frontend/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace frontend {

TextRaster::TextRaster(std::string fontFile) : fontFile_(std::move(fontFile)) {
    // The UI and the world's labels each hold one: a missing font is news only once.
    static std::set<std::string> reported;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        if (reported.insert("").second)
            engine::LogError(
                std::string("texts cannot be drawn: the font library did not start (") +
                TTF_GetError() + ")");
    } else if (TTF_Font* probe = TTF_OpenFont(fontFile_.c_str(), 16)) {
        TTF_CloseFont(probe);
        ok_ = true;
    } else if (reported.insert(fontFile_).second) {
        engine::LogError("texts cannot be drawn: the font '" + fontFile_ +
                         "' cannot be opened (install fonts-dejavu-core)");
    }
}

TextRaster::~TextRaster() {
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* TextRaster::Font(int pixels) {
    if (!ok_) return nullptr;
    // A size that fails to open stays in the map as null, so it is not tried again at each draw.
    auto [it, added] = fonts_.try_emplace(pixels, nullptr);
    if (added) it->second = TTF_OpenFont(fontFile_.c_str(), pixels);
    return it->second;
}

TextPicture TextRaster::Draw(const std::string& text, int pixels, int wrapWidth, float lineAlign) {
    TTF_Font* font = Font(pixels);
    if (!font || text.empty()) return {};
    TTF_SetFontWrappedAlign(font, lineAlign < 0.25f   ? TTF_WRAPPED_ALIGN_LEFT
                                  : lineAlign > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
    if (!drawn) return {};
    // On a little-endian machine this format lies in memory as R, G, B, A bytes, the order
    // glTexImage2D is told to read.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return {};
    // Surface rows may be padded, and pitch is in bytes: 416 bytes a row are 104 pixels, even if
    // the text is 101 wide.
    const TextPicture t{PictureTexture(static_cast<const unsigned char*>(rgba->pixels), rgba->w,
                                       rgba->h, rgba->pitch / 4),
                        rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    return t;
}

GLuint PictureTexture(const unsigned char* rgba, int width, int height, int rowPixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Unpack settings outlast this call, so the row length goes back to 0 for later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // There are no mipmaps, which the default minifying filter would need.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

std::string TextPictureShader(const char* alphaCut) {
    // alphaCut is pasted in as source, so it must be a GLSL expression such as 0.002.
    return std::string(R"(#version 330 core
in vec2 local;
in vec4 tint;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    vec4 texel = texture(picture, local);
    float a = tint.a * texel.a;
    if (a <= )") +
           alphaCut + R"() discard;
    fragColor = vec4(tint.rgb * texel.rgb, a);
}
)";
}

}  // namespace frontend
