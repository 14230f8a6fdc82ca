/*
 * Registers the audio component under the name by which scenes refer to it.
 */
#include "framework/audio/audio_types.h"

#include "engine/behaviour_types.h"
#include "framework/audio/audio_component.h"

void RegisterAudioTypes() {
    engine::BehaviourTypes::Register<TamsuFramework::Runtime::Component::AudioComponent>("AudioComponent");
}
