// The window's lettering: the DejaVu fonts through SDL2_ttf, and a text drawn into an OpenGL
// texture (white, its coverage in alpha, so any colour can tint it). The UI and the labels in
// the world both write with it, so a caption reads the same on a button and on a price tag.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>

struct _TTF_Font;

namespace frontend {

// A text as a texture of `width` x `height` pixels; no texture when it could not be drawn.
struct TextPicture {
    GLuint texture = 0;
    int width = 0, height = 0;
};

class TextRaster {
  public:
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // A font that cannot be opened is said once (for each file) and texts are then left out.
    explicit TextRaster(std::string fontFile = kFontFile);
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    bool ok() const { return ok_; }
    // The font `pixels` high, opened once; null when it cannot be had.
    _TTF_Font* Font(int pixels);
    // `text` drawn `pixels` high, wrapped at `wrapWidth` pixels (0: only at its line breaks),
    // each line aligned at `lineAlign` (0 left, 0.5 centred, 1 right). The caller owns the
    // texture.
    TextPicture Draw(const std::string& text, int pixels, int wrapWidth, float lineAlign = 0.5f);

  private:
    std::string fontFile_;
    bool ok_ = false;
    std::map<int, _TTF_Font*> fonts_;
};

// A texture of `width` x `height` RGBA pixels (rows `rowPixels` apart; 0: `width`), smoothed
// when drawn larger or smaller. The caller owns it.
GLuint PictureTexture(const unsigned char* rgba, int width, int height, int rowPixels = 0);

// The fragment shader that paints a picture (a white text, or a coloured icon) tinted by its
// vertices' colour (inputs `local` and `tint`, the picture as `picture`), dropping fragments
// fainter than `alphaCut` (GLSL text).
std::string TextPictureShader(const char* alphaCut);

}  // namespace frontend
