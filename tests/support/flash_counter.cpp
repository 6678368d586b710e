/*
 * Counts the flashes that fall within one second over a large enough part of the picture.
 * AverageCells reduces a picture to cells of linear colour; Add follows each cell's luminance and
 * colour and stores the frame numbers of their transitions. FlashesOver then finds how many
 * flashes a big enough area shares, and worst_ keeps the highest count with the frame that first
 * reached it. Time is measured in frames, so they must be added in order and at the rate given to
 * the constructor.
 */
#include "support/flash_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kes::test {

namespace {

// Below this sum of the linear channels a cell is too dark to have a colour of its own: it
// counts as neutral, so a red that fades to black is a change away from red.
constexpr float kTooDarkForColour = 0.02f;
// The u'v' of D65 white, the colour of a neutral cell.
constexpr float kWhiteU = 0.1978f, kWhiteV = 0.4683f;

// Takes linear channels. The weights add up to 1, so white has luminance 1.
float Luminance(const LinearRgb& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace

float LinearFromSrgb8(uint8_t v) {
    // Built once, because AverageCells needs three conversions for every pixel.
    static const auto table = [] {
        std::vector<float> t(256);
        for (int i = 0; i < 256; ++i) {
            const double s = i / 255.0;
            t[static_cast<size_t>(i)] =
                static_cast<float>(s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table[v];
}

// Averages linear light, not the stored bytes: a cell half black and half white comes out at 0.5,
// whereas byte 128 stands for about 0.22. The pitch counts pixels, not bytes.
std::vector<LinearRgb> AverageCells(const uint32_t* pixels, int width, int height, int pitch,
                                    int cell) {
    // Whole cells only: a width of 725 with cells of 10 gives 72, and the last 5 columns are not
    // read.
    const int cw = width / cell, ch = height / cell;
    std::vector<LinearRgb> cells(static_cast<size_t>(cw) * static_cast<size_t>(ch));
    const float share = 1.0f / static_cast<float>(cell * cell);
    for (int y = 0; y < ch * cell; ++y) {
        const uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        LinearRgb* out = &cells[static_cast<size_t>(y / cell) * static_cast<size_t>(cw)];
        for (int x = 0; x < cw * cell; ++x) {
            const uint32_t p = row[x];
            LinearRgb& c = out[x / cell];
            c.r += LinearFromSrgb8(static_cast<uint8_t>(p >> 16)) * share;
            c.g += LinearFromSrgb8(static_cast<uint8_t>(p >> 8)) * share;
            c.b += LinearFromSrgb8(static_cast<uint8_t>(p)) * share;
        }
    }
    return cells;
}

// A ring that drops its oldest entry when full, so size stops at kKept. Frames are pushed in
// rising order, which Expire relies on.
void FlashCounter::Recent::Push(int32_t frame) {
    if (size == kKept) {
        first = static_cast<uint8_t>((first + 1) % kKept);
        --size;
    }
    at[(first + size) % kKept] = frame;
    ++size;
}

// The oldest entry is first, so the loop can stop at the first one still inside the window.
void FlashCounter::Recent::Expire(int32_t oldest) {
    while (size > 0 && at[first] < oldest) {
        first = static_cast<uint8_t>((first + 1) % kKept);
        --size;
    }
}

FlashCounter::FlashCounter(int width, int height, float cssPixels, int framesPerSecond)
    : width_(width), height_(height), fps_(std::max(framesPerSecond, 1)) {
    fieldW_ = std::max(1, static_cast<int>(std::lround(kFieldWidth / cssPixels)));
    fieldH_ = std::max(1, static_cast<int>(std::lround(kFieldHeight / cssPixels)));
    // cssPixels is the side of one cell, so dividing by its square turns the area into a number of
    // cells.
    minArea_ = kFieldShare * kFieldWidth * kFieldHeight / (cssPixels * cssPixels);
    const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
    luma_.resize(cells);
    chroma_.resize(cells);
    general_.resize(cells);
    red_.resize(cells);
    // The extra first row and column stay 0, so rectangles touching the top or left edge need no
    // special case.
    integral_.resize(static_cast<size_t>(width + 1) * static_cast<size_t>(height + 1));
}

// A zigzag: a leg runs on while the luminance keeps its direction and turns once it has come
// back by the threshold from the leg's extreme, so slow fades add up and small wobbles do not
// break a leg. A leg is a transition, once, when it spans the threshold with its darker end
// below kDarkerBelow.
bool FlashCounter::LumaTransition(Luma& s, float y) const {
    if (s.dir == 0) {
        // Until a direction is known, ref holds the lowest value and ext the highest. If the step
        // were 0.1, then 0.5, 0.45, 0.56 would start a rising leg from 0.45.
        s.ref = std::min(s.ref, y);
        s.ext = std::max(s.ext, y);
        if (y - s.ref >= kLuminanceStep) {
            s.dir = 1;
            s.ext = y;
        } else if (s.ext - y >= kLuminanceStep) {
            s.dir = -1;
            s.ref = s.ext;
            s.ext = y;
        } else {
            return false;
        }
        s.counted = false;
    } else if ((y - s.ext) * static_cast<float>(s.dir) > 0) {
        s.ext = y;
    } else if (std::abs(s.ext - y) >= kLuminanceStep) {
        // The new leg starts at the old extreme, not at the value where the turn was noticed, so
        // its full span is measured.
        s.ref = s.ext;
        s.ext = y;
        s.dir = static_cast<int8_t>(-s.dir);
        s.counted = false;
    }
    if (s.counted) return false;
    // Tested again on later frames until it counts: a fall from a bright value may span the step
    // first and get dark enough only afterwards.
    if (std::abs(s.ext - s.ref) >= kLuminanceStep && std::min(s.ext, s.ref) < kDarkerBelow) {
        s.counted = true;
        return true;
    }
    return false;
}

FlashCounter::Chroma FlashCounter::ChromaOf(const LinearRgb& c) {
    const float sum = c.r + c.g + c.b;
    // Also keeps the divisions below away from a sum of zero.
    if (sum < kTooDarkForColour) return {kWhiteU, kWhiteV, false};
    const float x = 0.4124f * c.r + 0.3576f * c.g + 0.1805f * c.b;
    const float y = Luminance(c);
    const float z = 0.0193f * c.r + 0.1192f * c.g + 0.9505f * c.b;
    const float d = x + 15 * y + 3 * z;
    // White (1, 1, 1) has x 0.9505, y 1 and z 1.089, so d is 19.2175 and the result 0.1978,
    // 0.4683: the same as the neutral colour given to dark cells. A grey fading to black is thus
    // no colour change.
    return {4 * x / d, 9 * y / d, c.r / sum >= kRedShare};
}

void FlashCounter::Add(std::span<const LinearRgb> frame) {
    const size_t cells = luma_.size();
    if (frame.size() != cells) {
        // The frame is dropped and frame_ does not advance.
        ADD_FAILURE() << "a frame of " << frame.size() << " cells where " << cells
                      << " were expected";
        return;
    }
    const bool first = frame_ == 0;
    for (size_t i = 0; i < cells; ++i) {
        const LinearRgb& c = frame[i];
        const float y = Luminance(c);
        const Chroma ch = ChromaOf(c);
        // The first frame only sets the starting values; there is nothing to compare it with.
        if (first) {
            luma_[i] = {y, y, 0, false};
            chroma_[i] = ch;
            continue;
        }
        if (LumaTransition(luma_[i], y)) general_[i].Push(frame_);
        Chroma& anchor = chroma_[i];
        // The anchor stays until the colour is more than the step away, so a slow drift adds up.
        // It then moves even if neither end is red, and only a change from or to red is stored.
        if (std::hypot(ch.u - anchor.u, ch.v - anchor.v) > kRedChromaStep) {
            if (ch.red || anchor.red) red_[i].Push(frame_);
            anchor = ch;
        }
    }
    // At 30 frames a second, frame 45 keeps frames 16 to 45, which is exactly 30.
    const int32_t oldest = frame_ - fps_ + 1;
    for (size_t i = 0; i < cells; ++i) {
        general_[i].Expire(oldest);
        red_[i].Expire(oldest);
    }
    const int general = FlashesOver(general_);
    if (general > worst_.general) {
        worst_.general = general;
        worst_.generalFrame = frame_;
    }
    const int red = FlashesOver(red_);
    if (red > worst_.red) {
        worst_.red = red;
        worst_.redFrame = frame_;
    }
    ++frame_;
}

int FlashCounter::FlashesOver(const std::vector<Recent>& recent) {
    int most = 0;
    for (const Recent& r : recent) most = std::max(most, static_cast<int>(r.size));
    int flashes = 0;
    const size_t stride = static_cast<size_t>(width_) + 1;
    // A flash is a pair of transitions, so 5 transitions make 2 flashes.
    for (int k = 1; k <= most / 2; ++k) {
        for (int y = 0; y < height_; ++y) {
            int32_t run = 0;
            for (int x = 0; x < width_; ++x) {
                const size_t i =
                    static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
                run += recent[i].size / 2 >= k ? 1 : 0;
                // Each entry becomes the number of marked cells above and to the left, this cell
                // included.
                integral_[(static_cast<size_t>(y) + 1) * stride + static_cast<size_t>(x) + 1] =
                    integral_[static_cast<size_t>(y) * stride + static_cast<size_t>(x) + 1] + run;
            }
        }
        // The field is tried both upright and on its side.
        const int64_t area = std::max(LargestFieldSum(integral_, fieldW_, fieldH_),
                                      LargestFieldSum(integral_, fieldH_, fieldW_));
        // Cells with k + 1 flashes are among those with k, so the area cannot grow again and the
        // search can stop.
        if (static_cast<double>(area) <= minArea_) break;
        flashes = k;
    }
    return flashes;
}

int64_t FlashCounter::LargestFieldSum(const std::vector<int32_t>& integral, int fw, int fh) const {
    // A field larger than the picture shrinks to it, so at least one position is tried.
    fw = std::min(fw, width_);
    fh = std::min(fh, height_);
    const size_t stride = static_cast<size_t>(width_) + 1;
    auto at = [&](int x, int y) {
        return static_cast<int64_t>(
            integral[static_cast<size_t>(y) * stride + static_cast<size_t>(x)]);
    };
    int64_t best = 0;
    // Four reads give each rectangle's sum, whatever its size; the corner taken off twice is added
    // back.
    for (int y = 0; y + fh <= height_; ++y)
        for (int x = 0; x + fw <= width_; ++x)
            best = std::max(best, at(x + fw, y + fh) - at(x, y + fh) - at(x + fw, y) + at(x, y));
    return best;
}

}  // namespace kes::test
