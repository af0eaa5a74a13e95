// GpuTextures: the GL copies of the textures a frame draws, uploaded the first time each
// revision is drawn (repeating, smoothed, with mipmaps so a tiled sea stays calm far off),
// and released when not drawn for a few seconds.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/gl.h"
#include "engine/render/texture.h"

namespace tw::gl {

class GpuTextures {
public:
    ~GpuTextures();

    // The GL texture of `texture` at its present revision, uploaded if need be.
    GLuint get(const Texture& texture, int frame);
    // Drops copies not used since `oldestFrame`.
    void release(int oldestFrame);
    // Forgets every copy without deleting it: the context that held them is gone.
    void abandon() { byRevision_.clear(); }
    int uploads() const { return uploads_; }

private:
    struct Copy {
        GLuint id = 0;
        int lastFrame = 0;
    };
    std::unordered_map<std::uint64_t, Copy> byRevision_;
    int uploads_ = 0;
};

}  // namespace tw::gl
