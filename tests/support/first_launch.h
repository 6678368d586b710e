// A player past the first launch: consent given, the start tutorial seen and the rank list
// opened once, so nothing of the first launch covers the menu. As saved values and as the
// runner's set lines.
#pragma once

#include "platform/store/store.h"

namespace kes::test {

inline constexpr const char* kPastFirstLaunch =
    "set PersonalizaceDialog int 1\n"
    "set tutorialek int 1\n"
    "set TutorialRank int 1\n";

inline void PastFirstLaunch(Store& store) {
    store.SetInt("PersonalizaceDialog", 1);
    store.SetInt("tutorialek", 1);
    store.SetInt("TutorialRank", 1);
}

}  // namespace kes::test
