// The game's own privacy page: what the game keeps, where, and how to delete it. It is compiled
// in (docs/privacy.html) and written into the data folder when the player opens it, so it is
// there to read without a network and says the same as the build that wrote it.
#pragma once

#include <filesystem>
#include <string_view>

namespace kes {

class Store;

// The page's text, as docs/privacy.html has it.
std::string_view BuiltInPrivacyPage();

inline constexpr std::string_view kPrivacyPageName = "privacy.html";

// The folder beside the saved game when it is a file; otherwise (a saved game in memory) a
// folder of the system's temporary files.
std::filesystem::path PrivacyPageFolder(const Store& store);

// Writes the page into `folder` (made when missing) unless it is there as it should be, and
// returns its full path; an empty path when it could not be written (logged).
std::filesystem::path WritePrivacyPage(const std::filesystem::path& folder);

}  // namespace kes
