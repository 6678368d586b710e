// kestrilo-sim: the balance workbench. Plays a study of simulated players through the real game
// and writes its tables, findings and charts into a folder.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "progress/economy.h"
#include "sim/outputs.h"
#include "sim/report.h"
#include "sim/study.h"

namespace {

using namespace kes;
using namespace kes::sim;

constexpr const char* kUsage =
    "usage: kestrilo-sim --players N --days D --rounds-per-day R --seed S --out DIR\n"
    "                    [--profile SKILL[:POLICY[:VIDEOS[:SESSIONSxROUNDS]]]]... [--workers N]\n"
    "                    [--economy FILE] [--compare FILE]\n"
    "       kestrilo-sim --print-economy\n"
    "  SKILL: blind, poor, average, good, expert; POLICY: lab, ships, random;\n"
    "  VIDEOS: video, novideo. Without --profile every skill plays every policy.\n";

// Accepts only text that is a number from end to end: from_chars takes no leading space or plus
// sign, the end test refuses "12x", and a value too large for long long sets ec. After a refusal
// out may still have changed ("12x" leaves 12), so callers use it only on true.
bool ParseInt(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Hands back the exit status, so main can write return Fail(...) in one step.
int Fail(const std::string& message) {
    std::fprintf(stderr, "kestrilo-sim: %s\n%s", message.c_str(), kUsage);
    return 1;
}

// Binary mode keeps the line ends exactly as they are in text. A file that could not be opened
// leaves the stream failed, so the test at the end covers opening too.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Plays the following studies with the table in `file` (the default one when empty); its
// problems are shown, each value in question keeping its default, as the game does.
bool UseTable(const std::string& file) {
    if (file.empty()) {
        UseDefaultEconomy();
        return true;
    }
    // A study of the defaults under another table's name would mislead: a file that cannot be
    // read stops the study instead.
    std::error_code ec;
    // With an error code the query returns false instead of throwing, and a folder given as the
    // table is refused as well.
    if (!std::filesystem::is_regular_file(file, ec)) {
        std::fprintf(stderr, "kestrilo-sim: cannot read the table %s\n", file.c_str());
        return false;
    }
    for (const std::string& problem : UseEconomyFile(file))
        std::fprintf(stderr, "kestrilo-sim: %s\n", problem.c_str());
    return true;
}

}  // namespace

// Reads the whole command line first and creates the output folder only once the options and
// profiles are accepted. Returns 0 after a finished study, the help or the printed table, and 1
// after a failure that has already been reported on stderr.
int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // workers stays 0 unless --workers is given, which itself refuses 0.
    long long players = 20, days = 30, roundsPerDay = 20, seed = 1, workers = 0;
    std::string out;
    std::vector<std::string> profileTexts;
    bool printEconomy = false;
    std::string economyFile, compareFile;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Takes the argument after the option and moves i past it, so the loop does not read the
        // value as an option of its own. It is taken whatever it looks like; only the end of the
        // list gives false.
        const auto value = [&](std::string_view& v) {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        std::string_view v;
        if (a == "--print-economy") {
            printEconomy = true;
        } else if (a == "--economy" || a == "--compare") {
            if (!value(v)) return Fail(std::string(a) + " needs a file");
            (a == "--economy" ? economyFile : compareFile) = v;
        } else if (a == "--players" || a == "--days" || a == "--rounds-per-day" || a == "--seed" ||
                   a == "--workers") {
            long long n = 0;
            // The tests run in this order because ParseInt needs the v that value fills in, and n
            // means something only once parsed. A seed may be 0, the other four start at 1, so
            // "-5" parses but is refused for all of them.
            if (!value(v) || !ParseInt(v, n) || n < (a == "--seed" ? 0 : 1))
                return Fail(std::string(a) + " needs a whole number" +
                            (a == "--seed" ? "" : " of at least 1"));
            (a == "--players"          ? players
             : a == "--days"           ? days
             : a == "--rounds-per-day" ? roundsPerDay
             : a == "--seed"           ? seed
                                       : workers) = n;
        } else if (a == "--out") {
            if (!value(v)) return Fail("--out needs a folder");
            out = v;
        } else if (a == "--profile") {
            if (!value(v)) return Fail("--profile needs a profile");
            // Kept as text until the loop is over, because parsing needs the final
            // --rounds-per-day; the order of the two options therefore does not matter.
            profileTexts.emplace_back(v);
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return Fail("unknown option " + std::string(a));
        }
    }
    // Comes after the loop, so a wrong option elsewhere still fails, but before the test for
    // --out, which printing does not need. The default table is printed even if --economy names
    // another.
    if (printEconomy) {
        const std::string_view text = DefaultEconomyText();
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    if (out.empty()) return Fail("--out is needed");

    StudyOptions o;
    o.players = static_cast<int>(players);
    o.days = static_cast<int>(days);
    o.seed = static_cast<uint64_t>(seed);
    o.workers = static_cast<int>(workers);
    Profile base;
    base.rounds = static_cast<int>(roundsPerDay);
    for (const std::string& text : profileTexts) {
        const std::optional<Profile> p = ParseProfile(text, base);
        if (!p) return Fail("profile not understood: " + text);
        o.profiles.push_back(*p);
    }
    if (o.profiles.empty()) o.profiles = DefaultProfiles(static_cast<int>(roundsPerDay));

    const std::filesystem::path dir(out);

    // The game's own log lines are of no use across thousands of launches; errors still show.
    SetLogLevel(LogLevel::Error);
    const std::string title = "kestrilo-sim: " + std::to_string(players) + " players, " +
                              std::to_string(days) + " days, " + std::to_string(roundsPerDay) +
                              " rounds a day, seed " + std::to_string(seed);
    std::vector<StudyResult> studies;
    // Plays one study into its own folder and adds it to studies. It shares o by reference and
    // changes only workDir, so a second call repeats the same players, days, seed and profiles. On
    // false the reason has already been printed and nothing was added.
    const auto play = [&](const std::string& name, const std::filesystem::path& into) {
        const auto start = std::chrono::steady_clock::now();
        StudyResult result{name, {}};
        std::string error;
        std::error_code made;
        std::filesystem::create_directories(into, made);
        o.workDir = (into / ".players").string();
        // The study is not started when the folder could not be made; made then also decides which
        // of the two messages is shown.
        if (made || !RunStudy(o, result.logs, error)) {
            std::fprintf(stderr, "kestrilo-sim: %s\n",
                         made ? made.message().c_str() : error.c_str());
            return false;
        }
        // Taken before the files are written, so the rate printed below leaves out the time for
        // tables and findings.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        long long rounds = 0;
        for (const PlayerLog& log : result.logs)
            rounds += static_cast<long long>(log.rounds.size());
        const std::string heading = title + ", " + name;
        if (!WriteText(into / "players.csv", PlayersCsv(result.logs)) ||
            !WriteText(into / "time_to.csv", TimeToCsv(result.logs)) ||
            !WriteText(into / "findings.txt", Findings(result.logs, heading))) {
            std::fprintf(stderr, "kestrilo-sim: cannot write into %s\n", into.string().c_str());
            return false;
        }
        std::fprintf(stderr, "kestrilo-sim: %s: %lld rounds in %.1f s (%.0f rounds a second)\n",
                     name.c_str(), rounds, seconds,
                     seconds > 0 ? static_cast<double>(rounds) / seconds : 0.0);
        // The order of the calls is the order in the report: the main table first, the compared
        // one second.
        studies.push_back(std::move(result));
        return true;
    };
    // The workers are forked after the table is chosen, so they play with it.
    if (!UseTable(economyFile) || !play(economyFile.empty() ? "default table" : economyFile, dir))
        return 1;
    // Runs only after the first study has succeeded, since UseTable replaces the table in use. The
    // subfolder keeps its files, which have the same names, from overwriting the first study's.
    if (!compareFile.empty() && (!UseTable(compareFile) || !play(compareFile, dir / "compare")))
        return 1;
    std::string error;
    if (!WriteReport(dir, studies, title, error)) {
        std::fprintf(stderr, "kestrilo-sim: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
