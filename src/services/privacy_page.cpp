/*
 * Puts the compiled-in privacy page on disk and returns where it is. PrivacyPageFolder chooses the
 * folder, and WritePrivacyPage makes it, keeps a page that already matches, and otherwise replaces
 * it by way of a scratch file. Failures are logged and come back as an empty path, not as
 * exceptions from the filesystem calls.
 */
#include "services/privacy_page.h"

#include <unistd.h>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/sqlite_store.h"

namespace kes {
namespace {

// Compares the bytes exactly. A missing or unreadable file counts as not holding the page, which
// leads to a fresh write.
bool HoldsThePage(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return text == BuiltInPrivacyPage();
}

}  // namespace

std::filesystem::path PrivacyPageFolder(const Store& store) {
    if (const auto* sqlite = dynamic_cast<const SqliteStore*>(&store);
        sqlite && !sqlite->File().empty())
        return sqlite->File().parent_path();
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    // An empty path here is passed on as "no folder", which WritePrivacyPage refuses with a
    // warning.
    return ec ? std::filesystem::path() : temp / "kestrilo";
}

std::filesystem::path WritePrivacyPage(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    if (folder.empty()) {
        LogWarning("privacy page: no folder to write it in");
        return {};
    }
    std::error_code ec;
    const fs::path dir = fs::absolute(folder, ec);
    if (!ec) fs::create_directories(dir, ec);
    if (ec) {
        LogWarning("privacy page: the folder ", folder.string(),
                   " could not be made: ", ec.message());
        return {};
    }
    fs::path page = dir / kPrivacyPageName;
    if (HoldsThePage(page)) return page;
    // Written under a scratch name and renamed, so a reader never finds half a page.
    const fs::path scratch =
        dir / (std::string(kPrivacyPageName) + ".writing-" + std::to_string(::getpid()));
    {
        // The enclosing block closes the stream before the rename below. The scratch file sits in
        // the page's own folder, so the rename does not have to cross filesystems.
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out << BuiltInPrivacyPage();
        if (!out.flush()) {
            LogWarning("privacy page: ", scratch.string(), " could not be written");
            fs::remove(scratch, ec);
            return {};
        }
    }
    fs::rename(scratch, page, ec);
    if (ec) {
        LogWarning("privacy page: ", page.string(), " could not be written: ", ec.message());
        fs::remove(scratch, ec);
        return {};
    }
    return page;
}

}  // namespace kes
