/*
 * Turns a PlayerLog into lines of text and back, one record to a line, with the first word telling
 * the kind. Values are known only by their position, so WriteLog and ReadLog must change together,
 * field for field. A log opens with its player line and counts as whole only when the end line is
 * reached. Text that stops earlier, or a known line with a value lacking, reads back as nothing.
 */
#include "sim/player_log.h"

#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>

namespace kes::sim {

namespace {

// Names never hold spaces; an empty one is written as "-".
std::string Word(const std::string& s) {
    // Reading with >> skips blanks, so an empty word would vanish and the next word would slide
    // into its place. The dash holds the position.
    return s.empty() ? "-" : s;
}
std::string Unword(const std::string& s) {
    return s == "-" ? "" : s;
}

}  // namespace

void WriteLog(std::ostream& out, const PlayerLog& log) {
    // Seventeen significant digits bring a double back to the same value when it is read. The
    // setting stays on the stream afterwards.
    out << std::setprecision(17);
    out << "player " << log.index << ' ' << log.profile.Name() << '\n';
    for (const DayRow& d : log.days) {
        out << "day " << d.day << ' ' << d.level << ' ' << d.rank << ' ' << d.xp << ' ' << d.stars
            << ' ' << d.aurus << ' ' << d.antimon << ' ' << d.labCoin << ' ' << d.labXp;
        for (int s : d.ships) out << ' ' << s;
        out << ' ' << d.planetUpgrades << ' ' << d.materializer << ' ' << d.videos << ' '
            << d.dailyShips << ' ' << d.builtShips << ' ' << d.rounds << ' ' << d.playSeconds << ' '
            << d.starsEarned << '\n';
    }
    for (const RoundRow& r : log.rounds) out << "round " << r.score << ' ' << r.seconds << '\n';
    for (const Moment& g : log.goals)
        out << "goal " << g.what << ' ' << g.rounds << ' ' << g.playSeconds << ' ' << g.day << ' '
            << g.starsEarned << '\n';
    for (const Moment& p : log.purchases)
        out << "buy " << p.what << ' ' << p.rounds << ' ' << p.playSeconds << ' ' << p.day << ' '
            << p.starsEarned << '\n';
    for (const Wall& w : log.walls)
        out << "wall " << w.fromSeconds << ' ' << w.toSeconds << ' ' << w.day << ' '
            << Word(w.after) << ' ' << Word(w.before) << '\n';
    out << "pay " << log.videoStars << ' ' << log.videoSeconds << ' ' << log.roundStars << ' '
        << log.roundSeconds << '\n';
    out << "end\n";
}

std::optional<PlayerLog> ReadLog(std::istream& in) {
    PlayerLog log;
    std::string line;
    bool started = false;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind;
        s >> kind;
        if (kind == "player") {
            std::string name;
            s >> log.index >> name;
            // Name() writes all four parts, so nothing of the default base survives here.
            const std::optional<Profile> p = ParseProfile(name, Profile{});
            if (!p) return std::nullopt;
            log.profile = *p;
            started = true;
        } else if (kind == "day") {
            DayRow d;
            s >> d.day >> d.level >> d.rank >> d.xp >> d.stars >> d.aurus >> d.antimon >>
                d.labCoin >> d.labXp;
            for (int& v : d.ships) s >> v;
            s >> d.planetUpgrades >> d.materializer >> d.videos >> d.dailyShips >> d.builtShips >>
                d.rounds >> d.playSeconds >> d.starsEarned;
            log.days.push_back(d);
        } else if (kind == "round") {
            RoundRow r;
            s >> r.score >> r.seconds;
            log.rounds.push_back(r);
        } else if (kind == "goal" || kind == "buy") {
            Moment m;
            s >> m.what >> m.rounds >> m.playSeconds >> m.day >> m.starsEarned;
            (kind == "goal" ? log.goals : log.purchases).push_back(m);
        } else if (kind == "wall") {
            Wall w;
            s >> w.fromSeconds >> w.toSeconds >> w.day >> w.after >> w.before;
            w.after = Unword(w.after);
            w.before = Unword(w.before);
            log.walls.push_back(w);
        } else if (kind == "pay") {
            s >> log.videoStars >> log.videoSeconds >> log.roundStars >> log.roundSeconds;
        } else if (kind == "end") {
            // Returning here leaves whatever follows the end line unread in the stream.
            if (!started) return std::nullopt;
            return log;
        }
        // Catches missing or malformed values, and also an empty line, since not even a kind could
        // be read. A line of an unknown kind passes and is ignored.
        if (s.fail()) return std::nullopt;
    }
    // The input ran out before an end line, as when the writer stopped halfway.
    return std::nullopt;
}

}  // namespace kes::sim
