#include "sim/study.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "sim/sim_player.h"

namespace kes::sim {

namespace {

std::filesystem::path LogPath(const std::string& dir, int index) {
    return std::filesystem::path(dir) / ("player_" + std::to_string(index) + ".log");
}

// A worker's share: players w, w + n, w + 2n, ...
int Work(const StudyOptions& o, int worker, int workers) {
    for (int i = worker; i < o.players; i += workers) {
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
    if (options.profiles.empty() || options.players < 1 || options.days < 1) {
        error = "a study needs players, days and a profile";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.workDir, ec);
    if (ec) {
        error = "cannot make " + options.workDir + ": " + ec.message();
        return false;
    }
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int workers = std::clamp(options.workers > 0 ? options.workers : cores, 1, options.players);
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) _exit(Work(options, w, workers));
        if (pid < 0) {
            error = "cannot start a worker";
            break;
        }
        children.push_back(pid);
    }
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
