// Sound synthesis for a game without sound files: tones with ADSR envelopes, noise bursts,
// pitch sweeps, chords, two-operator FM, mixing helpers and a music-loop builder. Everything is
// mono at kAudioSampleRate and deterministic: the same call gives the same samples everywhere.
//
// Sounds are "held" for a time and then released: a sound lasts held + envelope.release
// seconds. Every generator keeps its samples within [-volume, volume].
//
// Bad arguments are logged and replaced: a negative or non-finite time is 0, a time beyond
// kMaxSeconds is cut to it, a frequency that is not positive and finite gives silence of the
// right length, frequencies above 20 kHz are lowered to it, volumes are clamped to 0..1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"

namespace kes::synth {

inline constexpr float kMaxSeconds = 60;

enum class Wave : uint8_t { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f;  // seconds from 0 to full level
    float decay = 0.05f;    // seconds from full to the sustain level
    float sustain = 0.7f;   // level while held, 0..1
    float release = 0.1f;   // seconds from the level at release to 0
};

// The envelope's level (0..1) t seconds into a sound held for `held` seconds.
float EnvelopeLevel(const Envelope& envelope, float t, float held);
// One sample of a periodic wave at phase (in cycles, 0..1); every wave but Square starts at 0.
// Noise is not periodic: it reads 0 here.
float Oscillator(Wave wave, double phase);

// --- sounds
// A note of one wave; Wave::Noise ignores the frequency.
std::vector<float> Tone(Wave wave, float frequency, float held, const Envelope& envelope = {},
                        float volume = 0.5f);
// White noise from a seeded stream.
std::vector<float> Noise(float held, const Envelope& envelope = {}, float volume = 0.5f,
                         uint64_t seed = 1);
// A glide from fromHz to toHz over the held time (even steps in pitch, not in Hz).
std::vector<float> Sweep(Wave wave, float fromHz, float toHz, float held,
                         const Envelope& envelope = {}, float volume = 0.5f);
// Several tones at once, each at volume / count.
std::vector<float> Chord(Wave wave, const std::vector<float>& frequencies, float held,
                         const Envelope& envelope = {}, float volume = 0.5f);
// A sine carrier whose phase a sine modulator shifts by up to `index` radians: bells, zaps.
std::vector<float> Fm(float carrierHz, float modulatorHz, float index, float held,
                      const Envelope& envelope = {}, float volume = 0.5f);

// --- combining
// Adds src * gain into dst from sample `offset` on, growing dst as needed.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, float gain = 1,
             size_t offset = 0);
// The sum of the sounds (as long as the longest), scaled down when it would leave [-1, 1].
std::vector<float> Mix(const std::vector<std::vector<float>>& sounds);
// The largest absolute sample (0 for silence).
float Peak(const std::vector<float>& samples);
// Scales the samples so that the peak is `peak`; silence stays silent.
void Normalize(std::vector<float>& samples, float peak = 1);
// Seconds to samples (rounded), with the checks above.
size_t SampleCountFor(float seconds);

// --- notes and music
// Frequency of a MIDI note number (69 is A4 = 440 Hz; 60 is C4).
float NoteFrequency(int midiNote);
// The MIDI number of a note name: letter, optional '#' or 'b', octave ("C4" 60, "F#3" 54,
// "Bb-1" 10); -1 for a malformed name or one outside 0..127 (logged).
int NoteNumber(std::string_view name);

struct Note {
    int midi = -1;       // -1 is a rest
    float beats = 1;     // length in beats
    float velocity = 1;  // 0..1, times the track volume
};

struct MusicTrack {
    Wave wave = Wave::Square;
    Envelope envelope;
    float volume = 0.3f;
    float gate = 0.9f;        // share of each note's length held before its release, 0..1
    std::vector<Note> notes;  // played one after another, repeated until the loop is full
};

// A seamless loop of `beats` beats at bpm: each track's notes in turn from beat 0, release
// tails that run past the end wrapped to the start, and the result scaled down if it would
// clip. A bpm or length that is not positive gives an empty loop (logged).
std::vector<float> MusicLoop(float bpm, float beats, const std::vector<MusicTrack>& tracks);

// The samples as a clip ready for an AudioSource.
std::shared_ptr<const AudioClip> MakeClip(std::string name, std::vector<float> samples);

}  // namespace kes::synth
