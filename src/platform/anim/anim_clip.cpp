/*
 * Builds animation clips from keyed tracks and writes their values onto entities. The track-adding
 * methods clean their keys first, so the samplers can rely on finite, ascending times, and Add
 * keeps a track only if keys are left. For playback, ClipTime turns elapsed seconds into a time
 * within the clip, ResolveAnimPath finds an entity from a track's path, and Apply samples the
 * track and sets the matching property. Apply is static and keeps nothing between calls, so one
 * clip can serve several entities at once.
 */
#include "platform/anim/anim_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/log.h"
#include "platform/render/colorable.h"
#include "platform/scene/entity.h"

namespace kes {

namespace {

// Drops keys at non-finite times (they cannot be ordered) and sorts the rest, stable so that two
// keys at one time keep their order and make a clean jump.
template <class T>
std::vector<Keyframe<T>> CleanKeys(std::vector<Keyframe<T>> keys, const std::string& clip,
                                   const std::string& path) {
    size_t before = keys.size();
    std::erase_if(keys, [](const Keyframe<T>& k) { return !std::isfinite(k.time); });
    if (keys.size() != before)
        LogWarning("animation clip '", clip, "', track '", path, "': ", before - keys.size(),
                   " key(s) at a non-finite time dropped");
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
    return keys;
}

// Components are tried in the order the entity holds them, so with two colourable ones only the
// first is driven.
Colorable* FindColorable(Entity& target) {
    for (const auto& c : target.Components())
        if (auto* colorable = dynamic_cast<Colorable*>(c.get())) return colorable;
    return nullptr;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
    // With a length of 0, ClipTime returns 0 for every elapsed time, so the clip stays at its
    // starting values.
    if (!std::isfinite(length_) || length_ < 0) {
        LogWarning("animation clip '", name_, "' has a bad length (", length_, "); using 0");
        length_ = 0;
    }
}

// The caller passes the count because the keys sit in a different vector depending on the
// property. A track without keys would sample as a default value, so an alpha track would write 0
// instead of leaving the target alone.
void AnimationClip::Add(AnimTrack track, size_t keyCount) {
    if (keyCount == 0) {
        LogWarning("animation clip '", name_, "': track '", track.path,
                   "' has no usable keys and is ignored");
        return;
    }
    tracks_.push_back(std::move(track));
}

AnimationClip& AnimationClip::AddPositionTrack(std::string path, std::vector<Keyframe<Vec3>> keys) {
    AnimTrack t{.path = std::move(path), .property = AnimProperty::LocalPosition};
    // The path is read from t because the argument has just been moved from.
    t.vectorKeys = CleanKeys(std::move(keys), name_, t.path);
    // Counted in its own statement: inside the call, t could be moved into the parameter before
    // its size was read. The other track-adding methods keep the same order.
    size_t n = t.vectorKeys.size();
    Add(std::move(t), n);
    return *this;
}

AnimationClip& AnimationClip::AddScaleTrack(std::string path, std::vector<Keyframe<Vec3>> keys) {
    AnimTrack t{.path = std::move(path), .property = AnimProperty::LocalScale};
    t.vectorKeys = CleanKeys(std::move(keys), name_, t.path);
    size_t n = t.vectorKeys.size();
    Add(std::move(t), n);
    return *this;
}

AnimationClip& AnimationClip::AddColorTrack(std::string path, std::vector<Keyframe<Color>> keys) {
    AnimTrack t{.path = std::move(path), .property = AnimProperty::Color};
    t.colorKeys = CleanKeys(std::move(keys), name_, t.path);
    size_t n = t.colorKeys.size();
    Add(std::move(t), n);
    return *this;
}

AnimationClip& AnimationClip::AddAlphaTrack(std::string path, std::vector<Keyframe<float>> keys) {
    AnimTrack t{.path = std::move(path), .property = AnimProperty::Alpha};
    t.floatKeys = CleanKeys(std::move(keys), name_, t.path);
    size_t n = t.floatKeys.size();
    Add(std::move(t), n);
    return *this;
}

AnimationClip& AnimationClip::AddActiveTrack(std::string path, std::vector<Keyframe<bool>> keys) {
    AnimTrack t{.path = std::move(path), .property = AnimProperty::Active};
    t.boolKeys = CleanKeys(std::move(keys), name_, t.path);
    size_t n = t.boolKeys.size();
    Add(std::move(t), n);
    return *this;
}

AnimationClip& AnimationClip::AddFloatTrack(std::string path, std::vector<Keyframe<float>> keys,
                                            AnimFloatSetter setter) {
    if (!setter) {
        LogWarning("animation clip '", name_, "': float track '", path,
                   "' has no setter and is ignored");
        return *this;
    }
    AnimTrack t{.path = std::move(path), .property = AnimProperty::Float};
    t.floatKeys = CleanKeys(std::move(keys), name_, t.path);
    t.setter = std::move(setter);
    size_t n = t.floatKeys.size();
    Add(std::move(t), n);
    return *this;
}

float AnimationClip::ClipTime(float elapsed) const {
    // The negated test also sends NaN to 0, and the length test keeps a zero divisor away from
    // fmod.
    if (length_ <= 0 || !(elapsed > 0)) return 0;
    if (!loop_) return std::min(elapsed, length_);
    // For a 2 second clip, 5 elapsed seconds give 1 here and 2 without looping. Exactly 2 wraps to
    // 0, so a looping clip never returns its end time.
    return std::fmod(elapsed, length_);
}

bool AnimationClip::Apply(const AnimTrack& track, Entity& target, float t) {
    switch (track.property) {
        case AnimProperty::LocalPosition:
            // Keys at 0 and 2 seconds with x at 0 and 10 give x 2.5 at time 0.5.
            target.LocalPosition(SampleLinear(track.vectorKeys, t));
            return true;
        case AnimProperty::LocalScale:
            target.LocalScale(SampleLinear(track.vectorKeys, t));
            return true;
        case AnimProperty::Color:
        case AnimProperty::Alpha: {
            Colorable* colorable = FindColorable(target);
            if (!colorable) return false;
            if (track.property == AnimProperty::Color) {
                colorable->SetColor(SampleLinear(track.colorKeys, t));
            } else {
                // The colour is read back so that only alpha changes. A colour track writes alpha
                // as well, so when both drive one target, the one applied last decides it.
                Color c = colorable->GetColor();
                c.a = SampleLinear(track.floatKeys, t);
                colorable->SetColor(c);
            }
            return true;
        }
        case AnimProperty::Active: {
            // There is no blending: with true at 0 and false at 1, time 0.9 gives true and time 1
            // gives false.
            bool active = SampleStep(track.boolKeys, t);
            // Only on a change: SetActive runs enable hooks and ends routines.
            if (target.ActiveSelf() != active) target.SetActive(active);
            return true;
        }
        case AnimProperty::Float:
            if (track.setter) track.setter(target, SampleLinear(track.floatKeys, t));
            return true;
    }
    return false;
}

// Each pass takes one name off the front: "Panel/Title" looks up Panel, then Title under it. With
// no slash left, substr yields the whole rest and the path becomes empty, which ends the loop. A
// missing name makes current null, which also ends it and is what the caller receives.
Entity* ResolveAnimPath(Entity& root, std::string_view path) {
    Entity* current = &root;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        current = current->FindChild(name);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

}  // namespace kes
