// Sound, engine side: clips (mono samples at 44.1 kHz made by code, see synth.h), the
// AudioSource component that plays them, and the AudioMixer that turns the playing sources
// into the samples an audio device plays.
//
// Threads: all game state (sources, play heads, the mixer) lives on the frame loop's thread.
// Each frame, in its FrameEnd, the mixer advances every active source by the frame's length in
// GAME time and, when it has an output, mixes what they played into an AudioRingBuffer; the
// device's callback (another thread) only reads that ring. So with no device at all the game
// runs silent and every source still plays, pauses and ends exactly as it would with sound, but
// nothing is mixed and no clip's samples are looked at: a clip whose length is known before it
// is made (the pending constructor with a sample count) need never be made at all.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace kes {

inline constexpr int kAudioSampleRate = 44100;

class AudioClip {
public:
    using Pending = std::shared_future<std::shared_ptr<const AudioClip>>;

    // Mono float samples; non-finite ones become 0 and values beyond [-1, 1] are clipped to it
    // (both logged once per clip).
    AudioClip(std::string name, std::vector<float> samples);
    // Mono 16-bit samples, scaled to [-1, 1).
    AudioClip(std::string name, const std::vector<int16_t>& samples);
    // A clip still being made elsewhere (another thread) into `made`: it can be handed to
    // sources now, and the first look at its samples or length waits until it is there. A
    // made clip that is null, or a maker that failed, leaves it empty (logged).
    AudioClip(std::string name, Pending made);
    // The same for a clip whose length is known before it is made: SampleCount and Length answer
    // at once, and `start` (may be empty) is called before the first wait for the samples, so
    // that a maker started only on demand is never waited for without being started. A made
    // clip of another length is cut or padded with silence to `sampleCount` (logged).
    AudioClip(std::string name, Pending made, int64_t sampleCount, std::function<void()> start);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    const std::vector<float>& Samples() const { return Made().samples_; }
    int64_t SampleCount() const {
        return declaredCount_ >= 0 ? declaredCount_ : static_cast<int64_t>(Samples().size());
    }
    // Seconds.
    float Length() const { return static_cast<float>(SampleCount()) / kAudioSampleRate; }
    // True once the samples are there; never waits.
    bool Ready() const;

private:
    struct Waiting {
        Pending made;
        std::function<void()> start;
        std::once_flag once;
        std::shared_ptr<const AudioClip> clip;
    };
    const AudioClip& Made() const {
        if (!waiting_) return *this;
        const AudioClip* made = resolved_.load(std::memory_order_acquire);
        return made ? *made : Resolve();
    }
    const AudioClip& Resolve() const;

    std::string name_;
    std::vector<float> samples_;
    std::unique_ptr<Waiting> waiting_;
    int64_t declaredCount_ = -1;  // -1: known only once made
    mutable std::atomic<const AudioClip*> resolved_{nullptr};
};

// A lock-free ring of mono samples between exactly one writer thread and one reader thread.
class AudioRingBuffer {
public:
    // Capacity is rounded up to a power of two (at least 2).
    explicit AudioRingBuffer(size_t capacity = 8192);
    AudioRingBuffer(const AudioRingBuffer&) = delete;
    AudioRingBuffer& operator=(const AudioRingBuffer&) = delete;

    // Writer: appends up to n samples; returns how many fitted (the rest is dropped).
    size_t Write(const float* samples, size_t n);
    // Reader: takes up to n samples into out; returns how many there were.
    size_t Read(float* out, size_t n);
    // Samples waiting to be read. Seen from either side the value may be stale, but only in the
    // safe direction: the reader never sees more than there is, the writer never less.
    size_t Available() const;
    size_t Capacity() const { return buffer_.size(); }

private:
    std::vector<float> buffer_;
    size_t mask_;
    // Free-running counters; their difference is the fill. Each is written by one side only.
    std::atomic<size_t> written_{0};
    std::atomic<size_t> read_{0};
};

// Plays one clip (plus fire-and-forget one-shots) on its entity. The play head moves with game
// time while the source is active and enabled; while its entity is inactive or it is disabled
// the source is silent and its play head holds.
class AudioSource : public ComponentBase<AudioSource> {
public:
    static constexpr int kMaxOneShots = 8;

    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

    // Replaces the clip; stops the source first.
    void Clip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

    // Plays the clip from its start (also when playing or paused). Without a clip: logged.
    void Play();
    // Stops the clip and the one-shots and rewinds to the start.
    void Stop();
    // Holds the clip and the one-shots where they are; a no-op when nothing plays.
    void Pause();
    // Continues after Pause from the same position.
    void UnPause();
    void Resume() { UnPause(); }
    // Plays clip once over whatever else plays, at Volume() * volumeScale; the oldest one-shot
    // is dropped beyond kMaxOneShots. Stop and Pause apply to one-shots too (a one-shot started
    // while paused waits for UnPause).
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    // Playing the clip or a one-shot, and not paused. A non-looping clip ends (and rewinds)
    // once its length of game time has been played.
    bool IsPlaying() const { return (playing_ || !oneShots_.empty()) && !paused_; }
    bool IsPaused() const { return paused_; }

    // 0..1; values outside are clamped, a non-finite one is logged and ignored.
    float Volume() const { return volume_; }
    void Volume(float volume);
    // A looping clip plays until stopped.
    bool Loop() const { return loop_; }
    void Loop(bool loop) { loop_ = loop; }
    // Plays the clip each time the source is enabled (on by default, as in the familiar engine).
    bool PlayOnAwake() const { return playOnAwake_; }
    void PlayOnAwake(bool play) { playOnAwake_ = play; }

    // The clip's play head in seconds; setting it is clamped to the clip (non-finite: 0).
    float Time() const { return static_cast<float>(position_) / kAudioSampleRate; }
    void Time(float seconds);
    int64_t TimeSamples() const { return position_; }

    void Created() override;
    void OnEnable() override;

    // Engine-side (the mixer): advances by `samples` samples, adding what plays times gain into
    // mix (which holds at least that many samples; nullptr only advances).
    void Advance(int samples, float* mix, float gain);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        int64_t position;
        float volume;
    };

    std::shared_ptr<const AudioClip> clip_;
    int64_t position_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float volume_ = 1;
    std::vector<Voice> oneShots_;
};

// Mixes the scene's sources each frame. Sources register themselves when created; the mixer is
// made on first use. Without an output nothing is mixed: the sources' play heads still move.
class AudioMixer : public SceneSystem {
public:
    // Samples kept queued for the device at most; beyond that a frame's mix is cut short, so a
    // device that stalls or a game that runs ahead never builds up delay.
    static constexpr size_t kMaxQueuedSamples = 6144;

    explicit AudioMixer(Scene& scene) : scene_(scene) {}
    // The mixer of the scene, made on first use.
    static AudioMixer& Of(Scene& scene);

    // Adds a source (AudioSource::Created does this); destroyed sources drop out by themselves.
    void Register(AudioSource& source);
    size_t SourceCount() const { return sources_.size(); }

    // Where the mix goes (an audio device's ring), or nullptr for nowhere; not owned.
    void SetOutput(AudioRingBuffer* output) { output_ = output; }
    AudioRingBuffer* Output() const { return output_; }
    // Master volume, 0..1 (clamped; non-finite logged and ignored).
    void Volume(float volume);
    float Volume() const { return volume_; }

    // The samples mixed in the last frame, clipped to [-1, 1]; empty while there is no output.
    const std::vector<float>& LastMix() const { return mix_; }
    // Samples mixed since the mixer was made (none while there is no output).
    uint64_t MixedSamples() const { return mixedSamples_; }

    // Scene hook: advances the sources by this frame's game time and mixes.
    void FrameEnd() override;

private:
    Scene& scene_;
    std::vector<Ref<AudioSource>> sources_;
    AudioRingBuffer* output_ = nullptr;
    float volume_ = 1;
    double sampleDebt_ = 0;  // fraction of a sample carried between frames
    std::vector<float> mix_;
    uint64_t mixedSamples_ = 0;
};

}  // namespace kes
