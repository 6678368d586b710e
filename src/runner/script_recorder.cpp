/*
 * Writes play down as script lines while it happens. The constructor writes the header and the
 * starting store, Attach starts listening to the scene's routed input, Heard turns that input into
 * lines, and BeforeFrame adds clock moves. Input and clock lines first go through WaitUntil, which
 * writes a wait for the frames not yet covered; written_ is the count covered so far. Attach must
 * come before the scene's first frame, and Finish while the scene still exists.
 */
#include "runner/script_recorder.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/core/date_time.h"
#include "platform/core/float_compat.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/clickable.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "runner/script.h"

namespace kes {
namespace {

// Must match the runner's fixed frame of 1/60 s, or the waits would cover the wrong number of
// frames.
constexpr uint64_t kFramesPerSecond = 60;
constexpr uint64_t kMicrosPerSecond = 1'000'000;

// A key a `set` line can carry: one word, no comment mark, nothing unprintable.
bool IsWritableKey(std::string_view key) {
    if (key.empty()) return false;
    for (char ch : key) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f || c == '#') return false;
    }
    return true;
}

std::string FloatText(float value) {
    char buffer[32];
    const auto result = FloatToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The `set` line that writes an entry, or empty with `why` set when no line can.
std::string SetLine(const StoreEntry& entry, std::string& why) {
    if (!IsWritableKey(entry.key)) {
        why = "its key is not one printable word";
        return {};
    }
    std::string line = "set " + entry.key;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                line += " int " + std::to_string(v);
            } else if constexpr (std::is_same_v<T, float>) {
                if (std::isfinite(v))
                    line += " float " + FloatText(v);
                else
                    why = "it is not a finite float";
            } else {
                // A newline would end the script line early, and ScriptReader drops a CR at the
                // end of a line. An empty text is written without a trailing blank, which reads
                // back as empty.
                if (v.find_first_of("\r\n") != std::string::npos)
                    why = "the text has a line break";
                else
                    line += v.empty() ? " text" : " text " + v;
            }
        },
        entry.value);
    // ScriptReader refuses a line over this limit, and one refused line would stop the whole
    // replay.
    if (why.empty() && line.size() > kMaxScriptLineBytes) why = "the line would be too long";
    return why.empty() ? line : std::string();
}

}  // namespace

ScriptRecorder::ScriptRecorder(std::ostream& out, uint64_t seed, ManualClock& clock,
                               const Store& store)
    : out_(out), clock_(clock) {
    const std::string start = FormatDateTime(clock.Now());
    out_ << "# Recorded play (seed " << seed << ", clock " << start << ").\n"
         << "# Replay it into an empty data folder:\n"
         << "#   kestrilo --headless --script FILE --seed " << seed << " --clock \"" << start
         << "\" --data-dir DIR --dump-store\n"
         << "# The saved game it started from:\n";
    // These lines come before any wait or input, so the runner takes them as leading `set` lines
    // and writes them before building the scene.
    for (const StoreEntry& entry : store.Entries()) {
        std::string why;
        std::string line = SetLine(entry, why);
        if (line.empty()) {
            // The replay starts without it and may differ where the game reads it.
            LogWarning("recording: the saved key '", entry.key, "' cannot be a script line (", why,
                       ")");
            // Only the reason is written, because a line break in the key would end the comment
            // and start a script line.
            out_ << "# left out: a saved key that cannot be a set line (" << why << ")\n";
            continue;
        }
        out_ << line << '\n';
    }
    out_.flush();
}

// The listener holds this, so it must go before the recorder does. After Finish, scene_ is null
// and nothing is left to remove.
ScriptRecorder::~ScriptRecorder() {
    if (scene_) Input::SystemOf(*scene_).RemoveRoutedListener(listener_);
}

void ScriptRecorder::Attach(Scene& scene) {
    KES_ASSERT(!scene_, "ScriptRecorder::Attach: already following a scene");
    // The replay runs from the scene's first frame, so the recording must too.
    KES_ASSERT(scene.FrameCount() == 0, "ScriptRecorder::Attach: the scene has already run");
    scene_ = &scene;
    listener_ = Input::SystemOf(scene).OnRouted([this](const RoutedInput& r) { Heard(r); });
}

// After Finish there is no scene to ask, and written_ holds the count it reached.
uint64_t ScriptRecorder::FramesRun() const {
    return scene_ ? scene_->FrameCount() : written_;
}

// The count already includes the frame being played: for input heard in the fifth frame, 4 came
// before. The test for zero keeps the unsigned subtraction from wrapping.
uint64_t ScriptRecorder::FramesBeforeThis() const {
    const uint64_t run = FramesRun();
    return run > 0 ? run - 1 : 0;
}

void ScriptRecorder::BeforeFrame(DateTime realNow) {
    // Forward with play, or back when the device's clock was turned back: either way the game
    // sees what the device shows, and the script says so.
    const int64_t moved = realNow.SecondsSince(clock_.Now());
    if (moved == 0) return;
    clock_.Advance(moved);
    // The runner moves its clock between frames too, before the next one runs.
    WaitUntil(FramesRun());
    // The script requires a sign; to_string supplies the minus itself, so only the plus is added:
    // 3 gives "clock +3", -60 gives "clock -60".
    Line(moved > 0 ? "clock +" + std::to_string(moved) : "clock " + std::to_string(moved));
}

void ScriptRecorder::Finish() {
    if (!scene_) return;
    // Covers the frames played after the last input, so the replay runs on to the same frame.
    WaitUntil(FramesRun());
    Input::SystemOf(*scene_).RemoveRoutedListener(listener_);
    scene_ = nullptr;
    out_.flush();
}

void ScriptRecorder::Heard(const RoutedInput& r) {
    using Kind = RoutedInput::Kind;
    // A key's press on the game screen is a touch of the Tap key's own: the key line stands
    // for it.
    if (r.finger == EventSystem::kTapKeyFinger && keyTouch_ &&
        (r.kind == Kind::TouchBegan || r.kind == Kind::TouchEnded ||
         r.kind == Kind::TouchCancelled)) {
        // The skipping lasts until that touch ends or is cancelled, so its beginning leaves the
        // flag set.
        if (r.kind != Kind::TouchBegan) keyTouch_ = false;
        return;
    }
    keyTouch_ = false;
    switch (r.kind) {
        case Kind::TouchBegan:
            // A press on a Clickable is held back until its release shows whether it clicked. Any
            // other press, one on nothing included, is written at once.
            pendingClick_ = dynamic_cast<const Clickable*>(r.press) != nullptr;
            if (!pendingClick_) Tap(r.position);
            break;
        case Kind::TouchEnded:
            if (pendingClick_) {
                // The tap takes the release's point and frame, since the click happened there; a
                // script tap presses and releases at one point.
                if (r.clicked)
                    Tap(r.position);
                else
                    Delivered("# a press let go off its control (nothing happened)");
            }
            pendingClick_ = false;
            break;
        case Kind::TouchCancelled:
            if (pendingClick_) Delivered("# a press cancelled (nothing happened)");
            pendingClick_ = false;
            break;
        case Kind::DragBegan:
            // Forgets the held press, so the end of this touch does not write a tap as well.
            pendingClick_ = false;
            Delivered("# a drag from " + PointText(r.position) +
                      " (no script form: the replay may differ from here)");
            break;
        case Kind::Back:
            Delivered("back");
            break;
        case Kind::Key:
            Delivered("key " + std::string(r.shift ? "Shift+" : "") + std::string(NameOf(r.key)));
            keyTouch_ = true;
            break;
        case Kind::Pad:
            Delivered("pad " + std::string(NameOf(r.pad)));
            keyTouch_ = true;
            break;
        case Kind::Wheel:
            if (r.press)
                Delivered("# a wheel turn at " + PointText(r.position) +
                          " (no script form: the replay may differ from here)");
            break;
    }
}

void ScriptRecorder::Tap(Vec2 at) {
    Delivered("tap " + PointText(at));
}

void ScriptRecorder::Delivered(const std::string& text) {
    // Delivered in this frame: the script queues it after the frames before this one.
    WaitUntil(FramesBeforeThis());
    Line(text);
}

void ScriptRecorder::WaitUntil(uint64_t frames) {
    // A second event in the same frame returns here, so both lines follow one wait and are played
    // in the same frame.
    if (frames <= written_) return;
    Line("wait " + WaitSeconds(frames - written_));
    written_ = frames;
}

void ScriptRecorder::Line(const std::string& text) {
    out_ << text << '\n';
    out_.flush();
}

std::string ScriptRecorder::WaitSeconds(uint64_t frames) {
    // Rounds down on purpose of the replay's "at least S seconds": one frame becomes 0.016666,
    // which one frame satisfies, while 0.016667 would ask for a second.
    const uint64_t micros = frames * kMicrosPerSecond / kFramesPerSecond;
    std::string text = std::to_string(micros / kMicrosPerSecond);
    if (uint64_t part = micros % kMicrosPerSecond) {
        std::string digits = std::to_string(part);
        // Restores the leading zeros that to_string loses: 63 frames are 1050000 microseconds,
        // part 50000 becomes "050000", and the text is "1.05".
        digits.insert(0, 6 - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

std::string ScriptRecorder::Coordinate(float value) {
    char buffer[64];
    const auto result =
        FloatToChars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string ScriptRecorder::PointText(Vec2 at) {
    return Coordinate(at.x) + " " + Coordinate(at.y);
}

}  // namespace kes
