// A compiled and linked OpenGL shader program, for the scene and the UI renderers. Compile
// and link errors are logged with the driver's own message; the program is then empty and the
// renderer that asked for it draws nothing rather than crash.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

namespace frontend {

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return id_ != 0; }
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

// Feeds attribute `location` of the bound vertex array with `components` floats, read `offset`
// bytes into each `stride`-byte record of the bound buffer.
inline void FloatAttribute(GLuint location, GLint components, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset));
}

}  // namespace frontend
