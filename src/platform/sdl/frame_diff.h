// What changed on screen between two frames, in output pixels: the damaged rectangles (where
// an item came, went, moved, changed its look or its picture's pixels), whether everything
// must be drawn (another output size or view offset, or most of the output damaged), and how
// fast the fastest item moved. Each item is compared with how it looked when last drawn, so a
// slow fade or drift is drawn once it has changed visibly, not every frame. Items that came or
// went are found by walking both lists in order with a short look-ahead. The frame loop draws only
// when something changed, a renderer that keeps its output between frames draws only the damage,
// and the loop slows down where only slow motion plays.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/sdl/frame_projector.h"

namespace kes {

struct FrameChange {
    bool full = true;              // draw everything
    std::vector<ClipRect> damage;  // where to draw when not full; empty and !full: nothing
    // Output pixels the fastest matching item moved (also when so much changed that the whole
    // frame is drawn); infinity when nothing can be compared (the first frame, a new size).
    float motion = 0;
    bool Unchanged() const { return !full && damage.empty(); }
};

class FrameDiff {
public:
    // More rectangles than this become the cells of a coarse grid that they touch.
    static constexpr size_t kMaxRects = 48;
    // Damage over this share of the output is drawn as a whole frame.
    static constexpr float kFullShare = 0.6f;
    // Pixels added around an item's box: bilinear filtering and antialiased edges reach that far.
    static constexpr int kMargin = 2;
    // A turned quad taller than this is damaged as bands of this height, each as wide as the
    // quad is there: a thin line on the slant is not its whole bounding box.
    static constexpr int kBand = 32;

    // Opaque areas that hide what is under them: at most this many, each at least this many
    // output pixels wide and tall (plates and panels, not every small opaque icon).
    static constexpr size_t kMaxCovers = 16;
    static constexpr int kMinCover = 48;

    // How far ahead to look for the partner of an item when items came or went.
    static constexpr size_t kLookAhead = 8;

    // Compares list, laid out by projector, with what is on screen, and keeps what the changed
    // items look like now. The first call, and the first after Reset, is full.
    FrameChange Compare(const DrawList& list, const FrameProjector& projector);
    // The next Compare is full (the output lost its pixels: exposed, a new surface).
    void Reset() { items_.clear(), valid_ = false; }

private:
    struct Seen {
        uint64_t identity;     // what the item is: space, layer, order, picture, text, style, clip
        uint64_t look;         // the rest of how it looks: uvs, picture version, text layout
        uint8_t tint[4];       // colour as drawn, 8 bits a channel
        int32_t corners[8];    // output corners in quarter pixels (texts: their box)
        float x0, y0, x1, y1;  // output bounds
        Vec2 anchor;           // the first corner, for motion
        Vec2 outline[4];       // output corners of a quad
        bool quad;
        uint32_t at;  // position among the items shown this frame
    };
    static Seen Describe(const DrawItem& item, const FrameProjector& projector);
    // Same thing, and it moved less than half a pixel and changed no colour by more than 2/255
    // since it was last drawn.
    static bool Looks(const Seen& drawn, const Seen& now);
    // Same thing within a few pixels: the pair to compare when items came or went.
    static bool Matches(const Seen& drawn, const Seen& now);

    std::vector<Seen> items_;
    int width_ = 0, height_ = 0;
    Vec2 shift_{0, 0};
    bool valid_ = false;
};

}  // namespace kes
