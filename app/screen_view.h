// ScreenView: what a player sees on the screen at one look, and nothing more. The autopilot
// decides from it alone.
//
//   const ScreenView view = lookAtScreen(runtime);
//   if (const ShownControl* play = view.control("PlayBtn"); play && play->pressable) ...
//   for (const ShownThing& t : view.things) if (t.look == Look::Enemy) ...
//
// The interface part lists what is drawn: the controls a finger can press with their screen
// rectangles (a control's name stands in for its picture), the texts shown and the fill of
// every bar. The world part lists the things drawn inside the main camera's view, each with
// where it shows on screen, how far it is and what it looks like to a player: an enemy, the
// player's own figure, boat or gun, a gate to go through, a ring on the water, a buoy, a sand
// bank, a whirlpool. What a thing looks like is read from how it is drawn: its tag (or, for course
// marks, its name) stands in for its look, and only objects actually drawn in the view are listed.
// Off-screen, hidden or undrawn objects are never seen.
//
// A view is a copy: it holds no pointers into the game and stays valid after the scene
// changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace tw {

class Runtime;

// A control on the interface that takes presses: a button, a held button or a stick.
struct ShownControl {
    std::string name;   // stands in for its picture
    std::string label;  // the caption drawn on it, if any
    ui::Rect rect;      // screen pixels, origin bottom-left
    // On top at its centre (nothing covers it there) and not greyed out.
    bool pressable = false;
};

struct ShownText {
    std::string name;
    std::string text;
    ui::Rect rect;
};

// What a world thing looks like to a player.
enum class Look {
    Enemy,      // a soldier, boat, helicopter or tank of the other side
    Own,        // the player's own figure, board, boat or gun
    Gate,       // the glowing posts of the next gate or checkpoint to pass
    Ring,       // the ring on the water a passed gate leaves behind
    Buoy,       // a float marking a course
    SandBank,   // a bank of sand just under the water
    Whirlpool,  // dark water turning round, that pulls a boat under
};

struct ShownThing {
    Look look = Look::Enemy;
    std::string name;
    Vec2 screen{0.0f};   // pixels, origin bottom-left, of its body (its lowest drawn part)
    float distance = 0;  // metres from the camera
    // Where it is as seen from the camera, in metres: x to the right, y up, z ahead.
    Vec3 view{0.0f};
    // The same on the level ground, as the horizon shows it: x to the right, y ahead.
    Vec2 ground{0.0f};
    // The way it points (its front, a bow or a face), a unit vector on the ground as above.
    Vec2 facing{0.0f, 1.0f};
};

struct ScreenView {
    Vec2 size{0.0f};     // the screen's size in pixels
    bool world = false;  // a camera view is drawn (false: only the interface)
    // Every element drawn on the interface (an image or a text with some opacity), by name.
    std::vector<std::string> shown;
    std::vector<ShownControl> controls;
    std::vector<ShownText> texts;
    struct Bar {
        std::string name;
        float fill = 1.0f;  // 0..1 of the bar shown
    };
    std::vector<Bar> bars;  // images drawn partly filled, or marked as bars by their fill
    std::vector<ShownThing> things;

    // The control named `name`, or nullptr when none shows.
    const ShownControl* control(std::string_view name) const;
    // True when a control named `name` shows and can be pressed.
    bool canPress(std::string_view name) const;
    // True when an element named `name` is drawn.
    bool shows(std::string_view name) const;
    // The text of the element named `name`, or nullptr.
    const ShownText* text(std::string_view name) const;
    // The fill of the bar named `name`; `otherwise` when it does not show.
    float fill(std::string_view name, float otherwise) const;
    // The nearest thing that looks like `look`, or nullptr.
    const ShownThing* nearest(Look look) const;
    Vec2 centre() const { return size * 0.5f; }
};

// Looks at the screen as it was drawn last: the interface's layout and the main camera's view.
// Costs one interface layout and one pass over the drawn renderers.
ScreenView lookAtScreen(Runtime& runtime);

}  // namespace tw
