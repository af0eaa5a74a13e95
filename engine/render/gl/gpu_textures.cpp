/*
 * Uploads each texture revision once and hands out its GL name, stamping the copy with the frame
 * number at every lookup. release deletes the copies whose stamp is too old, so a name must not be
 * kept past that call.
 */
#include "engine/render/gl/gpu_textures.h"

namespace tw::gl {

GpuTextures::~GpuTextures() {
    for (auto& [revision, copy] : byRevision_)
        glDeleteTextures(1, &copy.id);
}

GLuint GpuTextures::get(const Texture& texture, int frame) {
    if (auto it = byRevision_.find(texture.revision()); it != byRevision_.end()) {
        it->second.lastFrame = frame;
        return it->second.id;
    }
    Copy copy;
    copy.lastFrame = frame;
    glGenTextures(1, &copy.id);
    glBindTexture(GL_TEXTURE_2D, copy.id);
    // Rows are read as tightly packed bytes, without padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels().data());
    // Mipmaps are made from level 0, so this has to follow its upload; the minifying filter below
    // needs them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    ++uploads_;
    byRevision_.emplace(texture.revision(), copy);
    return copy.id;
}

void GpuTextures::release(int oldestFrame) {
    std::erase_if(byRevision_, [&](auto& entry) {
        if (entry.second.lastFrame >= oldestFrame) return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

}  // namespace tw::gl
