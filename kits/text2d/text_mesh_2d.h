// TextMesh2D: the toolkit's text mesh, a line or more of text placed in the world at its
// object (the mission's countdown clock). A thin layer over the interface's 3D text: the
// renderer draws it as any TextMesh; this adds the anchor and a change count so a display
// only rebuilds when the text really changed.
#pragma once

#include <string>

#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"

namespace tw {

class TextMesh2D : public ui::TextMesh {
public:
    ui::TextAnchor anchor = ui::TextAnchor::MiddleCenter;  // the point of the text at the object

    const std::string& getText() const { return text; }
    // Sets the text; setting the same text again is no change.
    void setText(std::string value);
    // Lines of the text ("\n" breaks them); an empty text has none.
    int lineCount() const;
    // Times the text has changed through setText.
    int changes() const { return changes_; }

private:
    int changes_ = 0;
};

}  // namespace tw
