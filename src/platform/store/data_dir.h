// Where the saved-settings file lives.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kes {

inline constexpr const char* kStoreFileName = "kestrilo.db";

// "<folder>/kestrilo.db" for the first usable folder of: the --data-dir value, $KESTRILO_DATA_DIR,
// $XDG_DATA_HOME/kestrilo, $HOME/.local/share/kestrilo, the current directory. The folder is
// created if missing; one that cannot be created is logged and the next one tried.
std::filesystem::path ResolveStorePath(const std::optional<std::string>& cliDataDir);

}  // namespace kes
