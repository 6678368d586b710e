/*
 * Converts a player's profile to and from its text, gives each skill its bot timing and lays out
 * the default mix of players. Name and ParseProfile share SkillName and PolicyName, so a changed
 * word changes in writing and reading at once. The worker's log relies on that round trip to carry
 * a profile.
 */
#include "sim/profile.h"

#include <algorithm>
#include <charconv>

namespace kes::sim {

namespace {

// Keeps empty pieces: "a::b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the first element can be read without a check. The pieces are views into `text` and must not
// outlive it.
std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> out;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(by, from);
        out.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return out;
        from = at + 1;
    }
}

std::optional<int> Number(std::string_view text) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number of at least 1: "0", "-3", "2a" and values too large for an
    // int are refused.
    if (ec != std::errc() || end != text.data() + text.size() || v < 1) return std::nullopt;
    return v;
}

}  // namespace

std::string_view SkillName(Skill skill) {
    switch (skill) {
        case Skill::Blind:
            return "blind";
        case Skill::Poor:
            return "poor";
        case Skill::Average:
            return "average";
        case Skill::Good:
            return "good";
        case Skill::Expert:
            return "expert";
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return "average";
}

std::string_view PolicyName(Policy policy) {
    switch (policy) {
        case Policy::LabFirst:
            return "lab";
        case Policy::ShipsFirst:
            return "ships";
        case Policy::Random:
            return "random";
    }
    return "lab";
}

std::string Profile::Name() const {
    return std::string(SkillName(skill)) + ":" + std::string(PolicyName(policy)) + ":" +
           (videos ? "video" : "novideo") + ":" + std::to_string(sessions) + "x" +
           std::to_string(rounds);
}

// Fields a case leaves alone keep BotSkill's own defaults, so changing those defaults moves
// Average most and the other skills in part.
BotSkill SkillOf(Skill skill) {
    BotSkill s;
    s.stockUp = false;
    switch (skill) {
        case Skill::Blind:  // taps whenever, never looks
            s.careful = 0;
            s.carelessLo = 0.05f;
            s.carelessHi = 2.5f;
            break;
        case Skill::Poor:
            s.careful = 0.3f;
            s.patienceLo = 0.5f;
            s.patienceHi = 1.5f;
            s.reaction = 0.25f;
            break;
        case Skill::Average:  // the fault tests' bot
            break;
        case Skill::Good:
            s.careful = 0.85f;
            s.patienceLo = 3;
            s.patienceHi = 6;
            s.reaction = 0.06f;
            s.clearance = 0.2f;
            break;
        case Skill::Expert:
            s.careful = 1;
            s.patienceLo = 6;
            s.patienceHi = 12;
            s.reaction = 0.03f;
            s.clearance = 0.3f;
            break;
    }
    return s;
}

std::optional<Profile> ParseProfile(std::string_view text, const Profile& base) {
    Profile p = base;
    const std::vector<std::string_view> parts = Split(text, ':');
    if (parts.size() > 4) return std::nullopt;
    bool known = false;
    // Casts 0 to kSkills - 1 to a Skill, so kSkills must grow with the enum or the new skill
    // cannot be parsed.
    for (int k = 0; k < kSkills; ++k)
        if (parts[0] == SkillName(static_cast<Skill>(k)))
            p.skill = static_cast<Skill>(k), known = true;
    if (!known) return std::nullopt;
    // Parts count by position and cannot be skipped: "good::video" fails because the empty second
    // part matches no policy.
    if (parts.size() > 1) {
        known = false;
        for (Policy q : {Policy::LabFirst, Policy::ShipsFirst, Policy::Random})
            if (parts[1] == PolicyName(q)) p.policy = q, known = true;
        if (!known) return std::nullopt;
    }
    if (parts.size() > 2) {
        if (parts[2] != "video" && parts[2] != "novideo") return std::nullopt;
        p.videos = parts[2] == "video";
    }
    if (parts.size() > 3) {
        const std::vector<std::string_view> sr = Split(parts[3], 'x');
        if (sr.size() != 2) return std::nullopt;
        const std::optional<int> s = Number(sr[0]), r = Number(sr[1]);
        if (!s || !r) return std::nullopt;
        p.sessions = *s;
        p.rounds = *r;
    }
    return p;
}

std::vector<Profile> DefaultProfiles(int roundsPerDay) {
    struct Pattern {
        int sessions, rounds;
    };
    const int r = std::max(1, roundsPerDay);
    // Halves round down: 20 rounds a day give 1x10, 2x10 and 3x10, while 21 give the same. The
    // inner limit keeps one round a session when r is 1.
    const Pattern patterns[] = {
        {1, std::max(1, r / 2)}, {2, std::max(1, r / 2)}, {3, std::max(1, r / 2)}};
    std::vector<Profile> out;
    int n = 0;
    for (int k = 0; k < kSkills; ++k)
        for (Policy q : {Policy::LabFirst, Policy::ShipsFirst, Policy::Random}) {
            Profile p;
            p.skill = static_cast<Skill>(k);
            p.policy = q;
            // Three policies per skill is an odd number, so the alternation flips from one skill
            // to the next and each policy gets players with and without videos.
            p.videos = n % 2 == 1;
            // Shifts the pattern by one for each skill, so every policy meets all three: LabFirst
            // takes patterns 0, 1, 2, 0, 1 over the five skills.
            const Pattern& pattern = patterns[static_cast<size_t>(k + static_cast<int>(q)) % 3];
            p.sessions = pattern.sessions;
            p.rounds = pattern.rounds;
            out.push_back(p);
            ++n;
        }
    return out;
}

}  // namespace kes::sim
