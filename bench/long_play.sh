#!/usr/bin/env bash
# Writes a script of the runner's language for a long play of rounds to standard output: past
# the first-launch dialogs, then round after round for about SECONDS of game time (default
# 10000). Only plain taps at points, never `press`, so that the script plays through whatever
# the seed does: a tap on the menu's Play starts a round, a tap every 1.3 s launches the rocket
# (and, once it has crashed, lands on nothing), a tap on the game-over screen's Menu goes back.
#
#   bench/long_play.sh 10000 > /tmp/long.txt
#   build/release/kestrilo --headless --script /tmp/long.txt --data-dir /tmp/k --stats
set -euo pipefail
SECONDS_WANTED=${1:-10000}
printf 'set Tu int 1\nset tutorialek int 1\nset TutorialRank int 1\nset PersonalizaceDialog int 1\nset StarterPack int 1\nwait 0.5\n'
# One round: 0.7 + 12 * 1.3 + 1.2 = 17.5 s.
rounds=$(((SECONDS_WANTED * 10 + 174) / 175))
for ((r = 0; r < rounds; r++)); do
  printf 'tap 360 1012\nwait 0.7\n'
  for ((t = 0; t < 12; t++)); do printf 'tap\nwait 1.3\n'; done
  printf 'tap 360 1100\nwait 1.2\n'
done
