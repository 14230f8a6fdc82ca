#pragma once

namespace engine {

class Renderer;
class SceneManager;

// Draws one frame of the loaded scenes: the letterbox bars, the camera's
// background, the world sprites through the camera, then the canvases.
// Both backends draw with it, so the window and the screenshots match.
class FrameDrawer {
public:
    // Lays the UI out first if anything changed since the Layout phase (a
    // capture outside the loop).
    static void Draw(SceneManager& scenes, Renderer& renderer);
};

} // namespace engine
