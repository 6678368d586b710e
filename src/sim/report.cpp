/*
 * Draws four charts as PNG files, then writes an HTML page that shows them with the findings and
 * the time-to-goal tables. Each chart is a list of panels built from the player logs, grouped by
 * policy, play pattern or skill. With more than one study, Beside builds the same panels for each
 * and lays the later curves over the first study's. The page is written only after all four charts
 * have succeeded.
 */
#include "sim/report.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "sim/chart.h"
#include "sim/outputs.h"

namespace kes::sim {

namespace {

constexpr double kHour = 3600;
constexpr int kWidth = 1000;
constexpr int kPanelHeight = 420;
constexpr int kBins = 24;

// Works character by character, so the ampersand of a replacement is not escaped again. Quotes
// pass unchanged: the result suits text between tags, not attribute values.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// The player of each policy whose stars earned by the end are the median of that policy's.
std::vector<const PlayerLog*> Typical(const std::vector<PlayerLog>& logs) {
    // The map orders the groups by the policy's number, which fixes the order of the curves. The
    // pointers lead into `logs`, which must outlive the result.
    std::map<int, std::vector<const PlayerLog*>> byPolicy;
    // Players without a single day row are left out, because the sort below reads the last row of
    // each.
    for (const PlayerLog& log : logs)
        if (!log.days.empty()) byPolicy[static_cast<int>(log.profile.policy)].push_back(&log);
    std::vector<const PlayerLog*> out;
    for (auto& [policy, group] : byPolicy) {
        // A stable sort keeps players with equal stars in log order, so ties pick the same player
        // on every run.
        std::stable_sort(group.begin(), group.end(), [](const PlayerLog* a, const PlayerLog* b) {
            return a->days.back().starsEarned < b->days.back().starsEarned;
        });
        // An even group gives the upper of its two middle players: of four, index 2, the third
        // smallest. This is a real player, not an average, so the purchases can be marked too.
        out.push_back(group[group.size() / 2]);
    }
    return out;
}

// Gives each typical player two series in one colour: a named line through the day rows and an
// unnamed set of marks at the purchases.
Panel StarsPanel(const std::vector<PlayerLog>& logs) {
    Panel p{"Stars earned, each purchase marked (the median player of each policy)",
            "hours of play",
            "stars earned",
            {}};
    int colour = 0;
    for (const PlayerLog* log : Typical(logs)) {
        // The line starts at the origin, since the first day row already lies at the end of day
        // one.
        Series line{
            std::string(PolicyName(log->profile.policy)) + " first (" + log->profile.Name() + ")",
            {0},
            {0},
            colour,
            false,
            false};
        for (const DayRow& d : log->days) {
            line.x.push_back(d.playSeconds / kHour);
            line.y.push_back(static_cast<double>(d.starsEarned));
        }
        // Marks carry the exact moment of a purchase, while the line has one point a day and runs
        // straight between them, so a mark may lie off the line.
        Series marks{"", {}, {}, colour, false, true};
        for (const Moment& m : log->purchases) {
            marks.x.push_back(m.playSeconds / kHour);
            marks.y.push_back(static_cast<double>(m.starsEarned));
        }
        p.series.push_back(std::move(line));
        p.series.push_back(std::move(marks));
        ++colour;
    }
    return p;
}

// The median of one value of the day rows, day by day, over a group of players.
Series MedianByDay(const std::vector<const PlayerLog*>& group, double (*value)(const DayRow&),
                   std::string name, int colour) {
    Series s{std::move(name), {}, {}, colour, false, false};
    size_t days = 0;
    // The longest log sets the number of days. Shorter logs drop out of the later medians instead
    // of counting as zero.
    for (const PlayerLog* log : group) days = std::max(days, log->days.size());
    for (size_t d = 0; d < days; ++d) {
        std::vector<double> v;
        for (const PlayerLog* log : group)
            if (d < log->days.size()) v.push_back(value(log->days[d]));
        // Rows are indexed from 0, days are shown from 1.
        s.x.push_back(static_cast<double>(d + 1));
        s.y.push_back(Percentile(v, 0.5));
    }
    return s;
}

Panel LevelPanel(const std::vector<PlayerLog>& logs) {
    Panel p{"Level against days, by play pattern (median player)", "day", "level", {}};
    // The key is rounds a day, then sessions, so lighter patterns get the earlier colours: 1x10 is
    // {10, 1}, 2x10 is {20, 2} and 3x10 is {30, 3}. The two numbers together fix the rounds a
    // session as well, so the first player of a group can name it.
    std::map<std::pair<int, int>, std::vector<const PlayerLog*>> byPattern;
    for (const PlayerLog& log : logs)
        byPattern[{log.profile.sessions * log.profile.rounds, log.profile.sessions}].push_back(
            &log);
    int colour = 0;
    for (const auto& [pattern, group] : byPattern) {
        const Profile& pr = group.front()->profile;
        p.series.push_back(MedianByDay(
            group, [](const DayRow& d) { return static_cast<double>(d.level); },
            std::to_string(pr.sessions) + " sessions x " + std::to_string(pr.rounds) + " rounds",
            colour++));
    }
    return p;
}

std::vector<Panel> BalancePanels(const std::vector<PlayerLog>& logs) {
    std::map<int, std::vector<const PlayerLog*>> byPolicy;
    for (const PlayerLog& log : logs)
        byPolicy[static_cast<int>(log.profile.policy)].push_back(&log);
    struct Currency {
        const char* name;
        double (*value)(const DayRow&);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointers that
    // MedianByDay takes.
    const Currency currencies[] = {
        {"stars", [](const DayRow& d) { return static_cast<double>(d.stars); }},
        {"aurus", [](const DayRow& d) { return static_cast<double>(d.aurus); }},
        {"antimon", [](const DayRow& d) { return static_cast<double>(d.antimon); }}};
    std::vector<Panel> out;
    for (const Currency& c : currencies) {
        Panel p{std::string("Balance of ") + c.name + " at the end of each day (median, by policy)",
                "day",
                c.name,
                {}};
        // Starts again for each currency, so a policy keeps its colour across the panels.
        int colour = 0;
        for (const auto& [policy, group] : byPolicy)
            p.series.push_back(MedianByDay(
                group, c.value, std::string(PolicyName(static_cast<Policy>(policy))) + " first",
                colour++));
        out.push_back(std::move(p));
    }
    return out;
}

// Share of each skill's rounds in each of kBins bins up to the 99th percentile of all rounds.
Panel Distribution(const std::vector<PlayerLog>& logs, bool scores) {
    // All rounds together set the bins, so the skills share one axis; each skill's rounds are then
    // counted on their own.
    std::vector<double> all;
    std::map<int, std::vector<double>> bySkill;
    for (const PlayerLog& log : logs)
        for (const RoundRow& r : log.rounds) {
            const double v = scores ? r.score : r.seconds;
            all.push_back(v);
            bySkill[static_cast<int>(log.profile.skill)].push_back(v);
        }
    Panel p{scores ? "Score of a round, by skill" : "Length of a round, by skill",
            scores ? "score" : "seconds from PLAY to the menu",
            "share of the skill's rounds",
            {}};
    // The floor of 1 keeps the bin width above zero when every value is 0.
    const double top = std::max(1.0, Percentile(all, 0.99));
    // Scores are whole numbers: whole bins, so no bin holds one more value than its neighbour.
    const double width = scores ? std::ceil(top / kBins) : top / kBins;
    // A skill enters the map with its first round, so the divisions by n below have at least one
    // value.
    for (const auto& [skill, values] : bySkill) {
        std::vector<double> count(kBins, 0);
        double sum = 0;
        for (double v : values) {
            // With bins 5 wide, a score of 12 lands in bin 2, and 300 would be bin 60 but is held
            // at 23. The last bin thus takes the whole tail and a skill's shares still add up to
            // 1.
            count[static_cast<size_t>(std::clamp(static_cast<int>(v / width), 0, kBins - 1))] += 1;
            sum += v;
        }
        const auto n = static_cast<double>(values.size());
        // The mean comes from the raw values, tail included, not from the bins. The skill's own
        // number is the colour, so an absent skill does not shift the others.
        Series s{std::string(SkillName(static_cast<Skill>(skill))) + " (mean " +
                     Fixed(sum / n, scores ? 1 : 0) + ")",
                 {},
                 {},
                 skill,
                 false,
                 false};
        for (int b = 0; b < kBins; ++b) {
            // Plots a bin at its centre: bin 2 of width 5 stands at 12.5.
            s.x.push_back((b + 0.5) * width);
            s.y.push_back(count[static_cast<size_t>(b)] / n);
        }
        p.series.push_back(std::move(s));
    }
    return p;
}

void TimeToTable(std::ostringstream& h, const std::vector<PlayerLog>& logs) {
    h << "<table>\n<tr><th>goal</th><th>reached</th><th>median "
         "rounds</th><th>p10</th><th>p90</th><th>median hours of play</th><th>median day</th>"
         "</tr>\n";
    for (const GoalStats& s : TimeTo(logs)) {
        h << "<tr><td>" << s.goal << "</td><td>" << Fixed(100 * s.reachedShare, 0) << " %</td>";
        // A goal nobody reached has no medians to show; five empty cells keep the row as wide as
        // the seven headings.
        if (s.any)
            h << "<td>" << Fixed(s.medianRounds, 0) << "</td><td>" << Fixed(s.p10Rounds, 0)
              << "</td><td>" << Fixed(s.p90Rounds, 0) << "</td><td>" << Fixed(s.medianPlayHours, 2)
              << "</td><td>" << Fixed(s.medianDay, 0) << "</td>";
        else
            h << "<td></td><td></td><td></td><td></td><td></td>";
        h << "</tr>\n";
    }
    h << "</table>\n";
}

std::string Page(const std::vector<StudyResult>& studies, const std::string& title) {
    std::ostringstream h;
    h << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" << Escape(title)
      << "</title>\n<style>body{font-family:sans-serif;max-width:1040px;"
      << "margin:2em auto}table{border-collapse:collapse}td,th{border:1px solid #ccc;"
      << "padding:2px 8px;text-align:right}img{max-width:100%}</style></head><body>\n";
    h << "<h1>" << Escape(title) << "</h1>\n";
    // The size check also guards the access to the second study.
    if (studies.size() > 1)
        h << "<p>Solid curves: " << Escape(studies[0].name)
          << "; dashed: " << Escape(studies[1].name) << ", the same players.</p>\n";
    // The findings are plain text: the pre element keeps their line breaks and Escape keeps their
    // signs from being read as tags.
    for (const StudyResult& s : studies)
        h << "<h2>Findings: " << Escape(s.name) << "</h2>\n<pre>" << Escape(Findings(s.logs, title))
          << "</pre>\n";
    // The image names here must match the ones WriteReport draws to, beside the page.
    h << "<h2>Stars earned and purchases</h2>\n<img src=\"stars.png\" alt=\"stars earned\">\n";
    h << "<h2>Level against days</h2>\n<img src=\"level.png\" alt=\"level against days\">\n";
    h << "<h2>Balances</h2>\n<img src=\"balances.png\" alt=\"balances\">\n";
    h << "<h2>Rounds by skill</h2>\n<img src=\"rounds.png\" alt=\"scores and round lengths\">\n";
    for (const StudyResult& s : studies) {
        h << "<h2>Time to each goal: " << Escape(s.name) << "</h2>\n";
        TimeToTable(h, s.logs);
    }
    h << "<p>The tables: <a href=\"players.csv\">players.csv</a>, "
         "<a href=\"time_to.csv\">time_to.csv</a>, <a href=\"findings.txt\">findings.txt</a>"
      << (studies.size() > 1 ? " (the compared table's in compare/)" : "") << ".</p>\n";
    h << "</body></html>\n";
    return h.str();
}

// The same chart for each study, the later ones' curves dashed and named after their table.
std::vector<Panel> Beside(const std::vector<StudyResult>& studies,
                          std::vector<Panel> (*chart)(const std::vector<PlayerLog>&)) {
    std::vector<Panel> out;
    for (size_t k = 0; k < studies.size(); ++k) {
        std::vector<Panel> panels = chart(studies[k].logs);
        if (k == 0) {
            // The first study's panels become the base, with their titles and axes; later studies
            // only add curves to them.
            out = std::move(panels);
            continue;
        }
        // Panels are paired by position, so a chart function must return the same panels in the
        // same order for every study.
        for (size_t i = 0; i < panels.size() && i < out.size(); ++i)
            for (Series& s : panels[i].series) {
                s.dashed = true;
                // Purchase marks have no name and stay without one, even when they belong to a
                // later study.
                if (!s.name.empty()) s.name += " [" + studies[k].name + "]";
                out[i].series.push_back(std::move(s));
            }
    }
    return out;
}

// Wraps the single panel in a list to fit the function type Beside calls, as LevelChart does too.
std::vector<Panel> StarsChart(const std::vector<PlayerLog>& logs) {
    return {StarsPanel(logs)};
}
std::vector<Panel> LevelChart(const std::vector<PlayerLog>& logs) {
    return {LevelPanel(logs)};
}
std::vector<Panel> RoundsChart(const std::vector<PlayerLog>& logs) {
    // Two panels, scores above lengths by order, which is why WriteReport gives this chart twice
    // the panel height.
    return {Distribution(logs, true), Distribution(logs, false)};
}

}  // namespace

bool WriteReport(const std::filesystem::path& dir, const std::vector<StudyResult>& studies,
                 const std::string& title, std::string& error) {
    const auto png = [&](const char* name) { return (dir / name).string(); };
    // The chain stops at the first chart that fails, so `error` still holds that chart's message.
    // Heights follow the panels: 520 for a single one, 3 x 420 = 1260 for the balances and 840 for
    // the rounds.
    if (!DrawPng(png("stars.png"), Beside(studies, StarsChart), kWidth, kPanelHeight + 100,
                 error) ||
        !DrawPng(png("level.png"), Beside(studies, LevelChart), kWidth, kPanelHeight + 100,
                 error) ||
        !DrawPng(png("balances.png"), Beside(studies, BalancePanels), kWidth, 3 * kPanelHeight,
                 error) ||
        !DrawPng(png("rounds.png"), Beside(studies, RoundsChart), kWidth, 2 * kPanelHeight, error))
        return false;
    std::ofstream out(dir / "report.html", std::ios::binary);
    out << Page(studies, title);
    // One check covers opening and writing, since output to a file that did not open leaves the
    // stream failed.
    if (!out) {
        error = "cannot write " + (dir / "report.html").string();
        return false;
    }
    return true;
}

}  // namespace kes::sim
