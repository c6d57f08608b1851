// The scene utility components offline: shader sets and material swappers by the saved
// graphics tier; the ambient sound that follows the ground under the camera; drifting water,
// effect groups that remove themselves, and the developer and test aids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/physics/rigidbody.h"
#include "game/sc_ob_destroy.h"
#include "game/sc_sound_mesh.h"
#include "game/sc_water_shader.h"
#include "game/scene_aids.h"
#include "game_base/sc_set_mat.h"
#include "game_base/sc_set_shader.h"
#include "tests/game/register_all.h"
#include "tests/harness/harness.h"

namespace game_test {
namespace {

// Two sets: a glass set of two renderers (one with two materials) and a metal set of one.
constexpr const char* kShaderScene = R"json({"format": 1, "objects": [
  {"name": "Glass A", "components": [{"type": "MeshRenderer", "fields": {"materials": [
     {"shader": "Diffuse"}, {"shader": "Diffuse", "color": [1, 0, 0, 1]}]}}]},
  {"name": "Glass B", "components": [{"type": "MeshRenderer", "fields": {"materials": [
     {"shader": "Diffuse"}]}}]},
  {"name": "Metal", "components": [{"type": "MeshRenderer", "fields": {"materials": [
     {"shader": "Legacy Shaders/Bumped Specular", "main_texture": "textures/checker.png"}]}}]},
  {"name": "Sets", "components": [{"type": "sc_set_shader", "fields": {"start": START,
     "material": [
       {"name": "Glass", "material": [{"ref": "Glass A"}, {"ref": "Glass B"}],
        "very_low_shader": "Mobile_Diffuse", "low_shader": "Unlit_Transparent",
        "hight_shader": "Specular", "very_hight_shader": "DiffuseReflectionSpec"},
       {"name": "Metal", "material": [{"ref": "Metal"}],
        "very_low_shader": "Diffuse", "low_shader": "Mobile_Bumped_Diffuse",
        "hight_shader": "Bumped_Specular", "very_hight_shader": "Bumped_Specular"}]}}]}
]})json";

// Loads the two-set scene under a chosen graphics tier and reads the shaders back from the live
// renderers. The sets can be applied at once when created or left to the pass that runs over
// several frames.
class ShaderSetsTest : public ::testing::Test {
 protected:
  ShaderSetsTest() {
    RegisterAllGameFolders();
    rt_->MakeCurrent();
  }
  void Load(int tier, bool start) {
    // Saved before the scene loads, because the component takes the tier when it is created.
    rt_.settings().SetInt("UseHightQuality", tier);
    std::string scene = kShaderScene;
    // Puts a JSON boolean in place of the marker. The search respects case, so it passes over the
    // lower-case "start" key; 5 is the marker's length.
    scene.replace(scene.find("START"), 5, start ? "true" : "false");
    std::string error;
    ASSERT_TRUE(rt_.LoadScene(scene, &error)) << error;
    sets_ = rt_->FindObjectOfType<sc_set_shader>();
  }
  const eng::Material& MaterialOf(const char* name, int index = 0) {
    return rt_->Find(name)->GetComponent<eng::MeshRenderer>()->materials()[index];
  }
  // Joins the four shaders in the order in which the sets are worked through, so a single
  // comparison shows how far a pass has got.
  std::string Shaders() {
    return MaterialOf("Glass A").shader + "|" + MaterialOf("Glass A", 1).shader + "|" +
           MaterialOf("Glass B").shader + "|" + MaterialOf("Metal").shader;
  }

  eng::test::TestRuntime rt_;
  sc_set_shader* sets_ = nullptr;
};

TEST_F(ShaderSetsTest, TierSelectsTheSetsShaderAtCreation) {
  // The scene writes shaders as keys, while the renderers must end up with full shader names. At
  // tier 1, for example, glass takes its low_shader "Unlit_Transparent" and ends with
  // "Unlit/Transparent".
  const struct {
    int tier;
    const char* glass;
    const char* metal;
  } cases[] = {
      {0, "Mobile/Diffuse", "Legacy Shaders/Diffuse"},
      {1, "Unlit/Transparent", "Mobile/Bumped Diffuse"},
      {2, "Legacy Shaders/Specular", "Legacy Shaders/Bumped Specular"},
      {3, "Reflective/Diffuse Reflection Spec", "Legacy Shaders/Bumped Specular"},
      // Any tier above 2 is the highest; so is a value the menu never writes.
      {7, "Reflective/Diffuse Reflection Spec", "Legacy Shaders/Bumped Specular"},
      {-1, "Reflective/Diffuse Reflection Spec", "Legacy Shaders/Bumped Specular"},
  };
  for (const auto& c : cases) {
    // Loads the scene anew for each tier, so no shader is left over from the row before.
    Load(c.tier, true);
    const std::string g = c.glass;
    EXPECT_EQ(Shaders(), g + "|" + g + "|" + g + "|" + c.metal) << "tier " << c.tier;
    EXPECT_EQ(sets_->quality, c.tier);
  }
}

TEST_F(ShaderSetsTest, AMaterialWithItsShaderKeepsEverythingElse) {
  Load(2, true);
  const eng::Material& metal = MaterialOf("Metal");
  EXPECT_EQ(metal.shader, "Legacy Shaders/Bumped Specular");
  EXPECT_EQ(metal.main_texture, "textures/checker.png");
  // This second glass material is red in the scene, so green stays 0 if the colour survived the
  // change of shader.
  EXPECT_FLOAT_EQ(MaterialOf("Glass A", 1).color.g, 0);
}

TEST_F(ShaderSetsTest, GradualPassDoesOneMaterialAFrameWithTheTierOfCreation) {
  // Tier 0 is in force at creation, and with start off no material has been touched yet, as the
  // next check confirms.
  Load(0, false);
  EXPECT_EQ(Shaders(), "Diffuse|Diffuse|Diffuse|Legacy Shaders/Bumped Specular");
  // A tier saved after creation is not the gradual pass's.
  rt_.settings().SetInt("UseHightQuality", 3);
  const char* after[] = {
      "Mobile/Diffuse|Diffuse|Diffuse|Legacy Shaders/Bumped Specular",
      "Mobile/Diffuse|Mobile/Diffuse|Diffuse|Legacy Shaders/Bumped Specular",
      "Mobile/Diffuse|Mobile/Diffuse|Mobile/Diffuse|Legacy Shaders/Bumped Specular",
      "Mobile/Diffuse|Mobile/Diffuse|Mobile/Diffuse|Legacy Shaders/Diffuse",
  };
  for (const char* expected : after) {
    // Checked before each step, so the flag may not turn true early. Two sets hold 2 + 1 and 1
    // materials, which makes four frames in all.
    EXPECT_FALSE(sets_->load);
    rt_.Step(1);
    EXPECT_EQ(Shaders(), expected) << "set " << sets_->i << " material " << sets_->j;
  }
  EXPECT_TRUE(sets_->load);
  // The menu's save reapplies everything at once with the tier read again.
  sets_->SetShader();
  EXPECT_EQ(Shaders(),
            "Reflective/Diffuse Reflection Spec|Reflective/Diffuse Reflection Spec|"
            "Reflective/Diffuse Reflection Spec|Legacy Shaders/Bumped Specular");
}

// The roof swaps the material on its own object. The row has no renderer itself and hands its
// material to its children, and the grandchild is there to show where that stops.
constexpr const char* kSwapScene = R"json({"format": 1, "objects": [
  {"name": "Roof", "components": [
     {"type": "MeshRenderer", "fields": {"materials": [{"shader": "Specular"}]}},
     {"type": "sc_set_mat", "fields": {"material": {"shader": "Mobile/Diffuse",
                                                    "color": [0, 1, 0, 1]}}}]},
  {"name": "Row", "components": [{"type": "sc_set_mat_child", "fields": {
     "material": {"shader": "Unlit/Texture"}}}],
   "children": [
     {"name": "One", "components": [{"type": "MeshRenderer"}]},
     {"name": "Two", "components": [{"type": "MeshRenderer"}],
      "children": [{"name": "Grandchild", "components": [{"type": "MeshRenderer"}]}]}]}
]})json";

TEST_F(ShaderSetsTest, SwappersGiveTheirMaterialOnlyAtTheLowestTier) {
  // The scene is loaded again for each tier, so a swap made at tier 0 cannot carry over to the
  // others.
  for (int tier : {0, 1, 3}) {
    rt_.settings().SetInt("UseHightQuality", tier);
    std::string error;
    ASSERT_TRUE(rt_.LoadScene(kSwapScene, &error)) << error;
    const bool low = tier == 0;
    auto shader = [&](const char* path) {
      return rt_->Find(std::string("Row/") + path)->GetComponent<eng::MeshRenderer>()->material().shader;
    };
    const eng::Material& roof = rt_->Find("Roof")->GetComponent<eng::MeshRenderer>()->material();
    EXPECT_EQ(roof.shader, low ? "Mobile/Diffuse" : "Specular") << tier;
    // The replacement is green with red at 0, while the untouched roof has red at 1. The whole
    // material is exchanged here, unlike in the shader sets, which keep the colour.
    EXPECT_FLOAT_EQ(roof.color.r, low ? 0 : 1) << tier;
    // The children list no materials, so "Diffuse" is what a renderer shows when nothing was given
    // to it.
    EXPECT_EQ(shader("One"), low ? "Unlit/Texture" : "Diffuse") << tier;
    EXPECT_EQ(shader("Two"), low ? "Unlit/Texture" : "Diffuse") << tier;
    // Only direct children.
    EXPECT_EQ(shader("Two/Grandchild"), "Diffuse") << tier;
  }
}

// Three grounds side by side: a street (untagged), a quay ("sound_1"), a plaza ("sound_2").
constexpr const char* kSoundScene = R"json({"format": 1, "objects": [
  {"name": "Street", "position": [0, -0.5, 0], "components": [
     {"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
  {"name": "Quay", "tag": "sound_1", "position": [30, -0.5, 0], "components": [
     {"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
  {"name": "Plaza", "tag": "sound_2", "position": [60, -0.5, 0], "components": [
     {"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
  {"name": "Camera", "position": [0, 10, 0]},
  {"name": "Ambient", "components": [{"type": "sc_sound_mesh", "fields": {
     "camera_transform": {"ref": "Camera"}, "audio_source": {"ref": "Ambient/Loop"},
     "audio_source_effect": {"ref": "Ambient/Effects"},
     "sound": ["sounds/engine_car_0.wav", "sounds/engine_car_1.wav", "sounds/engine_car_2.wav"],
     "sound_effect": [{"clip": ["sounds/ui_click.wav"]}, {"clip": []}, {"clip": []}],
     "sound_mask": 1}}],
   "children": [
     {"name": "Loop", "components": [{"type": "AudioSource", "fields": {
        "loop": true, "play_on_awake": false, "volume": 0}}]},
     {"name": "Effects", "components": [{"type": "AudioSource", "fields": {
        "play_on_awake": false}}]}]}
]})json";

// Puts a camera above three grounds and follows the loop's clip and volume while frames pass. The
// ambient component reads the ground below the camera, so moving the camera is all a test does to
// change the sound.
class AmbientSoundTest : public ::testing::Test {
 protected:
  AmbientSoundTest() {
    RegisterAllGameFolders();
    // The grounds are box colliders, so finding one below the camera needs a physics world. Both
    // subsystems are added before the scene creates the components that use them.
    rt_->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
    // The null backend stands in for a sound device, so sources can play and be asked about on a
    // machine without one.
    rt_->AddSubsystem(std::make_unique<eng::AudioSystem>(std::make_unique<eng::NullAudioBackend>()));
    rt_->MakeCurrent();
    std::string error;
    EXPECT_TRUE(rt_.LoadScene(kSoundScene, &error)) << error;
    ambient_ = rt_->FindObjectOfType<sc_sound_mesh>();
    loop_ = rt_->Find("Ambient/Loop")->GetComponent<eng::AudioSource>();
    effects_ = rt_->Find("Ambient/Effects")->GetComponent<eng::AudioSource>();
  }
  // The camera stays at height 10 over grounds whose tops lie at 0. The grounds are 20 wide around
  // x = 0, 30 and 60, so these positions hit their middles and gaps lie between them.
  void MoveCamera(float x) { rt_->Find("Camera")->transform().set_position({x, 10, 0}); }
  std::string LoopClip() const { return loop_->clip ? loop_->clip->path() : ""; }
  // Steps until the loop's clip is `path`, at most `seconds`; the seconds it took, or -1.
  float StepUntilLoop(const std::string& path, float seconds, float* volume_at_swap) {
    for (float t = 0; t < seconds; t += 0.02f) {
      // Read before the step, because the frame that changes the clip may also change the volume.
      // The caller thus learns how quiet the old clip had become.
      const float before = loop_->volume;
      rt_.Step(1);
      if (LoopClip() == path) {
        *volume_at_swap = before;
        return t;
      }
    }
    // Callers require at least 0 or more, so running out of time fails their check.
    return -1;
  }

  eng::test::TestRuntime rt_;
  sc_sound_mesh* ambient_ = nullptr;
  eng::AudioSource* loop_ = nullptr;
  eng::AudioSource* effects_ = nullptr;
};

TEST_F(AmbientSoundTest, GroundKindFollowsTheTag) {
  const struct {
    const char* tag;
    int kind;
  } cases[] = {{"Untagged", 0}, {"sound_1", 1}, {"sound_2", 2}, {"Grass", 0}, {"sound_3", 0}};
  eng::Object* ground = rt_.CreateObject("Ground");
  for (const auto& c : cases) {
    // Two tags are recognised. An unknown tag falls back to kind 0, even one with the same
    // beginning such as "sound_3", and so does having no object.
    ground->set_tag(c.tag);
    EXPECT_EQ(sc_sound_mesh::GroundKind(ground), c.kind) << c.tag;
  }
  EXPECT_EQ(sc_sound_mesh::GroundKind(nullptr), 0);
}

TEST_F(AmbientSoundTest, WalkingOntoTaggedGroundFadesTheLoopOverWithinFiveSeconds) {
  float volume = 0;
  // The first look under the camera is 5 s after creation.
  ASSERT_GE(StepUntilLoop("sounds/engine_car_0.wav", 10, &volume), 4.9f);
  EXPECT_EQ(ambient_->sound_index, 0);
  // Three seconds at 0.02 s a frame. The volume changes by about 0.2 a second, so rising from 0 to
  // 0.5 takes 2.5 s and is finished by then.
  rt_.Step(150);
  EXPECT_TRUE(loop_->is_playing());
  EXPECT_FLOAT_EQ(loop_->volume, ambient_->max_volume);

  MoveCamera(30);
  // Seen within 5 s, then 2 s of fading from 0.5 to below 0.1.
  const float took = StepUntilLoop("sounds/engine_car_1.wav", 7.5f, &volume);
  // The look may come right after the camera moves, but the fade of 2 s has to pass in any case;
  // 1.9 leaves a little room for rounding. The limit of 7.5 s is the longest wait for a look, plus
  // the fade, plus half a second.
  ASSERT_GE(took, 1.9f);
  // The volume was read one frame before the swap, when it could still be slightly above the
  // threshold: at 0.2 a second a frame lowers it by 0.004, within the margin.
  EXPECT_LT(volume, sc_sound_mesh::kSwapVolume + 0.01f);
  EXPECT_EQ(ambient_->sound_index, 1);
  rt_.Step(2);
  EXPECT_TRUE(loop_->is_playing());
  // Another 3 s lets the new clip rise to full volume, so the next move again begins with a
  // complete fade.
  rt_.Step(150);
  EXPECT_FLOAT_EQ(loop_->volume, ambient_->max_volume);

  MoveCamera(60);
  EXPECT_GE(StepUntilLoop("sounds/engine_car_2.wav", 7.5f, &volume), 1.9f);
  EXPECT_EQ(ambient_->sound_index, 2);
}

TEST_F(AmbientSoundTest, NoGroundUnderTheCameraIsKindZero) {
  // Starts on the quay, so that kind 0 can be reached by a real change and is not just the
  // starting state.
  MoveCamera(30);
  float volume = 0;
  ASSERT_GE(StepUntilLoop("sounds/engine_car_1.wav", 10, &volume), 4.9f);
  // No collider lies below this position; the loop must fade over to the street's clip and not
  // keep the quay's.
  MoveCamera(500);
  EXPECT_GE(StepUntilLoop("sounds/engine_car_0.wav", 7.5f, &volume), 1.9f);
  EXPECT_EQ(ambient_->sound_index, 0);
}

TEST_F(AmbientSoundTest, EffectsPlayWhileTheLoopPlaysAndOnlyForKindsThatHaveThem) {
  float volume = 0;
  ASSERT_GE(StepUntilLoop("sounds/engine_car_0.wav", 10, &volume), 0);
  // The first wait is drawn from 3 to 10 s; after an effect has played, the checks below expect a
  // new one from 10 to 20 s.
  const float first = ambient_->effect_timer_max;
  EXPECT_GE(first, 3);
  EXPECT_LE(first, 10);
  bool played = false;
  // 600 frames are 12 s, longer than the longest first wait, so an effect that has not played by
  // then is missing.
  for (int f = 0; f < 600 && !played; ++f) {
    rt_.Step(1);
    played = effects_->is_playing();
  }
  ASSERT_TRUE(played);
  EXPECT_EQ(effects_->clip->path(), "sounds/ui_click.wav");
  EXPECT_GE(ambient_->effect_timer_max, 10);
  EXPECT_LE(ambient_->effect_timer_max, 20);
  // The quay has no effects: its timer stands still.
  MoveCamera(30);
  ASSERT_GE(StepUntilLoop("sounds/engine_car_1.wav", 7.5f, &volume), 0);
  // Read after the loop has changed to the quay's clip, because until then the street's effects
  // still apply and the timer may run.
  const float timer = ambient_->effect_timer;
  rt_.Step(100);
  EXPECT_FLOAT_EQ(ambient_->effect_timer, timer);
}

// The two layers drift along different axes, so a mix-up between them shows in the wrong
// component. The second direction is twice as long, which also makes its speed differ.
constexpr const char* kWaterScene = R"json({"format": 1, "objects": [
  {"name": "Water", "components": [{"type": "sc_water_shader", "fields": {
     "direction_bump_1": [1, 0], "direction_bump_2": [0, -2], "speed": 0.5,
     "mat_bumped_1": {"ref": "Water/Deep"}, "mat_bumped_2": {"ref": "Water/Surface"}}}],
   "children": [{"name": "Deep", "components": [{"type": "MeshRenderer"}]},
                {"name": "Surface", "components": [{"type": "MeshRenderer"}]}]}
]})json";

TEST(WaterShader, LayersDriftFromARandomStartColourAndNormalMapOpposite) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt;
  rt->MakeCurrent();
  ASSERT_TRUE(rt.LoadScene(kWaterScene));
  auto* water = rt->FindObjectOfType<sc_water_shader>();
  // The starting offsets are random, so they are kept and the drift is measured as a difference
  // from them.
  const eng::Vector2 start_1 = water->bump_direction_1, start_2 = water->bump_direction_2;
  for (float v : {start_1.x, start_1.y, start_2.x, start_2.y}) {
    EXPECT_GE(v, -10);
    EXPECT_LE(v, 10);
  }
  rt.Step(50, 0.02f);  // one second
  const eng::Vector2 b1 = water->bump_direction_1, b2 = water->bump_direction_2;
  // The scene's speed is 0.5 and the drift carries a further factor of 0.7: 1 x 0.5 x 0.7 = 0.35
  // for the first layer and -2 x 0.5 x 0.7 = -0.7 for the second. The tolerance allows for
  // rounding over fifty small additions.
  EXPECT_NEAR(b1.x - start_1.x, 0.35f, 1e-4f);
  EXPECT_NEAR(b1.y - start_1.y, 0, 1e-4f);
  EXPECT_NEAR(b2.y - start_2.y, -0.7f, 1e-4f);
  const eng::Material& deep = rt->Find("Water/Deep")->GetComponent<eng::MeshRenderer>()->material();
  // The colour map is shifted by the negative of the stored offset and the normal map by the
  // offset itself, so the two slide against each other.
  EXPECT_FLOAT_EQ(deep.main_texture_offset.x, -b1.x);
  EXPECT_FLOAT_EQ(deep.GetTextureOffset("_BumpMap").x, b1.x);
  const eng::Material& top = rt->Find("Water/Surface")->GetComponent<eng::MeshRenderer>()->material();
  EXPECT_FLOAT_EQ(top.GetTextureOffset("_MainTex").y, -b2.y);
  EXPECT_FLOAT_EQ(top.GetTextureOffset("_BumpMap").y, b2.y);
}

// An effect group of three parts, and an inactive original of another that copies start.
constexpr const char* kEffectScene = R"json({"format": 1, "objects": [
  {"name": "Burst", "components": [{"type": "sc_ob_destroy", "fields": {"destroy_timer": 2,
     "objects": [{"ref": "A"}, {"ref": "B"}, {"ref": "C"}]}}]},
  {"name": "A"}, {"name": "B"}, {"name": "C"},
  {"name": "Original", "active": false, "components": [{"type": "sc_ob_destroy", "fields": {
     "destroy_timer": 1, "objects": [{"ref": "Original/Part"}]}}],
   "children": [{"name": "Part"}]}
]})json";

// With a timer of 2 s each part leaves at some random moment between 1 and 2 s. The checks are
// placed just before that span and just after it, since the number left in between differs from
// run to run.
TEST(EffectGroup, PartsGoBetweenHalfAndAllOfTheTimerAndTheGroupAtTheEnd) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt;
  rt->MakeCurrent();
  ASSERT_TRUE(rt.LoadScene(kEffectScene));
  auto left = [&] {
    int n = 0;
    for (const char* name : {"A", "B", "C"}) n += rt->Find(name) ? 1 : 0;
    return n;
  };
  rt.Step(49, 0.02f);  // 0.98 s: nothing is due before half the timer
  EXPECT_EQ(left(), 3);
  EXPECT_NE(rt->Find("Burst"), nullptr);
  rt.Step(55, 0.02f);  // 2.08 s: every part and the group are gone
  EXPECT_EQ(left(), 0);
  EXPECT_EQ(rt->Find("Burst"), nullptr);
}

TEST(EffectGroup, ACopyStartsItsOwnAndLeavesTheOriginal) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt;
  rt->MakeCurrent();
  ASSERT_TRUE(rt.LoadScene(kEffectScene));
  std::vector<sc_ob_destroy*> groups;
  // The second argument includes inactive objects; without it the switched-off original would not
  // be found.
  rt->FindObjectsOfType(groups, true);
  eng::Object* original = nullptr;
  for (sc_ob_destroy* g : groups) {
    if (g->object().name() == "Original") original = &g->object();
  }
  ASSERT_NE(original, nullptr);
  eng::Object* copy = rt->Instantiate(*original, {5, 0, 0}, eng::Quaternion::Identity());
  // The original is inactive and so is its copy. Switching the copy on is what starts its timer.
  copy->SetActive(true);
  ASSERT_EQ(copy->transform().child_count(), 1);
  // These references read as null once their objects are destroyed, where plain pointers would be
  // left dangling.
  const eng::Ref<eng::Object> copy_ref(copy);
  // The group lists its part by reference. In the copy that reference has to lead to the copy's
  // own child, or the copy's timer would remove the original's part.
  const eng::Ref<eng::Object> copy_part(&copy->transform().GetChild(0)->object());
  // Past half of the 1 s timer, so a part may be removed from now on.
  rt.Step(30, 0.02f);  // 0.6 s: the copy's part may be gone, never the original's
  EXPECT_EQ(original->transform().child_count(), 1);
  rt.Step(25, 0.02f);  // 1.1 s
  EXPECT_EQ(original->transform().child_count(), 1);
  EXPECT_EQ(original->transform().GetChild(0)->object().name(), "Part");
  EXPECT_EQ(copy_part.Get(), nullptr);
  EXPECT_EQ(copy_ref.Get(), nullptr);
}

// Serves both tests below: a heavy crate on the ground for the push, and an inactive spark that
// the copier duplicates. The spark's component acts as a marker by which copies can be counted.
constexpr const char* kAidsScene = R"json({"format": 1, "objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [
     {"type": "BoxCollider", "fields": {"size": [200, 1, 200]}}]},
  {"name": "Crate", "position": [0, 0.5, 0], "components": [
     {"type": "Rigidbody", "fields": {"mass": 1000}},
     {"type": "BoxCollider"}, {"type": "sc_add_force"}]},
  {"name": "Copier", "position": [3, 0, 0], "components": [
     {"type": "sc_test", "fields": {"target": {"ref": "Spark"}}}]},
  {"name": "Spark", "active": false, "components": [{"type": "TakeScreenshot"}]}
]})json";

TEST(SceneAids, TheDeveloperPushAndReturnOfABody) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt;
  rt->AddSubsystem(std::make_unique<eng::PhysicsWorld>());
  rt->MakeCurrent();
  ASSERT_TRUE(rt.LoadScene(kAidsScene));
  auto* push = rt->FindObjectOfType<sc_add_force>();
  // The start position is taken while the scene loads, before any frame, so a later return goes to
  // the place given in the scene.
  EXPECT_FLOAT_EQ(push->start_pos.y, 0.5f);
  rt.Step(5, 0.02f);
  push->Push();
  rt.Step(5, 0.02f);
  auto* body = push->GetComponent<eng::Rigidbody>();
  // The crate has a mass of 1000 and must still move fast, so a push too weak for heavy bodies
  // fails here.
  EXPECT_LT(body->velocity().x, -5);
  EXPECT_LT(push->transform().position().x, -0.1f);
  // Going back must also stop the body; with its velocity kept it would slide away again in the
  // next frame.
  push->Reset();
  EXPECT_FLOAT_EQ(push->transform().position().x, 0);
  EXPECT_FLOAT_EQ(body->velocity().Magnitude(), 0);
}

TEST(SceneAids, TheCopierKeepsFiveShortLivedCopies) {
  RegisterAllGameFolders();
  eng::test::TestRuntime rt;
  rt->MakeCurrent();
  ASSERT_TRUE(rt.LoadScene(kAidsScene));
  auto copies = [&] {
    std::vector<TakeScreenshot*> found;
    // Without the second argument inactive objects are left out, so the spark itself is not
    // counted among its copies.
    rt->FindObjectsOfType(found);
    return found.size();
  };
  rt.Step(15, 0.02f);  // 0.3 s: the first copy
  EXPECT_EQ(copies(), 1u);
  // Five copies from the last second mean about one every 0.2 s. That fits the first check too: at
  // 0.3 s one has been made and the second is not yet due.
  rt.Step(100, 0.02f);  // 2.3 s: copies of the last second only
  EXPECT_EQ(copies(), 5u);
}

}  // namespace
}  // namespace game_test
