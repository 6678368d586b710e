// Counts the flashes in a run of frames by the three-flashes rule for content that may cause
// seizures: a general flash is a pair of opposing changes in relative luminance of at least a
// tenth of the range where the darker state is below 0.80; a red flash is a pair of opposing
// transitions to or from a saturated red (red at least 80 % of R + G + B) that move the colour
// more than 0.2 in the CIE 1976 u'v' diagram. Either kind counts only over a combined area
// larger than a quarter of a 10-degree visual field, taken as 341 x 256 CSS pixels (either way
// up) anywhere on the screen. More than three of either kind in any one second fails.
//
// The frames are grids of cells (a picture averaged down in linear light); each cell follows
// its own luminance as a zigzag whose legs of at least the threshold are transitions, and its
// own colour from one clearly different state to the next. A second's flashes at a cell are
// half its transitions in that second; the second's count is the largest k such that the
// cells with at least k flashes cover more than the area somewhere on the screen.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kes::test {

// One cell's colour in linear light, 0..1 per channel.
struct LinearRgb {
    float r = 0, g = 0, b = 0;
};

// Linear light of an 8-bit sRGB channel.
float LinearFromSrgb8(uint8_t v);

// A picture of 0xAARRGGBB pixels (pitch in pixels) averaged in linear light over cells of
// cell x cell pixels; a partial cell at the right or bottom edge is dropped.
std::vector<LinearRgb> AverageCells(const uint32_t* pixels, int width, int height, int pitch,
                                    int cell);

struct FlashCount {
    int general = 0;
    int red = 0;
    // The frame (counted from 0) that ends the worst second of each kind.
    int generalFrame = 0;
    int redFrame = 0;
};

class FlashCounter {
public:
    static constexpr int kMaxFlashesPerSecond = 3;
    static constexpr float kLuminanceStep = 0.1f;
    static constexpr float kDarkerBelow = 0.8f;
    static constexpr float kRedShare = 0.8f;
    static constexpr float kRedChromaStep = 0.2f;
    // The 10-degree field in CSS pixels, and the share of it that flashing must cover.
    static constexpr float kFieldWidth = 341, kFieldHeight = 256, kFieldShare = 0.25f;
    // A cell's transitions kept per kind: enough to count eight flashes in a second.
    static constexpr int kKept = 16;

    // Frames of width x height cells, each cell cssPixels CSS pixels on a side, shown
    // framesPerSecond a second.
    FlashCounter(int width, int height, float cssPixels, int framesPerSecond);

    // The next frame, width x height cells row by row (a frame of another size fails the test).
    void Add(std::span<const LinearRgb> frame);
    // The most flashes of each kind in any one second of the frames so far (at most
    // kKept / 2).
    const FlashCount& Worst() const { return worst_; }
    int Frames() const { return frame_; }

private:
    struct Luma {
        float ref = 0;  // where the current leg began (while undecided: the lowest so far)
        float ext = 0;  // how far it has gone (while undecided: the highest so far)
        int8_t dir = 0;
        bool counted = false;
    };
    struct Chroma {
        float u = 0, v = 0;
        bool red = false;
    };
    // A cell's recent transitions of one kind, oldest first, as frame numbers.
    struct Recent {
        int32_t at[kKept];
        uint8_t first = 0, size = 0;
        void Push(int32_t frame);
        void Expire(int32_t oldest);
    };

    bool LumaTransition(Luma& s, float y) const;
    static Chroma ChromaOf(const LinearRgb& c);
    // The largest k whose cells (half their transitions at least k) cover more than the area.
    int FlashesOver(const std::vector<Recent>& recent);
    int64_t LargestFieldSum(const std::vector<int32_t>& integral, int fw, int fh) const;

    int width_, height_, fps_;
    int fieldW_, fieldH_;  // the field in cells
    double minArea_;       // in cells
    int frame_ = 0;
    std::vector<Luma> luma_;
    std::vector<Chroma> chroma_;
    std::vector<Recent> general_, red_;
    std::vector<int32_t> integral_;
    FlashCount worst_;
};

}  // namespace kes::test
