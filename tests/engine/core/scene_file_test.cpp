/*
 * Loads scenes and templates from JSON text and checks the objects, field values, references and
 * error messages that come out. The fixture registers the test behaviours, empties the shared
 * journal and adds a "car" template before a test body runs. Calls written rt.X go to the harness,
 * which takes scene JSON directly, while rt->X reaches the runtime itself. Tests of failure look
 * both at the message and at what is left over: the scene, the object list and the journal, where
 * a Recorder that woke would have left a line. Two tests at the end of the two halves use
 * Resources alone, with no runtime.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_loader.h"
#include "tests/engine/core/test_components.h"
#include "tests/harness/harness.h"

namespace eng::test {
namespace {

// Shared by the plain tests and, through BadSceneFileTest, by the table of failing scenes. A new
// runtime is built for each test, so templates added in one do not reach the next.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    // The journal is a process-wide static that outlives the runtime, so lines from an earlier
    // test would otherwise break the checks on front() and empty().
    Journal().clear();
    rt->resources().AddTemplate(
        "car", nlohmann::json::parse(R"({"name": "Car", "tag": "Vehicle", "components": [
          {"type": "Fields", "fields": {"count": 4, "title": "car"}}],
          "children": [{"name": "Wheel", "position": [1, 0, 0]}]})"));
  }
  // Scene files of the core's own: the shipped ones need the render and game types.
  TestRuntime rt{1, VANTRELL_CORE_TEST_DATA};
};

// One scene sets nearly all reflected kinds of field at once. Game stands first in the list yet
// refers to Player and Player/Head, so references can only be resolved after the later objects
// exist.
TEST_F(SceneFileTest, LoadsObjectsFieldsReferencesAndTemplates) {
  ASSERT_TRUE(rt.LoadScene(R"({"format": 1, "objects": [
    {"name": "Game", "tag": "GameController", "layer": 5, "position": [1, 2, 3],
     "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "Fields", "fields": {
        "count": 3, "speed": 1.5, "flag": true, "title": "hello", "kind": "helicopter",
        "offset": [1, 2, 3], "turn": [0, 0, 90], "tint": "#FF000080", "list": [1, 2, 3],
        "stats": {"health": 100, "speed": 2.5}, "more": [{"health": 1}, {"health": 2}],
        "target": {"ref": "Player/Head"}, "recorder": {"ref": "Player"}, "spawn": "car"}}]},
    {"name": "Player", "components": [{"type": "Recorder", "fields": {"label": "p"}}],
     "children": [{"name": "Head", "position": [0, 1.8, 0]}]},
    {"template": "car", "name": "Taxi", "position": [10, 0, 0],
     "components": [{"type": "Fields", "fields": {"title": "taxi"}}]}
  ]})"));
  Object* game = rt->Find("Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->tag(), "GameController");
  EXPECT_EQ(game->layer(), 5);
  // A yaw of 90 degrees turns forward from +Z to +X, so x is 1.
  EXPECT_NEAR(game->transform().forward().x, 1, 1e-5);
  EXPECT_NEAR(game->transform().lossy_scale().y, 2, 1e-5);
  auto* f = game->GetComponent<Fields>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->count, 3);
  EXPECT_FLOAT_EQ(f->speed, 1.5f);
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->title, "hello");
  EXPECT_EQ(f->kind, Kind::kHelicopter);
  // The turn is 90 degrees about Z, which carries Right (1, 0, 0) to (0, 1, 0).
  EXPECT_NEAR((f->turn * Vector3::Right()).y, 1, 1e-5);
  // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, so about 0.502 after
  // dividing by 255.
  EXPECT_NEAR(f->tint.a, 128 / 255.0f, 1e-3);
  EXPECT_EQ(f->list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f->stats.health, 100);
  ASSERT_EQ(f->more.size(), 2u);
  EXPECT_EQ(f->more[1].health, 2);
  EXPECT_EQ(f->target.Get(), rt->Find("Player/Head"));
  // The file gives only an object path for this field; the field's type, Ref<Recorder>, decides
  // which component of Player is picked.
  EXPECT_EQ(f->recorder.Get(), rt->Find("Player")->GetComponent<Recorder>());
  ASSERT_TRUE(f->spawn);
  Object* taxi = rt->Find("Taxi");
  ASSERT_NE(taxi, nullptr);
  EXPECT_EQ(taxi->tag(), "Vehicle");
  // Taxi's Fields entry merges into the template's by field: title is replaced by "taxi", while
  // count, which the instance does not mention, stays 4.
  EXPECT_EQ(taxi->GetComponent<Fields>()->title, "taxi");
  EXPECT_EQ(taxi->GetComponent<Fields>()->count, 4);
  EXPECT_NE(taxi->transform().Find("Wheel"), nullptr);
  // Being "p.Awake" and not "r.Awake" shows that fields are filled in before Awake runs, since "r"
  // is the label's default.
  EXPECT_EQ(Journal().front(), "p.Awake");
}

// The instance's list replaces the template's: a longer one frees the old elements, a shorter
// one leaves the old ones past its end.
TEST_F(SceneFileTest, AnInstanceOverridesTheTemplatesReferences) {
  // Both list elements, the single record and the plain reference start out pointing at objects
  // that the scene loaded below must supply under the names A and B.
  rt->resources().AddTemplate("linked", nlohmann::json::parse(R"({"name": "Linked", "components": [
      {"type": "Fields", "fields": {"links": [{"to": {"ref": "A"}}, {"to": {"ref": "B"}}],
        "link": {"to": {"ref": "A"}, "weight": 1}, "target": {"ref": "A"}}}]})"));
  // Each pair holds the JSON for the instance's list and the names its references should give. The
  // template has two links, so the cases cover three, one and no elements. In the {"weight": 3}
  // case the element has no "to" and must come out null, not inherit A from the template's first
  // element.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {R"([{"to": {"ref": "B"}}, {"to": {"ref": "A"}}, {"to": {"ref": "B"}}])", {"B", "A", "B"}},
      {R"([{"to": {"ref": "B"}}])", {"B"}},
      {R"([{"weight": 3}])", {"null"}},
      {"[]", {}}};
  // Each round loads a whole new scene, so pointers found in one round must not be carried into
  // the next.
  for (const auto& [links, expected] : cases) {
    SCOPED_TRACE(links);
    // The list text is spliced into the instance's fields. The same instance also sets only the
    // weight of link and sets target to null, so three ways of overriding are checked in each
    // round.
    ASSERT_TRUE(rt.LoadScene(R"({"objects": [{"name": "A"}, {"name": "B"},
      {"template": "linked", "components": [{"type": "Fields", "fields": {"links": )" +
                             links + R"(, "link": {"weight": 2}, "target": null}}]}]})"));
    auto* f = rt->Find("Linked")->GetComponent<Fields>();
    std::vector<std::string> got;
    // An unset reference has no name to read, so it is recorded as the word "null" to keep its
    // place in the comparison.
    for (const Link& l : f->links) got.push_back(l.to ? l.to->name() : "null");
    EXPECT_EQ(got, expected);
    EXPECT_EQ(f->link.to.Get(), rt->Find("A")) << "a record keeps the references not overridden";
    EXPECT_EQ(f->link.weight, 2);
    EXPECT_FALSE(f->target) << "null overrides the template's reference";
  }
}

// One failing scene: what becomes the test's name, json is the input, and each string in
// message_parts must occur somewhere in the error. Parts are matched separately, so the wording
// between them may change.
struct BadCase {
  const char* what;
  const char* json;
  std::vector<const char*> message_parts;
};

class BadSceneFileTest : public SceneFileTest, public ::testing::WithParamInterface<BadCase> {};

// A good scene is loaded first so there is something to lose. The failed load must leave it
// current, with its object still findable.
TEST_P(BadSceneFileTest, FailsWithOneNamedErrorAndLeavesNothingBehind) {
  ASSERT_TRUE(rt.LoadScene(R"({"objects": [{"name": "Before"}]})"));
  std::string error;
  // The name "Bad" is what makes "Bad.json" appear in the messages the table expects.
  EXPECT_FALSE(rt.LoadScene(GetParam().json, &error, "Bad"));
  for (const char* part : GetParam().message_parts) {
    EXPECT_NE(error.find(part), std::string::npos) << "missing \"" << part << "\" in: " << error;
  }
  // The harness names a scene "Test" when no name is passed, so this is still the first scene and
  // not "Bad".
  EXPECT_EQ(rt.scene().name(), "Test");
  EXPECT_NE(rt->Find("Before"), nullptr);
  // Several cases put a valid Recorder ahead of the faulty part. It would have logged "r.Awake" if
  // components woke while the scene was still being built.
  EXPECT_TRUE(Journal().empty()) << "no component of the bad scene was awoken";
}

// The misspelt keys "cuont" and "positon" are the input under test; correcting them would make
// those scenes load. Expected parts name the place as an object path and then a field path, such
// as A/B with Fields.cuont, or Fields.list[1] for the second item, counted from zero. Layer 40
// lies outside 0..31, and 5e822 is beyond the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadSceneFileTest,
    ::testing::Values(
        BadCase{"syntax",
                "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
                {"Bad.json", "syntax error at line 2"}},
        BadCase{"unknown field",
                R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
                  {"type": "Recorder"}, {"type": "Fields", "fields": {"cuont": 1}}]}]}]})",
                {"Bad.json", "A/B", "Fields.cuont", "unknown field"}},
        BadCase{"wrong type",
                R"({"objects": [{"name": "A", "components": [
                  {"type": "Fields", "fields": {"stats": {"health": "lots"}}}]}]})",
                {"Bad.json", ": A:", "Fields.stats.health", "expected a number"}},
        BadCase{"wrong list item",
                R"({"objects": [{"name": "A", "components": [
                  {"type": "Fields", "fields": {"list": [1, 2.5]}}]}]})",
                {"A", "Fields.list[1]", "expected an integer"}},
        BadCase{"dangling reference",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder"},
                  {"type": "Fields", "fields": {"target": {"ref": "Nowhere/X"}}}]}]})",
                {"Bad.json", "A", "Fields.target", "dangling reference to \"Nowhere/X\""}},
        BadCase{"reference without the component",
                R"({"objects": [{"name": "A", "components": [
                  {"type": "Fields", "fields": {"recorder": {"ref": "A"}}}]}]})",
                {"Fields.recorder", "has no Recorder"}},
        BadCase{"missing template",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]},
                  {"name": "B", "template": "vehicles/none"}]})",
                {"Bad.json", "B", "missing template \"vehicles/none\""}},
        BadCase{"missing template in a field",
                R"({"objects": [{"name": "A", "components": [
                  {"type": "Fields", "fields": {"spawn": "no/such"}}]}]})",
                {"Fields.spawn", "missing template \"no/such\""}},
        BadCase{"unknown component type",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder"},
                  {"type": "NoSuchType"}]}]})",
                {"Bad.json", "A", "unknown component type \"NoSuchType\""}},
        BadCase{"unknown object key",
                R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
                {"A", "unknown object field \"positon\""}},
        BadCase{"bad vector",
                R"({"objects": [{"name": "A", "position": [0, 0]}]})",
                {"A", "position", "vector3"}},
        BadCase{"layer out of range",
                R"({"objects": [{"name": "A", "layer": 40}]})",
                {"A", "layer", "0..31"}},
        BadCase{"no object list", R"({"things": []})", {"Bad.json", "unknown scene key"}},
        BadCase{"number too large",
                R"({"objects": [{"name": "A", "position": [5e822, 0, 0]}]})",
                {"Bad.json", "number overflow"}}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, and names
      // must be unique within the suite. "wrong list item" becomes "wrong_list_item", so two cases
      // must not differ only in punctuation.
      std::string name = info.param.what;
      for (char& c : name) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// Instantiation reports through the log and a null result, with no error string to fill in.
// Starting from an empty scene lets any leftover object show up in objects().
TEST_F(SceneFileTest, BadTemplateInstantiationLeavesNothingInTheScene) {
  ASSERT_TRUE(rt.LoadScene(R"({"objects": []})"));
  // The template itself is accepted here; its reference to "Gone" fails only on instantiation. The
  // fault sits in a child, behind a valid Recorder, so a parent and a component already built must
  // be undone too.
  rt->resources().AddTemplate("broken", nlohmann::json::parse(R"({"name": "X", "children": [
      {"name": "Y", "components": [{"type": "Recorder"},
        {"type": "Fields", "fields": {"target": {"ref": "Gone"}}}]}]})"));
  LogCapture log;
  EXPECT_EQ(rt->Instantiate("broken", Vector3(), Quaternion::Identity()), nullptr);
  EXPECT_TRUE(log.Contains("dangling reference"));
  EXPECT_TRUE(rt.scene().objects().empty());
  EXPECT_TRUE(Journal().empty());
}

TEST_F(SceneFileTest, InstantiateTemplateAndCopyAnObject) {
  ASSERT_TRUE(rt.LoadScene(R"({"objects": [{"name": "A", "components": [
      {"type": "Fields", "fields": {"count": 9, "target": {"ref": "A/Inner"}}}],
      "children": [{"name": "Inner"}]}]})"));
  Object* car = rt->Instantiate("car", Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0));
  ASSERT_NE(car, nullptr);
  // Wheel sits at local (1, 0, 0). A yaw of 90 degrees turns +X to -Z, so its world position is
  // (5, 0, -1).
  EXPECT_NEAR(car->transform().Find("Wheel")->position().z, -1, 1e-5);
  // This overload copies a live object, not a named template, and the copy's name gains "(Clone)".
  Object* copy = rt->Instantiate(*rt->Find("A"), Vector3(0, 3, 0), Quaternion::Identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "A(Clone)");
  auto* f = copy->GetComponent<Fields>();
  EXPECT_EQ(f->count, 9);
  // The original refers to its own child by the path A/Inner. The copy must point at its own
  // Inner, or changes made through it would reach the original.
  EXPECT_EQ(f->target.Get(), &copy->transform().Find("Inner")->object())
      << "references inside the copy point into the copy";
}

// A copy made inactive wakes only when switched on, and a behaviour taken off before then
// never wakes at all.
TEST_F(SceneFileTest, AnInactiveCopyWakesWhenSwitchedOn) {
  ASSERT_TRUE(rt.LoadScene(R"({"objects": [{"name": "Stand"}]})"));
  rt->resources().AddTemplate("pair", nlohmann::json::parse(R"({"name": "Pair", "components": [
      {"type": "Recorder", "fields": {"label": "kept"}}],
      "children": [{"name": "Gone", "components": [{"type": "Recorder",
        "fields": {"label": "gone"}}]}]})"));
  Journal().clear();
  // The last argument makes Stand the parent. Stand is active, so it is the copy's own inactive
  // state that holds back the callbacks.
  Object* pair = rt->InstantiateInactive(*rt->resources().LoadTemplate("pair"), Vector3(1, 0, 0),
                                         Quaternion::Identity(), &rt->Find("Stand")->transform());
  ASSERT_NE(pair, nullptr);
  EXPECT_FALSE(pair->active_in_hierarchy());
  EXPECT_TRUE(Journal().empty());
  // Destroy is called before the switch-on with no step in between, so the doomed Recorder must be
  // passed over at once, not at the end of a frame.
  rt->Destroy(pair->transform().Find("Gone")->object().GetComponent<Recorder>());
  pair->SetActive(true);
  // The exact list also shows that the removed Recorder logged no OnDisable or OnDestroy.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"kept.Awake", "kept.OnEnable"}));
  EXPECT_EQ(pair->transform().parent(), &rt->Find("Stand")->transform());
}

// Loading by index is deferred: the call marks a load as pending and the scene changes during the
// next step. "Empty" comes from the test data folder given to the fixture's runtime.
TEST_F(SceneFileTest, ScenesLoadByBuildIndexAndName) {
  rt->build_list().Set({"Empty", "Other"});
  rt->LoadScene(0);
  EXPECT_TRUE(rt->scene_load_pending());
  rt.Step(1);
  EXPECT_EQ(rt.scene().name(), "Empty");
  EXPECT_EQ(rt.scene().build_index(), 0);
  EXPECT_NE(rt->Find("Main Camera"), nullptr);
  LogCapture log;
  // The build list has two entries, so index 7 does not exist. The failure is logged and the
  // current scene stays.
  rt->LoadScene(7);
  rt.Step(1);
  EXPECT_TRUE(log.Contains("no scene at build index 7"));
  EXPECT_EQ(rt.scene().name(), "Empty");
}

// Refusal is an empty string. In "scenes/../../x" the first ".." only cancels "scenes" and the
// second climbs above the root, so looking at the start of the path is not enough.
TEST(SceneFiles, PathsOutsideTheDataFolderAreRefused) {
  Resources res("data");
  EXPECT_EQ(res.Resolve("/etc/passwd"), "");
  EXPECT_EQ(res.Resolve("../secret"), "");
  EXPECT_EQ(res.Resolve("scenes/../../x"), "");
  EXPECT_EQ(res.Resolve("scenes/City.json"), "data/scenes/City.json");
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

struct Asset {
  int value = 0;
};

// A null result must not be cached, or an asset that appears later could never load. A successful
// result is cached and the same pointer is handed out again.
TEST(ResourcesTest, LoadsOnceAndRetriesAfterAFailure) {
  Resources res("data");
  int calls = 0;
  bool available = false;
  // Both locals are captured by reference, so setting available later changes what the registered
  // loader does.
  res.RegisterLoader<Asset>([&](const std::string& path) -> std::unique_ptr<Asset> {
    ++calls;
    if (!available) return nullptr;
    auto a = std::make_unique<Asset>();
    a->value = static_cast<int>(path.size());
    return a;
  });
  EXPECT_EQ(res.Load<Asset>("x/y"), nullptr);
  available = true;
  Asset* a = res.Load<Asset>("x/y");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(res.Load<Asset>("x/y"), a);
  // Three loads make two loader calls: the failure, the success, and then a hit in the cache.
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace eng::test
