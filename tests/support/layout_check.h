// Looks at the interface as a player would see it and says what collides: every shown text (the
// ink of its glyphs as the renderer would lay them out at a given window size), every shown
// control and every small picture, found by walking each root canvas's tree. It reports
//   - two texts whose ink meets or comes within a few units,
//   - a text that meets a control it does not belong to (a text belongs to the control above it
//     in the tree; a control drawn beneath the text that holds the whole text is its surface),
//   - a small picture (an icon, a hand, a tick) whose opaque part crosses a text or comes close,
//   - a text that sticks out of the picture it stands on (its nearest one above it in the tree),
//   - a text, control or picture that leaves the reference view (cut at the view's edge).
// What the player cannot see is not looked at: what a scroll view clips away, what lies wholly
// outside the view, what a later opaque picture hides whole (under a dialog's backdrop), and a
// meeting that a picture drawn between the two hides (a notice's panel over a screen).
#pragma once

#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/picture.h"

namespace kes {

class Scene;
class TextCache;

namespace test {

struct LayoutIssue {
    std::string message;        // the two elements (paths in the tree), their texts and rectangles
    std::string first, second;  // the elements' paths ("" for the view's edge)
};

// A deliberate overlap: an element named `first` (the last part or parts of its path, or of the
// path of an element above it) may meet one named `second`, either way round; `second` "*" lets
// it meet anything, "" lets it leave the view.
struct LayoutException {
    std::string first, second;
    const char* reason;
};

class LayoutChecker {
public:
    // windowWidth x windowHeight: the window the view is letterboxed into, which sets the text's
    // pixel size and so its rounding (and whether it is drawn at all).
    LayoutChecker(TextCache& texts, int windowWidth, int windowHeight,
                  std::vector<LayoutException> exceptions);

    // Everything that collides in the scene as it is now.
    std::vector<LayoutIssue> Check(Scene& scene);

    // What is hard to read among the texts the last Check saw (at the reference window, where a
    // reference unit is a pixel of the drawn frame): a text whose ink stands at less than 4.5:1
    // against what is drawn behind it (3:1 for large text: 24 CSS px, or 18.7 CSS px bold), and a
    // text whose font size is under 12 CSS px on a phone 360 CSS px wide (24 reference units).
    // The background is the scene drawn now without its texts; a text fading in or out (its
    // group not yet opaque) is judged once it has settled.
    std::vector<LayoutIssue> CheckReadable(Scene& scene);

private:
    struct ShownText {
        std::string path, label;
        FontStyle style = FontStyle::Regular;
        bool strike = false;
        int size = 0, wrap = 0;  // pixels, as laid out
        TextAlign align = TextAlign::Center;
        float x = 0, y = 0;  // the laid-out text's top left, pixels
        Color color;         // as drawn, with its groups' alpha
        bool settled = true;
        bool inactive = false;  // on a control that is switched off
        RectF ink;
    };
    bool Excused(const std::string& a, const std::string& b) const;

    TextCache& texts_;
    float unit_;  // output pixels per reference unit
    std::vector<LayoutException> exceptions_;
    std::vector<ShownText> shown_;  // the texts the last Check saw
};

// The rectangle as "(x, y w x h)" in reference units, y down.
std::string Describe(RectF r);

}  // namespace test
}  // namespace kes
