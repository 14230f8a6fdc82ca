#pragma once

// Registers the framework's audio behaviour type ("AudioComponent") with the
// scene loader. Call once at start-up.
void RegisterAudioTypes();
