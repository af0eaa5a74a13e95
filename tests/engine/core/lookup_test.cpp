// Look-ups by name, tag and type stay right while objects are made, renamed, retagged,
// deactivated, moved across loads and destroyed; they answer in the order the objects were made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"

namespace tw::test {
namespace {

struct Marker : Behaviour {};
struct Special : Marker {};
struct Other : Behaviour {};
// A component that is also something else: a look-up by the second base must find the same
// object a dynamic_cast would.
struct Scored {
    virtual ~Scored() = default;
    int score = 0;
};
struct ScoredMarker : Other, Scored {};

std::vector<std::string> names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (const GameObject* o : objects)
        out.push_back(o->name());
    return out;
}

class LookupTest : public CoreTest {
protected:
    GameObject& make(const std::string& name, const std::string& tag = "Untagged") {
        GameObjectDef def;
        def.name = name;
        def.tag = tag;
        return scene().create(def);
    }
};

TEST_F(LookupTest, FindAndFindWithTagFollowRenamesRetagsActivityAndDestruction) {
    GameObject& a = make("a", "Enemy");
    GameObject& b = make("b", "Enemy");
    GameObject& c = make("c", "Player");
    EXPECT_EQ(names(runtime_.findWithTag("Enemy")), (std::vector<std::string>{"a", "b"}));

    // A retagged object takes its place by the order made, not at the end.
    c.setTag("Enemy");
    a.setTag("Enemy");  // the same tag again changes nothing
    EXPECT_EQ(names(runtime_.findWithTag("Enemy")), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(runtime_.findWithTag("Player").empty());
    b.setTag("Player");
    EXPECT_EQ(names(runtime_.findWithTag("Enemy")), (std::vector<std::string>{"a", "c"}));

    // The first active object of a name is the one made first.
    c.setName("a");
    EXPECT_EQ(runtime_.find("a"), &a);
    a.setActive(false);
    EXPECT_EQ(runtime_.find("a"), &c);
    EXPECT_EQ(names(runtime_.findWithTag("Enemy")), (std::vector<std::string>{"a"}));
    a.setActive(true);
    a.setName("renamed");
    EXPECT_EQ(runtime_.find("a"), &c);
    EXPECT_EQ(runtime_.find("renamed"), &a);

    destroy(c);
    EXPECT_EQ(runtime_.find("a"), &c) << "destroyed objects go at the end of the frame";
    frames(1);
    EXPECT_EQ(runtime_.find("a"), nullptr);
    EXPECT_EQ(names(runtime_.findWithTag("Enemy")), (std::vector<std::string>{"renamed"}));

    // A child deactivated with its parent is not found; one made later is found after.
    GameObjectDef childDef;
    childDef.name = "child";
    childDef.tag = "Enemy";
    childDef.parent = &b;
    GameObject& child = scene().create(childDef);
    EXPECT_EQ(runtime_.find("child"), &child);
    b.setActive(false);
    EXPECT_EQ(runtime_.find("child"), nullptr);
    EXPECT_EQ(names(runtime_.findWithTag("Enemy")), (std::vector<std::string>{"renamed"}));
}

TEST_F(LookupTest, ManyObjectsDestroyedInOneFrameLeaveTheRestFoundInOrder) {
    // Every third of a crowd sharing tags and names goes at once, as when a level ends.
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 30; ++i)
        crowd.push_back(&make(i % 2 ? "odd" : "even", i % 3 ? "Enemy" : "Player"));
    std::vector<std::string> kept;
    for (int i = 0; i < 30; ++i) {
        if (i % 3 == 1) {
            destroy(*crowd[i]);
        } else if (i % 3 == 2) {
            crowd[i]->setName("kept" + std::to_string(i));
            kept.push_back(crowd[i]->name());
        }
    }
    frames(1);
    EXPECT_EQ(names(runtime_.findWithTag("Enemy")), kept) << "only every third but one went";
    EXPECT_EQ(runtime_.findWithTag("Player").size(), 10u);
    EXPECT_EQ(runtime_.find("even"), crowd[0]);
    EXPECT_EQ(runtime_.find("odd"), crowd[3]) << "1 went, 3 is the first odd one left";

    // The rest can go too, and the names and tags are free for new objects.
    for (GameObject* g : runtime_.findWithTag("Enemy"))
        destroy(*g);
    for (GameObject* g : runtime_.findWithTag("Player"))
        destroy(*g);
    frames(1);
    EXPECT_TRUE(runtime_.findWithTag("Enemy").empty());
    EXPECT_EQ(runtime_.find("even"), nullptr);
    GameObject& fresh = make("even", "Enemy");
    EXPECT_EQ(runtime_.find("even"), &fresh);
    EXPECT_EQ(runtime_.findWithTag("Enemy"), std::vector<GameObject*>{&fresh});
}

TEST_F(LookupTest, ObjectsKeptAcrossLoadsAreFoundAfterTheLoadedScenesOwn) {
    runtime_.sceneList().add("first", [](Scene& s) {
        GameObject& kept = s.create("kept");
        kept.addComponent<Marker>();
        s.create("shared").setTag("Enemy");
    });
    runtime_.sceneList().add("second", [](Scene& s) {
        GameObjectDef def;
        def.name = "shared";
        def.tag = "Enemy";
        s.create(def).addComponent<Special>();
    });
    runtime_.loadScene(0);
    frames(1);
    GameObject* kept = runtime_.find("kept");
    ASSERT_NE(kept, nullptr);
    runtime_.keepAcrossLoads(*kept);
    kept->setName("shared");
    kept->setTag("Enemy");
    EXPECT_EQ(names(runtime_.findWithTag("Enemy")), (std::vector<std::string>{"shared", "shared"}));
    EXPECT_NE(runtime_.find("shared"), kept) << "the loaded scene comes first";

    runtime_.loadScene(1);
    frames(1);
    ASSERT_EQ(runtime_.findWithTag("Enemy").size(), 2u);
    EXPECT_EQ(runtime_.findWithTag("Enemy").back(), kept);
    EXPECT_NE(runtime_.find("shared"), kept);
    EXPECT_EQ(runtime_.find("shared")->getComponent<Special>(),
              runtime_.findObjectOfType<Special>());
    // The loaded scene's Special first, then the kept Marker.
    const std::vector<Marker*> markers = runtime_.findObjectsOfType<Marker>();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(&markers[1]->gameObject(), kept);
}

TEST_F(LookupTest, LookupsByTypeAnswerAsDynamicCastDoes) {
    GameObject& o = make("o");
    Marker& marker = o.addComponent<Marker>();
    Special& special = o.addComponent<Special>();
    Other& other = o.addComponent<Other>();
    ScoredMarker& scored = o.addComponent<ScoredMarker>();
    scored.score = 5;
    // Asked twice: the second answer comes from what the first remembered.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(o.getComponent<Marker>(), &marker);
        EXPECT_EQ(o.getComponents<Marker>(), (std::vector<Marker*>{&marker, &special}));
        EXPECT_EQ(o.getComponent<Special>(), &special);
        EXPECT_EQ(o.getComponents<Other>(), (std::vector<Other*>{&other, &scored}));
        Scored* asScored = o.getComponent<Scored>();
        ASSERT_EQ(asScored, static_cast<Scored*>(&scored));
        EXPECT_EQ(asScored->score, 5);
        EXPECT_EQ(o.getComponent<ScoredMarker>(), &scored);
        EXPECT_EQ(make("empty" + std::to_string(pass)).getComponent<Marker>(), nullptr);
        EXPECT_EQ(runtime_.findObjectsOfType<Scored>().size(), 1u);
    }
}

}  // namespace
}  // namespace tw::test
