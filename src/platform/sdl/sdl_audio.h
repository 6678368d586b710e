// The sound device of the desktop build: an SDL audio device at 44.1 kHz, float32 mono, whose
// callback (on SDL's audio thread) plays what an AudioMixer has queued in the device's ring.
//
//   SdlAudioDevice audio;
//   audio.Open();                                   // false: no device, the game runs silent
//   AudioMixer::Of(scene).SetOutput(&audio.Ring());
//
// The device must outlive the mixers it feeds, or they must be given SetOutput(nullptr) first.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/audio/audio.h"

namespace kes {

class SdlAudioDevice {
public:
    // Samples per callback asked of SDL (about 23 ms).
    static constexpr int kCallbackSamples = 1024;
    // Queued samples the callback waits for before it starts playing, and again after running
    // dry, so that the game's uneven frames do not turn into a crackle of tiny gaps.
    static constexpr size_t kStartThreshold = 2048;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() { Close(); }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens and starts the default output device. False when there is none (or SDL's audio
    // cannot start): logged in one line, and the ring is then simply never read.
    bool Open();
    // Stops and closes the device; harmless when not open.
    void Close();
    bool IsOpen() const { return device_ != 0; }

    // Where a mixer writes (AudioMixer::SetOutput).
    AudioRingBuffer& Ring() { return ring_; }
    // Callbacks that found too little queued and played silence instead.
    uint64_t Underruns() const { return underruns_.load(std::memory_order_relaxed); }

    // The callback's work: fills out[0, n) from ring, or with silence while `waiting` for
    // kStartThreshold samples; sets waiting again when the ring runs dry. Returns false when
    // the call played (some) silence for lack of samples.
    static bool Pull(AudioRingBuffer& ring, float* out, size_t n, bool& waiting);

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    AudioRingBuffer ring_{8192};
    uint32_t device_ = 0;  // SDL_AudioDeviceID
    bool ownsSubsystem_ = false;
    bool waiting_ = true;  // touched only by the audio thread while the device is open
    std::atomic<uint64_t> underruns_{0};
};

}  // namespace kes
