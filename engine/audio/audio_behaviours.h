#pragma once

namespace engine {

// Registers the engine's audio behaviour types ("AudioSource") with the
// scene loader. Call once at start-up.
void RegisterAudioBehaviours();

} // namespace engine
