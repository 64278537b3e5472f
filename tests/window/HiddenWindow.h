// What the window's drawing tests draw in: a hidden window of the test program (its OpenGL
// context is what the renderers need), and the picture of the bound framebuffer read back.
#pragma once

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "frontend/GameWindow.h"

// Opens `window` hidden, with the log kept off the console.
inline ::testing::AssertionResult OpenHidden(frontend::GameWindow& window) {
    engine::Log::Main().SetConsole(false);
    frontend::WindowOptions options;
    options.hidden = true;
    std::string why;
    if (!window.Open(options, why)) return ::testing::AssertionFailure() << why;
    return ::testing::AssertionSuccess();
}

// The bound framebuffer's `width` x `height` pixels, three bytes each, bottom row first.
inline std::vector<unsigned char> ReadRgb(int width, int height) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
