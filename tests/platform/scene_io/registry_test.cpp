/*
 * Checks the type registry by itself, with no scene files: JSON values go in and out of Probe
 * through the field and operation entries found by name. Set and Get in the fixture carry the
 * field tests, while operations are invoked through the list FindOperations returns. The registry
 * is one shared instance, so types that a test adds stay there for the tests after it. The last
 * test uses the same registered fields by way of Instantiate.
 */
#include "probe.h"
#include "support/runtime_fixture.h"

namespace engine::test {
namespace {

class RegistryTest : public RuntimeFixture {
protected:
    void SetUp() override { RegisterProbeTypes(); }
    // The result of Find is dereferenced unchecked, so SetUp must have registered Probe before
    // this is called.
    const TypeInfo& probe() { return *TypeRegistry::Instance().Find("Probe"); }
    // Decodes the value into the field and lets a FieldError pass through to the test. The field
    // name must exist, since the lookup is not checked for null.
    void Set(Probe& p, const char* field, const Json& value) {
        LoadContext context(runtime());
        probe().FindField(field)->set(&p, value, context);
    }
    Json Get(Probe& p, const char* field) { return probe().FindField(field)->get(&p); }
};

// References are written as names, so the objects "P" and "Target" and the clip "Cry" have to
// exist before the loop decodes them.
TEST_F(RegistryTest, EveryCodecReadsWhatItWrites) {
    auto* p = MakeWith<Probe>("P");
    Make("Target");
    AssetDatabase::Of(runtime()).Add<Clip>("Cry")->length = 2;
    const std::vector<std::pair<const char*, Json>> cases = {
        {"count", 7},
        {"speed", 0.25},
        {"armed", true},
        {"label", "Targets:"},
        {"mood", "Angry"},
        {"offset", Json::array({1, 2, 3})},
        {"tint", Json::array({1, 0, 0, 0.5})},
        {"curve",
         Json::parse(
             R"([{"time":0,"value":0,"inTangent":0,"outTangent":1},{"time":1,"value":1,"inTangent":1,"outTangent":0}])")},
        {"target", "Target"},
        {"partner", "P"},
        {"clip", "Cry"},
        {"numbers", Json::array({1, 2, 3})},
        {"Health", 4},
    };
    for (const auto& [field, value] : cases) {
        SCOPED_TRACE(field);
        Set(*p, field, value);
        // The output must equal the input in form as well as in meaning: the mood comes back as
        // "Angry" and not 3, and a reference as the name it was given.
        EXPECT_EQ(Get(*p, field), value);
    }
    EXPECT_EQ(p->clip->length, 2);
    EXPECT_EQ(p->partner.get(), p);
    // Both tangents of the segment from (0, 0) to (1, 1) are 1, which makes it a straight line, so
    // halfway gives 0.5.
    EXPECT_FLOAT_EQ(p->curve.Evaluate(0.5f), 0.5f);
}

TEST_F(RegistryTest, WrongValuesAreRefusedWithWhatWasExpected) {
    auto* p = MakeWith<Probe>("P");
    // Each entry holds the field, the refused value, a part of the message and the path inside the
    // value. 1e12 is a whole number but lies above the int limit of 2147483647.
    const std::vector<std::tuple<const char*, Json, std::string, std::string>> cases = {
        {"count", "seven", "an integer", ""},
        {"count", 1.5, "an integer", ""},
        {"count", 1e12, "an integer", ""},
        {"armed", 1, "true or false", ""},
        {"mood", "Sleepy", "one of Mood (Calm, Angry)", ""},
        {"offset", Json::array({1, 2}), "[x, y, z]", ""},
        {"target", "Nowhere", "nothing is called \"Nowhere\"", ""},
        {"partner", "Plain", "has none of the needed type", ""},
        {"clip", "Missing", "there is no such asset", ""},
        {"numbers", Json::array({1, "x"}), "an integer", "/1"},
    };
    // This object has no Probe, so "partner" finds the name and then fails on the type, unlike
    // "Nowhere", which fails on the name.
    Make("Plain");
    for (const auto& [field, value, expected, where] : cases) {
        SCOPED_TRACE(field);
        try {
            Set(*p, field, value);
            ADD_FAILURE() << "accepted " << value.dump();
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            // For [1, "x"] the second item is at fault, so the path is "/1"; it is empty when the
            // value as a whole is wrong.
            EXPECT_EQ(e.path(), where) << "a fault inside the value names the item";
        }
    }
    EXPECT_EQ(p->count, 0) << "a refused value changes nothing";
}

TEST_F(RegistryTest, OperationsDecodeTheirArgumentsAndReturnValues) {
    auto* p = MakeWith<Probe>("P");
    GameObject* t = Make("T");
    LoadContext context(runtime());
    // Picks the operation by name and number of arguments and takes the first match. One must
    // exist, because front() on an empty list is undefined.
    auto call = [&](const char* name, Json args) {
        return probe().FindOperations(name, static_cast<int>(args.size())).front()->invoke(p, args, context);
    };
    call("Add", Json::array({3}));
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(call("Sum", Json::array({2, 5})), 7);
    call("Aim", Json::array({"T"}));
    EXPECT_EQ(p->target.get(), t);
    // A static operation needs no object, so null is passed for it.
    EXPECT_EQ(probe().FindOperations("Twice").front()->invoke(nullptr, Json::array({21}), context), 42);
    // Text this long lives on the heap, so a view of an already destroyed argument would point at
    // freed memory; a short text could pass by luck.
    p->label = "a fairly long label that no small-string buffer holds";
    EXPECT_EQ(call("Named", Json::array({p->label})), true) << "a view parameter sees the decoded text";
    EXPECT_THROW(call("Add", Json::array({"x"})), FieldError);
    // Goes round the helper, which would find no Add taking 0 arguments. Looked up by name alone,
    // the operation itself has to refuse the wrong count.
    EXPECT_THROW(probe().FindOperations("Add").front()->invoke(p, Json::array(), context), FieldError);
}

TEST_F(RegistryTest, ShortNamesResolveOnlyWhenUnique) {
    struct Other : Component {};
    // Now two names end in "Probe", but only the fixture's type is called exactly that, so the
    // short name still finds it.
    TypeRegistry::Instance().Component<Other>("Halberd::UI::Probe");
    std::string why;
    EXPECT_EQ(TypeRegistry::Instance().Find("Halberd::UI::Probe")->type, typeid(Other));
    EXPECT_NE(TypeRegistry::Instance().Find("Probe", &why), nullptr) << "the exact name wins";
    struct Third : Component {};
    struct Fourth : Component {};
    // No type is called plain "Widget" and two qualified names end in it, so the lookup gives null
    // and explains why.
    TypeRegistry::Instance().Component<Third>("Kit::Widget");
    TypeRegistry::Instance().Component<Fourth>("Halberd::Widget");
    EXPECT_EQ(TypeRegistry::Instance().Find("Widget", &why), nullptr);
    EXPECT_NE(why.find("use the qualified name"), std::string::npos);
}

TEST_F(RegistryTest, InstantiatedCopiesGetDataFieldsAndRemappedReferencesOnly) {
    GameObject* original = Make("Original");
    GameObject* child = Make("Child", original);
    auto* p = original->AddComponent<Probe>();
    auto* inner = child->AddComponent<Probe>();
    p->count = 5;
    p->SetHealth(3);
    // Both references point inside the tree that is copied. In the copy they must lead to the
    // copy's own child; left as they were, they would tie the copy to the original.
    p->partner = inner;
    p->target = child;
    Step();
    GameObject* copy = runtime().Instantiate(*original);
    auto* cp = copy->GetComponent<Probe>();
    EXPECT_EQ(cp->count, 5);
    EXPECT_EQ(cp->Health(), 3);
    EXPECT_EQ(cp->created, 1) << "run-time state is not copied";
    EXPECT_EQ(cp->partner.get(), copy->transform().GetChild(0)->gameObject().GetComponent<Probe>());
    EXPECT_EQ(cp->target.get(), &copy->transform().GetChild(0)->gameObject());
}

}  // namespace
}  // namespace engine::test
