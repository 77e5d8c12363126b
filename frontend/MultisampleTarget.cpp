/*
 * Lets a frame be drawn with several samples per pixel and then averaged down onto the window.
 * Begin creates or reuses a framebuffer with colour and depth renderbuffers and leaves it bound,
 * the caller draws, and End copies the colour to framebuffer 0. End belongs only after a Begin
 * that returned true.
 */
#include "frontend/MultisampleTarget.h"

#include "engine/core/Log.h"
#include "frontend/GlHeaders.h"

namespace frontend {

MultisampleTarget::~MultisampleTarget() { Release(); }

void MultisampleTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroing the names makes a second Release do nothing, and a zero size matches no size Begin
    // accepts, so the next Begin rebuilds.
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool MultisampleTarget::Begin(int width, int height) {
    if (broken_ || samples_ <= 1 || width <= 0 || height <= 0) return false;
    if (width != width_ || height != height_) {
        Release();
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        // A failed build sets broken_, which Release leaves alone, so later calls return false at
        // once instead of retrying and logging every frame.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            engine::Log::Warning("Frame renderer: no multisampled target; edges stay unsmoothed");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            broken_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void MultisampleTarget::End() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving samples needs source and destination rectangles of equal size. Only colour is
    // copied; depth stays behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace frontend
