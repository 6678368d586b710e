/*
 * Every generator ends in Render, which checks the held time, envelope and volume, sizes the
 * buffer and shapes the values of a per-sample function with EnvelopeLevel. The generators differ
 * mainly in the function they pass, and they turn frequencies into cycles per sample before
 * rendering. MusicLoop places Tone and Noise results on a beat grid and adds them into one
 * circular buffer. Mix and MusicLoop sum freely first and scale down only if the peak exceeds 1.
 * Nothing is kept between calls, so random streams and running phases live inside a single call.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/random.h"

namespace kes::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaxFrequency = 20000;
// Bounds the work a pattern of absurdly short notes can cause.
constexpr uint64_t kMaxNotesPerTrack = 20000;

float CheckSeconds(float seconds, const char* what) {
    // The finite test is needed because NaN fails both comparisons and would pass through.
    // Infinity also becomes 0 here, not kMaxSeconds.
    if (!std::isfinite(seconds) || seconds < 0) {
        LogWarning("synth: ", what, " (", seconds, ") is not a time; using 0");
        return 0;
    }
    if (seconds > kMaxSeconds) {
        LogWarning("synth: ", what, " (", seconds, " s) cut to ", kMaxSeconds, " s");
        return kMaxSeconds;
    }
    return seconds;
}

float CheckVolume(float volume) {
    if (!std::isfinite(volume)) {
        LogWarning("synth: non-finite volume; using 0");
        return 0;
    }
    return Clamp01(volume);
}

// 0 when the frequency cannot be played (the caller then writes silence).
float CheckFrequency(float hz) {
    // An infinite frequency counts as unplayable and is not lowered to kMaxFrequency.
    if (!std::isfinite(hz) || hz <= 0) {
        LogWarning("synth: frequency ", hz, " Hz cannot be played; silence");
        return 0;
    }
    return std::min(hz, kMaxFrequency);
}

Envelope CheckEnvelope(Envelope e) {
    e.attack = CheckSeconds(e.attack, "attack");
    e.decay = CheckSeconds(e.decay, "decay");
    e.release = CheckSeconds(e.release, "release");
    if (!std::isfinite(e.sustain)) e.sustain = 0;
    e.sustain = Clamp01(e.sustain);
    return e;
}

// Level while the note is still held.
float HeldLevel(const Envelope& e, float t) {
    // With a zero attack or decay its comparison fails for t >= 0, so neither division sees a
    // zero. With decay 0.05 and sustain 0.7, a point 0.025 s into the decay gives 1 - 0.3 * 0.5 =
    // 0.85.
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1 - (1 - e.sustain) * (t / e.decay);
    return e.sustain;
}

// Renders held + release seconds of `sample(i)` shaped by the envelope at `volume`.
template <class SampleFn>
std::vector<float> Render(float held, const Envelope& envelope, float volume, SampleFn sample) {
    held = CheckSeconds(held, "held time");
    Envelope env = CheckEnvelope(envelope);
    volume = CheckVolume(volume);
    // The time limit applies to the sum, so a long held time leaves less room for the release.
    size_t n = SampleCountFor(held + env.release);
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kAudioSampleRate;
        // The raw sample is clamped before scaling; with level and volume both in 0..1 the result
        // stays within [-volume, volume]. `sample` must be called once per index in rising order,
        // since Noise and Sweep advance their own state on each call.
        out[i] = Clamp(sample(i), -1, 1) * EnvelopeLevel(env, t, held) * volume;
    }
    return out;
}

}  // namespace

float EnvelopeLevel(const Envelope& e, float t, float held) {
    // Written as a negated comparison so that NaN gives 0 too.
    if (!(t >= 0)) return 0;
    if (t < held) return HeldLevel(e, t);
    float r = t - held;
    // Returning here also keeps a zero release out of the division below.
    if (r >= e.release) return 0;
    // The fade starts from the level reached at `held`, so a note let go during its attack does
    // not jump. With attack 0.1, held 0.05 and release 0.1, the level at t = 0.1 is 0.5 * (1 -
    // 0.5) = 0.25.
    return HeldLevel(e, held) * (1 - r / e.release);
}

float Oscillator(Wave wave, double phase) {
    // Floor, unlike truncation, also wraps negative phases forward: -0.25 becomes 0.75.
    double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Triangle:
            // Up from 0 to 1 in the first quarter, down through 0 at p = 0.5 to -1 at 0.75, then
            // back up to 0.
            if (p < 0.25) return static_cast<float>(4 * p);
            if (p < 0.75) return static_cast<float>(2 - 4 * p);
            return static_cast<float>(4 * p - 4);
        case Wave::Saw: {
            // Shifted half a cycle so that it starts at 0 rather than with a jump to -1.
            double q = p + 0.5;
            // p = 0.25 gives q = 0.75 and 0.5; p = 0.5 gives q = 1, which wraps to 0 and yields
            // -1, so the jump falls mid-cycle.
            return static_cast<float>(2 * (q - std::floor(q)) - 1);
        }
        case Wave::Noise:
            return 0;
    }
    return 0;
}

size_t SampleCountFor(float seconds) {
    seconds = CheckSeconds(seconds, "length");
    return static_cast<size_t>(std::llround(static_cast<double>(seconds) * kAudioSampleRate));
}

std::vector<float> Tone(Wave wave, float frequency, float held, const Envelope& envelope,
                        float volume) {
    // No seed is passed on, so equal arguments give the same noise each time.
    if (wave == Wave::Noise) return Noise(held, envelope, volume);
    // Cycles per sample; 0 marks a rejected frequency and makes the function below return silence.
    const double step = CheckFrequency(frequency) / static_cast<double>(kAudioSampleRate);
    // The phase is computed from the index, not accumulated, so long notes never drift.
    return Render(held, envelope, volume, [&](size_t i) {
        return step > 0 ? Oscillator(wave, step * static_cast<double>(i)) : 0.0f;
    });
}

std::vector<float> Noise(float held, const Envelope& envelope, float volume, uint64_t seed) {
    SeededRandom random(seed);
    return Render(held, envelope, volume,
                  [&](size_t) { return MapBitsToRange(random.NextBits(), -1, 1); });
}

std::vector<float> Sweep(Wave wave, float fromHz, float toHz, float held, const Envelope& envelope,
                         float volume) {
    const double from = CheckFrequency(fromHz), to = CheckFrequency(toHz);
    // Checked quietly: Render logs a bad held time.
    const float glide = std::isfinite(held) ? Clamp(held, 0, kMaxSeconds) : 0.0f;
    // At least one sample, so a zero held time does not divide by zero below.
    const double glideSamples = std::max(1.0, static_cast<double>(glide) * kAudioSampleRate);
    double phase = 0;
    return Render(held, envelope, volume, [&](size_t i) {
        if (from <= 0 || to <= 0) return 0.0f;
        // Capped at 1, so the release stays at toHz.
        double k = std::min(1.0, static_cast<double>(i) / glideSamples);
        // Equal steps of k multiply the frequency equally: from 200 to 800 Hz, k = 0.5 gives 400.
        double hz = from * std::pow(to / from, k);
        float s = wave == Wave::Noise ? 0.0f : Oscillator(wave, phase);
        // The phase has to be accumulated here: multiplying the index by a changing frequency
        // would make the wave jump. It advances after the read, so the first sample is at phase 0.
        phase += hz / kAudioSampleRate;
        phase -= std::floor(phase);
        return s;
    });
}

std::vector<float> Chord(Wave wave, const std::vector<float>& frequencies, float held,
                         const Envelope& envelope, float volume) {
    std::vector<double> steps;
    // A rejected frequency stays in the list as 0 and still counts in `share`: with one bad value
    // out of three, the other two play at a third each.
    for (float f : frequencies) steps.push_back(CheckFrequency(f) / kAudioSampleRate);
    const float share = steps.empty() ? 0.0f : 1.0f / static_cast<float>(steps.size());
    return Render(held, envelope, volume, [&](size_t i) {
        float sum = 0;
        for (double step : steps)
            if (step > 0) sum += Oscillator(wave, step * static_cast<double>(i));
        return sum * share;
    });
}

std::vector<float> Fm(float carrierHz, float modulatorHz, float index, float held,
                      const Envelope& envelope, float volume) {
    const double carrier = CheckFrequency(carrierHz) / kAudioSampleRate;
    // Zero, negative or non-finite means no modulation and is not logged; the sine below is then 0
    // and the plain carrier remains.
    const double modulator = std::isfinite(modulatorHz) && modulatorHz > 0
                                 ? std::min(modulatorHz, kMaxFrequency) / kAudioSampleRate
                                 : 0.0;
    if (!std::isfinite(index)) {
        LogWarning("synth: non-finite FM index; using 0");
        index = 0;
    }
    return Render(held, envelope, volume, [&](size_t i) {
        if (carrier <= 0) return 0.0f;
        double t = static_cast<double>(i);
        double mod = index * std::sin(kTwoPi * modulator * t);
        return static_cast<float>(std::sin(kTwoPi * carrier * t + mod));
    });
}

void MixInto(std::vector<float>& dst, const std::vector<float>& src, float gain, size_t offset) {
    if (!std::isfinite(gain)) {
        LogWarning("synth: non-finite mix gain; using 0");
        // Returns before the resize, so dst keeps its length as well as its samples.
        return;
    }
    // Only ever grows; a gap before `offset` is filled with silence. With 3 samples in dst, 2 in
    // src and offset 5, dst ends up with 7.
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

std::vector<float> Mix(const std::vector<std::vector<float>>& sounds) {
    std::vector<float> out;
    for (const auto& s : sounds) MixInto(out, s);
    if (Peak(out) > 1) Normalize(out, 1);
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Normalize(std::vector<float>& samples, float peak) {
    peak = CheckVolume(peak);
    float current = Peak(samples);
    // Silence has no peak to divide by.
    if (current <= 0) return;
    float scale = peak / current;
    for (float& s : samples) s *= scale;
}

float NoteFrequency(int midiNote) {
    // Twelve notes double the frequency: 57 gives 220 Hz and 81 gives 880. The number is not
    // range-checked here.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

int NoteNumber(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    auto bad = [&] {
        LogWarning("synth: '", name, "' is not a note name");
        // A negative number is a rest to MusicLoop, so a Note given this result is silent but
        // keeps its length.
        return -1;
    };
    if (name.empty()) return bad();
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return bad();
    int semitone = kSemitones[letter - 'A'];
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        // May leave 0..11, which carries into the neighbouring octave: Cb4 is 60 - 1 = 59, the
        // same as B3.
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    bool negative = i < name.size() && name[i] == '-';
    if (negative) ++i;
    // One or two digits are required, which also keeps `octave` from overflowing.
    if (i >= name.size() || name.size() - i > 2) return bad();
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return bad();
        octave = octave * 10 + (name[i] - '0');
    }
    if (negative) octave = -octave;
    int midi = 12 * (octave + 1) + semitone;
    if (midi < 0 || midi > 127) return bad();
    return midi;
}

std::vector<float> MusicLoop(float bpm, float beats, const std::vector<MusicTrack>& tracks) {
    // The negated comparisons reject NaN along with zero and negatives.
    if (!(bpm > 0) || !std::isfinite(bpm) || !(beats > 0) || !std::isfinite(beats)) {
        LogWarning("synth: music loop needs a positive bpm and length (", bpm, " bpm, ", beats,
                   " beats)");
        return {};
    }
    const float secondsPerBeat = 60.0f / bpm;
    if (beats * secondsPerBeat > kMaxSeconds) {
        LogWarning("synth: music loop cut to ", kMaxSeconds, " s");
        // The beat count is shortened too, so the note loop stops at the cut. At 120 bpm a beat is
        // 0.5 s and the limit is 120 beats.
        beats = kMaxSeconds / secondsPerBeat;
    }
    const size_t length = SampleCountFor(beats * secondsPerBeat);
    std::vector<float> loop(length, 0.0f);
    // A very short loop can round to no samples, and the modulo below needs a nonzero length.
    if (length == 0) return loop;

    for (size_t ti = 0; ti < tracks.size(); ++ti) {
        const MusicTrack& track = tracks[ti];
        float patternBeats = 0;
        for (const Note& n : track.notes)
            if (std::isfinite(n.beats) && n.beats > 0) patternBeats += n.beats;
        // Without a usable length `beat` would never advance in the loop below.
        if (patternBeats <= 0) {
            if (!track.notes.empty()) LogWarning("synth: music track ", ti, " has no note length");
            continue;
        }
        const float gate = std::isfinite(track.gate) ? Clamp01(track.gate) : 1.0f;
        float beat = 0;
        uint64_t noteIndex = 0;
        // The pattern repeats until the loop is full; a note starting past the end is not played.
        while (beat < beats && noteIndex < kMaxNotesPerTrack) {
            for (const Note& n : track.notes) {
                if (!(n.beats > 0) || !std::isfinite(n.beats)) continue;
                if (beat >= beats || noteIndex >= kMaxNotesPerTrack) break;
                // Rests count as well, so the limit ends the loop even when a length is too small
                // to change `beat`.
                ++noteIndex;
                if (n.midi >= 0) {
                    float held = n.beats * secondsPerBeat * gate;
                    float volume =
                        track.volume * (std::isfinite(n.velocity) ? Clamp01(n.velocity) : 0);
                    std::vector<float> sound =
                        track.wave == Wave::Noise
                            ? Noise(held, track.envelope, volume, ti * 1000003u + noteIndex)
                            : Tone(track.wave, NoteFrequency(n.midi), held, track.envelope, volume);
                    // Tails that run past the end come back in at the start: the loop is seamless.
                    size_t start = SampleCountFor(beat * secondsPerBeat) % length;
                    // A sound longer than the loop wraps more than once and layers over itself.
                    for (size_t k = 0; k < sound.size(); ++k)
                        loop[(start + k) % length] += sound[k];
                }
                beat += n.beats;
            }
        }
    }
    // One factor for the whole loop keeps the balance between tracks.
    if (Peak(loop) > 1) Normalize(loop, 1);
    return loop;
}

std::shared_ptr<const AudioClip> MakeClip(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

}  // namespace kes::synth
