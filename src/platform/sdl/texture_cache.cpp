/*
 * Keeps one SDL texture per picture address. Get() stamps the entry with the current frame and
 * uploads pixels only when the stored serial or version no longer matches; EndFrame() moves the
 * frame count on and drops entries left unstamped too long. SDL frees a renderer's textures along
 * with it, so Clear() has to run before the renderer is destroyed.
 */
#include "platform/sdl/texture_cache.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace kes {

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [picture, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

SDL_Texture* TextureCache::Get(const Picture& picture) {
    Entry& e = entries_[&picture];
    e.lastUsed = frame_;
    // An address can be reused by another picture, so the version alone does not prove a match.
    if (e.texture && e.serial == picture.Serial() && e.version == picture.Version())
        return e.texture;
    if (e.texture && (e.width != picture.Width() || e.height != picture.Height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        // RGBA32 is the byte order R, G, B, A on every endianness: the picture's layout.
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      picture.Width(), picture.Height());
        if (!e.texture) {
            LogError("texture for picture '", picture.Name(), "' failed: ", SDL_GetError());
            // EndFrame() destroys textures without a null test, so the failed entry must go; e
            // dangles from here on.
            entries_.erase(&picture);
            return nullptr;
        }
        e.width = picture.Width();
        e.height = picture.Height();
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(e.texture, nullptr, picture.Pixels().data(), picture.Width() * 4);
    SDL_SetTextureScaleMode(e.texture, picture.Filter() == FilterMode::Point ? SDL_ScaleModeNearest
                                                                             : SDL_ScaleModeLinear);
    e.serial = picture.Serial();
    e.version = picture.Version();
    ++uploads_;
    return e.texture;
}

void TextureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry stamped in frame 10 survives at frame 130 (120 idle) and goes at 131.
        if (frame_ - it->second.lastUsed > kMaxIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kes
