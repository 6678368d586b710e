// Looks at the interface as a player would see it and says what collides: every shown text (the
// ink of its glyphs as the renderer would lay them out at a given window size) and every shown
// control, found by walking each root canvas's tree. It reports
//   - two texts whose ink meets,
//   - a text that meets a control it does not belong to (a text belongs to the control above it
//     in the tree; a control drawn beneath the text that holds the whole text is its surface),
//   - a small picture (an icon, a hand, a tick) that partly covers a text, and
//   - a text or control that leaves the reference view (cut at the view's edge).
// What is clipped away by a scroll view is not shown, so it is not looked at.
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
