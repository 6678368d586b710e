// What lies over the menu or the game-over screen and goes away with the back key: the panels
// and dialogs in the order they are drawn, topmost first. The back key closes the topmost one
// that is open, and only that one; with none open it acts for the screen beneath.
#pragma once

#include <functional>
#include <vector>

namespace kes {

class Prekryvy {
public:
    using Otevreno = std::function<bool()>;
    using Zavrit = std::function<void()>;

    // Adds one under every one added before.
    void Pridej(Otevreno otevreno, Zavrit zavrit);
    // Closes the topmost one open; false when none is.
    bool ZavriHorni() const;

private:
    struct Prekryv {
        Otevreno otevreno;
        Zavrit zavrit;
    };
    std::vector<Prekryv> seznam_;
};

}  // namespace kes
