#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/keyframe_clip.h"
#include "engine/object.h"
#include "engine/scene_behaviour.h"

namespace engine {

class SceneObject;
class Sprite;

enum class Loop { No, Yes };

// Plays named keyframe clips on the parts below its object: the stand-in
// of a skeletal animation. Each track plays one clip at a time; tracks are
// applied in index order, so a higher track wins where two drive the same
// property. Setting a clip on a track starts it from its beginning and
// shows every part it drives. A clip played once ends on the empty pose:
// the parts it drives are hidden (deactivated) and the track is free, so a
// one-shot effect leaves nothing behind (a clip marked "hold" keeps its
// last pose instead); then the complete listeners run.
// Time is the loop's scaled time, stepped at the animation step.
//
// Fields: "clips" (object of name → clip, see KeyframeClip), "autoPlay"
// (a clip set on track 0 at wake), "loop" (whether autoPlay loops).
class KeyframeAnimation final : public SceneBehaviour {
public:
    using CompleteListener = std::function<void(int track, const std::string& clip)>;

    // False (and an engine log line naming the object and clip) when there
    // is no such clip; the track then keeps what it played.
    bool SetAnimation(int track, std::string_view name, Loop loop);
    // Ends the track at once on the empty pose, without a complete call.
    void ClearTrack(int track);

    void AddClip(KeyframeClip clip);
    bool HasClip(std::string_view name) const;
    // The clip playing on the track, or empty.
    std::string CurrentAnimation(int track) const;
    // Seconds since the track's clip started (looping clips keep counting).
    double TrackTime(int track) const;
    bool IsPlaying(int track) const;

    void AddCompleteListener(CompleteListener listener);

    // The animation step calls this with the frame's scaled time.
    void Advance(double seconds);

    void ReadFields(FieldReader& fields) override;

protected:
    void Wake() override;

private:
    struct Part {
        ObjectRef<SceneObject> object;
        std::string path;
    };
    struct TrackState {
        const KeyframeClip* clip = nullptr;
        double time = 0;
        Loop loop = Loop::No;
        std::vector<Part> parts; // one per clip track
    };

    TrackState* State(int track);
    const TrackState* State(int track) const;
    void Apply(TrackState& state, double clipTime);
    void ShowParts(TrackState& state, bool visible);
    std::shared_ptr<Sprite> LoadSprite(const std::string& address);

    std::map<std::string, KeyframeClip, std::less<>> m_clips;
    std::vector<TrackState> m_tracks;
    std::vector<CompleteListener> m_completeListeners;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> m_sprites;
    std::string m_autoPlay;
    bool m_autoLoop = true;
};

} // namespace engine
