// The values supplied with the build for the outside services: the game service's 23
// identifiers, the rewarded-video ad unit, the store-page link and the three privacy pages.
// They come from config/services.json, compiled into the executable as text and read once at
// start-up. A missing or malformed value is logged in one line naming it and replaced by a safe
// default: an identifier by its own name (unique, and unknown to a real service), an ad unit or
// an address by the empty text (no request is made; a privacy link opens the game's own page).
// An address may be empty on purpose: none configured.
#pragma once

#include <string>
#include <string_view>

#include "services/gpgs_ids.h"

namespace kes {

struct ServiceConfig {
    GPGSIds ids;
    std::string adUnit;               // "ca-app-pub-<publisher>/<unit>"
    std::string storePage;            // the game's page in the store (the share text links it)
    std::string adPrivacyPage;        // the ad service's privacy information
    std::string analyticsPolicyPage;  // the analytics service's policy
    std::string privacyPolicyPage;    // the game's own privacy policy
};

// Reads a configuration text (the form of config/services.json), logging each value it had to
// replace; never fails.
ServiceConfig ParseServiceConfig(std::string_view json);

// The build's configuration, parsed on first use (the executable asks for it at start-up).
const ServiceConfig& BuiltInServiceConfig();

// The text of config/services.json as the build compiled it in.
std::string_view BuiltInServiceConfigText();

}  // namespace kes
