#include "sim/study.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

#include "sim/sim_player.h"

namespace kes::sim {

namespace {

std::filesystem::path LogPath(const std::string& dir, int index) {
    return std::filesystem::path(dir) / ("player_" + std::to_string(index) + ".log");
}

// A worker plays the next player of the queue until it is empty: whoever is free takes the next,
// so a slow player holds up no others. Reads of a few bytes from a pipe are atomic.
int Work(const StudyOptions& o, int queue) {
    int32_t i = 0;
    while (read(queue, &i, sizeof i) == static_cast<ssize_t>(sizeof i)) {
        const Profile& profile = o.profiles[static_cast<size_t>(i) % o.profiles.size()];
        SimPlayer player(i, profile, PlayerSeed(o.seed, i));
        const PlayerLog log = player.Play(o.days);
        const std::filesystem::path path = LogPath(o.workDir, i);
        const std::filesystem::path part = path.string() + ".part";
        {
            std::ofstream out(part);
            WriteLog(out, log);
            if (!out) return 1;
        }
        std::error_code ec;
        std::filesystem::rename(part, path, ec);
        if (ec) return 1;
    }
    return 0;
}

}  // namespace

uint64_t PlayerSeed(uint64_t studySeed, int index) {
    // splitmix64 of the pair, so neighbouring players share no stream.
    uint64_t z = studySeed * 0x9e3779b97f4a7c15ull + static_cast<uint64_t>(index) + 1;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

bool RunStudy(const StudyOptions& options, std::vector<PlayerLog>& logs, std::string& error) {
    if (options.profiles.empty() || options.players < 1 || options.players > kMaxPlayers ||
        options.days < 1) {
        error =
            "a study needs 1 to " + std::to_string(kMaxPlayers) + " players, days and a profile";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.workDir, ec);
    if (ec) {
        error = "cannot make " + options.workDir + ": " + ec.message();
        return false;
    }
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int workers =
        std::clamp(options.workers > 0 ? options.workers : cores, 1, options.players);
    // The queue of players, whole in the pipe before any worker starts (a few bytes a player).
    int queue[2];
    if (pipe(queue) != 0) {
        error = "cannot make the players' queue";
        return false;
    }
    // The longest players first (rounds a day, and better players' longer rounds), so that no
    // long one is left to the end with the other workers idle.
    std::vector<int32_t> order(static_cast<size_t>(options.players));
    for (int32_t i = 0; i < options.players; ++i) order[static_cast<size_t>(i)] = i;
    const auto cost = [&](int32_t i) {
        const Profile& p = options.profiles[static_cast<size_t>(i) % options.profiles.size()];
        return p.sessions * p.rounds * (2 + static_cast<int>(p.skill));
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return cost(a) > cost(b); });
    for (const int32_t i : order)
        if (write(queue[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            error = "cannot fill the players' queue";
            close(queue[0]);
            close(queue[1]);
            return false;
        }
    close(queue[1]);
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) _exit(Work(options, queue[0]));
        if (pid < 0) {
            error = "cannot start a worker";
            break;
        }
        children.push_back(pid);
    }
    close(queue[0]);
    bool ok = error.empty();
    for (pid_t pid : children) {
        int status = 0;
        if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ok = false;
            if (error.empty()) error = "a worker failed";
        }
    }
    logs.clear();
    for (int i = 0; ok && i < options.players; ++i) {
        std::ifstream in(LogPath(options.workDir, i));
        std::optional<PlayerLog> log = ReadLog(in);
        if (!log) {
            error = "player " + std::to_string(i) + "'s log is missing or cut short";
            ok = false;
            break;
        }
        logs.push_back(std::move(*log));
    }
    std::filesystem::remove_all(options.workDir, ec);
    return ok;
}

}  // namespace kes::sim
