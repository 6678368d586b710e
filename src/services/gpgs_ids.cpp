/*
 * Answers identifier lookups straight from the built-in service configuration, keeping no state
 * here.
 */
#include "services/gpgs_ids.h"

#include "services/service_config.h"

namespace kes {

const GPGSIds& Ids() {
    return BuiltInServiceConfig().ids;
}

}  // namespace kes
