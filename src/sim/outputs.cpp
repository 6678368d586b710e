/*
 * Turns the logs of simulated players into two CSV texts and a plain-text report, all returned as
 * strings for the caller to store. Goal times flow from the logged moments through TimeTo, which
 * matches them against the names in Goals and reduces them with Percentile, to the rows of
 * TimeToCsv. Findings takes walls ready made from the logs but derives floods itself with
 * FloodsOf, then gathers both by place into Group records, which ByPlayers ranks for printing. No
 * state is kept between calls, so they may come in any order.
 */
#include "sim/outputs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace kes::sim {

namespace {

// Seconds in an hour. It converts play time to hours and is also the length of a flood's window,
// so a different window needs a constant of its own.
constexpr double kHour = 3600;
// The FLOODS heading in Findings spells out this number and the hour as plain text; change them
// together.
constexpr int kFloodPurchases = 5;

struct Flood {
    std::string first, last;
    int count = 0;
    double atSeconds = 0;
    int day = 0;
};

// Each player's floods: from a purchase, at least kFloodPurchases within the next hour of play;
// the next flood is looked for after the last purchase of this one.
std::vector<Flood> FloodsOf(const PlayerLog& log) {
    // The window is measured from purchase i, not from the previous purchase, and relies on
    // purchases being in order of play time. With purchases at minutes 0, 50, 55, 60, 65 and 70,
    // the window from 0 holds four, too few; the one from 50 holds five and makes a flood.
    std::vector<Flood> out;
    const auto& p = log.purchases;
    size_t i = 0;
    while (i < p.size()) {
        size_t j = i;
        while (j + 1 < p.size() && p[j + 1].playSeconds - p[i].playSeconds <= kHour) ++j;
        const int count = static_cast<int>(j - i + 1);
        if (count >= kFloodPurchases) {
            out.push_back({p[i].what, p[j].what, count, p[i].playSeconds, p[i].day});
            // Jumping past j keeps floods from sharing purchases, so one long burst isn't reported
            // again from each purchase inside it.
            i = j + 1;
        } else {
            // Moves on by one purchase only, since a flood may start at the very next one.
            ++i;
        }
    }
    return out;
}

// Players who met something at one place, and how it went for them.
struct Group {
    // Counts a player once however often they met this place, while the vectors and policies below
    // gain an entry for each wall or flood.
    int players = 0;
    // For walls, hours holds their length; for floods, Findings stores the number of purchases in
    // it instead.
    std::vector<double> hours, at, days;
    std::map<std::string, int> policies;
};

// The groups, most players first (then by name, so the order is fixed).
std::vector<std::pair<std::string, Group>> ByPlayers(const std::map<std::string, Group>& groups) {
    std::vector<std::pair<std::string, Group>> out(groups.begin(), groups.end());
    // The map hands the groups over in name order, and a stable sort keeps that order among equal
    // player counts.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.second.players > b.second.players;
    });
    return out;
}

template <class Test>
std::string Met(const std::vector<PlayerLog>& logs, Test met) {
    const auto n = static_cast<int>(std::count_if(logs.begin(), logs.end(), met));
    // Also the way out for empty logs, where the count is 0.
    if (n == 0) return "none";
    return std::to_string(n) + " of " + std::to_string(logs.size()) + " players (" +
           Fixed(100.0 * n / static_cast<double>(std::max<size_t>(1, logs.size())), 0) +
           " %) met at least one:";
}

}  // namespace

// These strings are compared exactly with the logged moments, so a name spelled differently there
// would count as never reached. Findings also looks for "rank_6", the last of the ranks here.
std::vector<std::string> Goals() {
    std::vector<std::string> g;
    for (int k = 1; k <= 4; ++k) g.push_back("lab_coin_" + std::to_string(k));
    for (int k = 1; k <= 4; ++k) g.push_back("lab_xp_" + std::to_string(k));
    for (int k = 1; k <= kShips; ++k) g.push_back("ship_" + std::to_string(k));
    for (int l : {5, 10, 20, 50}) g.push_back("level_" + std::to_string(l));
    for (int r = 1; r <= 6; ++r) g.push_back("rank_" + std::to_string(r));
    for (int k = 1; k <= 3; ++k) g.push_back("daily_ship_" + std::to_string(k));
    for (int k = 1; k <= 3; ++k) g.push_back("built_ship_" + std::to_string(k));
    return g;
}

std::string Fixed(double v, int places) {
    char buffer[64];
    // snprintf cuts a text too long for the buffer instead of writing past it.
    std::snprintf(buffer, sizeof buffer, "%.*f", places, v);
    return buffer;
}

// Takes its own copy, so sorting leaves the caller's order alone. There is no averaging between
// neighbours: for four values and p 0.5 the index is ceil(2) - 1 = 1, the lower of the two middle
// ones.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto n = static_cast<double>(values.size());
    // The max keeps p = 0 at the first value, where the index would otherwise be -1; p = 1 gives
    // the largest.
    const auto rank = static_cast<size_t>(std::max(0.0, std::ceil(p * n) - 1));
    return values[std::min(rank, values.size() - 1)];
}

std::vector<GoalStats> TimeTo(const std::vector<PlayerLog>& logs) {
    std::vector<GoalStats> out;
    for (const std::string& goal : Goals()) {
        std::vector<double> rounds, hours, days;
        for (const PlayerLog& log : logs)
            for (const Moment& m : log.goals)
                if (m.what == goal) {
                    rounds.push_back(m.rounds);
                    hours.push_back(m.playSeconds / kHour);
                    days.push_back(m.day);
                }
        GoalStats s;
        s.goal = goal;
        // Counts moments, so it is a share of players as long as a log holds each goal at most
        // once.
        s.reachedShare =
            logs.empty() ? 0
                         : static_cast<double>(rounds.size()) / static_cast<double>(logs.size());
        // Percentile gives 0 for no values, which could pass for a real time; this flag tells the
        // two apart. The figures below cover only players who reached the goal, so read them
        // beside reachedShare.
        s.any = !rounds.empty();
        s.medianRounds = Percentile(rounds, 0.5);
        s.p10Rounds = Percentile(rounds, 0.1);
        s.p90Rounds = Percentile(rounds, 0.9);
        s.medianPlayHours = Percentile(hours, 0.5);
        s.medianDay = Percentile(days, 0.5);
        out.push_back(s);
    }
    return out;
}

std::string PlayersCsv(const std::vector<PlayerLog>& logs) {
    std::ostringstream out;
    out << "player,profile,day,level,rank,experience,stars,aurus,antimon,lab_coin,lab_xp";
    // The header has kShips ship columns while each row writes whatever d.ships holds, so the two
    // must agree in length or the later columns shift.
    for (int k = 1; k <= kShips; ++k) out << ",ship_" << k;
    out << ",planet_upgrades,materializer_presses,videos,daily_ships,built_ships,rounds,"
           "play_hours,stars_earned\n";
    for (const PlayerLog& log : logs)
        for (const DayRow& d : log.days) {
            out << log.index << ',' << log.profile.Name() << ',' << d.day << ',' << d.level << ','
                << d.rank << ',' << Fixed(d.xp, 1) << ',' << d.stars << ',' << d.aurus << ','
                << d.antimon << ',' << d.labCoin << ',' << d.labXp;
            for (int s : d.ships) out << ',' << s;
            out << ',' << d.planetUpgrades << ',' << d.materializer << ',' << d.videos << ','
                << d.dailyShips << ',' << d.builtShips << ',' << d.rounds << ','
                << Fixed(d.playSeconds / kHour, 3) << ',' << d.starsEarned << '\n';
        }
    return out.str();
}

std::string TimeToCsv(const std::vector<PlayerLog>& logs) {
    std::ostringstream out;
    out << "goal,reached_share,median_rounds,p10_rounds,p90_rounds,median_play_hours,median_day\n";
    for (const GoalStats& s : TimeTo(logs)) {
        // A goal nobody reached gets five empty fields rather than zeros, which keeps the column
        // count equal to the header's.
        out << s.goal << ',' << Fixed(s.reachedShare, 3);
        if (s.any)
            out << ',' << Fixed(s.medianRounds, 0) << ',' << Fixed(s.p10Rounds, 0) << ','
                << Fixed(s.p90Rounds, 0) << ',' << Fixed(s.medianPlayHours, 2) << ','
                << Fixed(s.medianDay, 0);
        else
            out << ",,,,,";
        out << '\n';
    }
    return out.str();
}

std::string Findings(const std::vector<PlayerLog>& logs, const std::string& title) {
    std::ostringstream out;
    // At least 1, so the percentages below never divide by zero when there are no logs.
    const auto players = static_cast<double>(std::max<size_t>(1, logs.size()));
    out << title << "\n\n";

    // Walls, grouped by where they stand: between which purchases.
    std::map<std::string, Group> walls;
    for (const PlayerLog& log : logs) {
        // Fresh for each player: a second wall at the same place adds its length and start to the
        // group but not another player.
        std::map<std::string, bool> counted;
        for (const Wall& w : log.walls) {
            const std::string where =
                "after " + w.after + ", before " + (w.before.empty() ? "end_of_study" : w.before);
            Group& g = walls[where];
            if (!counted[where]) ++g.players, counted[where] = true;
            g.hours.push_back((w.toSeconds - w.fromSeconds) / kHour);
            g.at.push_back(w.fromSeconds / kHour);
            g.days.push_back(w.day);
            ++g.policies[std::string(PolicyName(log.profile.policy))];
        }
    }
    out << "WALLS: at least 2 hours of play with nothing affordable (laboratory steps, ships)\n";
    out << "  " << Met(logs, [](const PlayerLog& l) { return !l.walls.empty(); }) << '\n';
    for (const auto& [where, g] : ByPlayers(walls)) {
        out << "  wall " << where << ": " << g.players << " players ("
            << Fixed(100.0 * g.players / players, 0) << " %), median "
            << Fixed(Percentile(g.hours, 0.5), 1) << " h of play with nothing to buy (longest "
            << Fixed(Percentile(g.hours, 1), 1) << " h), starting at a median "
            << Fixed(Percentile(g.at, 0.5), 1) << " h of play (day "
            << Fixed(Percentile(g.days, 0.5), 0) << "); policies:";
        for (const auto& [policy, n] : g.policies) out << ' ' << policy << ' ' << n;
        out << '\n';
    }

    std::map<std::string, Group> floods;
    for (const PlayerLog& log : logs) {
        std::map<std::string, bool> counted;
        for (const Flood& f : FloodsOf(log)) {
            // Floods are grouped by their first purchase alone, so ones that end differently still
            // share a line.
            const std::string where = "from " + f.first;
            Group& g = floods[where];
            if (!counted[where]) ++g.players, counted[where] = true;
            g.hours.push_back(f.count);
            g.at.push_back(f.atSeconds / kHour);
            g.days.push_back(f.day);
            ++g.policies[std::string(PolicyName(log.profile.policy))];
        }
    }
    out << "\nFLOODS: at least 5 purchases within 1 hour of play\n";
    out << "  " << Met(logs, [](const PlayerLog& l) { return !FloodsOf(l).empty(); }) << '\n';
    for (const auto& [where, g] : ByPlayers(floods)) {
        out << "  flood " << where << ": " << g.players << " players ("
            << Fixed(100.0 * g.players / players, 0) << " %), median "
            << Fixed(Percentile(g.hours, 0.5), 0) << " purchases within the hour, starting at a "
            << "median " << Fixed(Percentile(g.at, 0.5), 1) << " h of play (day "
            << Fixed(Percentile(g.days, 0.5), 0) << "); policies:";
        for (const auto& [policy, n] : g.policies) out << ' ' << policy << ' ' << n;
        out << '\n';
    }

    // The last rank, and what later play brings.
    std::vector<double> rankHours, totalHours;
    for (const PlayerLog& log : logs) {
        // The last day's row stands for the player's whole play time, which needs rows in day
        // order and playSeconds as a running total. Players without a day are left out.
        if (!log.days.empty()) totalHours.push_back(log.days.back().playSeconds / kHour);
        for (const Moment& m : log.goals)
            if (m.what == "rank_6") rankHours.push_back(m.playSeconds / kHour);
    }
    out << "\nRANKS\n";
    if (rankHours.empty()) {
        out << "  no player reached the last rank\n";
    } else {
        out << "  the last rank: " << rankHours.size() << " players ("
            << Fixed(100.0 * static_cast<double>(rankHours.size()) / players, 0) << " %), median "
            << Fixed(Percentile(rankHours, 0.5), 1) << " h of play (p10 "
            << Fixed(Percentile(rankHours, 0.1), 1) << ", p90 "
            << Fixed(Percentile(rankHours, 0.9), 1) << "), of a median "
            << Fixed(Percentile(totalHours, 0.5), 1) << " h played; no rank follows it\n";
    }

    long long videoStars = 0, roundStars = 0;
    double videoSeconds = 0, roundSeconds = 0;
    // Sums over all players before dividing, so those who watched or played longer weigh more than
    // in an average of each player's rate.
    for (const PlayerLog& log : logs) {
        videoStars += log.videoStars;
        videoSeconds += log.videoSeconds;
        roundStars += log.roundStars;
        roundSeconds += log.roundSeconds;
    }
    out << "\nVIDEOS\n";
    // Both times and the round stars end up as divisors below, so each must be above zero.
    if (videoSeconds <= 0 || roundSeconds <= 0 || roundStars <= 0) {
        out << "  no videos watched\n";
    } else {
        // Stars per minute. For example, 300 stars from 120 seconds of video make 150, and 1200
        // stars from 3600 seconds of rounds make 20, so videos pay 7.5 times as much.
        const double video = static_cast<double>(videoStars) / (videoSeconds / 60);
        const double play = static_cast<double>(roundStars) / (roundSeconds / 60);
        out << "  a minute of rewarded video pays " << Fixed(video, 1)
            << " stars, a minute of rounds " << Fixed(play, 1) << ": videos pay "
            << Fixed(video / play, 1) << " times what play pays (" << videoStars
            << " stars from videos in all)\n";
    }
    return out.str();
}

}  // namespace kes::sim
