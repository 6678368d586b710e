// The GPU (or software renderer) copies of pictures. A picture is uploaded the
// first time it is drawn and again whenever its Version() changes; copies not
// drawn for a while are dropped, so textures of destroyed pictures do not pile
// up (the draw list only holds raw picture pointers, never ownership).
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/render/picture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace kes {

class TextureCache {
public:
    // Frames a texture may go undrawn before it is dropped.
    static constexpr uint64_t kMaxIdleFrames = 120;

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture showing picture now (uploaded if new or changed); nullptr if SDL failed.
    SDL_Texture* Get(const Picture& picture);
    // Ends a frame: drops textures not used for kMaxIdleFrames frames.
    void EndFrame();
    void Clear();

    size_t Size() const { return entries_.size(); }
    // Uploads so far (new textures and re-uploads).
    uint64_t Uploads() const { return uploads_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        uint64_t serial = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<const Picture*, Entry> entries_;
    uint64_t frame_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace kes
