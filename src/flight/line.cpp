#include "flight/line.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/entity.h"
#include "platform/scene/scene.h"

namespace kes {

namespace {

// The rocket's resting attitude: the aim's zero points along it.
constexpr float kRestingAttitude = 45;

// The line's lean for a set value, which the line has always read through a sine (in radians).
float LeanFor(float value) {
    if (std::isfinite(value)) return std::sin(value);
    LogWarning("Line: aim value ", value, " replaced by 0");
    return 0;
}

}  // namespace

float Line::Angle() const {
    float angle = maxUhel * std::sin(casovac / rychlost);
    if (std::isfinite(angle)) return angle;
    // A zero speed or a broken amplitude would spread NaN into both transforms.
    if (!badSwingLogged_) {
        LogWarning("Line: swing of ", maxUhel, " degrees at ", rychlost,
                   " s per radian is unusable; aiming straight ahead");
        badSwingLogged_ = true;
    }
    return 0;
}

void Line::TurnLine(float degrees) {
    if (Entity* line = miridlo.Get()) line->Rotation(degrees);
}

void Line::Update() {
    if (!spusten) return;
    casovac += GetScene().DeltaTime();
    float angle = Angle();
    TurnLine(angle);
    if (rotaceHrace) GetEntity().Rotation(angle + kRestingAttitude);
}

float Line::Hodnota() const {
    return Angle();
}

void Line::Hodnota(float value) {
    // Callers pass degrees, but the line has always taken the sine of them: 45 leans it by
    // under one degree, which is the look the tutorial was tuned to.
    TurnLine(LeanFor(value));
}

float Line::StartovaciHodnota() const {
    return Angle();
}

void Line::StartovaciHodnota(float value) {
    float lean = LeanFor(value);
    casovac = std::isfinite(value) ? value : 0;
    TurnLine(lean);
}

bool Line::Aktivni() const {
    const Entity* line = miridlo.Get();
    return line && line->ActiveSelf();
}

void Line::Aktivni(bool value) {
    if (Entity* line = miridlo.Get()) line->SetActive(value);
}

Vec3 Line::GetVector() const {
    const Entity* marker = pozice.Get();
    return marker ? -marker->Position() : Vec3{};
}

void Line::Spusten(bool value) {
    spusten = value;
    Aktivni(value);
}

void Line::Spusten2(bool value) {
    spusten = value;
}

void Line::NastaveniRotace(bool value) {
    rotaceHrace = value;
}

}  // namespace kes
