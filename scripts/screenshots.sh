#!/usr/bin/env bash
# Makes every picture of the game that the README lists, in docs/screenshots/ (OUT=DIR for
# another folder), with the headless runner: each picture is a short script played on an empty
# data folder of its own, and the run's last frame is written as the PNG (720 x 1280). The
# pictures are not kept in git; this script makes them again in a few seconds.
#
#   scripts/screenshots.sh              builds the release preset's game first
#   KESTRILO=path scripts/screenshots.sh   uses that executable as it is
#
# A script that no longer reaches one of its controls stops the run (the runner's exit status
# 2) and this script with it, naming the picture and showing the runner's log.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=${OUT:-$root/docs/screenshots}
game=${KESTRILO:-}
if [[ -z $game ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target kestrilo >/dev/null
    game=$root/build/release/kestrilo
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME [runner options...] < script: one picture, NAME.png.
shot() {
    local name=$1
    shift
    mkdir "$work/$name"
    if ! "$game" --headless --data-dir "$work/$name" "$@" --screenshot "$out/$name.png" \
        >"$work/$name.log" 2>&1; then
        echo "screenshots: $name.png could not be made; the runner said:" >&2
        cat "$work/$name.log" >&2
        exit 1
    fi
    echo "$out/$name.png"
}

# Past the first launch's privacy dialog, tutorial, rank hint and starter pack.
past='set Tu int 1
set PersonalizaceDialog int 1
set tutorialek int 1
set TutorialRank int 1
set StarterPack int 1'

# A daily reward claimed, then the clock a day on.
claim='press UI.DailyReward
wait 1.5
press DenniOdmeny.Close
wait 0.3
clock +86400
wait 0.3'
# Four of them: the fifth is due.
four_claims="$claim
$claim
$claim
$claim"

# Three planets: one half-way through its day, one not upgraded yet, one with its day over.
planets="set PocetPlanet int 3
set 1j text U412S-1
set 1 int 1
set U412S-1l int 2
set dobaVyrobyU412S-1 text 01/02/2027 00:00:00
set 2j text U187M-2
set 2 int 3
set 3j text U905F-3
set 3 int 5
set U905F-3l int 1
set dobaVyrobyU905F-3 text 01/01/2027 08:00:00
set stars int 180"

shot consent-dialog <<EOF
wait 1
EOF

shot tutorial <<EOF
wait 1
press GDPR.Accept
wait 1
EOF

shot delete-statistics <<EOF
$past
wait 0.5
press Nastaveni.Otevrit
wait 0.5
press UI.SmazatDataZAnalytiky
wait 0.5
EOF

shot daily-fifth <<EOF
$past
wait 0.5
$four_claims
press UI.DailyReward
wait 1.5
EOF

shot daily-last-reward <<EOF
$past
set d1 int 1
set d2 int 1
set d3 int 1
wait 0.5
$four_claims
press UI.DailyReward
wait 1.5
EOF

shot daily-clock-back <<EOF
$past
wait 0.5
$claim
clock -604800
wait 0.5
press UI.DailyReward
wait 1
EOF

shot menu-countdown-clock-back <<EOF
$past
wait 0.5
$claim
clock -604800
wait 1.5
EOF

shot planets-list <<EOF
$past
$planets
wait 0.5
press UI.Planets
wait 1.5
EOF

shot planet-dialog <<EOF
$past
$planets
wait 0.5
press UI.Planets
wait 1
press Planeta.Tlacitko(2)
wait 0.6
EOF

shot planets-clock-back <<EOF
$past
$planets
wait 0.5
clock -604800
press UI.Planets
wait 1.5
EOF

# Seed 1: the third launch of a first round turns into a discovery.
shot new-planet --seed 1 <<EOF
$past
wait 0.5
press UI.StartGame
wait 1
tap
wait 1.7
tap
wait 1.7
tap
wait 1.2
EOF

shot video-midway --internet on <<EOF
$past
wait 1.5
press Reklama.SpustitReklamuBody
wait 2.5
EOF

shot video-close --internet on <<EOF
$past
wait 1.5
press Reklama.SpustitReklamuBody
wait 5.3
EOF

shot stars-notice --internet on <<EOF
$past
wait 1.5
press Reklama.SpustitReklamuBody
wait 5.2
press HouseVideoClip.Zavrit
wait 0.8
EOF

# Seed 2: the first round crashes at its third launch, with no second chance.
shot share-copied --seed 2 <<EOF
$past
wait 0.5
press UI.StartGame
wait 0.7
tap
wait 1.3
tap
wait 1.3
tap
wait 1.3
press ShareScript.OnAndroidTextSharingClick
wait 0.3
EOF

shot statistics-deleted <<EOF
$past
wait 0.5
press Nastaveni.Otevrit
wait 0.5
press UI.SmazatDataZAnalytiky
wait 0.3
press UI.Smazat
wait 0.5
EOF

shot rank-list <<EOF
$past
set lvlXP int 7
set mini int 540
set zakladni int 715
set XPcka float 600
wait 0.5
press UI.RankListButton
wait 0.5
EOF

# The list of rewards opens by itself on the first visit.
shot materializer-list <<EOF
$past
set stars int 50
wait 0.5
press UI.Laboratory
wait 0.8
press Vyzkum.Materializer
wait 0.8
EOF

shot shop-built <<EOF
$past
set stavbaLodiJedna int 40
set stavbaLodiDva int 57
wait 0.5
press UI.ShopButton
wait 0.8
press ShopMenu.Strana(2)
wait 0.8
EOF
