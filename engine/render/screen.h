#pragma once

#include "engine/render/viewport.h"
#include "engine/runtime.h"

namespace engine {

// The size in pixels of what the frame is drawn into (the window or the
// headless surface). The backend keeps it current; input and the UI
// raycast convert through its viewport, so they work before anything was
// drawn and without any renderer at all.
class Screen final : public RuntimeService {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    explicit Screen(Runtime&) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetSize(int width, int height) {
        m_width = width;
        m_height = height;
    }
    Viewport GetViewport() const { return Viewport::Fit(m_width, m_height); }

private:
    int m_width = DefaultWidth;
    int m_height = DefaultHeight;
};

} // namespace engine
