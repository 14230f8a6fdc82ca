#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/object.h"
#include "framework/audio/audio_group_type.h"
#include "framework/tamsu_framework_component.h"

namespace TamsuFramework::Runtime::Component {

// The framework's sound: plays clips on named audio sources, each made on
// first use on a child object of this component's object (the source
// "UISource" lives on "UISourceAudio") and routed to the mixer group of the
// kind its first caller gave; sets a group's volume through the mixer's
// exposed "{kind}Volume" parameter in decibels.
//
// Scene fields: "audioMixer" (the name of a mixer of the runtime's audio
// system; the game mixer when absent), "btn_clip" (asset address of the
// button click, loaded from the default package).
class AudioComponent final : public TamsuFrameworkComponent {
public:
    // The click of PlayButtonClickAudio.
    std::shared_ptr<engine::AudioClip> btn_clip;

    // Plays `clip` from its start on the source named `SourceName`,
    // stopping whatever that source played. A missing clip is logged and
    // changes nothing. A true `isLoop` switches the source's looping on for
    // good; false leaves it as it is.
    void PlayAudio(std::shared_ptr<engine::AudioClip> clip, AudioGroupType groupType, const std::string& SourceName,
                   bool isLoop = false);
    // `volume` on a scale of 0 to 100 (not clamped above); 0 or less is -65 dB.
    void SetVolme(float volume, AudioGroupType groupType);
    void PlayButtonClickAudio();

    void ReadFields(engine::FieldReader& fields) override;

protected:
    void OnWake() override;

private:
    void ResolveSceneFields();
    void ResolveButtonClip();

    std::shared_ptr<engine::AudioMixer> audioMixer;
    std::map<std::string, engine::ObjectRef<engine::AudioSource>> m_Audios;
    std::map<AudioGroupType, std::shared_ptr<engine::AudioMixerGroup>> m_AudioMixerGroups;
    std::string m_mixerName;
    std::string m_btnClipAddress;
};

} // namespace TamsuFramework::Runtime::Component
