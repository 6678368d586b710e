// The real game, killed with SIGKILL at any moment of a long scripted run and of its very first
// start: every store it leaves must be one it committed (the keys a script wrote in one frame
// agree, and are never older than what an earlier kill left), pass SQLite's full integrity
// check, and start the game again cleanly with nothing moved aside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "faults/store_files.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"
#include "support/first_launch.h"

extern char** environ;

namespace kes {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::ReadBytes;
using test::StoreScratch;

constexpr int kSteps = 10000;

// A long run: the menu, a round, then a frame of writes every 3 frames with a tap now and then.
// The four keys of a step are set between the same two frames, so they land in one commit.
std::string LongScript(int run) {
    std::ostringstream script;
    script << test::kPastFirstLaunch << "wait 0.5\npress UI.StartGame\n";
    for (int step = 1; step <= kSteps; ++step) {
        script << "set kill.run int " << run << "\nset kill.step int " << step
               << "\nset kill.mirror text " << run << ":" << step << "\nset kill.half float "
               << step << ".5\nwait 0.05\n";
        if (step % 20 == 0) script << "tap\n";
    }
    return script.str();
}

const char* const kRestartScript = "wait 0.2\n";

// The child's environment: ours, with SDL's dummy drivers.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("SDL_AUDIODRIVER=", 0) == 0) {
            continue;
        }
        env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    return env;
}

// Starts the game with its standard streams in files; no shell is involved.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& out, const fs::path& err,
            const fs::path& in = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argStrings = {KESTRILO_EXECUTABLE};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = ChildEnvironment();
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc =
        posix_spawn(&pid, KESTRILO_EXECUTABLE, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Waits for the child to end by itself; kills it after the timeout. Its exit code, or -1.
int WaitForExit(pid_t pid, std::chrono::seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Kills the child; true if it was still running (not already finished).
bool Kill(pid_t pid) {
    int status = 0;
    const bool running = waitpid(pid, &status, WNOHANG) == 0;
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return running && WIFSIGNALED(status);
}

// The script's keys as one commit left them.
struct StepState {
    bool present = false;
    int64_t run = 0, step = 0;
    bool operator<(const StepState& o) const {
        return std::tie(present, run, step) < std::tie(o.present, o.run, o.step);
    }
    bool operator==(const StepState& o) const = default;
};

std::string Show(const StepState& s) {
    return s.present ? std::to_string(s.run) + ":" + std::to_string(s.step) : "none";
}

// Reads a copy of the store (the original stays as the kill left it for the restart) and checks
// that it is a sound store of the game whose script keys come from one commit.
std::optional<StepState> InspectCopy(const fs::path& dataDir, const fs::path& copyDir,
                                     std::string* problem) {
    fs::remove_all(copyDir);
    fs::create_directories(copyDir);
    const fs::path file = dataDir / kStoreFileName;
    if (!fs::exists(file)) return StepState{};
    for (const char* side : {"", "-wal", "-journal"}) {
        std::error_code ec;
        if (fs::exists(file.string() + side)) {
            fs::copy_file(file.string() + side, (copyDir / kStoreFileName).string() + side, ec);
        }
    }
    const fs::path copy = copyDir / kStoreFileName;
    const test::RawLook look = test::LookAt(copy);
    if (look.integrity != "ok" || look.applicationId != SqliteStore::kApplicationId ||
        look.userVersion != SqliteStore::kFormatVersion) {
        *problem = "the store left is not sound: integrity '" + look.integrity +
                   "', application id " + std::to_string(look.applicationId) + ", version " +
                   std::to_string(look.userVersion) + ", " +
                   std::to_string(ReadBytes(file).size()) + " bytes";
        return std::nullopt;
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM entries WHERE key GLOB 'kill.*'", -1, &s,
                       nullptr);
    std::optional<int64_t> run, step;
    std::optional<std::string> mirror;
    std::optional<double> half;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (key == "kill.run") run = sqlite3_column_int64(s, 1);
        if (key == "kill.step") step = sqlite3_column_int64(s, 1);
        if (key == "kill.half") half = sqlite3_column_double(s, 1);
        if (key == "kill.mirror") mirror = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    StepState state;
    if (!run && !step && !mirror && !half) return state;
    if (!run || !step || !mirror || !half ||
        *mirror != std::to_string(*run) + ":" + std::to_string(*step) ||
        *half != static_cast<double>(*step) + 0.5) {
        *problem = "the script's keys come from different commits";
        return std::nullopt;
    }
    state.present = true;
    state.run = *run;
    state.step = *step;
    return state;
}

// The script keys in the game's own dump of its store.
std::optional<StepState> FromDump(const std::string& dump) {
    std::smatch run, step, mirror;
    const std::regex runRe("\"kill\\.run\":(\\d+)"), stepRe("\"kill\\.step\":(\\d+)");
    const std::regex mirrorRe("\"kill\\.mirror\":\"(\\d+):(\\d+)\"");
    const bool hasRun = std::regex_search(dump, run, runRe);
    const bool hasStep = std::regex_search(dump, step, stepRe);
    const bool hasMirror = std::regex_search(dump, mirror, mirrorRe);
    if (!hasRun && !hasStep && !hasMirror) return StepState{};
    if (!hasRun || !hasStep || !hasMirror || run[1] != mirror[1] || step[1] != mirror[2]) {
        return std::nullopt;
    }
    return StepState{true, std::stoll(run[1]), std::stoll(step[1])};
}

struct Figures {
    std::atomic<int> runs{0}, kills{0}, finished{0}, noFile{0}, scratchLeft{0}, logTails{0};
};

bool Has(const fs::path& dir, const std::string& part) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(part) != std::string::npos) return true;
    }
    return false;
}

// Starts the game again on what the kill left and checks that it comes up cleanly on the same
// committed state, moving nothing aside and leaving nothing behind.
void Restart(const fs::path& dataDir, const fs::path& work, const StepState& left, Figures& figures,
             std::vector<std::string>& failures, const std::string& label) {
    const fs::path script = work / "restart.txt";
    std::ofstream(script) << kRestartScript;
    const fs::path out = work / "restart.out", err = work / "restart.err";
    const pid_t pid = Spawn(
        {"--headless", "--script", script.string(), "--data-dir", dataDir.string(), "--dump-store"},
        out, err);
    ++figures.runs;
    const int code = pid > 0 ? WaitForExit(pid, std::chrono::seconds(120)) : -1;
    const std::string log = ReadBytes(err);
    auto fail = [&](const std::string& what) {
        failures.push_back(label + ": " + what + "\n" + log.substr(0, 2000));
    };
    if (code != 0) return fail("the restart exited with " + std::to_string(code));
    if (log.find("saved data") != std::string::npos ||
        log.find("kestrilo error") != std::string::npos) {
        return fail("the restart complained about its store");
    }
    if (log.find("frames that no commit completed") != std::string::npos) ++figures.logTails;
    const auto dumped = FromDump(ReadBytes(out));
    if (!dumped) return fail("the game's dump holds the script's keys from different commits");
    if (!(*dumped == left)) {
        return fail("the game read " + Show(*dumped) + " where the file held " + Show(left));
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        names.push_back(entry.path().filename().string());
    }
    if (names != std::vector<std::string>{kStoreFileName}) {
        std::string all;
        for (const std::string& n : names) all += " " + n;
        return fail("after a clean exit the folder holds:" + all);
    }
}

// One kill: starts the long run, waits for the moment, kills, checks what is left, restarts.
struct Moment {
    enum Kind { After, OnAnyFile, OnStoreFile } kind = After;
    std::chrono::microseconds delay{0};
};

StepState KillOnce(const fs::path& dataDir, const fs::path& work, int run, const Moment& moment,
                   const StepState& before, Figures& figures, std::vector<std::string>& failures) {
    const std::string label = "run " + std::to_string(run) + " killed " +
                              (moment.kind == Moment::After       ? "after "
                               : moment.kind == Moment::OnAnyFile ? "once a file appeared, + "
                                                                  : "once the store appeared, + ") +
                              std::to_string(moment.delay.count()) + " us";
    const fs::path script = work / "long.txt";
    std::ofstream(script) << LongScript(run);
    const fs::path storeFile = dataDir / kStoreFileName;
    const pid_t pid =
        Spawn({"--headless", "--script", script.string(), "--data-dir", dataDir.string()},
              work / "run.out", work / "run.err");
    if (pid <= 0) {
        failures.push_back(label + ": could not start the game");
        return before;
    }
    ++figures.runs;
    const auto start = Clock::now();
    if (moment.kind != Moment::After) {
        // Watches the folder as closely as a loop can, up to a generous limit.
        const auto limit = start + std::chrono::seconds(60);
        while (Clock::now() < limit) {
            std::error_code ec;
            const bool seen = moment.kind == Moment::OnStoreFile ? fs::exists(storeFile, ec)
                                                                 : !fs::is_empty(dataDir, ec);
            if (seen) break;
        }
    }
    // Sleeps through most of the delay and spins the last stretch, for a close moment.
    const auto until = Clock::now() + moment.delay;
    if (moment.delay > std::chrono::milliseconds(1)) {
        std::this_thread::sleep_until(until - std::chrono::microseconds(500));
    }
    while (Clock::now() < until) {
    }
    if (Kill(pid)) {
        ++figures.kills;
    } else {
        ++figures.finished;
    }
    if (!fs::exists(storeFile)) ++figures.noFile;
    if (Has(dataDir, SqliteStore::kScratchSuffix)) ++figures.scratchLeft;
    if (Has(dataDir, ".damaged")) {
        failures.push_back(label + ": the killed run moved something aside");
        return before;
    }
    std::string problem;
    const auto left = InspectCopy(dataDir, work / "copy", &problem);
    if (!left) {
        failures.push_back(label + ": " + problem);
        return before;
    }
    if (*left < before || (left->present && (left->run > run || left->step > kSteps))) {
        failures.push_back(label + ": left " + Show(*left) + " after " + Show(before) +
                           ", a state the script never reached");
    }
    Restart(dataDir, work, *left, figures, failures, label);
    return *left;
}

// A first start, unkilled: when its store appears and how long the whole run takes, the spans
// to kill in.
struct Spans {
    std::chrono::microseconds appear{0}, full{0};
};

Spans Measure(const fs::path& root) {
    const fs::path dir = root / "measure", work = root / "measure-work";
    fs::create_directories(dir);
    fs::create_directories(work);
    std::ofstream(work / "long.txt") << LongScript(1);
    Spans spans;
    const auto start = Clock::now();
    const pid_t pid =
        Spawn({"--headless", "--script", (work / "long.txt").string(), "--data-dir", dir.string()},
              work / "out", work / "err");
    std::error_code ec;
    while (!fs::exists(dir / kStoreFileName, ec) &&
           Clock::now() - start < std::chrono::seconds(60)) {
    }
    spans.appear = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    const int code = pid > 0 ? WaitForExit(pid, std::chrono::seconds(300)) : -1;
    EXPECT_EQ(code, 0) << ReadBytes(work / "err");
    spans.full = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    std::cout << "[ kills    ] a whole run takes " << spans.full.count() / 1000
              << " ms; its store appears after " << spans.appear.count() / 1000 << " ms\n";
    return spans;
}

// Runs jobs on a few threads (the machine is shared): each job is one data folder's sequence.
void RunParallel(int jobs, const std::function<void(int job)>& body) {
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(body, j);
    for (std::thread& t : threads) t.join();
}

void Report(const char* what, const Figures& f, const std::vector<std::string>& failures) {
    std::cout << "[ kills    ] " << what << ": " << f.runs << " runs of the game, " << f.kills
              << " killed (" << f.finished << " had finished), " << f.noFile
              << " left no store yet, " << f.scratchLeft << " left a half-built scratch store, "
              << f.logTails << " restarts reported an unfinished last commit, " << failures.size()
              << " failures\n";
    for (std::size_t i = 0; i < failures.size() && i < 20; ++i) ADD_FAILURE() << failures[i];
}

constexpr int kJobs = 4;
// Kills per data folder; fewer under the sanitizers, where a run of the game is ten times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kFirstStartsPerKind = 4;
constexpr int kRunsPerStore = 12;
#else
constexpr int kFirstStartsPerKind = 10;
constexpr int kRunsPerStore = 40;
#endif

TEST(KillAtAnyMoment, TheFirstStart) {
    StoreScratch root;
    const Spans spans = Measure(root.path());
    Figures figures;
    std::mutex mutex;
    std::vector<std::string> failures;
    RunParallel(kJobs, [&](int job) {
        std::vector<Moment> moments;
        constexpr int kAll = kJobs * kFirstStartsPerKind;
        for (int i = 0; i < kFirstStartsPerKind; ++i) {
            const int nth = job * kFirstStartsPerKind + i;
            // Evenly over the start up to twice the moment the store appears; and the moments
            // just after the first file and just after the store file appear, over 400 us.
            moments.push_back({Moment::After, spans.appear * 2 * nth / kAll});
            moments.push_back({Moment::OnAnyFile, std::chrono::microseconds(nth * 400 / kAll)});
            moments.push_back({Moment::OnStoreFile, std::chrono::microseconds(nth * 400 / kAll)});
        }
        std::vector<std::string> mine;
        for (std::size_t i = 0; i < moments.size(); ++i) {
            const fs::path work =
                root.path() / ("first-" + std::to_string(job) + "-" + std::to_string(i));
            const fs::path data = work / "data";
            fs::create_directories(data);
            KillOnce(data, work, 1, moments[i], StepState{}, figures, mine);
            fs::remove_all(work);
        }
        std::lock_guard lock(mutex);
        failures.insert(failures.end(), mine.begin(), mine.end());
    });
    Report("first start", figures, failures);
}

TEST(KillAtAnyMoment, ALongRunOnOneStore) {
    StoreScratch root;
    const auto full = Measure(root.path()).full;
    Figures figures;
    std::mutex mutex;
    std::vector<std::string> failures;
    RunParallel(kJobs, [&](int job) {
        std::mt19937 random(static_cast<unsigned>(job) + 1);
        std::uniform_int_distribution<int64_t> when(0, full.count());
        const fs::path work = root.path() / ("long-" + std::to_string(job));
        const fs::path data = work / "data";
        fs::create_directories(data);
        StepState left;
        std::vector<std::string> mine;
        for (int run = 1; run <= kRunsPerStore; ++run) {
            left =
                KillOnce(data, work, run, {Moment::After, std::chrono::microseconds(when(random))},
                         left, figures, mine);
        }
        std::lock_guard lock(mutex);
        failures.insert(failures.end(), mine.begin(), mine.end());
    });
    Report("long run", figures, failures);
}

// A round over at score 1 (seed 2), a long look at the game-over screen, the menu and its
// animation, each stretch marked in the store when it begins ("xpkill.phase": 1 game over, 2 the
// menu pressed, 3 its animation done).
std::string RoundScript() {
    return std::string(test::kPastFirstLaunch) +
           "set Tu int 1\nset StarterPack int 1\nwait 0.5\npress UI.StartGame\nwait 0.6\ntap\n"
           "wait 1.1\ntap\nwait 1.5\nset xpkill.phase int 1\nwait 200\npress UI.RestartGame\n"
           "set xpkill.phase int 2\nwait 1.4\nset xpkill.phase int 3\nwait 3\n";
}

// What a start of the game shows of the round: the saved experience, the round still waiting
// for it and the stretch the kill fell in (0 before the game over was marked).
struct RoundLeft {
    double xp = 0;
    int waiting = 0, phase = 0;
};

std::optional<RoundLeft> RoundFromDump(const std::string& dump) {
    std::smatch m;
    RoundLeft left;
    if (std::regex_search(dump, m, std::regex("\"XPcka\":([-0-9.e]+)"))) left.xp = std::stod(m[1]);
    if (std::regex_search(dump, m, std::regex("\"XPcekajici\":(-?\\d+)")))
        left.waiting = std::stoi(m[1]);
    if (std::regex_search(dump, m, std::regex("\"xpkill\\.phase\":(\\d+)")))
        left.phase = std::stoi(m[1]);
    if (dump.find('{') == std::string::npos) return std::nullopt;
    return left;
}

// Watches a running game's store for the stretch its script has marked (0 before any), through
// one read-only connection opened once the store exists.
class PhaseWatch {
public:
    explicit PhaseWatch(fs::path file) : file_(std::move(file)) {}
    ~PhaseWatch() {
        sqlite3_finalize(query_);
        sqlite3_close(db_);
    }
    PhaseWatch(const PhaseWatch&) = delete;
    PhaseWatch& operator=(const PhaseWatch&) = delete;

    int Phase() {
        if (!query_ && !Open()) return 0;
        int phase = 0;
        if (sqlite3_step(query_) == SQLITE_ROW) phase = sqlite3_column_int(query_, 0);
        sqlite3_reset(query_);
        return phase;
    }

private:
    bool Open() {
        std::error_code ec;
        if (!fs::exists(file_, ec)) return false;
        sqlite3_close(db_);
        db_ = nullptr;
        if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            return false;
        return sqlite3_prepare_v2(db_, "SELECT value FROM entries WHERE key = 'xpkill.phase'", -1,
                                  &query_, nullptr) == SQLITE_OK;
    }
    fs::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* query_ = nullptr;
};

// Killed at any moment after its game over, the round's experience reaches the next start,
// and only once; killed before it, there is none to reach it.
TEST(KillAtAnyMoment, ARoundsExperienceReachesTheNextStartOnce) {
    StoreScratch root;
    const fs::path measureDir = root.path() / "measure";
    fs::create_directories(measureDir);
    std::ofstream(root.path() / "round.txt") << RoundScript();
    // A lone run, watched: how long it takes and how long each marked stretch lasts.
    const auto begin = Clock::now();
    const pid_t measured =
        Spawn({"--headless", "--seed", "2", "--script", (root.path() / "round.txt").string(),
               "--data-dir", measureDir.string()},
              root.path() / "m.out", root.path() / "m.err");
    ASSERT_GT(measured, 0);
    std::array<Clock::time_point, 4> marked{begin, begin, begin, begin};
    {
        PhaseWatch watch(measureDir / kStoreFileName);
        int status = 0, seen = 0;
        auto look = [&] {
            for (const int now = watch.Phase(); seen < now;)
                marked[static_cast<size_t>(++seen)] = Clock::now();
        };
        while (waitpid(measured, &status, WNOHANG) == 0) look();
        look();  // the last mark may land as the run ends
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << ReadBytes(root.path() / "m.err");
        ASSERT_EQ(seen, 3) << "the run's marks were not seen";
    }
    using us = std::chrono::microseconds;
    const auto full = std::chrono::duration_cast<us>(Clock::now() - begin);
    const auto onScreen = std::chrono::duration_cast<us>(marked[2] - marked[1]);
    const auto animation = std::chrono::duration_cast<us>(marked[3] - marked[2]);

    constexpr int kKillsPerJob = kRunsPerStore / 2;
    std::mutex mutex;
    std::vector<std::string> failures;
    std::array<std::atomic<int>, 4> inPhase{};
    RunParallel(kJobs, [&](int job) {
        std::vector<std::string> mine;
        for (int k = 0; k < kKillsPerJob; ++k) {
            // A quarter of the kills evenly over the whole run; the others once the game has
            // marked the game over, the menu or the end of its animation, evenly over the
            // game-over screen and over the first half of the animation, which lasts only a few
            // hundred microseconds (the run is watched through its store).
            const int nth = k * kJobs + job, all = kKillsPerJob * kJobs;
            const int after = nth % 4;
            const auto delay = after == 0   ? full * nth / all
                               : after == 1 ? onScreen * nth / all
                                            : animation * nth / (2 * all);
            const fs::path work = root.path() / ("round-" + std::to_string(nth));
            const fs::path data = work / "data";
            fs::create_directories(data);
            const std::string label = "killed " + std::to_string(delay.count()) +
                                      " us after mark " + std::to_string(after);
            const pid_t pid =
                Spawn({"--headless", "--seed", "2", "--script",
                       (root.path() / "round.txt").string(), "--data-dir", data.string()},
                      work / "run.out", work / "run.err");
            if (pid <= 0) {
                mine.push_back(label + ": could not start the game");
                continue;
            }
            const auto limit = Clock::now() + std::chrono::seconds(60);
            PhaseWatch watch(data / kStoreFileName);
            while (after > 0 && watch.Phase() < after && Clock::now() < limit) {
            }
            // Sleeps through most of the delay and spins the last stretch, for a close moment.
            const auto until = Clock::now() + delay;
            if (delay > std::chrono::milliseconds(1))
                std::this_thread::sleep_until(until - std::chrono::microseconds(500));
            while (Clock::now() < until) {
            }
            Kill(pid);
            // Two starts after it: the first credits what was waiting, the second must not.
            std::ofstream(work / "restart.txt") << kRestartScript;
            std::optional<RoundLeft> seen[2];
            for (auto& left : seen) {
                const pid_t again =
                    Spawn({"--headless", "--script", (work / "restart.txt").string(), "--data-dir",
                           data.string(), "--dump-store"},
                          work / "restart.out", work / "restart.err");
                if (again > 0 && WaitForExit(again, std::chrono::seconds(120)) == 0)
                    left = RoundFromDump(ReadBytes(work / "restart.out"));
            }
            if (!seen[0] || !seen[1]) {
                mine.push_back(label + ": a start after it failed\n" +
                               ReadBytes(work / "restart.err").substr(0, 2000));
                continue;
            }
            const RoundLeft& left = *seen[0];
            ++inPhase[static_cast<size_t>(std::clamp(left.phase, 0, 3))];
            // Before the mark the game over may or may not have been committed; after it the
            // round's point is saved experience.
            const bool sound = left.phase >= 1 ? left.xp == 1 : left.xp == 0 || left.xp == 1;
            if (!sound || left.waiting != 0 || seen[1]->xp != left.xp || seen[1]->waiting != 0) {
                mine.push_back(label + " in stretch " + std::to_string(left.phase) +
                               ": experience " + std::to_string(left.xp) + " then " +
                               std::to_string(seen[1]->xp) + ", still waiting " +
                               std::to_string(left.waiting));
            }
            fs::remove_all(work);
        }
        std::lock_guard lock(mutex);
        failures.insert(failures.end(), mine.begin(), mine.end());
    });
    std::cout << "[ kills    ] round's experience: a whole run takes " << full.count() / 1000
              << " ms, its game-over screen " << onScreen.count() << " us, the menu's animation "
              << animation.count() << " us; killed before its game over " << inPhase[0]
              << ", on the game-over screen " << inPhase[1] << ", during the menu's animation "
              << inPhase[2] << ", after it " << inPhase[3] << "; " << failures.size()
              << " failures\n";
    EXPECT_GT(inPhase[1], 0) << "no kill on the game-over screen";
    for (std::size_t i = 0; i < failures.size() && i < 20; ++i) ADD_FAILURE() << failures[i];
}

// A bad line at the end of a long script, from a file or from standard input, stops the real
// game before it opens the saved game: the store's files stay byte for byte as they were.
TEST(BadScript, LeavesTheSavedGameAsItWas) {
    StoreScratch root;
    const fs::path data = root.path() / "data";
    fs::create_directories(data);
    const fs::path good = root.path() / "good.txt";
    std::ofstream(good) << test::kPastFirstLaunch << "wait 0.5\nset kept int 7\nwait 0.1\n";
    ASSERT_EQ(
        WaitForExit(Spawn({"--headless", "--data-dir", data.string(), "--script", good.string()},
                          root.path() / "out", root.path() / "err"),
                    std::chrono::seconds(30)),
        0);
    std::vector<std::pair<fs::path, std::string>> before;
    for (const fs::directory_entry& e : fs::directory_iterator(data))
        before.emplace_back(e.path(), ReadBytes(e.path()));
    ASSERT_FALSE(before.empty());

    const fs::path bad = root.path() / "bad.txt";
    {
        std::ofstream script(bad);
        script << test::kPastFirstLaunch << "wait 0.5\n";
        for (int i = 0; i < 20000; ++i) script << "set kept int " << i << "\nwait 0.05\n";
        script << "wait soon\n";
    }
    const int badLine = 40001 +
                        static_cast<int>(std::count(
                            test::kPastFirstLaunch,
                            test::kPastFirstLaunch + std::strlen(test::kPastFirstLaunch), '\n')) +
                        1;
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--data-dir", data.string(), "--script", bad.string()},
        {"--headless", "--data-dir", data.string()}};
    for (const auto& args : runs) {
        SCOPED_TRACE(args.size() == 5 ? "--script" : "standard input");
        const fs::path err = root.path() / "bad.err";
        EXPECT_EQ(WaitForExit(Spawn(args, root.path() / "out", err, bad), std::chrono::seconds(30)),
                  2);
        EXPECT_NE(ReadBytes(err).find("script line " + std::to_string(badLine) + " \"wait soon\""),
                  std::string::npos)
            << ReadBytes(err);
        size_t files = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(data)) {
            (void)e;
            ++files;
        }
        EXPECT_EQ(files, before.size());
        for (const auto& [path, bytes] : before) EXPECT_EQ(ReadBytes(path), bytes) << path;
    }
}

}  // namespace
}  // namespace kes
