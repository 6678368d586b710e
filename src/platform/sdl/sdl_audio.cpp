#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"

namespace kes {

bool SdlAudioDevice::Open() {
    if (device_ != 0) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            LogWarning("audio: SDL audio unavailable (", SDL_GetError(), "); the game runs silent");
            return false;
        }
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kCallbackSamples;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes, so the callback always
    // sees float32 mono at 44.1 kHz, exactly what the mixer makes.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        LogWarning("audio: no sound device (", SDL_GetError(), "); the game runs silent");
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    waiting_ = true;
    device_ = id;
    SDL_PauseAudioDevice(id, 0);
    LogInfo("audio: device open (", SDL_GetCurrentAudioDriver(), ", ", have.freq, " Hz)");
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        // Returns once the callback has finished, so nothing reads the ring afterwards.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

bool SdlAudioDevice::Pull(AudioRingBuffer& ring, float* out, size_t n, bool& waiting) {
    if (waiting) {
        // Never more than the mixer is willing to queue, or a large callback would wait forever.
        size_t threshold = std::min(std::max(kStartThreshold, n), AudioMixer::kMaxQueuedSamples);
        if (ring.Available() < threshold) {
            std::fill(out, out + n, 0.0f);
            return false;
        }
        waiting = false;
    }
    size_t got = ring.Read(out, n);
    if (got == n) return true;
    std::fill(out + got, out + n, 0.0f);
    waiting = true;
    return false;
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    float* out = reinterpret_cast<float*>(stream);
    size_t n = static_cast<size_t>(std::max(bytes, 0)) / sizeof(float);
    if (!Pull(device->ring_, out, n, device->waiting_))
        device->underruns_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace kes
