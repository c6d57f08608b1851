/*
 * Turns a string into textured quads measured in line heights of the default font, so a caller can
 * scale them without knowing the pixel size used. Measure and Shape both take their layout from
 * the shared TextCache with the same parameters. Shape then looks the glyphs up in the shared
 * GlyphAtlas and finally has UploadAtlas bring the shaper's own texture copy up to date.
 */
#include "engine/gui/world_text.h"

#include "engine/gui/glyph_atlas.h"
#include "engine/gui/gui_texture.h"
#include "engine/gui/text_layout.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

TextParams WorldTextParams() {
  TextParams params;
  params.font_size = GuiTextMeshShaper::kFontSize;
  return params;
}

float LineHeight() { return DefaultLineHeight(GuiTextMeshShaper::kFontSize); }

// Lines are centred in the block, as names over heads want.
float LineLeft(const TextLayout& layout, const TextLine& line) {
  // A 120-pixel line in a 200-pixel block starts at 40.
  return (layout.width - line.width) * 0.5f;
}

}  // namespace

GuiTextMeshShaper::GuiTextMeshShaper() = default;
GuiTextMeshShaper::~GuiTextMeshShaper() = default;

bool GuiTextMeshShaper::Measure(std::string_view text, float* width, float* height) {
  const TextLayout& layout = TextCache::Get().Layout(text, WorldTextParams());
  const float lh = LineHeight();
  // Refusing a line height of zero here also covers the divisions in Shape, which returns early
  // when this fails.
  if (layout.lines.empty() || lh <= 0) return false;
  *width = layout.width / lh;
  *height = layout.height / lh;
  return true;
}

const Texture2D* GuiTextMeshShaper::UploadAtlas() {
  const GuiTexture& atlas = GlyphAtlas::Get().texture();
  if (!atlas_copy_) atlas_copy_ = std::make_unique<Texture2D>(atlas.width(), atlas.height());
  // The copy is reused while both the atlas texture's id and its version match the last upload.
  if (uploaded_version_ == atlas.version() && uploaded_id_ == atlas.id()) return atlas_copy_.get();
  if (atlas_copy_->width() != atlas.width() || atlas_copy_->height() != atlas.height()) {
    atlas_copy_->Resize(atlas.width(), atlas.height());
  }
  atlas_copy_->WriteRgbaTopDown(0, 0, atlas.width(), atlas.height(), atlas.pixels().data());
  atlas_copy_->Apply();
  uploaded_version_ = atlas.version();
  uploaded_id_ = atlas.id();
  return atlas_copy_.get();
}

bool GuiTextMeshShaper::Shape(std::string_view text, TextMeshShape* out) {
  if (!Measure(text, &out->width, &out->height)) return false;
  const TextLayout& layout = TextCache::Get().Layout(text, WorldTextParams());
  const float lh = LineHeight();
  GlyphAtlas& atlas = GlyphAtlas::Get();
  for (const TextLine& line : layout.lines) {
    const float left = LineLeft(layout, line);
    for (uint32_t i = line.first_glyph; i < line.first_glyph + line.glyph_count; ++i) {
      if (i >= layout.glyphs.size()) break;
      const LaidGlyph& g = layout.glyphs[i];
      const AtlasGlyph* ag = atlas.Find(g.face, g.glyph, g.size);
      // A glyph without an atlas entry draws nothing, but its advance is already in the layout, so
      // its neighbours keep their places.
      if (!ag) continue;
      // With y down, a baseline at 50 and a glyph top of 36 put the box's upper edge at 14.
      const Rect box(left + g.x + ag->left, g.y - ag->top, ag->width, ag->height);
      out->glyphs.push_back({Rect(box.x / lh, box.y / lh, box.width / lh, box.height / lh), ag->uv});
    }
  }
  // Looked up first: finding a glyph may grow the atlas.
  out->texture = UploadAtlas();
  return true;
}

void InstallWorldTextShaper() {
  // Kept for the process: its texture must outlive every runtime that draws with it.
  static GuiTextMeshShaper* shaper = new GuiTextMeshShaper;
  SetTextMeshShaper(shaper);
}

}  // namespace eng
