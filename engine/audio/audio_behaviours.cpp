/*
 * Registers the AudioSource type with BehaviourTypes under the name "AudioSource".
 */
#include "engine/audio/audio_behaviours.h"

#include "engine/audio/audio_source.h"
#include "engine/behaviour_types.h"

namespace engine {

void RegisterAudioBehaviours() {
    BehaviourTypes::Register<AudioSource>("AudioSource");
}

} // namespace engine
