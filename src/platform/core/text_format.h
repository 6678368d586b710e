// Number text as the game shows and stores it. The game's numbers were designed around .NET's
// invariant number text and rounding, so these reproduce that behaviour exactly.
#pragma once

#include <cstdint>
#include <string>

namespace kes {

// `x` rounded to two decimals, halves to even, as .NET's Math.Round(x, 2) on the float widened
// to double: 0.125 -> 0.12, 0.135f -> 0.14, 2.675f (2.67499995) -> 2.67. NaN and infinities pass.
float RoundHalfEven2(float x);

// The shortest text that reads back as the same float, in .NET's default form: plain decimals
// ("36", "0.0001", "2.5", "123456790") while the decimal exponent is from -4 up to
// max(9, digits) - 1, else "1E-05"/"1E+09" style; "-0", "NaN", "Infinity", "-Infinity".
std::string FloatText(float x);

// Plain decimal text of an integer: "-42".
std::string IntText(int64_t value);

// Counts of this size and above are shown compact by CountText.
inline constexpr double kCompactCountFrom = 100'000;

// A count as the player sees it, short enough for any label: below kCompactCountFrom in size the
// plain number ("99999", "-42"; a fraction as FloatText of it rounded to two decimals, "12.35"),
// above it one decimal at most and a suffix, cut rather than rounded so it never overstates:
// "123.4K", "12.3M", "2.1B", "5T", up to "Ud" (1e36). Never scientific notation. Larger values
// and +-infinity read "999.9Ud+" (or "-999.9Ud+"); NaN reads "0". Stored values stay as they are.
std::string CountText(double value);
std::string CountText(int64_t value);

}  // namespace kes
