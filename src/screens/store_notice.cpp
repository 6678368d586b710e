#include "screens/store_notice.h"

#include "platform/scene/entity.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"

namespace kes {
namespace {

using Saving = StoreHealth::Saving;
using Cause = StoreHealth::Cause;

std::string Why(const StoreHealth& health) {
    switch (health.cause) {
        case Cause::NotWritable:
            return "its folder cannot be written to";
        case Cause::DiskFull:
            return "the disk is full";
        case Cause::NewerGame:
            return "the saved game there is from a newer version of the game, which it leaves "
                   "untouched";
        case Cause::None:
        case Cause::Unknown:
            break;
    }
    return "the disk refused to write it";
}

std::string Folder(const StoreHealth& health) {
    const std::size_t slash = health.file.rfind('/');
    return slash == std::string::npos ? std::string(".") : health.file.substr(0, slash + 1);
}

constexpr std::size_t kPathWidth = 46;

std::string MovedAside(const StoreHealth& health) {
    return "The saved game that could not be read was kept, unchanged, as:\n" +
           BreakPath(health.movedAside, kPathWidth);
}

}  // namespace

std::string BreakPath(const std::string& path, std::size_t width) {
    std::string out;
    std::size_t line = 0;
    std::size_t start = 0;
    while (start < path.size()) {
        // The next piece: up to and with the next '/', or the rest.
        std::size_t end = path.find('/', start);
        end = end == std::string::npos ? path.size() : end + 1;
        const std::size_t piece = end - start;
        if (line > 0 && line + piece > width) {
            out += '\n';
            line = 0;
        }
        out.append(path, start, piece);
        line += piece;
        start = end;
    }
    return out;
}

std::optional<StoreNoticeText> StoreNoticeFor(const StoreHealth& now, Saving before) {
    switch (now.saving) {
        case Saving::ReadOnly:
            return StoreNoticeText{
                "SAVING IS OFF",
                "Your saved game was loaded, but it cannot be saved: " + Why(now) +
                    ". Play on: what you do now is kept until the game closes, not after. "
                    "Your saved game stays as it was in:\n" +
                    BreakPath(Folder(now), kPathWidth)};
        case Saving::Off: {
            std::string message = "The game cannot save: " + Why(now) +
                                  ". Play on: what you do now is kept until the game closes, "
                                  "not after.";
            message += now.movedAside.empty() ? "\nFolder: " + BreakPath(Folder(now), kPathWidth)
                                              : "\n" + MovedAside(now);
            return StoreNoticeText{"SAVING IS OFF", message};
        }
        case Saving::Stalled:
            return StoreNoticeText{
                "SAVING HAS STOPPED",
                "The game cannot save right now: " + Why(now) +
                    ". Your progress is kept while the game runs and is saved as soon as saving "
                    "works again. Nothing saved before is lost."};
        case Saving::On:
            break;
    }
    if (before == Saving::Stalled) {
        return StoreNoticeText{"SAVING WORKS AGAIN", "All your progress has been saved."};
    }
    if (!now.movedAside.empty()) {
        return StoreNoticeText{"NEW SAVED GAME",
                               "Your saved game could not be read, so a new one was started and "
                               "is being saved. " +
                                   MovedAside(now)};
    }
    return std::nullopt;
}

void StoreNotice::Update() {
    const Store* store = GetScene().GetServices().store;
    if (!store) return;
    const StoreHealth& health = store->Health();
    if (health.changes == seen_) return;
    seen_ = health.changes;
    const Saving before = last_;
    last_ = health.saving;
    const std::optional<StoreNoticeText> text = StoreNoticeFor(health, before);
    if (!text) return;
    if (Text* t = title.Get()) t->String(text->title);
    if (Text* t = message.Get()) t->String(text->message);
    if (Entity* p = panel.Get()) p->SetActive(true);
}

void StoreNotice::Ok() {
    if (Entity* p = panel.Get()) p->SetActive(false);
}

bool StoreNotice::Shown() const {
    const Entity* p = panel.Get();
    return p && p->ActiveSelf();
}

}  // namespace kes
