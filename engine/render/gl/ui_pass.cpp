/*
 * Collects the interface's rectangles, pictures and text as textured quads during a frame and
 * draws them in one go, in the order they were added. init() comes first and begin() opens each
 * frame; addElement() and addText() then reduce everything to quad(), which fills one vertex list
 * and cuts it into batches by texture. draw() uploads the list, issues one call per batch and
 * afterwards drops textures no longer needed. Sprite textures are made on first use and shared
 * between frames.
 */
#include "engine/render/gl/ui_pass.h"

#include <algorithm>

#include "engine/render/gl/scene_pass.h"

namespace tw::gl {

namespace {

constexpr float kCornerRadius = 14.0f;  // reference pixels
// Counted in frames, not time: about ten seconds at 60 frames a second.
constexpr int kKeepUnusedFrames = 600;

// The weights add up to 1, so white gives 1 and pure blue only 0.114. Alpha plays no part.
float luminance(Vec4 c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace

UiPass::UiPass() = default;

// Needs the context current if the pass is ready. After abandon() it deletes nothing, since the
// names died with their context.
UiPass::~UiPass() {
    if (!ready_) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
    glDeleteTextures(1, &fontTexture_);
    for (auto& [key, sprite] : sprites_)
        glDeleteTextures(1, &sprite.texture);
}

// Keeps a pointer to `font`, which must outlive the pass, and uploads its atlas once, so glyphs
// added later would not appear. When the program fails to build it returns before creating any
// buffer or texture.
bool UiPass::init(ShaderDialect dialect, const Font& font) {
    font_ = &font;
    ready_ = program_.build(uiShader(), dialect);
    if (!ready_) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    capacity_ = 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // With a buffer bound, GL reads this pointer as a byte offset into it. The locations and sizes
    // below must match the inputs of kUiVertex.
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, shape)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, style)));
    glBindVertexArray(0);

    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Atlas rows are one byte per texel. Under the default alignment of 4, a width of 510 would be
    // read as rows of 512 and the glyphs would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.atlas().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// Deletes nothing through GL: the names mean nothing in the next context and might even match new
// objects there. Sprites are uploaded again when next used.
void UiPass::abandon() {
    ready_ = false;
    program_.abandon();
    vao_ = buffer_ = fontTexture_ = 0;
    capacity_ = 0;
    sprites_.clear();
}

// The size must be known before elements are added, because addElement compares widths with it.
// The frame counter is the clock for releasing sprites.
void UiPass::begin(int width, int height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
    batches_.clear();
    ++frame_;
}

void UiPass::quad(GLuint texture, const ui::Rect& r, Vec2 uvMin, Vec2 uvMax, Vec4 color,
                  float radius, bool coverage) {
    if (r.width <= 0.0f || r.height <= 0.0f || color.a <= 0.002f) return;
    // Only neighbours share a batch, because sorting by texture would change what covers what.
    // Font, font, picture, font makes three batches.
    if (batches_.empty() || batches_.back().texture != texture) {
        batches_.push_back({texture, static_cast<int>(vertices_.size()), 0});
    }
    const Vec2 half{r.width * 0.5f, r.height * 0.5f};
    // A bar 100 wide and 10 high asking for radius 14 gets 5, the most its height allows.
    const Vec2 style{std::min({radius, half.x, half.y}), coverage ? 1.0f : 0.0f};
    // uv v runs down the picture while screen y runs up.
    const Vertex corners[4] = {
        {{r.x, r.y}, {uvMin.x, uvMax.y}, color, {-half.x, -half.y, half.x, half.y}, style},
        {{r.x + r.width, r.y}, {uvMax.x, uvMax.y}, color, {half.x, -half.y, half.x, half.y}, style},
        {{r.x + r.width, r.y + r.height},
         {uvMax.x, uvMin.y},
         color,
         {half.x, half.y, half.x, half.y},
         style},
        {{r.x, r.y + r.height},
         {uvMin.x, uvMin.y},
         color,
         {-half.x, half.y, half.x, half.y},
         style},
    };
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(corners[i]);
    batches_.back().count += 6;
}

GLuint UiPass::spriteTexture(const ui::Sprite& sprite) {
    const void* key = sprite.pixels.get();
    auto it = sprites_.find(key);
    // The key is an address, which the allocator may hand out again once the old pixels are freed;
    // the expired check tells the two cases apart. Pixels edited in place are not uploaded again.
    if (it != sprites_.end() && !it->second.pixels.expired()) {
        it->second.lastFrame = frame_;
        return it->second.texture;
    }
    if (it != sprites_.end()) {  // the same address, new pixels
        glDeleteTextures(1, &it->second.texture);
        sprites_.erase(it);
    }
    SpriteTexture t;
    t.pixels = sprite.pixels;
    t.lastFrame = frame_;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite.width, sprite.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, sprite.pixels->data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    sprites_.emplace(key, t);
    return t.texture;
}

// A sprite last used in frame 100 goes in frame 701, or sooner if its pixels are freed.
void UiPass::releaseUnusedSprites() {
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (it->second.lastFrame < frame_ - kKeepUnusedFrames || it->second.pixels.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiPass::addElement(const ui::UiElement& e, bool pressed) {
    if (!ready_ || e.opacity <= 0.002f) return;
    Vec4 color = e.color;
    // Opacity replaces the colour's own alpha rather than scaling it.
    color.a = e.opacity;
    if (pressed) color = Vec4(Vec3(color) * 0.72f, color.a);
    if (e.kind == ui::UiElement::Kind::Text) {
        addText(e.text, static_cast<float>(e.fontSize) * e.pixelScale, e.screenRect, e.alignment,
                color);
        return;
    }
    ui::Rect r = e.screenRect;
    const float fill = std::clamp(e.fillAmount, 0.0f, 1.0f);
    // The fill cuts from the right, and the picture's u range is cut with it: at 0.25 a 200 pixel
    // picture shows its left 50 pixels, unsqueezed.
    r.width *= fill;
    // Whole-screen layers (fades, backdrops) keep square corners.
    const bool wholeScreen = e.screenRect.width >= static_cast<float>(width_) - 1.0f;
    const float radius = wholeScreen ? 0.0f : kCornerRadius * e.pixelScale;
    const ui::Sprite* sprite = e.sprite.get();
    // Too small a pixel buffer would make the upload read past its end, so such a sprite falls
    // through to the plain rectangle.
    if (sprite && sprite->pixels && sprite->width > 0 && sprite->height > 0 &&
        sprite->pixels->size() >= static_cast<std::size_t>(sprite->width) * sprite->height * 4) {
        // A picture keeps the shape its pixels give it: rounding its corners too would cut
        // notches where tiles of a strip meet (the menus' waves on a screen wider than a tile).
        quad(spriteTexture(*sprite), r, Vec2(0.0f), Vec2(fill, 1.0f), color, 0.0f, false);
        return;
    }
    // Both uv corners are one point of the font atlas, so plain boxes can share a batch with text.
    quad(fontTexture_, r, font_->solidUv(), font_->solidUv(), color, radius, true);
}

void UiPass::addText(std::string_view text, float pixelSize, const ui::Rect& rect,
                     ui::TextAnchor alignment, Vec4 color) {
    if (!ready_ || text.empty() || pixelSize <= 0.0f) return;
    const std::vector<PlacedGlyph> glyphs = layoutText(*font_, text, pixelSize, rect, alignment);
    // Light letters get a soft dark shadow, so they read over sky and sea alike.
    if (luminance(color) > 0.55f) {
        const float offset = std::max(1.0f, pixelSize * 0.06f);
        const Vec4 shadow{0.05f, 0.1f, 0.2f, color.a * 0.6f};
        // All shadows go in before any letter, so none falls across a neighbouring glyph.
        for (const PlacedGlyph& g : glyphs) {
            ui::Rect r = g.screen;
            r.x += offset;
            r.y -= offset;
            quad(fontTexture_, r, g.uvMin, g.uvMax, shadow, 0.0f, true);
        }
    }
    for (const PlacedGlyph& g : glyphs)
        quad(fontTexture_, g.screen, g.uvMin, g.uvMax, color, 0.0f, true);
}

void UiPass::draw(FrameStats& stats) {
    if (!ready_) return;
    if (!vertices_.empty()) {
        glViewport(0, 0, width_, height_);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that a half-transparent quad over an opaque pixel leaves it
        // opaque: 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        if (bytes > capacity_) {
            // At least doubling keeps a slowly growing interface from reallocating every frame.
            capacity_ = std::max(bytes, capacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
        program_.use();
        program_.set("uScreenSize", Vec2(static_cast<float>(width_), static_cast<float>(height_)));
        program_.set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(vao_);
        for (const Batch& b : batches_) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            ++stats.drawCalls;
        }
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_BLEND);
    }
    // Comes after the draw calls because the batches still name these textures.
    releaseUnusedSprites();
}

}  // namespace tw::gl
