// The direction a slider's fill or a scroll bar's handle grows in, shared by both.
#pragma once

namespace kes {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

inline bool IsHorizontal(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft;
}
// Whether the value grows toward the left or the bottom.
inline bool IsReversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

}  // namespace kes
