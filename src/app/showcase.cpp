/*
 * Builds a demonstration scene and the one component that keeps it moving. BuildShowcase creates
 * the entities, hands the ones that change to a Showcase component and binds the controls' events
 * to its methods. After that Update runs the continuous motion, while Click, Tap and Music answer
 * the controls. Showcase looks its targets up at each use and skips one that it does not find.
 */
#include "app/showcase.h"

#include <memory>
#include <string>

#include "platform/art.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/input.h"
#include "platform/particle_system.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/synth.h"
#include "platform/text_label.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/tap_area.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace kes {
namespace {

const Color kNight = Color::Rgb8(18, 22, 48);
const Color kPanel = Color::Rgb8(36, 44, 92);
const Color kAccent = Color::Rgb8(255, 196, 64);
const Color kInk = Color::Rgb8(236, 240, 255);

// The showcase's own behaviour: the rocket turns, the bar fills, clicks make a sound.
class Showcase : public ComponentBase<Showcase> {
public:
    void Update() override {
        if (Entity* r = rocket.Get()) r->Rotation(r->Rotation() + 20.0f * GetScene().DeltaTime());
        if (Image* f = fill.Get()) {
            // Keeps only the fraction of a quarter of the time, so the bar fills every 4 seconds
            // and starts again: at 6 s, t is 1.5 and the fill 0.5. The cast drops the fraction,
            // which is rounding down as long as time is not negative.
            float t = GetScene().Time() * 0.25f;
            f->FillAmount(t - static_cast<float>(static_cast<int>(t)));
        }
    }
    void Click() {
        if (AudioSource* s = sound.Get()) s->PlayOneShot(clickClip);
        // The count goes up inside this branch, so a click counts only while the status text
        // exists.
        if (Text* t = status.Get()) t->String("Clicked " + std::to_string(++clicks) + "x");
    }
    void Tap() {
        if (Text* t = status.Get()) t->String("Tapped the screen");
    }
    void Music(bool on) {
        if (AudioSource* m = music.Get()) on ? m->Play() : m->Stop();
    }

    // BuildShowcase fills these in; until then the methods find nothing to act on and do nothing.
    EntityRef rocket;
    Ref<Image> fill;
    Ref<Text> status;
    Ref<AudioSource> sound;
    Ref<AudioSource> music;
    std::shared_ptr<const AudioClip> clickClip;
    int clicks = 0;
};

// An interface element anchored at the top left of its parent, in reference units.
Entity& Widget(Scene& scene, Entity& parent, const std::string& name, RectF r) {
    // r counts y downwards from the parent's top, while the anchored position counts upwards,
    // hence the minus sign below: the panel's y of 700 becomes -700. With anchors and pivot all at
    // (0, 1), the numbers are those of the element's own top left corner.
    Entity& e = scene.CreateEntity(name, &parent);
    auto& rt = e.AddComponent<RectTransform>(Vec2{0, 1}, Vec2{0, 1}, Vec2{r.w, r.h}, Vec2{0, 1});
    rt.AnchoredPosition({r.x, -r.y});
    return e;
}

Text& Label(Scene& scene, Entity& parent, const std::string& text, RectF r, float size,
            Color c = kInk) {
    return Widget(scene, parent, "Label", r).AddComponent<Text>(text, size, c);
}

std::shared_ptr<Sprite> RocketSprite() {
    // Drawn nose up on a canvas whose y runs down: the tip is at y 4, the flame below the hull
    // ends at y 63.
    ArtDescription d;
    d.name = "rocket";
    d.width = 64;
    d.height = 64;
    d.scale = 2;
    d.Add(Shape::Polygon({{32, 4}, {46, 40}, {40, 56}, {24, 56}, {18, 40}})
              .Fill(Paint::Linear({32, 4}, {32, 56}, Color::Rgb8(250, 250, 255), Color::Rgb8(150, 170, 220)))
              .Glow(Color::Rgb8(120, 180, 255, 160), 6));
    d.Add(Shape::Circle({32, 28}, 6).Fill(Color::Rgb8(70, 200, 255)).Stroke(Color::Rgb8(30, 60, 120), 2));
    d.Add(Shape::Polygon({{24, 56}, {32, 63}, {40, 56}}).Fill(kAccent));
    return MakeSprite(d, 128);
}

std::shared_ptr<Sprite> RoundedSprite(Color fill) {
    ArtDescription d;
    d.name = "panel";
    d.width = 96;
    d.height = 96;
    d.Add(Shape::RoundedRect({48, 48}, {92, 92}, 18).Fill(fill));
    return MakeSprite(d, 100);
}

}  // namespace

void BuildShowcase(Scene& scene) {
    Input::Of(scene);

    Entity& cameraEntity = scene.CreateEntity("Main Camera");
    cameraEntity.Position({0, 0, -10});
    auto& camera = cameraEntity.AddComponent<Camera>();
    camera.OrthographicSize(5);
    camera.Background(kNight);

    Entity& manager = scene.CreateEntity("Showcase");
    // show is used to the end of the function, while more components are added to the same entity,
    // so this relies on components keeping their address.
    auto& show = manager.AddComponent<Showcase>();

    // World: a turning rocket, its exhaust and a label.
    Entity& rocket = scene.CreateEntity("Rocket");
    rocket.Position({0, 1.6f, 0});
    rocket.Rotation(45);
    rocket.AddComponent<SpriteRenderer>().SetSprite(RocketSprite());
    show.rocket = &rocket;

    // A child of the rocket, so the exhaust point turns with it; turned by 180 it faces away from
    // the nose.
    Entity& trail = scene.CreateEntity("Trail", &rocket);
    trail.LocalPosition({0, -0.25f, 0});
    trail.LocalRotation(180);
    ParticleSettings ps;
    ps.rateOverTime = 40;
    ps.startLifetime = {0.6f, 1.0f};
    ps.startSpeed = {0.8f, 1.4f};
    ps.startSize = {0.05f, 0.12f};
    ps.startColor = kAccent;
    ps.coneAngle = 15;
    // In world space the particles already out keep their own path, so the turning rocket leaves a
    // curved trail instead of swinging the whole trail round with it.
    ps.simulationSpace = SimulationSpace::World;
    ps.colorOverLifetime = true;
    trail.AddComponent<ParticleSystem>(ps);

    Entity& title = scene.CreateEntity("WorldLabel");
    title.Position({0, 3.4f, 0});
    auto& label = title.AddComponent<TextLabel>();
    label.Text("Kestrilo");
    label.CharacterSize(0.7f);
    label.SetColor(kAccent);
    label.Style(FontStyle::Bold);

    // Sound: a click and a calm loop, synthesized.
    show.clickClip = synth::MakeClip(
        "click", synth::Tone(synth::Wave::Square, 1200, 0.02f, {0.001f, 0.03f, 0.0f, 0.02f}, 0.4f));
    auto& sfx = manager.AddComponent<AudioSource>();
    // Silent until asked: this source plays only what Click hands to PlayOneShot.
    sfx.PlayOnAwake(false);
    show.sound = &sfx;
    using synth::Note;
    synth::MusicTrack pad{synth::Wave::Triangle, {0.2f, 0.4f, 0.6f, 0.8f}, 0.25f, 0.9f,
                          {Note{synth::NoteNumber("A3"), 4, 1}, Note{synth::NoteNumber("F3"), 4, 1},
                           Note{synth::NoteNumber("C4"), 4, 1}, Note{synth::NoteNumber("G3"), 4, 1}}};
    // The clip is given to the source here, as Music only calls Play and Stop. It must not start
    // by itself, since the toggle below starts off.
    auto& music = manager.AddComponent<AudioSource>(
        synth::MakeClip("music", synth::MusicLoop(72, 16, {pad})));
    music.Loop(true);
    music.PlayOnAwake(false);
    show.music = &music;

    // Interface: every widget on one panel.
    Entity& canvasEntity = scene.CreateEntity("Canvas");
    canvasEntity.AddComponent<Canvas>();
    Entity& tapEntity = scene.CreateEntity("TapArea", &canvasEntity);
    tapEntity.AddComponent<RectTransform>().FillParent();
    // The name given to Bind has the Comp.Op form that the usage text describes for a script's
    // press command, so renaming one can break a script that presses it.
    tapEntity.AddComponent<TapArea>().OnTap().Bind("Showcase.Tap", Ref<Showcase>(&show),
                                                    &Showcase::Tap);

    // One white sprite serves every box below, each Image adding its own colour.
    auto panelSprite = RoundedSprite(Color::White());
    // On a 720 x 1280 screen this leaves 40 at the left, right (40 + 640 = 680) and bottom (700 +
    // 540 = 1240).
    Entity& panel = Widget(scene, canvasEntity, "Panel", {40, 700, 640, 540});
    panel.AddComponent<Image>(panelSprite, kPanel);

    show.status = &Label(scene, panel, "Tap anywhere or press a control", {20, 16, 600, 44}, 30);

    Entity& button = Widget(scene, panel, "Button", {20, 76, 290, 90});
    button.AddComponent<Image>(panelSprite, kAccent);
    auto& b = button.AddComponent<Button>();
    b.TargetGraphic(&button);
    b.OnClick().Bind("Showcase.Click", Ref<Showcase>(&show), &Showcase::Click);
    Label(scene, button, "Play sound", {0, 0, 290, 90}, 34, kNight).Bold(true);

    Entity& disabled = Widget(scene, panel, "Disabled", {330, 76, 290, 90});
    disabled.AddComponent<Image>(panelSprite, kAccent);
    auto& d = disabled.AddComponent<Button>();
    d.TargetGraphic(&disabled);
    d.Interactable(false);
    Label(scene, disabled, "Disabled", {0, 0, 290, 90}, 34, kNight);

    Entity& toggle = Widget(scene, panel, "Toggle", {20, 186, 60, 60});
    toggle.AddComponent<Image>(panelSprite, kInk);
    auto& t = toggle.AddComponent<Toggle>(false);
    Entity& check = Widget(scene, toggle, "Checkmark", {10, 10, 40, 40});
    check.AddComponent<Image>(panelSprite, kAccent);
    t.Checkmark(&check);
    t.TargetGraphic(&toggle);
    t.OnValueChanged().Bind("Showcase.Music", Ref<Showcase>(&show), &Showcase::Music);
    // Belongs to the panel, not the toggle, so x is measured from the panel: 20 + 60 for the box
    // and a gap of 16.
    Label(scene, panel, "Music", {96, 186, 200, 60}, 30).Alignment(TextAlign::Left, TextVAlign::Middle);

    Entity& slider = Widget(scene, panel, "Slider", {330, 200, 290, 32});
    slider.AddComponent<Image>(panelSprite, Color::Rgb8(20, 26, 60));
    auto& s = slider.AddComponent<Slider>(0, 1, 0.35f);
    Entity& sliderFill = scene.CreateEntity("Fill", &slider);
    sliderFill.AddComponent<RectTransform>().FillParent();
    sliderFill.AddComponent<Image>(panelSprite, Color::Rgb8(90, 220, 140));
    s.FillRect(&sliderFill);

    Entity& bar = Widget(scene, panel, "Bar", {20, 266, 600, 28});
    bar.AddComponent<Image>(panelSprite, Color::Rgb8(20, 26, 60));
    // As large as the bar itself; how much of it shows is set by the fill amount, which
    // Showcase::Update changes through show.fill.
    Entity& barFill = Widget(scene, bar, "Fill", {0, 0, 600, 28});
    auto& fill = barFill.AddComponent<Image>(panelSprite, Color::Rgb8(120, 180, 255));
    fill.SetType(Image::Type::Filled);
    fill.SetFill(Image::FillMethod::Horizontal);
    show.fill = &fill;

    Entity& view = Widget(scene, panel, "ScrollView", {20, 314, 560, 206});
    view.AddComponent<Image>(panelSprite, Color::Rgb8(24, 30, 70));
    auto& scroll = view.AddComponent<ScrollRect>();
    // Twelve rows of 56 make 672, taller than the 206 of the view, so there is something to
    // scroll. The last row starts at 8 + 11 * 56 = 624 and ends at 672, exactly the content's
    // bottom; the 12 here and in the loop must agree.
    Entity& content = Widget(scene, view, "Content", {0, 0, 560, 12 * 56});
    for (int i = 0; i < 12; ++i)
        Label(scene, content, "Planet U" + std::to_string(100 + i * 73) + "-" + std::to_string(i + 1),
              {16, 8 + i * 56.0f, 520, 48}, 28)
            .Alignment(TextAlign::Left, TextVAlign::Middle);
    scroll.Content(&content);
    scroll.Horizontal(false);
    Entity& scrollBar = Widget(scene, panel, "ScrollBar", {590, 314, 30, 206});
    scrollBar.AddComponent<Image>(panelSprite, Color::Rgb8(20, 26, 60));
    auto& sb = scrollBar.AddComponent<ScrollBar>();
    sb.SetDirection(ScrollBar::Direction::BottomToTop);
    scroll.VerticalScrollBar(&scrollBar);
}

}  // namespace kes
