#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/gui/world_text.h"
#include "engine/render/frame_builder.h"
#include "engine/render/register_types.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "tests/harness/harness.h"

namespace eng {
namespace {

// Names over heads in every language the game speaks: text the built-in font lacks is shaped
// with the GUI's fonts and drawn from a copy of its glyph atlas.
class WorldTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    InstallWorldTextShaper();
  }
  void TearDown() override { InstallWorldTextShaper(); }

  TextMesh* MakeLabel(const std::string& text) {
    Object* o = rt.CreateObject("Label");
    auto* mesh = o->AddComponent<TextMesh>();
    mesh->text = text;
    mesh->character_size = 0.5f;
    return mesh;
  }
  static FrameBuilder Submitted(const TextMesh& mesh) {
    FrameBuilder frame;
    mesh.Submit(frame);
    return frame;
  }

  test::TestRuntime rt;
};

TEST_F(WorldTextTest, EachScriptDrawsItsGlyphsFromTheAtlasCopy) {
  struct Case {
    const char* text;
    size_t glyphs;
  };
  const Case cases[] = {{"Иван", 4}, {"محمد", 4}, {"王伟", 2}, {"Jürgen", 6}};
  for (const Case& c : cases) {
    const TextMesh* label = MakeLabel(c.text);
    const FrameBuilder frame = Submitted(*label);
    ASSERT_EQ(frame.items.size(), 1u) << c.text;
    EXPECT_NE(frame.items[0].texture, nullptr) << c.text;
    // Arabic joins its letters; each still takes one quad
    EXPECT_EQ(frame.indices.size(), c.glyphs * 6) << c.text;
    EXPECT_GT(label->width(), 0.5f) << c.text;
    // one line: about a line height, a little more where the CJK face sets it
    EXPECT_GT(label->height(), 0.45f) << c.text;
    EXPECT_LT(label->height(), 0.7f) << c.text;
    for (const Vertex& v : frame.vertices) {
      EXPECT_GE(v.uv.x, 0) << c.text;
      EXPECT_LE(v.uv.y, 1) << c.text;
    }
  }
}

TEST_F(WorldTextTest, AsciiKeepsTheBuiltInFontAndNoShaperFallsBackToIt) {
  const FrameBuilder ascii = Submitted(*MakeLabel("Ivan"));
  ASSERT_EQ(ascii.items.size(), 1u);
  EXPECT_EQ(ascii.items[0].texture, nullptr);

  SetTextMeshShaper(nullptr);
  const FrameBuilder cyrillic = Submitted(*MakeLabel("Иван"));
  ASSERT_EQ(cyrillic.items.size(), 1u);
  EXPECT_EQ(cyrillic.items[0].texture, nullptr);
}

TEST_F(WorldTextTest, TheAtlasCopyFollowsTheAtlasAsGlyphsAreAdded) {
  TextMeshShaper* shaper = GetTextMeshShaper();
  ASSERT_NE(shaper, nullptr);
  TextMeshShape first, second;
  ASSERT_TRUE(shaper->Shape("Привет", &first));
  const uint32_t version = first.texture->version();
  ASSERT_TRUE(shaper->Shape("Ωμέγα ελληνικά", &second));
  EXPECT_EQ(second.texture, first.texture);
  EXPECT_GT(second.texture->version(), version);
  TextMeshShape again;
  ASSERT_TRUE(shaper->Shape("Привет", &again));
  EXPECT_EQ(again.texture->version(), second.texture->version());
}

}  // namespace
}  // namespace eng
