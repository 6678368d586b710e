/*
 * Keeps one table that pairs each identifier's name with a pointer to its member, so that filling
 * the fields and looking one up by name both walk the same rows.
 */
#include "progress/gpgs_ids.h"

namespace kes {

const std::array<GPGSIds::Field, GPGSIds::kCount>& GPGSIds::Fields() {
// Makes the name string and the member pointer from one token, so the two cannot drift apart.
#define KES_ID(name)          \
    Field {                   \
#name, &GPGSIds::name \
    }
    // A new field needs a row here and a higher kCount: an extra row fails to compile, but a
    // missing one leaves an empty name and a null member pointer, which Names() would write
    // through.
    static const std::array<Field, kCount> fields = {{
        KES_ID(leaderboard_high_score),       KES_ID(leaderboard_level),
        KES_ID(leaderboard_planets),          KES_ID(achievement_reach_stage_20),
        KES_ID(achievement_reach_stage_40),   KES_ID(achievement_reach_stage_80),
        KES_ID(achievement_reach_stage_120),  KES_ID(achievement_reach_stage_420),
        KES_ID(achievement_spend_50_coins),   KES_ID(achievement_spend_250_coins),
        KES_ID(achievement_spend_1000_coins), KES_ID(achievement_spend_5000_coins),
        KES_ID(achievement_engineer),         KES_ID(achievement_gamer),
        KES_ID(achievement_explorer),         KES_ID(achievement_emperor),
        KES_ID(achievement_destroyer),        KES_ID(achievement_space_cleaner),
        KES_ID(achievement_first_contact),    KES_ID(achievement_beginner),
        KES_ID(achievement_advanced),         KES_ID(achievement_master),
        KES_ID(achievement_sphere),
    }};
#undef KES_ID
    return fields;
}

GPGSIds GPGSIds::Names() {
    GPGSIds ids;
    for (const Field& f : Fields()) ids.*f.member = std::string(f.name);
    return ids;
}

// The match is exact and case-sensitive. The result points into this object, so it must not
// outlive it, and a field not yet filled gives an empty string, not nullptr.
const std::string* GPGSIds::Find(std::string_view name) const {
    for (const Field& f : Fields())
        if (f.name == name) return &(this->*f.member);
    return nullptr;
}

}  // namespace kes
