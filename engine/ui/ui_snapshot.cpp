/*
 * Flattens the laid-out interface into a list of plain records, one for each enabled image or
 * text, in the order layoutUi gives. An object with several graphics yields several records with
 * the same name, and the lookup returns the earliest of them.
 */
#include "engine/ui/ui_snapshot.h"

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"

namespace tw::ui {

const UiElement* UiSnapshot::find(std::string_view name) const& {
    for (const UiElement& e : elements) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

UiSnapshot snapshot(Runtime& runtime) {
    UiSnapshot out;
    for (const UiNode& node : layoutUi(runtime)) {
        for (const auto& c : node.object->components()) {
            // A cast that fails gives null, so components that are not graphics drop out here with
            // the disabled ones.
            const auto* g = dynamic_cast<const Graphic*>(c.get());
            if (!g || !g->enabled()) continue;
            UiElement e;
            e.object = node.object;
            e.name = node.object->name();
            e.screenRect = node.screenRect;
            e.color = g->color;
            // The three opacities multiply: 0.5 in the colour, 0.5 in the fade and 0.8 from the
            // groups give 0.2.
            e.opacity = g->color.a * g->fadeAlpha() * node.alpha;
            e.sortOrder = node.canvas->sortOrder;
            e.pixelScale = node.pixelScale;
            if (const auto* image = dynamic_cast<const Image*>(g)) {
                e.kind = UiElement::Kind::Image;
                e.sprite = image->sprite;
                e.fillAmount = image->fillAmount();
            } else if (const auto* text = dynamic_cast<const Text*>(g)) {
                e.kind = UiElement::Kind::Text;
                e.text = text->text;
                e.fontSize = text->fontSize;
                e.alignment = text->alignment;
            } else {
                // A graphic that is neither image nor text gets no record.
                continue;
            }
            out.elements.push_back(std::move(e));
        }
    }
    return out;
}

}  // namespace tw::ui
