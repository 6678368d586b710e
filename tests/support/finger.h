// The finger of the tests: the simulator's own (sim/finger.h), so tests and simulated players
// reach controls the same way.
#pragma once

#include "sim/finger.h"

namespace kes::test {

using sim::FingerPress;
using sim::FingerTap;
using sim::ReachablePoint;
using sim::TouchAt;

}  // namespace kes::test
