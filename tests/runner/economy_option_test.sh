#!/usr/bin/env bash
# `kestrilo --economy FILE` through the runner, as a player would play it: the shop's first ship
# bought with a finger's press costs what FILE says (300 stars here, 250 by default); a file that
# cannot be read, or a value in it that is wrong, is said so and that value stays the built-in
# one. Usage: economy_option_test.sh path/to/kestrilo
set -euo pipefail
game=${1:?usage: $0 path/to/kestrilo}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/buy.txt" <<'SCRIPT'
set PersonalizaceDialog int 1
set tutorialek int 1
set TutorialRank int 1
set Tu int 1
set StarterPack int 1
set stars int 300
wait 0.5
press UI.ShopButton
wait 0.4
press Shop.Koupit(1)
wait 0.2
SCRIPT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Plays the script on a fresh folder; the saved game on stdout, the messages in $work/err.
play() {
    local dir
    dir=$(mktemp -d "$work/data.XXXXXX")
    "$game" --headless --data-dir "$dir" --script "$work/buy.txt" --dump-store "$@" 2>"$work/err"
}

# The built-in table: the ship costs 250, and 50 of the 300 stars are left.
out=$(play)
grep -q '"stars":50' <<<"$out" || fail "built-in table: expected 50 stars left, got $out"

# Another table: the same press pays 300.
config="$(dirname "$0")/../../config/economy.json"
sed 's/"prices": \[250/"prices": [300/' "$config" >"$work/table.json"
grep -q '"prices": \[300' "$work/table.json" || fail "the test's table was not made"
out=$(play --economy "$work/table.json")
grep -q '"stars":0' <<<"$out" || fail "--economy: expected 0 stars left, got $out"
grep -q '"shop1":1' <<<"$out" || fail "--economy: expected ship 1 bought, got $out"

# A file that cannot be read: a message naming it, and the built-in prices.
out=$(play --economy "$work/missing.json")
grep -q 'missing.json' "$work/err" || fail "no message for an unreadable table: $(cat "$work/err")"
grep -q '"stars":50' <<<"$out" || fail "unreadable table: expected the built-in price, got $out"

# A wrong value: its JSON path in the log, and the built-in value for it.
sed 's/"prices": \[250/"prices": ["cheap"/' "$config" >"$work/bad.json"
grep -q '"cheap"' "$work/bad.json" || fail "the test's bad table was not made"
out=$(play --economy "$work/bad.json")
grep -q '/shop/ships/stars/prices/0' "$work/err" ||
    fail "the bad value's path is not in the log: $(cat "$work/err")"
grep -q '"stars":50' <<<"$out" || fail "bad value: expected the built-in price, got $out"
echo "ok"
