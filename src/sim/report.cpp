#include "sim/report.h"

namespace kes::sim {

bool WriteReport(const std::filesystem::path&, const std::vector<PlayerLog>&, const std::string&,
                 std::string&) {
    return true;
}

}  // namespace kes::sim
