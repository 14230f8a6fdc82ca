/*
 * Resolves a mixer and its groups on waking, then plays clips through sources that it creates on
 * demand and keeps by name. PlayAudio takes the routing from the group map that OnWake fills, so
 * the component must have woken before a new source can be made. The button click goes through the
 * same path once its clip has been loaded. Volume changes bypass the sources and set a parameter
 * on the mixer directly.
 */
#include "framework/audio/audio_component.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_package.h"
#include "engine/assets/asset_package_system.h"
#include "engine/audio/audio_system.h"
#include "engine/field_reader.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace TamsuFramework::Runtime::Component {
namespace {

// The mixer's groups matching "Master" come master first; the kinds take
// the next three in this order.
constexpr AudioGroupType MappedKinds[] = {AudioGroupType::BGM, AudioGroupType::EFFECT, AudioGroupType::UIEFFECT};

} // namespace

// Only the names are stored here; the mixer is looked up on waking and the clip at the first
// click.
void AudioComponent::ReadFields(engine::FieldReader& fields) {
    TamsuFrameworkComponent::ReadFields(fields);
    fields.Read("audioMixer", m_mixerName);
    fields.Read("btn_clip", m_btnClipAddress);
}

// The mixer resolves before the wake proper, as a scene's references are
// all set before anything in it wakes.
void AudioComponent::ResolveSceneFields() {
    engine::AudioSystem& audio = engine::AudioSystem::Of(GetRuntime());
    // A mixer that is already set is kept. An unknown name can leave the pointer null, which
    // OnWake turns into an exception.
    if (audioMixer == nullptr) {
        audioMixer = m_mixerName.empty() ? audio.DefaultMixer() : audio.FindMixer(m_mixerName);
    }
}

// The click is an asset of the package, which the launch initialises after
// the first scene woke: it is loaded at its first use.
void AudioComponent::ResolveButtonClip() {
    // A clip that is already set takes precedence over the address. With no clip and no address
    // nothing is loaded, and PlayAudio then logs the missing clip.
    if (btn_clip == nullptr && !m_btnClipAddress.empty()) {
        auto* assets = GetRuntime().FindService<engine::AssetPackageSystem>();
        engine::AssetPackage* package = assets != nullptr ? assets->DefaultPackage() : nullptr;
        if (package == nullptr) {
            engine::EngineLog::Error("AudioComponent '" + GetObject().Path() +
                                     "': no default asset package to load btn_clip '" + m_btnClipAddress + "'");
            return;
        }
        try {
            // After a failed load btn_clip stays null, so the next click tries again.
            btn_clip = package->LoadAssetSync<engine::AudioClip>(m_btnClipAddress); // failures logged there
        } catch (const engine::AssetError& e) {
            engine::EngineLog::Error("AudioComponent '" + GetObject().Path() + "': " + e.what());
        }
    }
}

// Fills the group map or throws: a missing mixer, or one with too few groups, stops the wake with
// a message naming this object.
void AudioComponent::OnWake() {
    ResolveSceneFields();
    TamsuFrameworkComponent::OnWake();
    m_Audios.clear();
    m_AudioMixerGroups.clear();
    if (audioMixer == nullptr) {
        throw std::runtime_error("AudioComponent '" + GetObject().Path() + "': no audio mixer named '" + m_mixerName +
                                 "'");
    }
    const auto groups = audioMixer->FindMatchingGroups("Master");
    for (std::size_t i = 0; i < std::size(MappedKinds); ++i) {
        // Index 0 is the master group, so three kinds need at least four matches. With four, BGM
        // takes index 1, EFFECT 2 and UIEFFECT 3; with three, the loop throws at UIEFFECT.
        if (i + 1 >= groups.size()) {
            throw std::out_of_range("AudioComponent '" + GetObject().Path() + "': mixer '" + audioMixer->Name() +
                                    "' has " + std::to_string(groups.size()) +
                                    " groups matching \"Master\", none left for " +
                                    std::string(AudioGroupTypeName(MappedKinds[i])));
        }
        m_AudioMixerGroups[MappedKinds[i]] = groups[i + 1];
    }
}

// The group type matters only when a source is created. A later call with the same source name and
// another type plays through the group chosen at first, unless the source was destroyed and has to
// be made again.
void AudioComponent::PlayAudio(std::shared_ptr<engine::AudioClip> clip, AudioGroupType groupType,
                               const std::string& SourceName, bool isLoop) {
    if (clip == nullptr) {
        engine::EngineLog::Error("音效片段为空请检查!");
        return;
    }
    engine::AudioSource* source = nullptr;
    // The map holds object references, so an entry may outlive its source; finding the name is not
    // enough, and the reference has to be tested too.
    if (auto it = m_Audios.find(SourceName); it != m_Audios.end()) {
        source = it->second.Get();
    }
    // A source whose object was destroyed from outside reads as null: it is
    // made again rather than used.
    if (source == nullptr) {
        engine::SceneObject* holder = GetObject().CreateChild(SourceName + "Audio");
        source = holder->AddBehaviour<engine::AudioSource>();
        auto group = m_AudioMixerGroups.find(groupType);
        if (group == m_AudioMixerGroups.end()) {
            throw std::out_of_range("AudioComponent '" + GetObject().Path() + "': no mixer group for " +
                                    std::string(AudioGroupTypeName(groupType)) + " (source '" + SourceName + "')");
        }
        source->SetOutputAudioMixerGroup(group->second);
        m_Audios[SourceName] = source;
        // Playback is started explicitly below, after the clip is set.
        source->SetPlayOnAwake(false);
    }
    if (isLoop) {
        source->SetLoop(true);
    }
    // Rewinds a reused source, which may have stopped partway through its previous clip.
    source->SetTime(0);
    source->SetClip(std::move(clip));
    source->Play();
}

void AudioComponent::SetVolme(float volume, AudioGroupType groupType) {
    // The parameter name is built from the kind, such as "BGMVolume", and must match one the mixer
    // exposes.
    const std::string parameter = std::string(AudioGroupTypeName(groupType)) + "Volume";
    // Above 0 the scale is linear in decibels: 100 gives 10 dB, 50 gives -17.5 dB and 1 gives
    // -44.45 dB. Zero drops to -65 dB instead of the -45 dB the formula would give.
    const float value = volume <= 0 ? -65.0f : volume / 100.0f * 55.0f - 45.0f;
    if (audioMixer == nullptr) {
        engine::EngineLog::Error("AudioComponent '" + GetObject().Path() + "': no audio mixer to set " + parameter);
        return;
    }
    audioMixer->SetFloat(parameter, value);
}

// The click has a source name of its own, so a new click restarts the previous one without
// touching other sources. It is routed to the EFFECT group, not UIEFFECT.
void AudioComponent::PlayButtonClickAudio() {
    ResolveButtonClip();
    PlayAudio(btn_clip, AudioGroupType::EFFECT, "UISource", false);
}

} // namespace TamsuFramework::Runtime::Component
