#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/hierarchy_version.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace tw::ui {

namespace {

// An element's rectangle in its own layout space, and the map from that space to its canvas's
// reference pixels (p -> offset + scale * p), which carries the scales of it and its parents.
struct Placement {
    Rect rect;
    Vec2 offset{0.0f};
    Vec2 scale{1.0f};
};

Placement rootPlacement(const Canvas& canvas) {
    const Vec2 size = canvas.size();
    Placement p;
    p.rect = {0.0f, 0.0f, size.x, size.y};
    return p;
}

Placement place(const Placement& parent, const GameObject& object) {
    Placement out;
    const auto* rt = object.getComponent<RectTransform>();
    out.rect = rt ? rt->rectIn(parent.rect) : parent.rect;
    const Vec2 pivot = rt ? rt->pivot : Vec2(0.5f);
    const Vec3 s3 = object.transform().localScale();
    const Vec2 s{s3.x, s3.y};
    const Vec2 pivotPoint = out.rect.min() + pivot * out.rect.size();
    out.offset = parent.offset + parent.scale * pivotPoint * (Vec2(1.0f) - s);
    out.scale = parent.scale * s;
    return out;
}

Rect onScreen(const Placement& p, float k) {
    const Vec2 a = (p.offset + p.scale * p.rect.min()) * k;
    const Vec2 b = (p.offset + p.scale * p.rect.max()) * k;
    const Vec2 lo = glm::min(a, b);
    const Vec2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Canvas* canvasOn(const GameObject& object) {
    return object.getComponent<Canvas>();
}

void findRootCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (Canvas* c = canvasOn(object)) {
        out.push_back(c);
        return;  // canvases below belong to this one
    }
    for (Transform* child : object.transform().children())
        findRootCanvases(child->gameObject(), out);
}

struct Walk {
    Canvas* canvas;
    float k;
    std::vector<UiNode>& out;

    void visit(GameObject& object, const Placement& parent, UiNode groups, bool root) {
        if (!object.activeInHierarchy() || object.isPendingDestroy()) return;
        if (!root) {
            if (const Canvas* nested = canvasOn(object); nested && !nested->enabled()) return;
        }
        const Placement here = root ? parent : place(parent, object);
        // Over the components in place: a layout visits every interface object, several
        // times a second, and most carry no group.
        for (const auto& c : object.components()) {
            const CanvasGroup* g = componentCast<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            groups.alpha *= g->alpha;
            groups.interactable = groups.interactable && g->interactable;
            groups.blocksRaycasts = groups.blocksRaycasts && g->blocksRaycasts;
        }
        UiNode node = groups;
        node.object = &object;
        node.canvas = canvas;
        node.screenRect = onScreen(here, k);
        node.pixelScale = k * std::abs(here.scale.y);
        out.push_back(node);
        for (Transform* child : object.transform().children())
            visit(child->gameObject(), here, groups, false);
    }
};

// The top-most canvases of both scenes in hierarchy order. Layouts run several times a frame
// over scenes of many objects, and which objects carry canvases only changes with the
// hierarchy's shape, so the list is kept until it does.
std::vector<Canvas*> rootCanvases(Runtime& runtime) {
    struct Kept {
        std::uint64_t run = 0;
        std::uint64_t version = 0;
        std::vector<Canvas*> canvases;
    };
    static thread_local Kept kept;
    if (kept.run != runtime.runId() || kept.version != hierarchyVersion()) {
        kept.canvases.clear();
        for (Scene* scene : {&runtime.activeScene(), &runtime.persistentScene()}) {
            for (GameObject* root : scene->rootObjects())
                findRootCanvases(*root, kept.canvases);
        }
        kept.run = runtime.runId();
        kept.version = hierarchyVersion();
    }
    return kept.canvases;
}

}  // namespace

std::vector<UiNode> layoutUi(Runtime& runtime) {
    std::vector<Canvas*> canvases = rootCanvases(runtime);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<UiNode> nodes;
    // About as many objects as last time: one allocation instead of a growth by doubling.
    static thread_local std::size_t lastCount = 0;
    nodes.reserve(lastCount);
    for (Canvas* canvas : canvases) {
        if (!canvas->isActiveAndEnabled()) continue;
        Walk walk{canvas, canvas->scaleFactor(), nodes};
        walk.visit(canvas->gameObject(), rootPlacement(*canvas), UiNode{}, true);
    }
    lastCount = nodes.size();
    return nodes;
}

std::optional<Rect> screenRect(const GameObject& object) {
    // The chain from the top-most canvas down to the object.
    std::vector<const GameObject*> chain;
    const Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (const Canvas* c = canvasOn(t->gameObject())) root = c;  // the last found is the root
    }
    if (!root) return std::nullopt;
    while (chain.back() != &root->gameObject())
        chain.pop_back();
    Placement p = rootPlacement(*root);
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it)
        p = place(p, **it);
    return onScreen(p, root->scaleFactor());
}

}  // namespace tw::ui
