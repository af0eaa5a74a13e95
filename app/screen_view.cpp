#include "app/screen_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace tw {

namespace {

constexpr float kSeenOpacity = 0.02f;  // fainter than this, a player sees nothing there

// What one interface object is to a player, read from its components in one pass.
struct Facts {
    const ui::Graphic* drawn = nullptr;   // the element drawn for it, if it shows at all
    Component* drawnComponent = nullptr;  // the same, for the casts to its kind
    const ui::Button* button = nullptr;   // an enabled button on it
    bool handler = false;                 // an enabled button or trigger takes its presses
    bool target = false;                  // an enabled drawn element on it is a press target
};

Facts factsOf(const GameObject& g, float alpha) {
    Facts f;
    // componentCast, not dynamic_cast: a look asks this of every interface component.
    for (const auto& c : g.components()) {
        if (!c->enabled()) continue;
        if (const auto* graphic = componentCast<ui::Graphic>(c.get())) {
            if (!f.drawn && graphic->color.a * graphic->fadeAlpha() * alpha > kSeenOpacity) {
                f.drawn = graphic;
                f.drawnComponent = c.get();
            }
            f.target = f.target || graphic->raycastTarget;
        } else if (const auto* button = componentCast<ui::Button>(c.get())) {
            if (!f.button) f.button = button;
            f.handler = true;
        } else if (componentCast<ui::EventTrigger>(c.get())) {
            f.handler = true;
        }
    }
    return f;
}

bool within(const GameObject& g, const GameObject& ancestor) {
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &ancestor) return true;
    }
    return false;
}

bool endsWith(std::string_view name, std::string_view end) {
    return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
}

void lookAtInterface(Runtime& runtime, ScreenView& view) {
    const std::vector<ui::UiNode> nodes = ui::layoutUi(runtime);
    const float screenArea = view.size.x * view.size.y;
    // Each object's facts once: the cover test below asks them again for every control.
    std::vector<Facts> facts;
    facts.reserve(nodes.size());
    view.shown.reserve(nodes.size());
    for (const ui::UiNode& n : nodes)
        facts.push_back(factsOf(*n.object, n.alpha));
    std::vector<std::size_t> controlNodes;  // index into nodes, per control
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ui::UiNode& n = nodes[i];
        const GameObject& g = *n.object;
        const Facts& f = facts[i];
        if (!f.drawn) continue;
        view.shown.push_back(g.name());
        if (const auto* text = componentCast<ui::Text>(f.drawnComponent);
            text && !text->text.empty()) {
            view.texts.push_back({g.name(), text->text, n.screenRect});
            // A caption names the control it is drawn on.
            for (std::size_t k = controlNodes.size(); k-- > 0;) {
                ShownControl& c = view.controls[k];
                if (within(g, *nodes[controlNodes[k]].object)) {
                    if (c.label.empty()) c.label = text->text;
                    break;
                }
            }
        }
        if (const auto* image = componentCast<ui::Image>(f.drawnComponent)) {
            const bool named = g.name().find("Bar") != std::string::npos ||
                               g.name().find("Fill") != std::string::npos;
            if (image->fillAmount() < 0.999f || named)
                view.bars.push_back({g.name(), image->fillAmount()});
        }
        // A control: a button or trigger, or a drawn press target smaller than the screen (a
        // stick); full-screen panels only stop presses.
        const bool target =
            (f.handler || f.target) && n.screenRect.width * n.screenRect.height < 0.5f * screenArea;
        if (n.blocksRaycasts && (f.handler || target)) {
            ShownControl c;
            c.name = g.name();
            c.rect = n.screenRect;
            c.pressable = n.interactable && (!f.button || f.button->interactable);
            view.controls.push_back(std::move(c));
            controlNodes.push_back(i);
        }
    }
    // A control is pressable only where nothing drawn later covers its centre.
    for (std::size_t k = 0; k < view.controls.size(); ++k) {
        ShownControl& c = view.controls[k];
        if (!c.pressable) continue;
        const Vec2 at = c.rect.center();
        const GameObject* top = nullptr;
        for (std::size_t i = nodes.size(); i-- > 0;) {
            const ui::UiNode& n = nodes[i];
            if (n.blocksRaycasts && (facts[i].handler || facts[i].target) &&
                n.screenRect.contains(at)) {
                top = n.object;
                break;
            }
        }
        c.pressable = top && within(*top, *nodes[controlNodes[k]].object);
    }
}

// The look of the drawn object `g` (a renderer's object), and the object that is the thing
// seen (a figure's root, a gate's post holder); false when it is scenery.
bool lookOf(const GameObject& g, const Color& colour, bool line, Look& look,
            const GameObject*& thing) {
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const GameObject& a = t->gameObject();
        if (a.compareTag("Enemy")) {
            look = Look::Enemy;
            thing = &a;
            return true;
        }
        if (a.compareTag("Player")) {
            look = Look::Own;
            thing = &a;
            return true;
        }
    }
    const std::string_view name = g.name();
    const Transform* parent = g.transform().parent();
    if (line && endsWith(name, "Ring")) {
        look = Look::Ring;
        thing = &g;
        return true;
    }
    if ((endsWith(name, "PostL") || endsWith(name, "PostR")) && parent) {
        // A gate barred by a boom across it is no way through yet: scenery, until it opens.
        for (const Transform* c : parent->children()) {
            if (endsWith(c->gameObject().name(), "Boom") && c->gameObject().activeInHierarchy())
                return false;
        }
        look = Look::Gate;
        thing = &parent->gameObject();
        return true;
    }
    if (name.find("uoy") != std::string_view::npos) {
        look = Look::Buoy;
        // The buoy's root: the object above its body.
        const Transform* root = &g.transform();
        while (root->parent() &&
               root->parent()->gameObject().name().find("uoy") != std::string::npos)
            root = root->parent();
        thing = &root->gameObject();
        return true;
    }
    if (name.find("hirlpool") != std::string_view::npos) {
        look = Look::Whirlpool;
        thing = &g;
        return true;
    }
    // Sand a little under the water.
    if (g.compareTag("Ground") && colour.r > 0.75f && colour.g > 0.65f && colour.b > 0.4f &&
        colour.b < 0.7f && g.transform().position().y < 0.0f) {
        look = Look::SandBank;
        thing = &g;
        return true;
    }
    return false;
}

struct Seen {
    const GameObject* thing;
    Look look;
    Vec3 sum{0.0f};  // where its body is drawn
    int parts = 0;
};

// Keeps, for each thing, its lowest drawn part: the body a player aims at, not the mast, the
// rotor or the bar above it.
void note(std::vector<Seen>& seen, const GameObject* thing, Look look, Vec3 at) {
    for (Seen& s : seen) {
        if (s.thing == thing) {
            if (at.y < s.sum.y) s.sum = at;
            return;
        }
    }
    seen.push_back({thing, look, at, 1});
}

// The camera's projection to screen pixels, as Camera::worldToScreenPoint works it out, with
// its matrices made once for the whole look instead of once a point.
struct Projection {
    Mat4 view, projection;
    Vec2 size;

    Projection(const Camera& cam, Vec2 screenSize)
        : view(cam.viewMatrix()), projection(cam.projectionMatrix()), size(screenSize) {}

    // Pixels from the bottom-left and the depth ahead of the camera, in metres.
    Vec3 operator()(Vec3 world) const {
        const Vec4 seen = view * Vec4(world, 1.0f);
        const Vec4 clip = projection * seen;
        const float w = std::abs(clip.w) > 1e-7f ? clip.w : std::copysign(1e-7f, clip.w);
        return {(clip.x / w + 1.0f) * 0.5f * size.x, (clip.y / w + 1.0f) * 0.5f * size.y, seen.z};
    }
};

void lookAtWorld(Runtime& runtime, ScreenView& view) {
    RenderSystem* render = runtime.findSystem<RenderSystem>();
    const Camera* cam = render ? render->mainCamera() : nullptr;
    if (!cam) return;
    view.world = true;
    const Projection project(*cam, view.size);
    // Off the screen first, which culls most of the scenery with a few multiplications; what
    // remains is looked at.
    const auto inView = [&](Vec3 p) {
        const Vec3 s = project(p);
        return s.z > cam->nearClipPlane && s.z < cam->farClipPlane && s.x >= 0 &&
               s.x <= view.size.x && s.y >= 0 && s.y <= view.size.y;
    };
    // What a drawn object is comes before where it is: most of them are scenery, and the
    // world pose of one that moved (a gull, a wave) costs more to bring up to date than its
    // look does to read.
    std::vector<Seen> seen;
    for (const MeshRenderer* m : render->meshRenderers()) {
        if (!m->hasMesh()) continue;  // without making a model that nothing will draw
        const GameObject& g = m->gameObject();
        Look look;
        const GameObject* thing = nullptr;
        if (!lookOf(g, m->material()->color, false, look, thing)) continue;
        const Vec3 at = g.transform().position();
        if (inView(at)) note(seen, thing, look, at);
    }
    for (const LineRenderer* l : render->lineRenderers()) {
        const GameObject& g = l->gameObject();
        Look look;
        const GameObject* thing = nullptr;
        if (l->positionCount() < 2 || !lookOf(g, l->color, true, look, thing)) continue;
        const Vec3 at = g.transform().position();
        if (inView(at)) note(seen, thing, look, at);
    }
    const Vec3 eye = cam->gameObject().transform().position();
    const Vec3 right = cam->right(), up = cam->up(), ahead = cam->forward();
    // The camera's axes laid flat on the ground (the horizon's level).
    const auto flat = [](Vec3 v) {
        v.y = 0.0f;
        const float len = glm::length(v);
        return len > 1e-4f ? v / len : Vec3{0.0f};
    };
    Vec3 flatAhead = flat(ahead);
    if (flatAhead == Vec3{0.0f}) flatAhead = flat(up);  // looking straight down
    const Vec3 flatRight{flatAhead.z, 0.0f, -flatAhead.x};
    for (const Seen& s : seen) {
        const Vec3 at = s.sum;
        const Vec3 d = at - eye;
        ShownThing t;
        t.look = s.look;
        t.name = s.thing->name();
        const Vec3 p = project(at);
        t.screen = {p.x, p.y};
        t.distance = glm::length(d);
        t.view = {glm::dot(d, right), glm::dot(d, up), glm::dot(d, ahead)};
        t.ground = {glm::dot(d, flatRight), glm::dot(d, flatAhead)};
        const Vec3 front = flat(s.thing->transform().forward());
        if (front != Vec3{0.0f})
            t.facing = {glm::dot(front, flatRight), glm::dot(front, flatAhead)};
        view.things.push_back(std::move(t));
    }
}

}  // namespace

const ShownControl* ScreenView::control(std::string_view name) const {
    for (const ShownControl& c : controls) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

bool ScreenView::canPress(std::string_view name) const {
    const ShownControl* c = control(name);
    return c && c->pressable;
}

bool ScreenView::shows(std::string_view name) const {
    return std::find(shown.begin(), shown.end(), name) != shown.end();
}

const ShownText* ScreenView::text(std::string_view name) const {
    for (const ShownText& t : texts) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

float ScreenView::fill(std::string_view name, float otherwise) const {
    for (const Bar& b : bars) {
        if (b.name == name) return b.fill;
    }
    return otherwise;
}

const ShownThing* ScreenView::nearest(Look look) const {
    const ShownThing* best = nullptr;
    for (const ShownThing& t : things) {
        if (t.look == look && (!best || t.distance < best->distance)) best = &t;
    }
    return best;
}

ScreenView lookAtScreen(Runtime& runtime) {
    ScreenView view;
    view.size = {static_cast<float>(screen::width()), static_cast<float>(screen::height())};
    lookAtInterface(runtime, view);
    lookAtWorld(runtime, view);
    return view;
}

}  // namespace tw
