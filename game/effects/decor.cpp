/*
 * Assembles the menu decorations and sound controls from plain scene objects. The builders create
 * an object, place it with a RectTransform, give it an Image where it has something to show, and
 * then attach the component that moves it or answers presses. Pictures come from decorSprite, so
 * the tiles of a strip share one sprite. No state is kept here between calls; the caller gets the
 * topmost object that was built.
 */
#include "game/effects/decor.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/effects/decor_sprites.h"
#include "game/effects/gull_flock.h"
#include "game/effects/scrolling_layer.h"
#include "game/widgets/mute_button.h"
#include "game/widgets/sprite_button.h"
#include "game/widgets/volume_slider.h"

namespace tw {

namespace {

constexpr float kTileWidth = 1280.0f;
// Three tiles make a strip 3840 pixels long, so one shifted left by a whole tile still reaches
// 2560 pixels across.
constexpr int kTiles = 3;  // enough to cover screens wider than the reference layout

GameObject& child(GameObject& parent, const std::string& name) {
    return parent.scene().create({.name = name, .parent = &parent});
}

ui::Image& decorImage(GameObject& g, DecorSprite sprite, Color color = kColorWhite) {
    auto& image = g.addComponent<ui::Image>();
    image.sprite = decorSprite(sprite);
    image.color = color;
    image.raycastTarget = false;  // decoration: presses go to what is on it or behind it
    return image;
}

// A scrolling strip `height` tall whose bottom sits `bottom` pixels above the screen's bottom
// (or, with `fromTop`, whose top sits that far below the screen's top).
void addLayer(GameObject& canvas, const std::string& name, DecorSprite sprite, float bottom,
              float height, float speed, Color color, bool fromTop = false) {
    GameObject& layer = child(canvas, name);
    auto& rect = layer.addComponent<ui::RectTransform>();
    const float edge = fromTop ? 1.0f : 0.0f;
    // Anchors and pivot share one corner on the left edge, so the position is a plain offset from
    // it and the strip keeps its fixed size on any screen.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, edge};
    rect.sizeDelta = {kTileWidth, height};
    // Y grows upwards, so a distance below the top is negated: the clouds' 40 becomes -40 and
    // their strip covers 40 to 220 pixels below the top edge.
    rect.setAnchoredPosition({0.0f, fromTop ? -bottom : bottom});
    for (int i = 0; i < kTiles; ++i) {
        GameObject& tile = child(layer, name + std::to_string(i));
        auto& t = tile.addComponent<ui::RectTransform>();
        t.anchorMin = t.anchorMax = t.pivot = {0.0f, 0.0f};
        t.sizeDelta = {kTileWidth, height};
        t.setAnchoredPosition({kTileWidth * static_cast<float>(i), 0.0f});
        decorImage(tile, sprite, color);
    }
    auto& scroll = layer.addComponent<ScrollingLayer>();
    scroll.speed = speed;
    // Must stay equal to the spacing of the tiles above, or it would no longer match their repeat.
    scroll.tileWidth = kTileWidth;
}

}  // namespace

GameObject& addMenuBackdrop(Scene& scene, const MenuBackdropDef& def) {
    GameObject& canvas = scene.create("menuBackdrop");
    canvas.addComponent<ui::Canvas>().sortOrder = def.sortOrder;

    GameObject& sky = child(canvas, "sky");
    auto& skyRect = sky.addComponent<ui::RectTransform>();
    // Anchors in opposite corners with no extra size stretch the sky over the whole canvas,
    // whatever its shape.
    skyRect.anchorMin = {0.0f, 0.0f};
    skyRect.anchorMax = {1.0f, 1.0f};
    skyRect.sizeDelta = {0.0f, 0.0f};
    decorImage(sky, DecorSprite::Sky);

    addLayer(canvas, "clouds", DecorSprite::Clouds, 40.0f, 180.0f, def.cloudSpeed, kColorWhite,
             true);
    // The far strip spans 90 to 290 pixels above the bottom and the near one 0 to 170, so they
    // overlap by 80.
    addLayer(canvas, "farWaves", DecorSprite::Waves, 90.0f, 200.0f, def.farWaveSpeed,
             {0.75f, 0.85f, 0.95f, 1.0f});
    addLayer(canvas, "nearWaves", DecorSprite::Waves, 0.0f, 170.0f, def.nearWaveSpeed, kColorWhite);

    if (def.gulls > 0) {
        GameObject& flockObject = child(canvas, "gulls");
        auto& at = flockObject.addComponent<ui::RectTransform>();
        at.sizeDelta = {0.0f, 0.0f};
        at.setAnchoredPosition({0.0f, 150.0f});  // in the sky, above the waves
        auto& gulls = flockObject.addComponent<GullFlock>();
        gulls.onCanvas = true;
        gulls.flight.count = def.gulls;
        gulls.flight.center = Vec3{0.0f};
        gulls.flight.halfExtent = {42.0f, 1.0f, 12.0f};
        gulls.flight.startRadius = 10.0f;
        gulls.flight.minSpeed = 3.0f;
        gulls.flight.maxSpeed = 6.0f;
    }
    return canvas;
}

GameObject& addMuteButton(GameObject& parent, Vec2 anchoredPosition, Vec2 size) {
    GameObject& g = child(parent, "muteBtn");
    auto& rect = g.addComponent<ui::RectTransform>();
    rect.sizeDelta = size;
    rect.setAnchoredPosition(anchoredPosition);
    g.addComponent<ui::Image>().sprite = decorSprite(DecorSprite::SoundOn);
    auto& mute = g.addComponent<MuteButton>();
    mute.soundOnSprite = decorSprite(DecorSprite::SoundOn);
    mute.soundOffSprite = decorSprite(DecorSprite::SoundOff);
    // Bound by name to this same object, so a renamed action would not be caught when compiling.
    g.addComponent<SpriteButton>().onClick.addBinding(g, "toggleMute");
    return g;
}

GameObject& addVolumeSlider(GameObject& parent, const std::string& name, SoundChannel channel,
                            Vec2 anchoredPosition, Vec2 size) {
    GameObject& track = child(parent, name);
    auto& trackRect = track.addComponent<ui::RectTransform>();
    trackRect.sizeDelta = size;
    trackRect.setAnchoredPosition(anchoredPosition);
    // Faint, but it is the slider's press area: the whole height takes the finger.
    track.addComponent<ui::Image>().color = Color{1.0f, 1.0f, 1.0f, 0.12f};

    GameObject& bar = child(track, name + "Bar");
    auto& barRect = bar.addComponent<ui::RectTransform>();
    // Shorter than the track by one knob width: with the default 560 by 80 the bar is 480 wide,
    // and a knob centred on either of its ends just touches the track's end. The track must
    // therefore be wider than it is tall.
    barRect.sizeDelta = {size.x - size.y, 18.0f};
    auto& barImage = bar.addComponent<ui::Image>();
    barImage.color = Color{0.1f, 0.15f, 0.3f, 1.0f};
    // Bar, fill and knob let presses through to the track, which holds the slider.
    barImage.raycastTarget = false;
    GameObject& fill = child(bar, name + "Fill");
    auto& fillRect = fill.addComponent<ui::RectTransform>();
    fillRect.sizeDelta = barRect.sizeDelta;
    auto& fillImage = fill.addComponent<ui::Image>();
    fillImage.color = Color{0.3f, 0.85f, 0.4f, 1.0f};
    fillImage.raycastTarget = false;

    GameObject& knob = child(track, name + "Knob");
    auto& knobRect = knob.addComponent<ui::RectTransform>();
    knobRect.sizeDelta = {size.y, size.y};
    decorImage(knob, DecorSprite::Knob);

    auto& slider = track.addComponent<VolumeSlider>();
    slider.channel = channel;
    slider.knob = knob;
    slider.fill = fill;
    return track;
}

}  // namespace tw
