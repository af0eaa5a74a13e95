// Small builders that every scene uses: plain objects, interface canvases and elements,
// buttons bound by operation name, popups, sounds, and solid primitives with colliders.
// Everything is made in the scene being built; references returned live as long as it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace tw {

class AudioClip;
class AudioSource;
class LazyMesh;
class Mesh;
namespace ui {
class Button;
class Canvas;
class Text;
}  // namespace ui

namespace scenes {

// Where and how a plain object is made; defaults make an active, untagged root at the origin.
struct Place {
    GameObject* parent = nullptr;
    Vec3 position{0.0f};  // local
    Vec3 euler{0.0f};     // local, degrees
    Vec3 scale{1.0f};
    std::string tag = "Untagged";
    bool active = true;
};
GameObject& object(Scene& scene, const std::string& name, const Place& place = {});

// --- Interface. Positions and sizes are reference pixels (1280 x 720), from the parent's
// centre. An element made straight on a canvas is then anchored to the canvas's edge or corner
// nearest to it (RectTransform::anchorToNearestEdges): laid out in the 1280 x 720 rectangle, it
// keeps its distance to that edge on screens of every shape, and stays on screen.
GameObject& canvas(Scene& scene, const std::string& name, int sortOrder = 0, bool active = true);
// Sort orders of the menus' canvases over their own (at 0): the run-wide more-games canvas (its
// button and panel), and above it the menus' popups, so that a popup covers the button and the
// open panel and takes the presses there.
constexpr int kMoreGamesSortOrder = 20;
constexpr int kMenuPopupsSortOrder = 25;
GameObject& element(GameObject& parent, const std::string& name, Vec2 position = {0, 0},
                    Vec2 size = {100, 100}, bool active = true);
// A full-screen panel with a tinted background that takes every press under it.
GameObject& panel(GameObject& parent, const std::string& name, bool active = true,
                  Color tint = Color{0.0f, 0.0f, 0.0f, 0.6f});
// An opaque card on a popup's panel, made before the popup's lines so it lies under them:
// nothing behind the popup (the game, the menus' gulls and clouds) shows through its words.
GameObject& popupCard(GameObject& popup, const std::string& name, Vec2 position, Vec2 size);
ui::Text& label(GameObject& parent, const std::string& name, const std::string& text,
                Vec2 position = {0, 0}, Vec2 size = {600, 60}, int fontSize = 28);
// A button with an image and a caption that calls `operation` by name on `target`.
ui::Button& button(GameObject& parent, const std::string& name, const std::string& caption,
                   GameObject& target, const std::string& operation, Vec2 position = {0, 0},
                   Vec2 size = {220, 70});
// A button that runs `onClick` (for operations that take an argument).
ui::Button& button(GameObject& parent, const std::string& name, const std::string& caption,
                   std::function<void()> onClick, Vec2 position = {0, 0}, Vec2 size = {220, 70});

// --- Sound. The game's sounds, made once for the whole process (the clips never change, so
// every scene of every run shares them).
enum class Clip : int {
    Music,
    MenuMusic,
    Button,
    Yeah,
    Sea,
    HeadShot,
    Collect,
    Cheer,
    Ouch,
};
std::shared_ptr<const AudioClip> clip(Clip which);
// A source on its own object, not playing until asked.
AudioSource& sound(Scene& scene, const std::string& name, std::shared_ptr<const AudioClip> clip,
                   bool loop = false, float volume = 1.0f);
// The objects every scene has: the music ("bgSound", kept for the run by its first copy) and
// the button sound ("btnSound").
void commonSounds(Scene& scene);
// Plays the sound on the active object named `name`, if there is one (for callbacks).
void playSound(const char* name);

// --- Solids. A box of `size` with a renderer and a collider (a trigger when asked).
GameObject& box(Scene& scene, const std::string& name, Vec3 size, Color color,
                const Place& place = {}, bool trigger = false);
// A mesh with a renderer only (nothing collides with it).
GameObject& shape(Scene& scene, const std::string& name, std::shared_ptr<const Mesh> mesh,
                  Color color, const Place& place = {});
// A box collider of `size` with nothing drawn: a solid whose look is another object's model.
GameObject& solid(Scene& scene, const std::string& name, Vec3 size, const Place& place = {},
                  bool trigger = false);

// --- Models (game/models). A model with a renderer only, drawn in its own colours.
GameObject& model(Scene& scene, const std::string& name, std::shared_ptr<const LazyMesh> mesh,
                  const Place& place = {});
// Draws `g` as `mesh` instead of what it showed, in its own colours times `tint`: the renderer
// it has is given the model (one is added if it has none); its transform and colliders stay.
void dress(GameObject& g, std::shared_ptr<const LazyMesh> mesh, Color tint = kColorWhite);

}  // namespace scenes
}  // namespace tw
