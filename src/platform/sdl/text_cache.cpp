#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace kes {

namespace {
// Fonts opened at this size tell how tall a line is per point.
constexpr int kProbePointSize = 100;
// Fonts are kept per point size; a game uses a handful, a bad caller must not leak hundreds.
constexpr size_t kMaxOpenFonts = 24;

// The text is rendered white, so its alpha is all there is to it.
std::vector<uint8_t> CoverageOf(SDL_Surface* surface) {
    std::vector<uint8_t> mask(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    if (surface->format->BytesPerPixel != 4) return mask;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const SDL_PixelFormat* f = surface->format;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            mask[static_cast<size_t>(y) * surface->w + x] =
                static_cast<uint8_t>((row[x] & f->Amask) >> f->Ashift);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return mask;
}
// A bar through the middle of each line (at half the height of a digit), across the whole
// width, in the text's opaque white, with a clear cut above and below it where it crosses the
// glyphs: a struck-out price reads as refused by its shape, without its colour.
void StrikeOut(SDL_Surface* surface, TTF_Font* font, int points) {
    const int skip = std::max(TTF_FontLineSkip(font), 1);
    const int thick = std::max(2, static_cast<int>(std::lround(points * 0.12)));
    const int cut = std::max(1, thick / 2);
    const int middle = TTF_FontAscent(font) - static_cast<int>(std::lround(points * 0.36));
    const int lines =
        std::max(1, static_cast<int>(std::lround(static_cast<double>(surface->h) / skip)));
    const Uint32 white = SDL_MapRGBA(surface->format, 255, 255, 255, 255);
    const Uint32 clear = SDL_MapRGBA(surface->format, 255, 255, 255, 0);
    for (int line = 0; line < lines; ++line) {
        const int top = line * skip + middle - thick / 2;
        SDL_Rect gap{0, top - cut, surface->w, thick + 2 * cut};
        SDL_FillRect(surface, &gap, clear);
        SDL_Rect bar{0, top, surface->w, thick};
        SDL_FillRect(surface, &bar, white);
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string regularFontPath, std::string boldFontPath,
                     size_t capacity)
    : renderer_(renderer),
      paths_{std::move(regularFontPath), std::move(boldFontPath)},
      capacity_(std::max<size_t>(capacity, 1)) {
    // TTF_Init counts its callers, so each cache may pair it with its own TTF_Quit.
    if (TTF_Init() == 0) {
        ttfReady_ = true;
    } else {
        LogError("SDL_ttf could not start: ", TTF_GetError(), "; texts will not be drawn");
        fontMissing_ = true;
    }
}

TextCache::~TextCache() {
    Clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

void TextCache::Clear() {
    for (Node& n : lru_)
        if (n.entry.texture) SDL_DestroyTexture(n.entry.texture);
    lru_.clear();
    index_.clear();
}

TTF_Font* TextCache::Font(FontStyle style, int pointSize) {
    int s = style == FontStyle::Bold ? 1 : 0;
    auto key = std::make_pair(s, pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (fontMissing_) return nullptr;
    if (fonts_.size() >= kMaxOpenFonts) {
        // Rare: close every font; the live sizes reopen on demand.
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* font = TTF_OpenFont(paths_[s].c_str(), pointSize);
    if (!font) {
        LogError("font ", paths_[s], " could not be opened (", TTF_GetError(),
                 "); texts will not be drawn");
        fontMissing_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

int TextCache::PointSizeFor(FontStyle style, int pixelSize) {
    // Items give the line height; TTF wants a point size. The ratio is the font's own.
    int s = style == FontStyle::Bold ? 1 : 0;
    if (pointsPerPixel_[s] == 0) {
        TTF_Font* probe = Font(style, kProbePointSize);
        if (!probe) return 0;
        int skip = std::max(TTF_FontLineSkip(probe), 1);
        pointsPerPixel_[s] = static_cast<float>(kProbePointSize) / static_cast<float>(skip);
    }
    return std::max(1, static_cast<int>(std::lround(pixelSize * pointsPerPixel_[s])));
}

const TextCache::Entry* TextCache::Get(std::string_view text, FontStyle style, int pixelSize,
                                       int wrapWidth, TextAlign align, bool strike) {
    if (text.empty() || fontMissing_) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    std::string key;
    key.reserve(text.size() + 24);
    key.append(text);
    key.push_back('\0');
    key.append(std::to_string(static_cast<int>(style))).push_back(':');
    key.append(std::to_string(pixelSize)).push_back(':');
    key.append(std::to_string(wrapWidth)).push_back(':');
    key.append(std::to_string(static_cast<int>(align)));
    if (strike) key.append(":s");

    auto found = index_.find(key);
    if (found != index_.end()) {
        lru_.splice(lru_.begin(), lru_, found->second);
        found->second->lastUsed = frame_;
        return found->second->entry.Empty() ? nullptr : &found->second->entry;
    }

    int points = PointSizeFor(style, pixelSize);
    TTF_Font* font = points > 0 ? Font(style, points) : nullptr;
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    std::string owned(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, owned.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    ++rasterizations_;
    if (!surface) {
        // Remember the failure as an empty entry so a bad string is not retried every frame.
        LogWarning("text could not be rendered: ", TTF_GetError());
    }
    if (surface && strike) StrikeOut(surface, font, points);
    Entry entry;
    if (surface) {
        entry.width = surface->w;
        entry.height = surface->h;
        if (renderer_) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            if (entry.texture)
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            else
                LogWarning("text texture failed: ", SDL_GetError());
        } else {
            entry.mask = CoverageOf(surface);
        }
        SDL_FreeSurface(surface);
    }
    while (lru_.size() >= capacity_) Evict(std::prev(lru_.end()));
    lru_.push_front({std::move(key), entry, frame_});
    index_[lru_.front().key] = lru_.begin();
    return lru_.front().entry.Empty() ? nullptr : &lru_.front().entry;
}

void TextCache::Evict(std::list<Node>::iterator it) {
    if (it->entry.texture) SDL_DestroyTexture(it->entry.texture);
    index_.erase(it->key);
    lru_.erase(it);
}

void TextCache::EndFrame() {
    ++frame_;
    // The list is in recency order, so idle entries are all at the back.
    while (!lru_.empty() && frame_ - lru_.back().lastUsed > kMaxIdleFrames)
        Evict(std::prev(lru_.end()));
}

}  // namespace kes
