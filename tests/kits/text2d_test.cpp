/*
 * Checks that the 2D text can be found as the engine's own text mesh and that setting it counts as
 * a change only when the text differs.
 */
#include "kits/text2d/text_mesh_2d.h"

#include "kit_fixture.h"

namespace tw::test {
namespace {

class TextMesh2DTest : public KitTest {};

TEST_F(TextMesh2DTest, IsTheTextMeshOfItsObjectAndCountsRealChanges) {
    GameObject& clock = scene().create("clock");
    auto& mesh = clock.addComponent<TextMesh2D>();
    EXPECT_EQ(clock.getComponent<ui::TextMesh>(), &mesh);  // found as the engine's text mesh
    EXPECT_EQ(mesh.lineCount(), 0);
    EXPECT_EQ(mesh.anchor, ui::TextAnchor::MiddleCenter);

    mesh.setText("0:49");
    mesh.setText("0:49");
    EXPECT_EQ(mesh.getText(), "0:49");
    EXPECT_EQ(mesh.text, "0:49");
    EXPECT_EQ(mesh.changes(), 1);
    mesh.setText("0:9");
    EXPECT_EQ(mesh.changes(), 2);
    // A line break makes two lines, while a mesh with no text yet has none.
    mesh.setText("Time\n0:0");
    EXPECT_EQ(mesh.lineCount(), 2);
}

}  // namespace
}  // namespace tw::test
