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

private:
    bool Excused(const std::string& a, const std::string& b) const;

    TextCache& texts_;
    float unit_;  // output pixels per reference unit
    std::vector<LayoutException> exceptions_;
};

// The rectangle as "(x, y w x h)" in reference units, y down.
std::string Describe(RectF r);

}  // namespace test
}  // namespace kes
