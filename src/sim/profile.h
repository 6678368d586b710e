// Who a simulated player is: how well taps are timed, how the day's play is split into
// sessions, what is bought first, and whether rewarded videos are watched. Written on the
// command line as SKILL[:POLICY[:VIDEOS[:SESSIONSxROUNDS]]], e.g. "good:ships:video:2x10".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/play_bot.h"

namespace kes::sim {

enum class Skill { Blind, Poor, Average, Good, Expert };
enum class Policy { LabFirst, ShipsFirst, Random };

inline constexpr int kSkills = 5;

struct Profile {
    Skill skill = Skill::Average;
    Policy policy = Policy::LabFirst;
    bool videos = false;
    int sessions = 1;  // sessions a day
    int rounds = 20;   // rounds a session
    std::string Name() const;
};

std::string_view SkillName(Skill skill);
std::string_view PolicyName(Policy policy);
// The bot's timing for a skill, never with the fault tests' stock-up shortcut.
BotSkill SkillOf(Skill skill);
// Parses SKILL[:POLICY[:VIDEOS[:SESSIONSxROUNDS]]]; the parts left out keep `base`'s values.
// Nothing when a part is not understood.
std::optional<Profile> ParseProfile(std::string_view text, const Profile& base);
// The mix a study plays when no profile is named: every skill under every policy, videos
// watched by every other one, and three play patterns that share out `roundsPerDay`: a
// casual one (half the rounds in one session), a regular one (all of them in two) and a keen
// one (half as many again in three).
std::vector<Profile> DefaultProfiles(int roundsPerDay);

}  // namespace kes::sim
