// A study: many simulated players, each seeded from the study's seed and its index, played in
// worker processes on all cores (a game scene keeps process-wide caches and the log, so players
// never share a process's threads). Each player's log is written by its worker and read back in
// player order, so the same seed and options give the same results whatever the worker count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/player_log.h"
#include "sim/profile.h"

namespace kes::sim {

// The most players a study plays (their queue fits a pipe's buffer before any worker starts).
inline constexpr int kMaxPlayers = 10000;

struct StudyOptions {
    int players = 20;
    int days = 30;
    uint64_t seed = 1;
    std::vector<Profile> profiles;  // player i plays profiles[i % size]
    int workers = 0;                // 0: one a core
    std::string workDir;            // where the workers leave their logs (emptied afterwards)
};

// The seed of player `index` of a study.
uint64_t PlayerSeed(uint64_t studySeed, int index);
// Plays the study; false with `error` set when a worker failed.
bool RunStudy(const StudyOptions& options, std::vector<PlayerLog>& logs, std::string& error);

}  // namespace kes::sim
