#include "platform/core/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "platform/core/float_compat.h"

namespace kes {
namespace {

// Round half to even by hand rather than with nearbyint: the result must not depend on a
// floating-point rounding mode some library might have changed.
double RoundHalfEven(double x) {
    const double down = std::floor(x);
    const double fraction = x - down;  // exact: both are doubles within one unit of each other
    double rounded = down;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0)) rounded += 1.0;
    // Like the hardware rounding .NET uses, -0.1 rounds to -0 rather than +0.
    return std::copysign(rounded, x);
}

}  // namespace

float RoundHalfEven2(float x) {
    if (!std::isfinite(x)) return x;
    const double scaled = static_cast<double>(x) * 100.0;
    return static_cast<float>(RoundHalfEven(scaled) / 100.0);
}

std::string FloatText(float x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
    if (x == 0.0f) return std::signbit(x) ? "-0" : "0";

    // The shortest round-trip digits come from to_chars; only the layout follows .NET.
    char buffer[32];
    const auto result =
        FloatToChars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (c >= '0' && c <= '9') digits += c;
    }
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());

    // .NET places the point at `scale` digits from the left and keeps plain decimals while
    // -3 <= scale <= max(digits, 9), where 9 is the float's round-trip precision.
    const int count = static_cast<int>(digits.size());
    const int scale = exponent + 1;
    std::string out = negative ? "-" : "";
    if (scale > std::max(count, 9) || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-scale), '0');
        out += digits;
    } else if (scale >= count) {
        out += digits;
        out.append(static_cast<size_t>(scale - count), '0');
    } else {
        out.append(digits, 0, static_cast<size_t>(scale));
        out += '.';
        out.append(digits, static_cast<size_t>(scale));
    }
    return out;
}

std::string IntText(int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string CountText(int64_t value) {
    if (value > -static_cast<int64_t>(kCompactCountFrom) &&
        value < static_cast<int64_t>(kCompactCountFrom))
        return IntText(value);
    return CountText(static_cast<double>(value));
}

std::string CountText(double value) {
    if (std::isnan(value)) return "0";
    const double size = std::fabs(value);
    if (size < kCompactCountFrom) {
        const float f = RoundHalfEven2(static_cast<float>(value));
        // -0.001 rounds to -0; a count shows it as nothing below zero.
        return f == 0.0f ? "0" : FloatText(f);
    }
    static constexpr const char* kSuffixes[] = {"K",  "M",  "B",  "T",  "Qa", "Qi",
                                                "Sx", "Sp", "Oc", "No", "Dc", "Ud"};
    constexpr int kCount = static_cast<int>(std::size(kSuffixes));
    // Thousands, millions, billions, then the short scale's names; each limit is a literal, so
    // 1e39 is the limit itself and not a quotient a hair below it.
    static constexpr double kLimits[] = {1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21,
                                         1e24, 1e27, 1e30, 1e33, 1e36, 1e39};
    static_assert(std::size(kLimits) == std::size(kSuffixes) + 1);
    const std::string sign = value < 0 ? "-" : "";
    if (size >= kLimits[kCount]) return sign + "999.9" + kSuffixes[kCount - 1] + "+";
    int index = 0;
    while (size >= kLimits[index + 1]) ++index;
    const double scaled = size / kLimits[index];
    // Tenths cut, not rounded: 99,999,999 is "99.9M", never "100M". The small nudge keeps a
    // tenth that division left a hair below itself (1.2e9 / 1e9 = 1.1999...).
    const auto tenths = static_cast<int64_t>(std::floor(scaled * 10 + 1e-9));
    std::string out = sign + IntText(tenths / 10);
    if (tenths % 10 != 0) out += "." + IntText(tenths % 10);
    return out + kSuffixes[index];
}

}  // namespace kes
