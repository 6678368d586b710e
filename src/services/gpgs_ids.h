// The build's game service identifiers, as config/services.json supplies them.
#pragma once

#include "progress/gpgs_ids.h"

namespace kes {

// The build's identifiers (see BuiltInServiceConfig).
const GPGSIds& Ids();

}  // namespace kes
