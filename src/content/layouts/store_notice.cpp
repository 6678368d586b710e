// The notice of how saving stands (StoreNotice), over every screen and dialog: a panel at the
// top of the view, above the privacy dialog's switches and its accept control, so a first launch
// whose saved game could not be used still gets through that dialog with the notice open.
#include "screens/store_notice.h"
#include "content/art/palette.h"
#include "content/layouts/screens.h"
#include "platform/scene/scene.h"
#include "platform/ui/back_key_listener.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace kes::screens {

void BuildStoreNotice(const Context& c, Entity& canvas) {
    Scene& scene = c.scene;
    constexpr Vec2 kPanel{664, 318};
    // The holder stays active so the notice can see the store change; it takes no touches.
    Entity& holder = FillBox(scene, canvas, "StoreNotice");
    auto& notice = holder.AddComponent<StoreNotice>();

    Entity& panel = Box(scene, holder, "Panel", kTop, {0, -20 - kPanel.y / 2}, kPanel);
    panel.AddComponent<Image>(ui_art::MakePlate(ui_art::Plate::Panel, static_cast<int>(kPanel.x),
                                                static_cast<int>(kPanel.y)));
    Text& title =
        Label(scene, panel, "Title", "", 40, palette::kStar, kTopLeft, {332, -42}, {600, 52}, true);
    title.Alignment(TextAlign::Left);
    Text& message =
        Label(scene, panel, "Message", "", 24, palette::kInk, kTopLeft, {332, -145}, {600, 150});
    message.Wrap(true);
    message.Alignment(TextAlign::Left, TextVAlign::Top);
    Button& ok =
        TextButton(scene, panel, "Ok", ui_art::Plate::Primary, "OK", {1, 0}, {-112, 50}, {176, 76});
    Bind(ok.OnClick(), "StoreNotice.Ok", holder, &StoreNotice::Ok);
    // While it shows, the back key closes it before anything under it.
    Bind(panel.AddComponent<BackKeyListener>().OnBack(), "StoreNotice.Ok", holder,
         &StoreNotice::Ok);
    panel.SetActive(false);

    notice.panel = &panel;
    notice.title = &title;
    notice.message = &message;
}

}  // namespace kes::screens
