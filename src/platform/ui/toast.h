// A short notice: its entity shows for a few seconds, then hides itself. Showing it again while
// it is up restarts its time (and, with a text, replaces what it says). Its time runs only while
// it is shown in the hierarchy, so a notice over a screen that closes finishes when it is back.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace kes {

class Text;

class Toast : public ComponentBase<Toast> {
public:
    // Shows the notice, as it reads, for `seconds`.
    void Show(float seconds);
    // Shows the notice with `message` in its text for `seconds`.
    void Show(std::string message, float seconds);
    // Hides the notice at once.
    void Hide();
    // Whether the notice is up, and for how much longer.
    bool Showing() const;
    float Remaining() const { return remaining_; }

    // Counts the time down and hides the notice when it is over.
    void Update() override;

    // What the notice says (may be empty for a notice whose words never change).
    Ref<Text> text;

private:
    float remaining_ = 0;
};

// Shows the Toast on `notice` for `seconds`; false (and nothing shown) when it carries none.
bool ShowToast(Entity* notice, float seconds);

}  // namespace kes
