/*
 * Turns the text name of a key or gamepad button into its enum value and back, and maps either one
 * to the action it asks of the interface. Both name directions scan the same constant table, so
 * they cannot disagree, while the action comes from a switch that does not consult the tables.
 * Nothing here keeps state, so the calls can come in any order.
 */
#include "platform/ui/nav_keys.h"

#include <array>
#include <utility>

namespace kes {
namespace {

// The array size must equal the number of rows: a spare row would be value-initialised, so an
// empty name would be found as Return.
constexpr std::array<std::pair<NavKey, std::string_view>, 8> kKeys{{
    {NavKey::Return, "Return"},
    {NavKey::Space, "Space"},
    {NavKey::Tab, "Tab"},
    {NavKey::Up, "Up"},
    {NavKey::Down, "Down"},
    {NavKey::Left, "Left"},
    {NavKey::Right, "Right"},
    {NavKey::Escape, "Escape"},
}};

constexpr std::array<std::pair<PadButton, std::string_view>, 6> kButtons{{
    {PadButton::A, "a"},
    {PadButton::B, "b"},
    {PadButton::DpadUp, "dpup"},
    {PadButton::DpadDown, "dpdown"},
    {PadButton::DpadLeft, "dpleft"},
    {PadButton::DpadRight, "dpright"},
}};

// The match is exact and case-sensitive: "A" finds no button, "a" does.
template <class T, size_t N>
std::optional<T> Named(const std::array<std::pair<T, std::string_view>, N>& table,
                       std::string_view name) {
    for (const auto& [value, text] : table)
        if (text == name) return value;
    return std::nullopt;
}

template <class T, size_t N>
std::string_view Name(const std::array<std::pair<T, std::string_view>, N>& table, T value) {
    for (const auto& [v, text] : table)
        if (v == value) return text;
    // Reached only for a value without a row; "?" is no row's text, so it does not convert back.
    return "?";
}

}  // namespace

std::optional<NavKey> NavKeyNamed(std::string_view name) {
    return Named(kKeys, name);
}

std::string_view NameOf(NavKey key) {
    return Name(kKeys, key);
}

std::optional<PadButton> PadButtonNamed(std::string_view name) {
    return Named(kButtons, name);
}

std::string_view NameOf(PadButton button) {
    return Name(kButtons, button);
}

// Written out by hand, so a row added to kKeys must be added here too.
std::string_view NavKeyNames() {
    return "Return, Space, Tab, Up, Down, Left, Right, Escape";
}

std::string_view PadButtonNames() {
    return "a, b, dpup, dpdown, dpleft, dpright";
}

NavAction ActionOf(NavKey key, bool shift) {
    switch (key) {
        case NavKey::Return:
        case NavKey::Space:
            return NavAction::Press;
        case NavKey::Tab:
            return shift ? NavAction::Previous : NavAction::Next;
        case NavKey::Up:
            return NavAction::Up;
        case NavKey::Down:
            return NavAction::Down;
        case NavKey::Left:
            return NavAction::Left;
        case NavKey::Right:
            return NavAction::Right;
        case NavKey::Escape:
            return NavAction::Back;
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return NavAction::Press;
}

NavAction ActionOf(PadButton button) {
    switch (button) {
        case PadButton::A:
            return NavAction::Press;
        case PadButton::B:
            return NavAction::Back;
        case PadButton::DpadUp:
            return NavAction::Up;
        case PadButton::DpadDown:
            return NavAction::Down;
        case PadButton::DpadLeft:
            return NavAction::Left;
        case PadButton::DpadRight:
            return NavAction::Right;
    }
    return NavAction::Press;
}

}  // namespace kes
