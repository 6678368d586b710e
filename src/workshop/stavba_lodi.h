// The three ships built from parts the materializer gives: where each one's count is saved, how
// many parts complete it (the economy's), and the name the shop's card and the materializer's
// list give it.
#pragma once

#include <array>
#include <string>

#include "platform/core/text_format.h"
#include "progress/economy.h"
#include "progress/saved_keys.h"

namespace kes::stavba {

struct Lod {
    IntKey klic;
    int cil;  // parts that complete the ship
    const char* nazev;
};

// Ship ktera (1 to 3); the caller checks the range.
inline Lod Lode(int ktera) {
    static constexpr std::array<IntKey, 3> kKlice = {keys::stavbaLodiJedna, keys::stavbaLodiDva,
                                                     keys::stavbaLodiTri};
    static constexpr std::array<const char*, 3> kNazvy = {"ENGINEER", "FORGE", "PHANTOM"};
    const auto i = static_cast<size_t>(ktera - 1);
    return {kKlice[i], Economy().shop.parts[i], kNazvy[i]};
}

// The progress text the shop and the part animations show: "12 / 40".
inline std::string Postup(int pocet, int ktera) {
    return CountText(int64_t{pocet}) + " / " + CountText(int64_t{Lode(ktera).cil});
}

}  // namespace kes::stavba
