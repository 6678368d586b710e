// Floating-point std::to_chars, std::from_chars and std::bit_cast where the standard library
// has them, and stand-ins with the same results where it has not (the web build's libc++ lacks
// all three for floats): the shortest digits that read back to the same value, found by printf
// at growing precision, and readers that take only what std::from_chars would.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>
#if __has_include(<bit>)
#include <bit>
#endif

#if !defined(__cpp_lib_to_chars)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#endif

namespace kes {

// The float's bits, as std::bit_cast<uint32_t> gives them.
inline uint32_t FloatBits(float value) {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<uint32_t>(value);
#else
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
#endif
}

#if defined(__cpp_lib_to_chars)

// std::to_chars of a float: the shortest round-trip form (scientific or fixed, as asked).
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result FloatToChars(char* first, char* last, float value,
                                         std::chars_format format) {
    return std::to_chars(first, last, value, format);
}
// std::from_chars of a float in the fixed format, and in the general one.
inline std::from_chars_result FloatFromCharsFixed(const char* first, const char* last,
                                                  float& value) {
    return std::from_chars(first, last, value, std::chars_format::fixed);
}
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

#else

namespace detail {

inline std::to_chars_result CopyOut(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The shortest printf form in the conversion ('e' or 'f') that reads back to value.
inline std::string ShortestPrintf(float value, char conversion) {
    char buffer[64];
    for (int precision = 0; precision < 48; ++precision) {
        const char format[] = {'%', '.', '*', conversion, '\0'};
        std::snprintf(buffer, sizeof buffer, format, precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

// Scientific as std::to_chars writes it: no trailing zeros in the mantissa, exponent of at
// least two digits.
inline std::string Scientific(float value) {
    std::string text = ShortestPrintf(value, 'e');
    const size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    return mantissa + text.substr(e);
}

}  // namespace detail

inline std::to_chars_result FloatToChars(char* first, char* last, float value,
                                         std::chars_format format) {
    if (format == std::chars_format::scientific)
        return detail::CopyOut(first, last, detail::Scientific(value));
    std::string fixed = detail::ShortestPrintf(value, 'f');
    if (fixed.find('.') != std::string::npos) {
        while (fixed.back() == '0') fixed.pop_back();
        if (fixed.back() == '.') fixed.pop_back();
    }
    return detail::CopyOut(first, last, fixed);
}

inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    // The shorter of the two; fixed on a tie, as the standard says.
    std::string fixed(64, '\0');
    auto f =
        FloatToChars(fixed.data(), fixed.data() + fixed.size(), value, std::chars_format::fixed);
    fixed.resize(static_cast<size_t>(f.ptr - fixed.data()));
    const std::string scientific = detail::Scientific(value);
    return detail::CopyOut(first, last, scientific.size() < fixed.size() ? scientific : fixed);
}

namespace detail {

// [-]digits[.digits] or [-].digits, then with exponent an optional e[+|-]digits: no sign '+',
// no spaces. Reads what it took into value.
inline std::from_chars_result ReadFloat(const char* first, const char* last, float& value,
                                        bool exponent) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    int digits = 0;
    while (p < last && *p >= '0' && *p <= '9') ++p, ++digits;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && *p >= '0' && *p <= '9') ++p, ++digits;
    }
    if (digits == 0) return {first, std::errc::invalid_argument};
    if (exponent && p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        const char* start = q;
        while (q < last && *q >= '0' && *q <= '9') ++q;
        if (q > start) p = q;
    }
    const std::string text(first, p);
    value = std::strtof(text.c_str(), nullptr);
    return {p, std::errc()};
}

}  // namespace detail

inline std::from_chars_result FloatFromCharsFixed(const char* first, const char* last,
                                                  float& value) {
    return detail::ReadFloat(first, last, value, false);
}
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return detail::ReadFloat(first, last, value, true);
}

#endif

}  // namespace kes
