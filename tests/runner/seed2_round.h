// The layout test's round of seed 2 (tests/runner/scripts/layout_round.txt), as the flash and
// reduced-motion tests play it: the saved values that skip the first launch's dialogs and give
// every stock, then the opening of the round (a warp start after the first point, flights, the
// fight at 10 won with the EMP, and a crash). Each test adds its own values and its own end.
#pragma once

namespace kes::test {

inline constexpr const char* kSeed2Values = R"(set Tu int 1
set PersonalizaceDialog int 1
set tutorialek int 1
set TutorialRank int 1
set StarterPack int 1
set LevelXPUpgradu int 1
set PocetEMP int 123456
set PocetPlanet int 1
set PocetWarpu int 999999
set PocetRobotu int 9999999
set stars int 1234567
)";

inline constexpr const char* kSeed2Opening = R"(wait 0.5
press UI.StartGame
wait 4.3
tap
wait 1.5
press PowerUpSystem.Tlacitko
wait 3.25
tap
wait 4.7
tap
wait 6.45
tap
wait 2.05
tap
wait 1.5
press PowerUpSystem.Tlacitko
wait 5
tap
wait 4.3
tap
wait 6.75
tap
)";

}  // namespace kes::test
