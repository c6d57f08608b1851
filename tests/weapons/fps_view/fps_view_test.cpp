// The first-person weapon view: the zoom pose and the scope that replaces a scoped model, the
// zoom's field of view and look speed, the crosshair swap, a weapon change leaving the zoom,
// and the muzzle flash's life by quality level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"
#include "game_base/fps_view_camera.h"
#include "tests/fakes/fake_world.h"
#include "tests/fakes/register_layers.h"
#include "tests/harness/harness.h"
#include "weapons/sc_fps_anim.h"
#include "weapons/sc_fps_weapon.h"
#include "weapons/sc_weapon.h"

namespace {

// The game camera as the view sees it: a target and the zoom it was last given.
class FakeFpsCamera : public FpsViewCamera {
  ENG_TYPE(FakeFpsCamera, FpsViewCamera)

 public:
  eng::Ref<Character> target;
  float field_of_view = 60;
  float turn_factor = 1;

  Character* FpsTarget() override { return target.Get(); }
  const eng::Camera* FpsMainCamera() const override { return nullptr; }
  void SetFpsZoom(float fov, float factor) override {
    field_of_view = fov;
    turn_factor = factor;
  }
  int AimState() const override { return 0; }

  static void Reflect(eng::TypeBuilder<FakeFpsCamera>& t) {}
};

constexpr const char* kModel = "test/fps_model";
constexpr const char* kFlash = "test/flash";
const eng::Vector3 kZoomPose{0.1f, 0.05f, 0};

class FpsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layers_test::RegisterWeapons();
    eng::Register<FakeFpsCamera>();
    rt_->resources().AddTemplate(kModel, nlohmann::json::parse(R"({
      "name": "model", "position": [0.1, -0.1, 0.3],
      "components": [{"type": "sc_fps_anim", "fields": {
        "zoom_position": [0.1, 0.05, 0], "shot_point": {"ref": "model/muzzle"}}}],
      "children": [{"name": "muzzle", "position": [0, 0, 0.4]}]})"));
    rt_->resources().AddTemplate(kFlash, nlohmann::json::parse(R"({"name": "flash", "active": false})"));
    game_ = rt_.CreateWith<FakeWorld>("Game");
    game_->muzzle_flash_effect_lod = {{}, {kFlash, rt_->resources().LoadTemplate(kFlash)}};
    game_->weapon = {Weapon(0, 0, 1), Weapon(1, 0, 0)};

    eng::Object* man = rt_.CreateObject("Man");
    man->AddComponent<FakeCharacter>()->script_game = game_;
    holder_ = man->AddComponent<sc_weapon>();
    camera_ = rt_.CreateWith<FakeFpsCamera>("Camera");
    camera_->target = man->GetComponent<FakeCharacter>();

    eng::Object* view_ob = rt_.CreateObject("View");
    eng::Object* weapon_ob = rt_.CreateObject("weapon_ob");
    weapon_ob->transform().SetParent(&view_ob->transform(), false);
    normal_cross_ = rt_.CreateObject("cross");
    zoom_cross_ = rt_.CreateObject("zoom_cross");
    view_ = view_ob->AddComponent<sc_fps_weapon>();
    view_->weapon_name = {kModel};
    view_->weapon_ob = &weapon_ob->transform();
    view_->script_camera = camera_;
    view_->script_game = game_;
    view_->tex_cross = {nullptr, normal_cross_, zoom_cross_};
    rt_.Step(1, kDt);
  }

  // Weapon `id` in slot 0: scoped (cross 1, zoomed crosshair 2, zoom 20) or not.
  ClassWeapon Weapon(int id, int slot, int cross) {
    ClassWeapon w;
    w.index = id;
    w.fps_weapon = slot;
    w.cross = cross;
    w.cross1 = cross ? 2 : 1;
    w.zoom = 20;
    w.muzzle_flash_effect = 1;
    w.prefab = {};
    return w;
  }

  void Hold(int id) {
    holder_->AddWeapon(id, false, -1, -1, true, true);
    holder_->SelectWeaponIndex(id, true);
    view_->SelectWeapon(*holder_->Current(), false);
  }

  float PoseDistance() const {
    return eng::Vector3::Distance(view_->weapon_ob->local_position(), kZoomPose);
  }

  eng::Object& Model() const { return view_->ShownModel()->object(); }

  // Steps until `done` holds, at most `frames` frames; true when it held.
  template <class F>
  bool StepUntil(F done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) rt_.Step(1, kDt);
    return done();
  }

  static constexpr float kDt = 0.02f;
  eng::test::TestRuntime rt_;
  FakeWorld* game_ = nullptr;
  sc_weapon* holder_ = nullptr;
  FakeFpsCamera* camera_ = nullptr;
  sc_fps_weapon* view_ = nullptr;
  eng::Object* normal_cross_ = nullptr;
  eng::Object* zoom_cross_ = nullptr;
};

TEST_F(FpsViewTest, ScopedWeaponGivesWayToTheScopeOnlyOnceInTheZoomPose) {
  Hold(0);
  ASSERT_NE(view_->ShownModel(), nullptr);
  holder_->zoom = true;
  rt_.Step(1, kDt);
  EXPECT_TRUE(view_->zoom);
  // On its way the model stays; the scope takes over within 0.005 of the pose.
  while (PoseDistance() > sc_fps_weapon::kScopeReach) {
    EXPECT_TRUE(Model().active_self());
    EXPECT_FALSE(view_->draw_cross);
    rt_.Step(1, kDt);
  }
  rt_.Step(1, kDt);
  EXPECT_FALSE(Model().active_self());
  EXPECT_TRUE(view_->draw_cross);

  // Out of the zoom the model is back as soon as it left the pose.
  holder_->zoom = false;
  rt_.Step(1, kDt);
  EXPECT_FALSE(view_->zoom);
  EXPECT_GT(PoseDistance(), sc_fps_weapon::kScopeReach);
  EXPECT_TRUE(Model().active_self());
  EXPECT_FALSE(view_->draw_cross);
  EXPECT_TRUE(StepUntil([&] { return view_->weapon_ob->local_position().Magnitude() < 1e-3f; },
                        200));
}

TEST_F(FpsViewTest, UnscopedWeaponStaysInViewWhileZoomed) {
  Hold(1);
  holder_->zoom = true;
  ASSERT_TRUE(StepUntil([&] { return PoseDistance() < 1e-4f; }, 200));
  EXPECT_TRUE(Model().active_self());
  EXPECT_FALSE(view_->draw_cross);
}

TEST_F(FpsViewTest, ZoomSetsFieldOfViewLookSpeedAndCrosshairs) {
  Hold(0);
  view_->Zoom(true);
  // A field of view of 20 turns the look at a tenth of its speed.
  EXPECT_FLOAT_EQ(camera_->field_of_view, 20);
  EXPECT_FLOAT_EQ(camera_->turn_factor, 0.1f);
  EXPECT_FALSE(normal_cross_->active_self());
  EXPECT_TRUE(zoom_cross_->active_self());
  view_->Zoom(false);
  EXPECT_FLOAT_EQ(camera_->field_of_view, 60);
  EXPECT_FLOAT_EQ(camera_->turn_factor, 1);
  EXPECT_TRUE(normal_cross_->active_self());
  EXPECT_FALSE(zoom_cross_->active_self());
}

TEST_F(FpsViewTest, WeaponChangeLeavesTheZoom) {
  Hold(0);
  holder_->zoom = true;
  ASSERT_TRUE(StepUntil([&] { return view_->draw_cross; }, 200));
  holder_->zoom = false;
  view_->SelectWeapon(game_->weapon[1], false);
  EXPECT_FALSE(view_->zoom);
  EXPECT_FALSE(view_->draw_cross);
  EXPECT_FLOAT_EQ(camera_->field_of_view, 60);
}

struct FlashCase {
  int quality;
  float seconds_alive;  // still there this long after the shot
  float seconds_gone;   // and gone after this
};

TEST_F(FpsViewTest, MuzzleFlashLivesByQuality) {
  // The full effect sets of quality 5 are templates too: the simple one stands in for them.
  game_->muzzle_flash_effect.resize(2);
  game_->muzzle_flash_effect[1].transform_.push_back(
      {{kFlash, rt_->resources().LoadTemplate(kFlash)}, {}});
  const FlashCase cases[] = {{5, 1.5f, 2.2f}, {4, 0, 0.2f}};
  Hold(1);
  eng::Object* model = view_->ShownModel() ? &view_->ShownModel()->object() : nullptr;
  ASSERT_NE(model, nullptr);
  model->AddComponent<eng::Animator>();
  view_->animator = model->GetComponent<eng::Animator>();
  for (const FlashCase& c : cases) {
    SCOPED_TRACE(c.quality);
    game_->quality = c.quality;
    view_->Anim(EnumFPSanim::fire);
    eng::Transform* flash = view_->transform().Find("flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->object().layer(), sc_fps_weapon::kLayer);
    EXPECT_TRUE(flash->object().active_self());
    if (c.seconds_alive > 0) {
      rt_.Step(static_cast<int>(c.seconds_alive / kDt), kDt);
      EXPECT_NE(view_->transform().Find("flash"), nullptr);
    }
    rt_.Step(static_cast<int>((c.seconds_gone - c.seconds_alive) / kDt), kDt);
    EXPECT_EQ(view_->transform().Find("flash"), nullptr);
  }
}

}  // namespace
