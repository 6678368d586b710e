// The three ships built from parts the materializer gives: where each one's count is saved, how
// many parts complete it, and the name the shop's card and the materializer's list give it.
#pragma once

#include <array>
#include <string>

#include "platform/core/text_format.h"
#include "progress/saved_keys.h"

namespace kes::stavba {

struct Lod {
    IntKey klic;
    int cil;  // parts that complete the ship
    const char* nazev;
};

inline constexpr std::array<Lod, 3> kLode = {{
    {keys::stavbaLodiJedna, 40, "ENGINEER"},
    {keys::stavbaLodiDva, 80, "FORGE"},
    {keys::stavbaLodiTri, 120, "PHANTOM"},
}};

// Ship ktera (1 to 3); the caller checks the range.
constexpr const Lod& Lode(int ktera) {
    return kLode[static_cast<size_t>(ktera - 1)];
}

// The progress text the shop and the part animations show: "12 / 40".
inline std::string Postup(int pocet, int ktera) {
    return CountText(int64_t{pocet}) + " / " + CountText(int64_t{Lode(ktera).cil});
}

}  // namespace kes::stavba
