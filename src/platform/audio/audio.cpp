/*
 * Holds sound samples, moves play heads through them in step with game time, and mixes the result
 * for an output. Each source registers with its scene's mixer when created; at the end of a frame
 * the mixer turns the frame's time into a whole number of samples, has the active sources advance
 * by that many and add themselves to one buffer, then queues it in a ring buffer for the output.
 * Clips made in the background are waited for when their samples are first needed.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/scene/entity.h"

namespace kes {

namespace {

// The entity's name for a log line; a component not yet attached has none.
std::string OwnerName(const Component& c) {
    return c.Id().generation != 0 ? c.GetEntity().Name() : std::string("(unattached)");
}

}  // namespace

// --- AudioClip

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
    size_t bad = 0, clipped = 0;
    for (float& s : samples_) {
        // Tested before the range, since NaN fails both range comparisons and would then spread
        // through whatever it is mixed with.
        if (!std::isfinite(s)) {
            s = 0;
            ++bad;
        } else if (s > 1 || s < -1) {
            s = Clamp(s, -1, 1);
            ++clipped;
        }
    }
    if (bad > 0) LogWarning("audio clip '", name_, "': ", bad, " non-finite sample(s) silenced");
    if (clipped > 0)
        LogWarning("audio clip '", name_, "': ", clipped, " sample(s) clipped to [-1, 1]");
}

AudioClip::AudioClip(std::string name, const std::vector<int16_t>& samples)
    : name_(std::move(name)) {
    samples_.reserve(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so no clamping is
    // needed.
    for (int16_t s : samples) samples_.push_back(static_cast<float>(s) / 32768.0f);
}

AudioClip::AudioClip(std::string name, Pending made)
    : name_(std::move(name)), waiting_(std::make_unique<Waiting>()) {
    waiting_->made = std::move(made);
}

AudioClip::AudioClip(std::string name, Pending made, int64_t sampleCount,
                     std::function<void()> start)
    : AudioClip(std::move(name), std::move(made)) {
    // Checked before the count is stored, because a negative declaredCount_ means that no length
    // was declared.
    KES_ASSERT(sampleCount >= 0, "a clip's declared length cannot be negative");
    declaredCount_ = sampleCount;
    waiting_->start = std::move(start);
}

bool AudioClip::Ready() const {
    if (!waiting_ || resolved_.load(std::memory_order_acquire)) return true;
    // A wait of zero seconds polls the future without blocking.
    return waiting_->made.valid() &&
           waiting_->made.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Needs waiting_ to be set. The first caller does the work and may block on the future; others
// arriving meanwhile wait in call_once, and later calls return the finished clip.
const AudioClip& AudioClip::Resolve() const {
    Waiting& w = *waiting_;
    std::call_once(w.once, [&] {
        try {
            // Started before get(), which could otherwise wait for work nobody has begun.
            if (w.start) w.start();
            if (w.made.valid()) w.clip = w.made.get();
        } catch (const std::exception& e) {
            // Caught inside the lambda: an exception leaving it would keep the once flag unset,
            // and the next caller would run start again.
            LogError("audio clip '", name_, "' could not be made: ", e.what());
        }
        if (!w.clip) {
            LogWarning("audio clip '", name_, "' has no samples; it plays silence");
            w.clip = std::make_shared<AudioClip>(name_, std::vector<float>{});
        }
        const auto made = static_cast<int64_t>(w.clip->Samples().size());
        if (declaredCount_ >= 0 && made != declaredCount_) {
            // Play heads were moved against the declared length: the samples must match it.
            if (made > 0)
                LogError("audio clip '", name_, "' was made ", made, " samples long instead of ",
                         declaredCount_);
            std::vector<float> fitted = w.clip->Samples();
            // Declared 1000 and made 900, the clip gets 100 zeros at its end; made 1100, it loses
            // its last 100. A failed clip thus lasts its declared length in silence.
            fitted.resize(static_cast<size_t>(declaredCount_), 0.0f);
            w.clip = std::make_shared<AudioClip>(name_, std::move(fitted));
        }
        // Stored last, after any replacement of the clip, so whoever sees the pointer sees the
        // final samples.
        resolved_.store(w.clip.get(), std::memory_order_release);
    });
    return *w.clip;
}

// --- AudioRingBuffer

AudioRingBuffer::AudioRingBuffer(size_t capacity)
    : buffer_(std::bit_ceil(std::max<size_t>(capacity, 2)), 0.0f), mask_(buffer_.size() - 1) {}

// For one writing thread. Both counters just grow and are masked on access, so w - r is the fill.
// Capacity 1000 is rounded up to 1024: with 1030 written and 10 read, 1020 are queued, 4 more fit,
// and the next goes to slot 6. Samples that do not fit are left out of the returned count.
size_t AudioRingBuffer::Write(const float* samples, size_t n) {
    size_t w = written_.load(std::memory_order_relaxed);
    // Acquire pairs with the reader's release: the slots it has finished with may be reused.
    size_t r = read_.load(std::memory_order_acquire);
    size_t count = std::min(n, buffer_.size() - (w - r));
    for (size_t i = 0; i < count; ++i) buffer_[(w + i) & mask_] = samples[i];
    // Release publishes the samples before the new count.
    written_.store(w + count, std::memory_order_release);
    return count;
}

// For one reading thread. When fewer than n samples are queued, the rest of `out` is left
// untouched, so the caller must use the returned count.
size_t AudioRingBuffer::Read(float* out, size_t n) {
    size_t r = read_.load(std::memory_order_relaxed);
    size_t w = written_.load(std::memory_order_acquire);
    size_t count = std::min(n, w - r);
    for (size_t i = 0; i < count; ++i) out[i] = buffer_[(r + i) & mask_];
    read_.store(r + count, std::memory_order_release);
    return count;
}

size_t AudioRingBuffer::Available() const {
    // The read count is loaded first: in the other order the reader could pass the older written
    // count in between, and the unsigned difference would wrap to a huge number.
    size_t r = read_.load(std::memory_order_acquire);
    size_t w = written_.load(std::memory_order_acquire);
    return w - r;
}

// --- AudioSource

void AudioSource::Clip(std::shared_ptr<const AudioClip> clip) {
    // Stopping first puts the head at 0, as a position in the old clip means nothing in the new
    // one. It also ends running one-shots.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_) {
        LogWarning("audio source on '", OwnerName(*this), "': Play without a clip");
        return;
    }
    // Playing again restarts from the beginning, so a position set through Time has to be set
    // after this call.
    position_ = 0;
    playing_ = true;
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // An idle source is not marked, because PlayOneShot does not clear the flag and a later
    // one-shot would wait for UnPause.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        LogWarning("audio source on '", OwnerName(*this), "': PlayOneShot without a clip");
        return;
    }
    if (!std::isfinite(volumeScale)) volumeScale = 0;
    // New voices go to the back, so the one dropped at the limit is the oldest.
    if (static_cast<int>(oneShots_.size()) >= kMaxOneShots) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({std::move(clip), 0, Clamp01(volumeScale)});
}

void AudioSource::Volume(float volume) {
    if (!std::isfinite(volume)) {
        LogWarning("audio source on '", OwnerName(*this), "': non-finite volume ignored");
        return;
    }
    volume_ = Clamp01(volume);
}

void AudioSource::Time(float seconds) {
    if (!std::isfinite(seconds)) seconds = 0;
    int64_t length = clip_ ? clip_->SampleCount() : 0;
    // A position equal to the length is allowed: a looping source wraps from it and another ends
    // on its next Advance.
    position_ = std::clamp<int64_t>(std::llround(static_cast<double>(seconds) * kAudioSampleRate),
                                    0, length);
}

void AudioSource::Created() {
    AudioMixer::Of(GetScene()).Register(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

namespace {

// Adds samples [position, position + n) of clip (wrapping when looping) into mix; returns how
// many samples of the n were covered before a non-looping clip ran out.
int64_t PlayInto(const AudioClip& clip, int64_t& position, bool loop, int64_t n, float* mix,
                 float gain) {
    // Only mixing looks at the samples, so a clip not yet made is not waited for otherwise.
    const std::vector<float>* s = mix && gain > 0 ? &clip.Samples() : nullptr;
    const int64_t length = clip.SampleCount();
    int64_t done = 0;
    // With length 100, head at 90, looping and n = 30, the first chunk is 10 samples, the head
    // wraps to 0, and the second is 20.
    while (done < n) {
        if (position >= length) {
            // The length test matters for an empty looping clip, which would otherwise spin here
            // forever.
            if (!loop || length == 0) break;
            position = 0;
        }
        int64_t chunk = std::min(n - done, length - position);
        if (s)
            for (int64_t k = 0; k < chunk; ++k) mix[done + k] += (*s)[position + k] * gain;
        position += chunk;
        done += chunk;
    }
    return done;
}

}  // namespace

void AudioSource::Advance(int samples, float* mix, float gain) {
    // A pause freezes the main clip and the one-shots together.
    if (paused_ || samples <= 0) return;
    if (playing_ && clip_) {
        PlayInto(*clip_, position_, loop_, samples, mix, volume_ * gain);
        // Ends as soon as the last sample has been played, like the clip's length of game time.
        if (!loop_ && position_ >= clip_->SampleCount()) {
            playing_ = false;
            position_ = 0;
        }
    }
    for (Voice& v : oneShots_)
        PlayInto(*v.clip, v.position, false, samples, mix, volume_ * v.volume * gain);
    // Finished voices are removed after the loop, so the list does not change while it is walked.
    std::erase_if(oneShots_, [](const Voice& v) { return v.position >= v.clip->SampleCount(); });
}

// --- AudioMixer

AudioMixer& AudioMixer::Of(Scene& scene) {
    if (AudioMixer* m = scene.GetSystem<AudioMixer>()) return *m;
    return scene.AddSystem<AudioMixer>(scene);
}

void AudioMixer::Register(AudioSource& source) {
    Ref<AudioSource> ref(&source);
    // A source listed twice would be advanced twice a frame and play at double speed.
    if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end()) sources_.push_back(ref);
}

void AudioMixer::Volume(float volume) {
    if (!std::isfinite(volume)) {
        LogWarning("audio mixer: non-finite master volume ignored");
        return;
    }
    volume_ = Clamp01(volume);
}

void AudioMixer::FrameEnd() {
    // Whole samples for this frame; the fraction is carried so that game time and samples
    // played never drift apart.
    sampleDebt_ += static_cast<double>(scene_.DeltaTime()) * kAudioSampleRate;
    // A debt of 800.4 plays 800 samples and carries 0.4. The small addition makes 799.9999999
    // count as 800; the tiny negative remainder is carried too.
    int n = static_cast<int>(std::floor(sampleDebt_ + 1e-6));
    sampleDebt_ -= n;
    // Nobody hears a mix without an output: the play heads move and nothing is mixed.
    float* mix = nullptr;
    if (output_) {
        mix_.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
        mix = mix_.data();
    } else {
        mix_.clear();
    }

    // Destroyed sources go first, which is why the loop below can use Get() without a null test.
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource* s = ref.Get();
        // The main head and one-shots of an inactive source stand still.
        if (s->IsActiveAndEnabled()) s->Advance(n, mix, volume_);
    }
    if (!output_) return;
    // Clamped after summing, since sources within range can add up to more than 1.
    for (float& v : mix_) v = Clamp(v, -1, 1);
    mixedSamples_ += mix_.size();

    if (!mix_.empty()) {
        size_t queued = output_->Available();
        // Caps how far the sound can lag behind the game. Samples beyond the room are dropped, not
        // kept for the next frame: if the cap were 4000 with 3900 queued, a frame of 800 would
        // queue 100. The comparison keeps the unsigned subtraction from wrapping.
        size_t room = queued < kMaxQueuedSamples ? kMaxQueuedSamples - queued : 0;
        output_->Write(mix_.data(), std::min(room, mix_.size()));
    }
}

}  // namespace kes
