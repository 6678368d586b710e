// The keys and gamepad buttons that work the interface without a pointer, named as SDL names
// them (SDL_GetScancodeName, SDL_GameControllerGetStringForButton), so the desktop backend and
// the scripted runner turn the same name into the same event.
//
// Arrows, Tab (Shift+Tab back), the D-pad and the left stick move the focus; Return, Space and
// the A button press the focused control (in a round, with nothing focused: tap); Escape and
// the B button are the back key.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kes {

enum class NavKey : uint8_t { Return, Space, Tab, Up, Down, Left, Right, Escape };
enum class PadButton : uint8_t { A, B, DpadUp, DpadDown, DpadLeft, DpadRight };

// What a key or a button asks of the interface.
enum class NavAction : uint8_t { Press, Back, Next, Previous, Up, Down, Left, Right };

// The key of an SDL key name ("Return", "Up"), exactly as SDL spells it; nothing for others.
std::optional<NavKey> NavKeyNamed(std::string_view name);
std::string_view NameOf(NavKey key);
// The button of an SDL game controller button name ("a", "dpup"); nothing for others.
std::optional<PadButton> PadButtonNamed(std::string_view name);
std::string_view NameOf(PadButton button);
// The names accepted, for messages: "Return, Space, ..." and "a, b, ...".
std::string_view NavKeyNames();
std::string_view PadButtonNames();

// What the key does (Shift turns Tab back).
NavAction ActionOf(NavKey key, bool shift);
NavAction ActionOf(PadButton button);

}  // namespace kes
