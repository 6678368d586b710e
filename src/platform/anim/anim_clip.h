// Animation clips: tracks of keys over time that drive the local position, local scale, colour,
// alpha or active flag of an entity or of one of its descendants, or any float through a setter.
// Clips are data, shared between every animator that plays them.
//
// Values between keys are interpolated linearly; before the first key a track holds the first
// value and after the last key the last value. Active tracks step: the value of the last key at
// or before the time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace kes {

class Entity;

template <class T>
struct Keyframe {
    float time = 0;  // seconds from the start of the clip
    T value{};
};

enum class AnimProperty : uint8_t { LocalPosition, LocalScale, Color, Alpha, Active, Float };

// Writes a value no built-in track knows (a layout offset, a fill amount, a text's size...).
using AnimFloatSetter = std::function<void(Entity& target, float value)>;

struct AnimTrack {
    std::string path;  // "" is the animated entity itself; "Panel/Title" a descendant
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<Keyframe<Vec3>> vectorKeys;  // LocalPosition, LocalScale
    std::vector<Keyframe<Color>> colorKeys;  // Color
    std::vector<Keyframe<float>> floatKeys;  // Alpha, Float
    std::vector<Keyframe<bool>> boolKeys;    // Active
    AnimFloatSetter setter;                  // Float
};

class AnimationClip {
public:
    // A clip of `length` seconds; a negative or non-finite length is logged and becomes 0.
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool Loop() const { return loop_; }

    // Adds a track. Keys are sorted by time; keys at a non-finite time are logged and dropped,
    // and a track left without keys is logged and not added.
    AnimationClip& AddPositionTrack(std::string path, std::vector<Keyframe<Vec3>> keys);
    AnimationClip& AddScaleTrack(std::string path, std::vector<Keyframe<Vec3>> keys);
    // Colour and alpha drive the first component of the target that implements Colorable.
    AnimationClip& AddColorTrack(std::string path, std::vector<Keyframe<Color>> keys);
    AnimationClip& AddAlphaTrack(std::string path, std::vector<Keyframe<float>> keys);
    AnimationClip& AddActiveTrack(std::string path, std::vector<Keyframe<bool>> keys);
    // An empty setter is logged and the track not added.
    AnimationClip& AddFloatTrack(std::string path, std::vector<Keyframe<float>> keys,
                                 AnimFloatSetter setter);

    const std::vector<AnimTrack>& Tracks() const { return tracks_; }

    // The clip time after `elapsed` seconds of play: wrapped when looping, held at the end
    // otherwise; 0 for an empty clip.
    float ClipTime(float elapsed) const;

    // Writes the track's value at clip time t to target. False when the target lacks what the
    // track drives (a colour track on an entity without a Colorable component).
    static bool Apply(const AnimTrack& track, Entity& target, float t);

private:
    void Add(AnimTrack track, size_t keyCount);

    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimTrack> tracks_;
};

// The descendant of root named by a '/'-separated path of child names ("" is root itself),
// inactive children included; nullptr when a name along the way is missing.
Entity* ResolveAnimPath(Entity& root, std::string_view path);

// The linearly interpolated value of sorted keys at time t (see the file comment); T{} without
// keys.
template <class T>
T SampleLinear(const std::vector<Keyframe<T>>& keys, float t) {
    if (keys.empty()) return T{};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    size_t hi = 1;
    while (keys[hi].time < t) ++hi;
    const Keyframe<T>& a = keys[hi - 1];
    const Keyframe<T>& b = keys[hi];
    float span = b.time - a.time;
    return span > 0 ? Lerp(a.value, b.value, (t - a.time) / span) : b.value;
}

// The value of the last key at or before t (the first key's before it); T{} without keys.
template <class T>
T SampleStep(const std::vector<Keyframe<T>>& keys, float t) {
    if (keys.empty()) return T{};
    T value = keys.front().value;
    for (const Keyframe<T>& k : keys) {
        if (k.time > t) break;
        value = k.value;
    }
    return value;
}

}  // namespace kes
