// The notice that says how saving stands: a small panel over every screen, shown when the saved
// game cannot be written (a read-only folder or file, a full disk), when an unreadable saved game
// was moved aside, and again when saving works after it had stopped. It says what happened in
// plain words, whether progress is being kept and where a moved-aside copy is. Its OK control
// and the back key close it; it takes no touches outside its panel, so the screen under it
// (the first launch's privacy dialog too) works as before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/store/store.h"

namespace kes {

class Text;

struct StoreNoticeText {
    std::string title;
    std::string message;
};

// What the notice says for `now`, coming from a store that stood at `before`; nothing when there
// is nothing to tell (saving works and always did).
std::optional<StoreNoticeText> StoreNoticeFor(const StoreHealth& now, StoreHealth::Saving before);

// A path broken into lines of about `width` characters after its '/', so that a long one stays
// inside the panel (labels wrap at spaces only).
std::string BreakPath(const std::string& path, std::size_t width);

class StoreNotice : public ComponentBase<StoreNotice> {
public:
    // Reads the store's health each frame (a copy of a few fields) and shows the notice when it
    // changes to something worth telling.
    void Update() override;
    // Closes the notice (the OK control and the back key).
    void Ok();

    bool Shown() const;

    EntityRef panel;  // shown and hidden; holds the texts and the OK control
    Ref<Text> title;
    Ref<Text> message;

private:
    uint32_t seen_ = 0;
    StoreHealth::Saving last_ = StoreHealth::Saving::On;
};

}  // namespace kes
