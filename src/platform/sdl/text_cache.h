// Rendered strings. Rasterising text with SDL_ttf costs far more than drawing
// it, so each distinct (text, style, pixel size, wrap width, alignment) is
// rasterised once, in white, and kept as a texture; colour is applied when it
// is drawn, so a label changing colour costs nothing. Least recently used
// entries go when the cache is full or an entry has not been drawn for a while.
//
// Without an SDL renderer the cache keeps coverage masks instead of textures,
// for the software renderer.
//
// Fonts are the DejaVu faces; when a font file is missing this is logged once
// and texts simply are not drawn.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
// SDL_ttf's own name for its font type.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace kes {

class TextCache {
public:
    static constexpr const char* kRegularFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr size_t kDefaultCapacity = 256;
    static constexpr uint64_t kMaxIdleFrames = 600;
    static constexpr int kMinPixelSize = 2;
    static constexpr int kMaxPixelSize = 512;

    struct Entry {
        SDL_Texture* texture = nullptr;  // with a renderer
        std::vector<uint8_t> mask;       // without: coverage, width * height, row-major
        int width = 0, height = 0;       // pixels
        bool Empty() const { return !texture && mask.empty(); }
    };

    // renderer: where textures are made; nullptr keeps coverage masks instead.
    explicit TextCache(SDL_Renderer* renderer, std::string regularFontPath = kRegularFontPath,
                       std::string boldFontPath = kBoldFontPath,
                       size_t capacity = kDefaultCapacity);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The white texture of text at pixelSize line height, wrapped at wrapWidth pixels (0: only
    // at '\n'), lines aligned by align, struck out (a bar through the middle of each line across
    // the text's width) when strike. nullptr for empty text, a missing font or an SDL failure.
    const Entry* Get(std::string_view text, FontStyle style, int pixelSize, int wrapWidth,
                     TextAlign align, bool strike = false);
    // The font size proper (the em, in pixels) of a line pixelSize high; 0 without the font.
    int EmSize(FontStyle style, int pixelSize) { return PointSizeFor(style, pixelSize); }
    // Ends a frame: drops entries idle for kMaxIdleFrames frames.
    void EndFrame();
    void Clear();

    size_t Size() const { return lru_.size(); }
    // Strings rasterised so far; a cached string drawn again does not count.
    uint64_t Rasterizations() const { return rasterizations_; }
    // False once a font file could not be opened.
    bool FontsAvailable() const { return !fontMissing_; }

private:
    struct Node {
        std::string key;
        Entry entry;
        uint64_t lastUsed = 0;
    };
    TTF_Font* Font(FontStyle style, int pointSize);
    int PointSizeFor(FontStyle style, int pixelSize);
    void Evict(std::list<Node>::iterator it);

    SDL_Renderer* renderer_;
    std::string paths_[2];
    size_t capacity_;
    std::list<Node> lru_;  // most recently used first
    std::unordered_map<std::string, std::list<Node>::iterator> index_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (style, point size)
    float pointsPerPixel_[2] = {0, 0};                // per style, measured once
    uint64_t frame_ = 0;
    uint64_t rasterizations_ = 0;
    bool fontMissing_ = false;
    bool ttfReady_ = false;
};

}  // namespace kes
