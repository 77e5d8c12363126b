#pragma once

namespace frontend {

// An offscreen multisampled colour and depth target the frame is drawn into and then resolved
// onto the window, for smooth edges where the GPU makes that cheap. Needs a current OpenGL
// context for its whole life.
class MultisampleTarget {
public:
    explicit MultisampleTarget(int samples) : samples_(samples) {}
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Makes the target `width` × `height` pixels (remade when the size changes) and draws into
    // it from now on; false when the driver cannot (then the window's framebuffer stays bound).
    bool Begin(int width, int height);
    // Resolves the drawn frame onto the window's framebuffer and binds that again.
    void End();
    int samples() const { return samples_; }

private:
    void Release();

    int samples_;
    int width_ = 0, height_ = 0;
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    bool broken_ = false;
};

}  // namespace frontend
