/*
 * Runs the render module against a headless test runtime: tests build small scenes from objects
 * and components, step frames, then read back visibility flags, server statistics, projected
 * points or captured log text. The RenderTest fixture registers the component types and adds a
 * RenderServer before a test body runs, and its helpers build the cameras and boxes that most
 * scenes consist of. Results such as is_visible() and stats() are read after rt.Step(), because a
 * frame produces them. The texture and mesh tests further down need no runtime and call the
 * decoder, parser and builders directly.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/lod_group.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/register_types.h"
#include "engine/render/render_server.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "tests/harness/harness.h"

namespace eng {
namespace {

// `rt.` reaches the helpers of the test runtime, while `rt->` goes through to the engine runtime
// it wraps. The server is handed over to that runtime as a unique_ptr, so `server` is only a
// borrowed pointer for reading statistics.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    server = rt->AddSubsystem(std::make_unique<RenderServer>());
    // Later expectations depend on this size: the screen centre is (400, 300), and a viewport half
    // as wide is 400 pixels.
    server->SetScreenSize(800, 600);
  }
  // Each camera made here carries the MainCamera tag. A test that wants one which Camera::main()
  // must not pick has to retag it afterwards.
  Camera* MakeCamera(const Vector3& pos, bool ortho = false) {
    Object* o = rt.CreateObject("Camera");
    o->set_tag("MainCamera");
    o->transform().set_position(pos);
    auto* c = o->AddComponent<Camera>();
    c->orthographic = ortho;
    return c;
  }
  // Returns the renderer, not the object. The mesh comes from a MeshFilter on the same object, so
  // both components are needed for the box to be drawn.
  MeshRenderer* MakeBox(const Vector3& pos, int layer = 0, const char* shader = "Diffuse") {
    Object* o = rt.CreateObject("Box");
    o->set_layer(layer);
    o->transform().set_position(pos);
    o->AddComponent<MeshFilter>()->set_mesh_path("builtin:box");
    auto* r = o->AddComponent<MeshRenderer>();
    r->material().shader = shader;
    return r;
  }
  test::TestRuntime rt;
  RenderServer* server = nullptr;
};

TEST_F(RenderTest, WorldScreenRoundTripsForBothProjectionsAndViewports) {
  struct Case {
    bool ortho;
    Rect rect;
  };
  // The partial viewports catch code that forgets the offset or the scale of the rect. On the
  // 800x600 screen the third case covers x 400 to 800 and y 150 to 450, so its centre is (600,
  // 300).
  const Case cases[] = {{false, Rect(0, 0, 1, 1)},
                        {true, Rect(0, 0, 1, 1)},
                        {false, Rect(0.5f, 0.25f, 0.5f, 0.5f)},
                        {true, Rect(0.1f, 0.6f, 0.3f, 0.4f)}};
  for (const Case& c : cases) {
    Camera* cam = MakeCamera({1, 2, -10}, c.ortho);
    // Turned about two axes, so that a swapped or mis-signed axis cannot cancel out in the round
    // trip.
    cam->transform().set_rotation(Quaternion::Euler(10, 20, 0));
    cam->rect = c.rect;
    for (const Vector3 world : {Vector3(0, 0, 0), Vector3(3, -1, 5), Vector3(-2, 4, 20)}) {
      // The z of a screen point holds its depth, and that is what lets ScreenToWorldPoint find the
      // one world point among all those on the same pixel.
      const Vector3 screen = cam->WorldToScreenPoint(world);
      const Vector3 back = cam->ScreenToWorldPoint(screen);
      EXPECT_LT(Vector3::Distance(world, back), 1e-3f) << c.ortho << " " << world;
      const Ray ray = cam->ScreenPointToRay(screen);
      // Measured from the ray's own origin and not from the camera's position, since the rays of
      // an orthographic camera are parallel and do not share a starting point.
      const Vector3 to = (world - ray.origin).Normalized();
      EXPECT_GT(Vector3::Dot(to, ray.direction), 0.9999f);
    }
    // The viewport centre maps to the centre of the pixel rect.
    const Vector3 centre = cam->ViewportToScreenPoint({0.5f, 0.5f, 1});
    const Rect px = cam->pixel_rect();
    EXPECT_NEAR(centre.x, px.x + px.width / 2, 1e-3f);
    EXPECT_NEAR(centre.y, px.y + px.height / 2, 1e-3f);
    // Removed at once, so the next case does not run beside this case's camera.
    rt->DestroyImmediate(&cam->object());
  }
}

TEST_F(RenderTest, PointStraightAheadIsAtTheScreenCentreAtItsDistance) {
  Camera* cam = MakeCamera({0, 0, -10});
  // Depth is the distance along the view direction: from z = -10 to z = 5 is 15. With no sideways
  // offset the point lands on the middle of the 800x600 screen.
  const Vector3 s = cam->WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(s.x, 400, 1e-3f);
  EXPECT_NEAR(s.y, 300, 1e-3f);
  EXPECT_NEAR(s.z, 15, 1e-4f);
  // +X world is to the right, +Y up (screen y grows upwards).
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 400);
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 300);
}

TEST_F(RenderTest, MainCameraIsTheEnabledOneTagged) {
  Camera* a = MakeCamera({0, 0, -10});
  // Still enabled, but without the tag, so there is no main camera until b is made.
  a->object().set_tag("Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* b = MakeCamera({0, 0, -5});
  EXPECT_EQ(Camera::main(), b);
  // The tag alone is not enough either: with b disabled the lookup finds nothing again.
  b->set_enabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderTest, CullingMaskAndFrustumDecideVisibility) {
  Camera* cam = MakeCamera({0, 0, -10});
  // One bit per layer: all are set except bit 8, so only the box on layer 8 is masked out.
  cam->culling_mask = ~(1 << 8);
  MeshRenderer* seen = MakeBox({0, 0, 0});
  MeshRenderer* masked = MakeBox({1, 0, 0}, 8);
  // The camera stands at z = -10 and looks along +z, which puts z = -20 behind it. The other boxes
  // lie inside the view, so each hidden one is hidden for a single reason.
  MeshRenderer* behind = MakeBox({0, 0, -20});
  MeshRenderer* disabled = MakeBox({-1, 0, 0});
  disabled->set_enabled(false);
  rt.Step();
  EXPECT_TRUE(seen->is_visible());
  EXPECT_TRUE(seen->IsVisibleFrom(*cam));
  EXPECT_FALSE(masked->is_visible());
  EXPECT_FALSE(behind->is_visible());
  EXPECT_FALSE(disabled->is_visible());
  // A second camera for the masked layer only (a first-person layer camera).
  Camera* fp = MakeCamera({0, 0, -10});
  fp->object().set_tag("Untagged");
  fp->culling_mask = 1 << 8;
  fp->depth = 1;
  fp->clear_flags = CameraClearFlags::kDepth;
  rt.Step();
  // is_visible() is true as soon as some camera sees the renderer. IsVisibleFrom() tells the
  // cameras apart: the masked box belongs to fp and still not to cam.
  EXPECT_TRUE(masked->is_visible());
  EXPECT_TRUE(masked->IsVisibleFrom(*fp));
  EXPECT_FALSE(masked->IsVisibleFrom(*cam));
  // One pass for each of the two cameras.
  EXPECT_EQ(server->stats().passes, 2);
}

TEST_F(RenderTest, LodGroupSwitchesByDistanceAndCullsBeyondTheLast) {
  Camera* cam = MakeCamera({0, 0, -5});
  MeshRenderer* near_r = MakeBox({0, 0, 0});
  MeshRenderer* far_r = MakeBox({0, 0, 0});
  auto* group = rt.CreateWith<LODGroup>("Lod");
  std::vector<LOD> lods(2);
  lods[0].distance = 10;
  // Both boxes stand at the same place, and the group alone decides which of them shows.
  lods[0].renderers = {near_r};
  lods[1].distance = 30;
  lods[1].renderers = {far_r};
  group->SetLODs(lods);
  struct Case {
    float z;
    int level;
    bool near_visible, far_visible;
  };
  // With the boxes at the origin the distance is |z|. 5 is under 10 and gives level 0; 20 lies
  // between 10 and 30 and gives level 1; 50 is beyond the last distance and gives level 2, the
  // size of the list, at which neither box is drawn.
  for (const Case& c :
       {Case{-5, 0, true, false}, Case{-20, 1, false, true}, Case{-50, 2, false, false}}) {
    cam->transform().set_position({0, 0, c.z});
    rt.Step();
    EXPECT_EQ(group->current_lod(), c.level) << c.z;
    EXPECT_EQ(near_r->is_visible(), c.near_visible) << c.z;
    EXPECT_EQ(far_r->is_visible(), c.far_visible) << c.z;
  }
  // The camera is still 50 away, where distance alone would hide both boxes, so seeing the near
  // one proves that the forced level wins.
  group->ForceLOD(0);
  rt.Step();
  EXPECT_TRUE(near_r->is_visible());
}

TEST_F(RenderTest, CubesSharingMaterialsAreInstancedIntoFewDrawCalls) {
  MakeCamera({0, 20, -60})->transform().set_rotation(Quaternion::Euler(20, 0, 0));
  const char* shaders[] = {"Diffuse", "Legacy Shaders/Specular", "Mobile/Diffuse", "Unlit/Texture",
                           "Transparent/Cutout/Diffuse"};
  // A grid of 25 columns and 20 rows, two units apart. i % 5 picks the shader and i % 2 the
  // colour, which together give 10 different materials with 50 cubes each.
  for (int i = 0; i < 500; ++i) {
    MeshRenderer* r =
        MakeBox({static_cast<float>(i % 25) * 2 - 25, 0, static_cast<float>(i / 25) * 2});
    r->material().shader = shaders[i % 5];
    r->material().color = i % 2 ? Color::Red() : Color::Blue();
  }
  rt.Step();
  // One draw call per distinct material at most. Each renderer has its material set separately, so
  // batching has to go by equal content.
  EXPECT_LE(server->stats().draw_calls, 10);
  // Guards the limit above: a frame that culled nearly everything would also need few draw calls.
  EXPECT_GT(server->stats().visible_renderers, 100);
}

TEST_F(RenderTest, UnknownShaderFallsBackToLitAndWarnsOnce) {
  LogCapture capture;
  const ShaderInfo a = Shader::Find("Nature/Tree Soft Occlusion Bark");
  Shader::Find("nature/tree soft occlusion bark");
  EXPECT_EQ(a.program, Program::kLit);
  const std::string& text = capture.text();
  const size_t first = text.find("Tree Soft");
  // Has to stop the test here: npos + 1 wraps to 0, and the search for a second warning would then
  // start from the beginning.
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("Tree Soft", first + 1), std::string::npos);
  // The name contains both Transparent and Cutout, and cutout has to win.
  EXPECT_EQ(Shader::Find("Legacy Shaders/Transparent/Cutout/Diffuse").blend, BlendMode::kCutout);
  EXPECT_EQ(Shader::Find("Unlit/Transparent").program, Program::kUnlit);
  EXPECT_EQ(Shader::Find("Mobile/Particles/Additive").blend, BlendMode::kAdditive);
}

TEST_F(RenderTest, SceneDataBuildsTheSameStateAsCode) {
  rt.LoadScene(R"({"format": 1, "objects": [
    {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "fields": {"field_of_view": 50, "rect": [0, 0, 0.5, 1]}}]},
    {"name": "B", "components": [{"type": "MeshFilter", "fields": {"mesh": "builtin:sphere"}},
      {"type": "MeshRenderer", "fields": {"materials": [{"shader": "Unlit/Transparent",
        "color": [1, 0, 0, 0.5], "floats": [{"name": "_Cutoff", "value": 0.3}]}]}}]},
    {"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {"emission_rate": 0,
      "bursts": [{"time": 0, "count": 12}], "start_lifetime": 0.5, "max_particles": 5}}]}]})");
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->field_of_view, 50);
  // The rect is half the screen wide: 0.5 * 800 = 400.
  EXPECT_FLOAT_EQ(cam->pixel_rect().width, 400);
  auto* r = rt->Find("B")->GetComponent<MeshRenderer>();
  EXPECT_FLOAT_EQ(r->material().GetFloat("_Cutoff"), 0.3f);
  rt.Step();
  EXPECT_TRUE(r->is_visible());
  auto* fx = rt->Find("Fx")->GetComponent<ParticleSystem>();
  EXPECT_EQ(fx->particle_count(), 5);  // burst capped by max_particles
  // 30 steps of 0.02 s make 0.6 s, longer than the 0.5 s lifetime. With an emission rate of 0
  // nothing replaces the particles that die.
  rt.Step(30, 0.02f);
  EXPECT_EQ(fx->particle_count(), 0);  // lifetime over, no rate
  fx->Stop();
  EXPECT_FALSE(fx->is_alive());
}

TEST_F(RenderTest, BadMeshAndTexturePathsAreLoggedNotFatal) {
  LogCapture capture;
  Object* o = rt.CreateObject("Bad");
  o->AddComponent<MeshFilter>()->set_mesh_path("meshes/missing.gltf");
  auto* r = o->AddComponent<MeshRenderer>();
  // This path leads out of its folder; the frame has to get through with such a material as well
  // as with the missing mesh.
  r->material().main_texture = "../outside.png";
  MakeCamera({0, 0, -10});
  rt.Step();
  EXPECT_EQ(o->GetComponent<MeshFilter>()->shared_mesh(), nullptr);
  EXPECT_TRUE(capture.Contains("missing.gltf"));
}

TEST_F(RenderTest, DecalsProjectOntoTheMeshAndCanBeRemoved) {
  MeshRenderer* box = MakeBox({0, 0, 0});
  const Texture2D* tex = nullptr;
  // The decal volume sits close to the box, so it gets an id above 0. A null texture is accepted.
  // The second attempt, five units up, touches nothing and returns 0.
  const int id = box->AddDecal(tex, {0, 0, -0.6f}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f});
  EXPECT_GT(id, 0);
  EXPECT_EQ(box->decal_count(), 1);
  EXPECT_EQ(box->AddDecal(tex, {0, 5, 0}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f}), 0);
  EXPECT_TRUE(box->RemoveDecal(id));
  EXPECT_FALSE(box->RemoveDecal(id));
  // One removal brings the count to zero, so the attempt that returned 0 left no entry behind.
  EXPECT_EQ(box->decal_count(), 0);
}

TEST(TextureTest, PixelsWrittenInCodeReadBackAndBadSizesAreRefused) {
  Texture2D tex(32, 32);
  const uint32_t v = tex.version();
  tex.SetPixel(3, 4, Color::Red());
  // Both coordinates are outside the 32x32 texture.
  tex.SetPixel(-1, 40, Color::Green());  // ignored
  tex.Apply();
  // The version has to rise once the edits are applied, so that a holder of an older number can
  // tell that the pixels changed.
  EXPECT_GT(tex.version(), v);
  EXPECT_EQ(tex.GetPixel(3, 4).ToColor32(), Color32(255, 0, 0, 255));
  // The texture needs 32 * 32 = 1024 pixels; 10 must leave it as it was.
  std::vector<Color32> wrong(10);
  tex.SetPixels(wrong);  // wrong size: ignored
  EXPECT_EQ(tex.GetPixel(3, 4).ToColor32(), Color32(255, 0, 0, 255));
  // A width of 0 is raised to 1.
  Texture2D huge(0, 100000);
  EXPECT_EQ(huge.width(), 1);
  std::string error;
  const uint8_t junk[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(Texture2D::Decode(junk, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

// A chunk that claims a gigabyte the file does not hold is refused before anything is
// allocated for it.
TEST(TextureTest, PictureWithAChunkPastTheEndIsRefused) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                              0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 64, 0, 0, 0, 64,
                              8, 6, 0, 0, 0, 0xaa, 0x69, 0x71, 0xde,
                              0x40, 0x60, 0, 0, 'I', 'D', 'A', 'T', 0x78, 0xda};
  std::string error;
  EXPECT_EQ(Texture2D::Decode(png, &error), nullptr);
  // The message is checked too, because a null result alone could come from some other decoding
  // failure.
  EXPECT_NE(error.find("past the end"), std::string::npos) << error;
  // Other formats the decoder knows are not pictures of ours (a PNM header here).
  const std::string pnm = "P6 66\t6966\n695\n+";
  EXPECT_EQ(Texture2D::Decode(std::span(reinterpret_cast<const uint8_t*>(pnm.data()), pnm.size()),
                              &error),
            nullptr);
  EXPECT_NE(error.find("PNG or JPEG"), std::string::npos) << error;
}

// A binary glTF whose chunk claims more bytes than the file holds is refused before the loader
// copies it; one whose chunks fit goes on to the loader.
TEST(MeshTest, BinaryGltfWithAChunkPastTheEndIsRefused) {
  const std::string json = R"({"asset":{"version":"2.0"}} )";  // 28 bytes: a multiple of 4
  // Builds the file with the claimed total, the claimed chunk length and the real byte count set
  // independently, so that the claims can contradict the contents.
  auto glb = [&](uint32_t total, uint32_t bin_length, size_t bin_bytes) {
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) {
      // Lowest byte first, as glTF requires: 760 is 0x2F8 and is written as F8 02 00 00.
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    out.insert(out.end(), {'g', 'l', 'T', 'F'});
    put32(2);
    put32(total);
    put32(static_cast<uint32_t>(json.size()));
    out.insert(out.end(), {'J', 'S', 'O', 'N'});
    out.insert(out.end(), json.begin(), json.end());
    put32(bin_length);
    out.insert(out.end(), {'B', 'I', 'N', 0});
    out.resize(out.size() + bin_bytes);
    return out;
  };
  struct Case {
    uint32_t total, bin_length;
    size_t bin_bytes;
    bool refused;
  };
  // File header, JSON chunk header, JSON text, binary chunk header and four bytes of data: 60 in
  // all.
  const uint32_t whole = 12 + 8 + 28 + 8 + 4;
  // Only the first case is consistent. The others claim 760 bytes where 4 exist, a total of 160
  // for a 60-byte file, and a length near the 32-bit limit: the data starts at 56, and 56 +
  // 0xffffffff would wrap to 55 in 32 bits and seem to fit.
  for (const Case& c : {Case{whole, 4, 4, false}, Case{whole, 760, 4, true},
                        Case{whole + 100, 4, 4, true}, Case{whole, 0xffffffff, 4, true}}) {
    std::string error;
    Mesh::ParseGltf(glb(c.total, c.bin_length, c.bin_bytes), "case", &error);
    // Only this message is judged, so the accepted case may still fail later for another reason.
    EXPECT_EQ(error.find("past the end") != std::string::npos, c.refused)
        << c.total << " " << c.bin_length << ": " << error;
  }
}

TEST(MeshTest, PrimitivesAreClosedAndFaceOutwards) {
  for (const char* name : {"builtin:box", "builtin:sphere", "builtin:cylinder", "builtin:capsule",
                           "builtin:plane", "builtin:quad"}) {
    auto m = Mesh::Builtin(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_FALSE(m->indices.empty());
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
      const Vertex& a = m->vertices[m->indices[i]];
      const Vertex& b = m->vertices[m->indices[i + 1]];
      const Vertex& c = m->vertices[m->indices[i + 2]];
      // The winding order sets the direction of this cross product. A dot product below zero with
      // the summed vertex normals would mean a triangle wound against its own normals.
      const Vector3 n = Vector3::Cross(b.position - a.position, c.position - a.position);
      // Triangles collapsed to a line or a point have no usable direction.
      if (n.SqrMagnitude() < 1e-12f) continue;
      EXPECT_GE(Vector3::Dot(n, a.normal + b.normal + c.normal), 0) << name;
    }
  }
  EXPECT_EQ(Mesh::Builtin("builtin:teapot"), nullptr);
  Mesh bad;
  bad.vertices.resize(3);
  // Index 7 does not exist among three vertices. Apply drops that whole triangle and keeps the
  // first, leaving three indices.
  bad.indices = {0, 1, 2, 0, 1, 7};
  bad.Apply();
  EXPECT_EQ(bad.indices.size(), 3u);
}

// The shader multiplies by the material's colour; camera-facing geometry that folded it into its
// vertices too drew a team-tinted bar or icon in the square of its colour.
TEST_F(RenderTest, CameraFacingGeometryLeavesTheMaterialColourToTheShader) {
  // Chosen so that multiplying shows: the red of own is 1 and would become 0.2 if the tint were
  // folded in.
  const Color own(1, 0.5f, 1, 1), tint(0.2f, 0.4f, 0.8f, 1);
  Object* o = rt.CreateObject("Marks");
  auto* sprite = o->AddComponent<SpriteRenderer>();
  sprite->color = own;
  auto* line = o->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(1, {0, 1, 0});
  line->start_color = line->end_color = own;
  auto* text = o->AddComponent<TextMesh>();
  text->text = "A";
  text->color = own;
  const std::pair<const char*, Renderer*> cases[] = {{"sprite", sprite}, {"line", line}, {"text", text}};
  for (const auto& [name, r] : cases) {
    SCOPED_TRACE(name);
    r->material().color = tint;
    // A new builder for each renderer, so that vertices[0] and items[0] belong to the one under
    // test.
    FrameBuilder frame;
    r->Submit(frame);
    ASSERT_FALSE(frame.vertices.empty());
    EXPECT_EQ(frame.vertices[0].color, Color32(own));
    ASSERT_FALSE(frame.items.empty());
    EXPECT_EQ(frame.items[0].material->color, tint);
  }
}

}  // namespace
}  // namespace eng
