/*
 * Builds the pieces that scene builders assemble: plain objects, interface elements, sounds and
 * solids. Each builder makes its object through object(), directly or by way of another builder
 * here, then adds components and returns a reference, so that callers can go on configuring the
 * result. Interface pieces take their scene from the parent they are given, while the rest are
 * handed the scene. Sounds are tied together by object name: sound() puts a source on a named
 * object, and playSound() later looks that name up.
 */
#include "game/scenes/scene_kit.h"

#include <array>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/game_sounds.h"
#include "game/audio/music_loops.h"
#include "game/services/background_music.h"

namespace tw::scenes {

GameObject& object(Scene& scene, const std::string& name, const Place& place) {
    GameObjectDef def;
    def.name = name;
    def.tag = place.tag;
    def.active = place.active;
    def.parent = place.parent;
    def.localPosition = place.position;
    def.localEulerAngles = place.euler;
    def.localScale = place.scale;
    return scene.create(def);
}

GameObject& canvas(Scene& scene, const std::string& name, int sortOrder, bool active) {
    GameObject& g = object(scene, name, {.active = active});
    g.addComponent<ui::Canvas>().sortOrder = sortOrder;
    return g;
}

// The parent decides the layout: only a direct child of a canvas is re-anchored, and deeper
// elements keep their offset from the parent's centre.
GameObject& element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                    bool active) {
    GameObject& g = object(parent.scene(), name, {.parent = &parent, .active = active});
    auto& rect = g.addComponent<ui::RectTransform>();
    // Size and position are set before the anchoring below, which needs the finished rectangle to
    // tell which edges are nearest. A 180 x 70 button at (-540, 300) has its left side at -630, 10
    // pixels from the canvas edge at -640.
    rect.sizeDelta = size;
    rect.setAnchoredPosition(position);
    // Straight on a canvas, an element keeps to the edge or corner it is laid out nearest to,
    // so that on a wider or taller screen controls stay where thumbs rest.
    if (const auto* c = parent.getComponent<ui::Canvas>())
        rect.anchorToNearestEdges(c->referenceResolution);
    return g;
}

GameObject& panel(GameObject& parent, const std::string& name, bool active, Color tint) {
    GameObject& g = object(parent.scene(), name, {.parent = &parent, .active = active});
    auto& rect = g.addComponent<ui::RectTransform>();
    // Anchors at opposite corners with a zero sizeDelta stretch the panel over its whole parent.
    // It is not made with element(), which would give it a fixed size and tie it to an edge.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    g.addComponent<ui::Image>().color = tint;
    return g;
}

GameObject& popupCard(GameObject& popup, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& card = element(popup, name, position, size);
    auto& image = card.addComponent<ui::Image>();
    image.color = Color{0.1f, 0.12f, 0.32f, 1.0f};
    image.raycastTarget = false;  // the panel under it takes the presses
    return card;
}

ui::Text& label(GameObject& parent, const std::string& name, const std::string& text, Vec2 position,
                Vec2 size, int fontSize) {
    auto& t = element(parent, name, position, size).addComponent<ui::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = ui::TextAnchor::MiddleCenter;
    // Text lets presses through, so a caption lying over its button does not block it.
    t.raycastTarget = false;
    return t;
}

namespace {

// The part both button() overloads share: everything but what a press does. The caption is a child
// as large as the button, and an empty caption makes no child at all.
ui::Button& captioned(GameObject& parent, const std::string& name, const std::string& caption,
                      Vec2 position, Vec2 size) {
    GameObject& g = element(parent, name, position, size);
    g.addComponent<ui::Image>().color = Color{0.15f, 0.35f, 0.6f, 1.0f};
    auto& b = g.addComponent<ui::Button>();
    if (!caption.empty()) label(g, name + " caption", caption, {0, 0}, size, 26);
    return b;
}

}  // namespace

ui::Button& button(GameObject& parent, const std::string& name, const std::string& caption,
                   GameObject& target, const std::string& operation, Vec2 position, Vec2 size) {
    ui::Button& b = captioned(parent, name, caption, position, size);
    // The operation is kept as a name, so a misspelt one still compiles.
    b.onClick.addBinding(Ref<GameObject>(target), operation);
    return b;
}

ui::Button& button(GameObject& parent, const std::string& name, const std::string& caption,
                   std::function<void()> onClick, Vec2 position, Vec2 size) {
    ui::Button& b = captioned(parent, name, caption, position, size);
    b.onClick.addListener(std::move(onClick));
    return b;
}

std::shared_ptr<const AudioClip> clip(Clip which) {
    // Made on the first call and indexed by the value of Clip, so the entries must stay in the
    // enum's order: Clip::Sea is 4 and picks the noise burst. A new Clip needs a new entry and a
    // larger array size, as the index is not checked.
    static const std::array<std::shared_ptr<const AudioClip>, 9> made = {
        AudioClip::tone(196.0f, 8.0f),          AudioClip::tone(262.0f, 8.0f),
        AudioClip::tone(880.0f, 0.08f),         AudioClip::sweep(440.0f, 880.0f, 0.6f),
        AudioClip::noiseBurst(4.0f, 0.3f),      AudioClip::sweep(1200.0f, 300.0f, 0.3f),
        AudioClip::tone(1320.0f, 0.2f),         AudioClip::sweep(500.0f, 1000.0f, 1.0f),
        AudioClip::sweep(600.0f, 200.0f, 0.3f),
    };
    return made[static_cast<std::size_t>(which)];
}

AudioSource& sound(Scene& scene, const std::string& name, std::shared_ptr<const AudioClip> clip,
                   bool loop, float volume) {
    return object(scene, name)
        .addComponent<AudioSource>(AudioSourceDef{
            .clip = std::move(clip), .volume = volume, .loop = loop, .playOnAwake = false});
}

void commonSounds(Scene& scene) {
    // The menus' tune to begin with; each scene's MusicChoice picks its own.
    AudioSource& music = sound(scene, "bgSound", musicLoop(MusicTune::Menu), true, 0.7f);
    music.group = AudioGroup::Music;
    music.gameObject().addComponent<BackgroundMusic>();
    sound(scene, "btnSound", gameSound(GameSound::Button));
}

// Does nothing when no object is found or it has no AudioSource, so callbacks may name a sound
// that the current scene lacks.
void playSound(const char* name) {
    if (GameObject* g = runtime().find(name)) {
        if (auto* source = g->getComponent<AudioSource>()) source->play();
    }
}

GameObject& box(Scene& scene, const std::string& name, Vec3 size, Color color, const Place& place,
                bool trigger) {
    GameObject& g = shape(scene, name, Mesh::box(size), color, place);
    // The collider gets the same size as the mesh, so what is drawn and what is solid match.
    g.addComponent<BoxCollider>(BoxColliderDef{.size = size, .isTrigger = trigger});
    return g;
}

GameObject& solid(Scene& scene, const std::string& name, Vec3 size, const Place& place,
                  bool trigger) {
    GameObject& g = object(scene, name, place);
    g.addComponent<BoxCollider>(BoxColliderDef{.size = size, .isTrigger = trigger});
    return g;
}

GameObject& model(Scene& scene, const std::string& name, std::shared_ptr<const LazyMesh> mesh,
                  const Place& place) {
    GameObject& g = object(scene, name, place);
    g.addComponent<MeshRenderer>(std::move(mesh), Material{});
    return g;
}

void dress(GameObject& g, std::shared_ptr<const LazyMesh> mesh, Color tint) {
    MeshRenderer* renderer = g.getComponent<MeshRenderer>();
    if (!renderer) renderer = &g.addComponent<MeshRenderer>();
    renderer->setMesh(std::move(mesh));
    // The colour is set even on a renderer that was already there, since box() leaves its own
    // colour in the material. The battleship's hull goes from kHull to the default white tint this
    // way, and so shows the model's own colours.
    renderer->material()->color = tint;
}

GameObject& shape(Scene& scene, const std::string& name, std::shared_ptr<const Mesh> mesh,
                  Color color, const Place& place) {
    GameObject& g = object(scene, name, place);
    Material material;
    material.color = color;
    g.addComponent<MeshRenderer>(std::move(mesh), material);
    return g;
}

}  // namespace tw::scenes
