/*
 * Warns about malformed binding names without rejecting them.
 */
#include "platform/ui/bindings.h"

#include "platform/core/log.h"

namespace kes::detail {

void CheckBindingName(std::string_view name) {
    size_t dot = name.find('.');
    // Only the first dot counts: ".Go" and "UI." are logged, "A.B.C" passes.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        LogWarning("binding name '", name, "' is not of the form Component.Operation");
}

}  // namespace kes::detail
