#include "content/audio/game_sounds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <exception>
#include <future>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <utility>

#include "platform/audio/synth.h"
#include "platform/core/math.h"

namespace kes::sounds {

namespace {

using synth::Wave;

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * kPi;
constexpr double kRate = kAudioSampleRate;

double Seconds(size_t i) {
    return static_cast<double>(i) / kRate;
}

float Frac(double x) {
    return static_cast<float>(x - std::floor(x));
}

// The one-pole low-pass coefficient for a cutoff: the cheapest filter that takes the fizz off
// a raw saw or noise, and smooth enough to sweep per sample.
float Pole(double hz) {
    return static_cast<float>(1 - std::exp(-kTwoPi * hz / kRate));
}

void LowPass(std::vector<float>& s, double hz) {
    const float a = Pole(hz);
    float y = 0;
    for (float& x : s) x = y += a * (x - y);
}

// The same filter around a loop: a first pass leaves the filter settled on the loop's end, so
// the real pass starts from the state the end leaves behind and the seam stays continuous.
void LowPassLoop(std::vector<float>& s, double hz) {
    const float a = Pole(hz);
    float y = 0;
    for (float x : s) y += a * (x - y);
    for (float& x : s) x = y += a * (x - y);
}

// Raised-cosine edges, so an effect neither starts nor ends (or is cut) on a jump.
void Fade(std::vector<float>& s, double in, double out) {
    const size_t n = s.size();
    const size_t inN = std::min(n, synth::SampleCountFor(static_cast<float>(in)));
    const size_t outN = std::min(n, synth::SampleCountFor(static_cast<float>(out)));
    for (size_t i = 0; i < inN; ++i)
        s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / inN));
    for (size_t i = 0; i < outN; ++i) {
        // The last sample lands on exactly 0.
        double k = static_cast<double>(i) / static_cast<double>(std::max<size_t>(outN - 1, 1));
        s[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * k));
    }
}

std::shared_ptr<const AudioClip> Finish(std::string name, std::vector<float> s, float peak) {
    synth::Normalize(s, peak);
    return synth::MakeClip(std::move(name), std::move(s));
}

// A sine by rotation: two multiply-adds a sample instead of a sin() call, which is what keeps
// twenty seconds of several voices quick to build. Drift over a note is far below hearing.
class Phasor {
public:
    explicit Phasor(double hz)
        : c_(std::cos(kTwoPi * hz / kRate)), s_(std::sin(kTwoPi * hz / kRate)) {}
    float Next() {
        const float out = static_cast<float>(im_);
        const double re = re_ * c_ - im_ * s_;
        im_ = re_ * s_ + im_ * c_;
        re_ = re;
        return out;
    }

private:
    double c_, s_;
    double re_ = 1, im_ = 0;
};

// A short sine tick with a breath of noise: a crisp click that does not tire on repeat.
std::shared_ptr<const AudioClip> Click() {
    std::vector<float> s(synth::SampleCountFor(0.04f));
    std::vector<float> noise = synth::Noise(0.04f, {0, 0, 1, 0}, 1, 11);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = Seconds(i);
        double tone = std::sin(kTwoPi * 1500 * t) * std::exp(-t / 0.007);
        double tick = noise[i] * std::exp(-t / 0.002);
        s[i] = static_cast<float>(0.8 * tone + 0.35 * tick);
    }
    Fade(s, 0.0005, 0.008);
    return Finish("click", std::move(s), 0.6f);
}

// The reward machine spinning up: a saw rising from 90 to 540 Hz, chopped by a ratchet whose
// teeth pass faster and faster.
// The length of the effect, known to the bank before it is made.
constexpr double kMaterializerSeconds = 1.0;

std::shared_ptr<const AudioClip> Materializer() {
    constexpr double kLength = kMaterializerSeconds;
    std::vector<float> s(synth::SampleCountFor(static_cast<float>(kLength)));
    double phase = 0, ratchet = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double k = Seconds(i) / kLength;
        double hz = 90 * std::exp(std::log(6.0) * k);
        float saw = synth::Oscillator(Wave::Saw, phase);
        float tri = synth::Oscillator(Wave::Triangle, 2 * phase);
        float tooth = std::pow(1 - Frac(ratchet), 4.0f);
        s[i] = (0.6f * saw + 0.3f * tri) * (0.5f + 0.5f * tooth);
        phase += hz / kRate;
        ratchet += (9 + 21 * k) / kRate;
    }
    LowPass(s, 2800);
    Fade(s, 0.03, 0.15);
    return Finish("materializer", std::move(s), 0.75f);
}

// A zap: an FM tone diving from 1.9 kHz to under 200 Hz in a sixth of a second.
// The length of the effect, known to the bank before it is made.
constexpr double kShotSeconds = 0.16;

std::shared_ptr<const AudioClip> Shot() {
    constexpr double kLength = kShotSeconds;
    std::vector<float> s(synth::SampleCountFor(static_cast<float>(kLength)));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = Seconds(i);
        double hz = 1900 * std::exp(std::log(0.09) * t / kLength);
        double v = std::sin(kTwoPi * phase + 2.0 * std::sin(kTwoPi * 1.5 * phase));
        s[i] = static_cast<float>(v * std::exp(-t / 0.06));
        phase += hz / kRate;
    }
    Fade(s, 0.002, 0.03);
    return Finish("shot", std::move(s), 0.7f);
}

// A bell partial set: the fundamental rings longest, the upper partials give the sparkle.
void AddBell(std::vector<float>& s, double startSeconds, double hz, double gain) {
    const size_t start = synth::SampleCountFor(static_cast<float>(startSeconds));
    Phasor p1(hz), p2(2 * hz), p3(3 * hz);
    // Exponential decays as a factor per sample.
    const double d1 = std::exp(-1 / (0.14 * kRate)), d2 = std::exp(-1 / (0.07 * kRate)),
                 d3 = std::exp(-1 / (0.04 * kRate));
    double e1 = gain, e2 = 0.3 * gain, e3 = 0.12 * gain;
    const size_t attack = synth::SampleCountFor(0.002f);
    for (size_t i = start; i < s.size(); ++i) {
        double v = e1 * p1.Next() + e2 * p2.Next() + e3 * p3.Next();
        const size_t k = i - start;
        if (k < attack) v *= static_cast<double>(k) / static_cast<double>(attack);
        s[i] += static_cast<float>(v);
        e1 *= d1, e2 *= d2, e3 *= d3;
    }
}

// Star pickup: E6 then B6, a bright rising fifth.
std::shared_ptr<const AudioClip> Star() {
    std::vector<float> s(synth::SampleCountFor(0.48f));
    AddBell(s, 0, synth::NoteFrequency(88), 0.8);
    AddBell(s, 0.085, synth::NoteFrequency(95), 1.0);
    Fade(s, 0.001, 0.06);
    return Finish("star", std::move(s), 0.7f);
}

// Crash: a burst of noise darkening as it dies, over a saw falling from 300 to 50 Hz.
// The length of the effect, known to the bank before it is made.
constexpr double kCrashSeconds = 0.8;

std::shared_ptr<const AudioClip> Crash() {
    constexpr double kLength = kCrashSeconds;
    std::vector<float> noise = synth::Noise(static_cast<float>(kLength), {0, 0, 1, 0}, 1, 4);
    std::vector<float> s(noise.size());
    float y = 0, toneY = 0;
    double phase = 0;
    const float toneA = Pole(1200);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = Seconds(i);
        y += Pole(300 + 2500 * std::exp(-t / 0.25)) * (noise[i] - y);
        float saw = synth::Oscillator(Wave::Saw, phase);
        toneY += toneA * (saw - toneY);
        phase += 300 * std::exp(std::log(50.0 / 300.0) * t / kLength) / kRate;
        s[i] =
            static_cast<float>(0.9 * y * std::exp(-t / 0.22) + 0.5 * toneY * std::exp(-t / 0.35));
    }
    Fade(s, 0.003, 0.1);
    return Finish("crash", std::move(s), 0.85f);
}

// Miss: three muted "wah"s stepping down, the last one sagging with a wobble.
std::shared_ptr<const AudioClip> Miss() {
    struct Wah {
        double start, length, fromHz, toHz;
    };
    static constexpr Wah kWahs[] = {
        {0.00, 0.20, 262, 262}, {0.21, 0.20, 247, 247}, {0.42, 0.30, 233, 196}};
    std::vector<float> s(synth::SampleCountFor(0.72f));
    for (const Wah& w : kWahs) {
        const size_t start = synth::SampleCountFor(static_cast<float>(w.start));
        const size_t n =
            std::min(s.size() - start, synth::SampleCountFor(static_cast<float>(w.length)));
        double phase = 0;
        float y1 = 0, y2 = 0;
        for (size_t i = 0; i < n; ++i) {
            double t = Seconds(i), u = t / w.length;
            double wobble = 1 + 0.012 * std::sin(kTwoPi * 6 * t) * u;
            phase += w.fromHz * std::pow(w.toHz / w.fromHz, u) * wobble / kRate;
            // The filter opens and closes once per note: the wah.
            float a = Pole(250 + 1800 * std::sin(kPi * u));
            y1 += a * (synth::Oscillator(Wave::Saw, phase) - y1);
            y2 += a * (y1 - y2);
            double env = std::min(1.0, t / 0.015) * std::min(1.0, (w.length - t) / 0.04);
            s[start + i] += static_cast<float>(y2 * env);
        }
    }
    Fade(s, 0.001, 0.02);
    return Finish("miss", std::move(s), 0.75f);
}

// A planet comes into view: a Cmaj9 chord entering note by note, each voice beating against a
// slightly sharp twin, the top voices trembling.
// The length of the effect, known to the bank before it is made.
constexpr double kPlanetSeconds = 1.2;

std::shared_ptr<const AudioClip> Planet() {
    constexpr double kLength = kPlanetSeconds;
    static constexpr int kNotes[] = {72, 76, 79, 83, 86};
    std::vector<float> s(synth::SampleCountFor(static_cast<float>(kLength)));
    const double decay = std::exp(-1 / (1.5 * kRate));
    const size_t swellLength = synth::SampleCountFor(0.3f);
    for (int v = 0; v < 5; ++v) {
        const double hz = synth::NoteFrequency(kNotes[v]);
        const double trembling = v >= 3 ? 0.35 : 0.0;
        Phasor tone(hz), twin(hz + 3), tremolo(7);
        double level = 1;
        const size_t onset = synth::SampleCountFor(0.04f * static_cast<float>(v));
        for (size_t i = onset; i < s.size(); ++i) {
            const size_t k = i - onset;
            double swell = k < swellLength ? 0.5 - 0.5 * std::cos(kPi * static_cast<double>(k) /
                                                                  static_cast<double>(swellLength))
                                           : 1.0;
            double shimmer = 1 - trembling * (0.5 + 0.5 * tremolo.Next());
            s[i] += static_cast<float>((tone.Next() + 0.6 * twin.Next()) * swell * shimmer * level);
            level *= decay;
        }
    }
    Fade(s, 0.0, 0.7);
    return Finish("planet", std::move(s), 0.6f);
}

// Every partial and the throb run a whole number of cycles per second, and the rumble is
// filtered around the loop, so the one-second loop has no seam.
std::shared_ptr<const AudioClip> BuildEngine() {
    std::vector<float> rumble = synth::Noise(1.0f, {0, 0, 1, 0}, 1, 21);
    LowPassLoop(rumble, 300);
    LowPassLoop(rumble, 300);
    std::vector<float> s(rumble.size());
    for (size_t i = 0; i < s.size(); ++i) {
        double t = Seconds(i);
        double hum = 0.5 * std::sin(kTwoPi * 55 * t) +
                     0.25 * synth::Oscillator(Wave::Triangle, 110 * t) +
                     0.12 * std::sin(kTwoPi * 165 * t);
        double throb = 1 + 0.15 * std::sin(kTwoPi * 8 * t);
        s[i] = static_cast<float>((hum + 6 * rumble[i]) * throb);
    }
    return Finish("engine", std::move(s), 0.7f);
}

// One voice of the music: a smooth wave, its envelope, and a note pattern repeated to fill the
// loop. A chorus adds a twin this many hertz sharp, whose slow beating makes a pad breathe.
struct Voice {
    Wave wave;  // Sine or Triangle
    synth::Envelope envelope;
    float volume;
    float gate;  // share of each note held before its release
    double chorusHz;
    std::vector<synth::Note> notes;
};

// Adds a note from sample `start`; a release tail that runs past the end comes back in at the
// start, which is what makes the loop seamless.
void AddNote(std::vector<float>& loop, size_t start, const Voice& v, const synth::Note& n,
             double secondsPerBeat) {
    const float held = static_cast<float>(n.beats * secondsPerBeat * v.gate);
    const size_t count = std::min(loop.size(), synth::SampleCountFor(held + v.envelope.release));
    const double hz = synth::NoteFrequency(n.midi);
    const float gain = v.volume * n.velocity;
    Phasor tone(hz), twin(hz + v.chorusHz);
    const double step = hz / kRate;
    double phase = 0;
    size_t j = start;
    // The envelope is straight lines, so reading it every kBlock samples and interpolating
    // is exact but at its few corners, and spares a call per sample.
    constexpr size_t kBlock = 32;
    auto levelAt = [&](size_t k) {
        return gain *
               synth::EnvelopeLevel(v.envelope, static_cast<float>(k) / kAudioSampleRate, held);
    };
    for (size_t k0 = 0; k0 < count; k0 += kBlock) {
        const size_t k1 = std::min(count, k0 + kBlock);
        float level = levelAt(k0);
        const float slope = (levelAt(k1) - level) / static_cast<float>(k1 - k0);
        for (size_t k = k0; k < k1; ++k) {
            float x;
            if (v.wave == Wave::Triangle) {
                x = synth::Oscillator(Wave::Triangle, phase);
                phase += step;
                if (phase >= 1) phase -= 1;
            } else {
                x = tone.Next();
                if (v.chorusHz > 0) x = 0.6f * x + 0.4f * twin.Next();
            }
            loop[j] += level * x;
            level += slope;
            if (++j == loop.size()) j = 0;
        }
    }
}

std::vector<float> RenderLoop(double bpm, double beats, const std::vector<Voice>& voices) {
    const double secondsPerBeat = 60 / bpm;
    std::vector<float> loop(synth::SampleCountFor(static_cast<float>(beats * secondsPerBeat)));
    for (const Voice& v : voices) {
        double beat = 0;
        while (beat < beats)
            for (const synth::Note& n : v.notes) {
                if (beat >= beats) break;
                const size_t start =
                    synth::SampleCountFor(static_cast<float>(beat * secondsPerBeat)) % loop.size();
                if (n.midi >= 0) AddNote(loop, start, v, n, secondsPerBeat);
                beat += n.beats;
            }
    }
    return loop;
}

// The music's tempo and length, which fix its length before it is made.
constexpr double kMusicBpm = 84;
constexpr double kMusicBeats = 32;

// 32 beats at 84 bpm over Cmaj7, Am7, Fmaj7 and G, eight beats each: a slow breathing pad in
// three voices, a soft triangle bass, a sparse bell arpeggio and a gentle melody. Only smooth
// waves, so nothing buzzes at the low volume the music plays at.
std::shared_ptr<const AudioClip> BuildMusic() {
    using synth::Note;
    const Note rest = {-1, 0.5f};
    auto whole = [](int midi) { return Note{midi, 8}; };
    const synth::Envelope pad{1.2f, 0.5f, 0.8f, 1.6f};
    std::vector<Voice> voices = {
        {Wave::Sine, pad, 0.2f, 0.95f, 0.7, {whole(55), whole(57), whole(57), whole(55)}},
        {Wave::Sine, pad, 0.18f, 0.95f, 0.5, {whole(59), whole(60), whole(60), whole(59)}},
        {Wave::Sine, pad, 0.16f, 0.95f, 0.9, {whole(64), whole(64), whole(64), whole(62)}},
    };

    std::vector<Note> bass;
    for (auto [root, fifth] : {std::pair{36, 43}, {33, 40}, {29, 36}, {31, 38}}) {
        bass.push_back({root, 4});
        bass.push_back({root, 2, 0.8f});
        bass.push_back({fifth, 2, 0.8f});
    }
    voices.push_back({Wave::Triangle, {0.02f, 0.4f, 0.6f, 0.4f}, 0.3f, 0.85f, 0, bass});

    // Chord tones from the root up, and the pattern that walks them (-1 is a rest).
    static constexpr int kChords[4][5] = {
        {72, 76, 79, 83, 84}, {69, 72, 76, 79, 81}, {65, 69, 72, 76, 77}, {67, 71, 74, 79, 81}};
    static constexpr int kPattern[16] = {0, 1, 2, 3, 2, 1, -1, -1, 1, 2, 3, 4, 3, -1, 2, -1};
    std::vector<Note> arpeggio;
    for (const auto& chord : kChords)
        for (int step = 0; step < 16; ++step) {
            int k = kPattern[step];
            arpeggio.push_back(k < 0 ? rest : Note{chord[k], 0.5f, step % 4 == 0 ? 1.0f : 0.7f});
        }
    voices.push_back({Wave::Sine, {0.005f, 0.3f, 0.2f, 0.5f}, 0.12f, 0.5f, 0, arpeggio});

    voices.push_back({Wave::Triangle,
                      {0.08f, 0.6f, 0.6f, 0.8f},
                      0.1f,
                      0.9f,
                      0,
                      {{76, 2},
                       {79, 2},
                       {83, 3},
                       {-1, 1},  //
                       {81, 2},
                       {79, 2},
                       {76, 4},  //
                       {77, 2},
                       {76, 2},
                       {72, 2},
                       {69, 2},  //
                       {71, 2},
                       {74, 2},
                       {79, 4}}});

    return Finish("music", RenderLoop(kMusicBpm, kMusicBeats, voices), 0.9f);
}

// Every clip is handed out at once as a pending clip of a known length, so sources can take
// them and move their play heads without any samples. One worker thread synthesises them in the
// order they are first needed (the effects, the engine, then the long music loop) once
// StartBuilding is called (a sound device opened) or a clip's samples are first looked at;
// without either nothing is made, and nothing is waited for at exit.
struct Bank {
    static constexpr size_t kEffects = kEffectCount;
    static constexpr size_t kClips = kEffects + 2;
    using Builder = std::shared_ptr<const AudioClip> (*)();
    struct Made {
        const char* name;
        float seconds;  // the length the builder makes: SampleCountFor(seconds) samples
        Builder build;
    };
    static constexpr Made kMade[kClips] = {
        {"click", 0.04f, Click},
        {"materializer", static_cast<float>(kMaterializerSeconds), Materializer},
        {"shot", static_cast<float>(kShotSeconds), Shot},
        {"star", 0.48f, Star},
        {"crash", static_cast<float>(kCrashSeconds), Crash},
        {"miss", 0.72f, Miss},
        {"planet", static_cast<float>(kPlanetSeconds), Planet},
        {"engine", 1.0f, BuildEngine},
        {"music", static_cast<float>(kMusicBeats * 60 / kMusicBpm), BuildMusic},
    };

    Bank() : made(kClips) {
        std::vector<std::shared_ptr<const AudioClip>> clips;
        for (size_t i = 0; i < kClips; ++i) {
            clips.push_back(std::make_shared<const AudioClip>(
                kMade[i].name, made[i].get_future().share(),
                static_cast<int64_t>(synth::SampleCountFor(kMade[i].seconds)),
                [this] { Start(); }));
        }
        effects.assign(clips.begin(), clips.begin() + kEffects);
        engine = clips[kEffects];
        music = clips[kEffects + 1];
    }
    ~Bank() {
        if (worker.joinable()) worker.join();
    }

    void Start() {
        std::call_once(started, [this] {
            building = true;
            auto build = [this] {
                for (size_t i = 0; i < kClips; ++i) {
                    try {
                        made[i].set_value(kMade[i].build());
                    } catch (...) {
                        made[i].set_exception(std::current_exception());
                    }
                }
            };
#ifdef __EMSCRIPTEN__
            // A browser page has no threads: made here, once the first frame is on screen.
            build();
#else
            worker = std::thread(build);
#endif
        });
    }

    std::vector<std::promise<std::shared_ptr<const AudioClip>>> made;
    std::vector<std::shared_ptr<const AudioClip>> effects;
    std::shared_ptr<const AudioClip> engine, music;
    std::once_flag started;
    std::atomic<bool> building{false};
    std::thread worker;
};

Bank& TheBank() {
    static Bank bank;
    return bank;
}

}  // namespace

void StartBuilding() {
    TheBank().Start();
}

const std::vector<std::shared_ptr<const AudioClip>>& Effects() {
    return TheBank().effects;
}

std::shared_ptr<const AudioClip> Engine() {
    return TheBank().engine;
}

std::shared_ptr<const AudioClip> Music() {
    return TheBank().music;
}

bool Building() {
    return TheBank().building;
}

}  // namespace kes::sounds
