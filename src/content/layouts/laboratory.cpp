// The laboratory: its upgrades and power-ups on the first page, the materializer on the second.
#include <memory>
#include <string>

#include "content/art/palette.h"
#include "content/art/workshop_art.h"
#include "content/layouts/screens.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/odmeny.h"
#include "screens/ui.h"

namespace kes::screens {

Entity& BuildLaboratory(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    UI& ui = *c.manager.GetComponent<UI>();
    SideScreenParts parts =
        SideScreen(c, canvas, "Laboratory", "LABORATORY", ui_art::ScreenBackdrop());
    Entity& screen = *parts.root;
    Bind(parts.back->OnClick(), "UI.CloseLaboratory", c.manager, &UI::CloseLaboratory);
    c.manager.GetComponent<Odmeny>()->starLab = &StarCounter(scene, screen);
    ui.laboratory = &screen;
    return screen;
}

}  // namespace kes::screens
