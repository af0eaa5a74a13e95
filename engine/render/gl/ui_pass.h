// UiPass: draws the interface over the 3D view — images (plain, or with their sprite) with
// their fill amount and opacity (plain ones rounded a little at the corners, pictures as their
// pixels shape them), pressed buttons darker, and
// texts in the font with a soft shadow under light letters. Quads that share a texture go out
// in one call.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/font.h"
#include "engine/render/gl/gl_program.h"
#include "engine/ui/ui_snapshot.h"

namespace tw::gl {

struct FrameStats;

class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Needs a current context; `font` must outlive the pass.
    bool init(ShaderDialect dialect, const Font& font);
    void abandon();
    bool ready() const { return ready_; }

    // Starts collecting for a screen of `width` × `height` pixels.
    void begin(int width, int height);
    // One element of the snapshot; `pressed` darkens it.
    void addElement(const ui::UiElement& element, bool pressed);
    // Text at a screen rectangle (text in the world, placed by the caller).
    void addText(std::string_view text, float pixelSize, const ui::Rect& rect,
                 ui::TextAnchor alignment, Vec4 color);
    // Draws what was collected, blended over the bound framebuffer.
    void draw(FrameStats& stats);

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Vec4 color;
        Vec4 shape;  // offset from the quad's centre, half size
        Vec2 style;  // corner radius, texture kind
    };
    struct Batch {
        GLuint texture;
        int first;
        int count;
    };
    struct SpriteTexture {
        std::weak_ptr<const std::vector<std::uint8_t>> pixels;
        GLuint texture = 0;
        int lastFrame = 0;
    };

    void quad(GLuint texture, const ui::Rect& rect, Vec2 uvMin, Vec2 uvMax, Vec4 color,
              float radius, bool coverage);
    GLuint spriteTexture(const ui::Sprite& sprite);
    void releaseUnusedSprites();

    bool ready_ = false;
    const Font* font_ = nullptr;
    GlProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GLsizeiptr capacity_ = 0;
    GLuint fontTexture_ = 0;
    int width_ = 0;
    int height_ = 0;
    int frame_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::unordered_map<const void*, SpriteTexture> sprites_;
};

}  // namespace tw::gl
