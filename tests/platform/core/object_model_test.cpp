/*
 * Checks the tree of objects: placement through parents, lookup, weak references and copying. The
 * Pointer component is registered with ComponentTypes before each test, because Instantiate and
 * AddTemplate can copy only component types that have such an entry. A copy is made in two stages:
 * the copy constructor takes over the fields, then a second function turns references into the old
 * tree towards the new one. OnCreate comes after both and does not run for templates, which the
 * created counter makes visible.
 */
#include <vector>

#include "platform/core/component_types.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

// Does not derive from Component, so looking it up or holding a Ref to it has to work from a type
// that knows nothing of components.
struct IHit {
    virtual ~IHit() = default;
    virtual int hits() const = 0;
};

// A component with a reference inside its own tree and one outside it.
struct Pointer : Component, IHit {
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    int value = 0;
    int created = 0;  // run-time state: a copy starts again at 0
    Pointer() = default;
    // created is left out of this list on purpose and so starts at its default of 0. A new field
    // that copies should keep has to be added here by hand.
    Pointer(const Pointer& o) : Component(o), IHit(o), inside(o.inside), outside(o.outside), value(o.value) {}
    void OnCreate() override { ++created; }
    int hits() const override { return value; }
};

class ObjectModelTest : public RuntimeFixture {
protected:
    void SetUp() override {
        // Two functions are stored under the type: one makes the copy, the other runs with the map
        // from originals to their copies. The static_cast holds because the entry is looked up by
        // the exact type.
        ComponentTypes::Set(typeid(Pointer), {[](const Component& c) -> std::unique_ptr<Component> {
                                                  return std::make_unique<Pointer>(static_cast<const Pointer&>(c));
                                              },
                                              [](Component& c, const CloneMap& map) {
                                                  auto& p = static_cast<Pointer&>(c);
                                                  // The map finds nothing for an object that was not
                                                  // copied along, and the reference then stays as it
                                                  // was. outside is not looked up, so it keeps
                                                  // pointing at the original's target.
                                                  if (auto* o = map.Find(p.inside.get()))
                                                      p.inside = static_cast<GameObject*>(o);
                                              }});
    }
};

TEST_F(ObjectModelTest, WorldPlacementComposesThroughParents) {
    GameObject* parent = Make("Parent");
    parent->transform().SetPosition({1, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = Make("Child", parent);
    child->transform().SetLocalPosition({0, 0, 1});
    // Forward of a parent turned 90 degrees about Y is +X; scaled by 2.
    EXPECT_EQ(child->transform().position(), (Vector3{3, 0, 0}));
    EXPECT_EQ(child->transform().forward(), (Vector3{1, 0, 0}));
    // The same quarter turn that takes +Z to +X takes +X to -Z.
    EXPECT_EQ(child->transform().right(), (Vector3{0, 0, -1}));
    EXPECT_EQ(child->transform().lossyScale(), (Vector3{2, 2, 2}));
    // The way back undoes position, turn and scale in that order: (3, 0, 0) less (1, 0, 0) is (2,
    // 0, 0), turned back it is (0, 0, 2), and halved (0, 0, 1).
    EXPECT_EQ(parent->transform().InverseTransformPoint({3, 0, 0}), (Vector3{0, 0, 1}));

    child->transform().SetPosition({1, 5, 0});
    // The world offset from the parent is (0, 5, 0). The turn about Y leaves it alone and the
    // scale of 2 halves it to 2.5.
    EXPECT_EQ(child->transform().localPosition(), (Vector3{0, 2.5f, 0}));
    EXPECT_EQ(&child->transform().root(), &parent->transform());
}

TEST_F(ObjectModelTest, ReparentingKeepsWorldPlacementAndShownState) {
    GameObject* a = Make("A");
    a->transform().SetPosition({0, 10, 0});
    GameObject* hiddenParent = Make("B");
    hiddenParent->SetActive(false);
    GameObject* child = Make("C", a);
    child->transform().SetLocalPosition({1, 0, 0});
    // The local position has to change here: (1, 0, 0) under A at height 10 is (1, 10, 0) in the
    // world, and that world place is what is kept.
    child->transform().SetParent(&hiddenParent->transform());
    EXPECT_EQ(child->transform().position(), (Vector3{1, 10, 0}));
    // The child's own switch is still on; it is hidden only through its new parent and shows again
    // once it has none.
    EXPECT_FALSE(child->activeInHierarchy());
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
    // A parent cannot become its own descendant.
    a->transform().SetParent(&a->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(ObjectModelTest, FindingByNamePathTagAndType) {
    GameObject* canvas = Make("Canvas");
    GameObject* panel = Make("CTFPanel", canvas);
    panel->SetActive(false);
    GameObject* gun = Make("Rig");
    gun->SetTag("Player3");
    GameObject* second = Make("Rig2");
    second->SetTag("Player3");
    auto* p = gun->AddComponent<Pointer>();

    EXPECT_EQ(runtime().FindByPath("Canvas/CTFPanel"), panel) << "paths find hidden objects";
    EXPECT_EQ(runtime().Find("CTFPanel"), nullptr) << "names find shown ones only";
    EXPECT_EQ(runtime().Find("Canvas/CTFPanel"), nullptr);
    EXPECT_EQ(canvas->transform().Find("CTFPanel"), &panel->transform());
    // Two objects carry the tag; the one made first is returned, and the list below keeps the same
    // order.
    EXPECT_EQ(runtime().FindWithTag("Player3"), gun);
    std::vector<GameObject*> tagged;
    runtime().FindGameObjectsWithTag("Player3", tagged);
    EXPECT_EQ(tagged, (std::vector<GameObject*>{gun, second}));
    EXPECT_EQ(runtime().FindObjectOfType<Pointer>(), p);
    EXPECT_EQ(runtime().FindObjectOfType<IHit>(), p) << "interfaces are found like types";
    EXPECT_EQ(gun->GetComponent<IHit>(), p);
    EXPECT_EQ(canvas->GetComponentInChildren<Pointer>(), nullptr);
    // The panel is hidden, so its component is passed over unless the search is told, with true,
    // to include hidden objects.
    panel->AddComponent<Pointer>();
    EXPECT_EQ(canvas->GetComponentInChildren<Pointer>(), nullptr);
    EXPECT_NE(canvas->GetComponentInChildren<Pointer>(true), nullptr);
}

TEST_F(ObjectModelTest, RefsToInterfacesReadEmptyOnceTheComponentIsGone) {
    auto* p = MakeWith<Pointer>("P");
    Ref<IHit> hit(p);
    Ref<Component> base(p);
    EXPECT_TRUE(hit);
    // The component is freed at once, so both references must notice it without touching the dead
    // object, also the one typed as an interface.
    runtime().DestroyImmediate(&p->gameObject());
    EXPECT_FALSE(hit);
    EXPECT_FALSE(base);
}

TEST_F(ObjectModelTest, InstantiateCopiesTheTreeAndPointsInnerReferencesAtTheCopy) {
    GameObject* outsider = Make("Outsider");
    GameObject* original = Make("Skull");
    GameObject* eye = Make("Eye", original);
    eye->transform().SetLocalPosition({0, 1, 0});
    auto* p = original->AddComponent<Pointer>();
    p->inside = eye;
    p->outside = outsider;
    p->value = 7;

    GameObject* copy = runtime().Instantiate(*original, {5, 0, 0}, Quaternion::identity());
    auto* cp = copy->GetComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    EXPECT_NE(cp, p);
    EXPECT_EQ(cp->value, 7);
    EXPECT_EQ(cp->created, 1) << "created at once, with fields already copied";
    // The reference must lead to the Eye under the copy, not to the original's eye that the copy
    // constructor took over.
    EXPECT_EQ(cp->inside.get(), copy->transform().Find("Eye") ? &copy->transform().Find("Eye")->gameObject() : nullptr);
    EXPECT_EQ(cp->outside.get(), outsider);
    // The eye keeps its local (0, 1, 0) under a root now placed at (5, 0, 0).
    EXPECT_EQ(copy->transform().Find("Eye")->position(), (Vector3{5, 1, 0}));
}

TEST_F(ObjectModelTest, TemplatesAreNeverShownFoundOrCreated) {
    GameObject* live = Make("Bullet");
    live->AddComponent<Pointer>()->value = 3;
    // The template is a copy of its own, which is why live can be destroyed right after and the
    // value 3 is still there to pass on.
    GameObject* tpl = runtime().AddTemplate("Bullet", *live);
    runtime().DestroyImmediate(live);
    EXPECT_FALSE(tpl->activeInHierarchy());
    // live had counted 1; the copy began again at 0, and OnCreate has not run on the template.
    EXPECT_EQ(tpl->GetComponent<Pointer>()->created, 0);
    EXPECT_EQ(runtime().Find("Bullet"), nullptr);
    EXPECT_EQ(runtime().FindTemplate("Bullet"), tpl);

    GameObject* shot = runtime().Instantiate(*tpl, {0, 0, 1}, Quaternion::identity());
    EXPECT_TRUE(shot->activeInHierarchy());
    EXPECT_EQ(shot->GetComponent<Pointer>()->created, 1);
    EXPECT_EQ(shot->GetComponent<Pointer>()->value, 3);
    EXPECT_EQ(runtime().Find("Bullet"), shot);
}

TEST_F(ObjectModelTest, UnregisteredComponentsAreSkippedWithAnError) {
    // Not registered with ComponentTypes, so there is no function to copy it with. The object is
    // still copied, just without this component.
    struct Unknown : Component {};
    GameObject* o = Make("O");
    o->AddComponent<Unknown>();
    GameObject* copy = runtime().Instantiate(*o);
    EXPECT_EQ(copy->GetComponent<Unknown>(), nullptr);
    EXPECT_TRUE(logs().Contains(LogLevel::Error, "Cannot copy a component"));
}

}  // namespace
}  // namespace engine::test
