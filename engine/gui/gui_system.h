#pragma once
// The service behind GUI and GUILayout: pass state, control ids, the hot control, groups and
// clipping, and the draw list handed to the render backend at the end of the pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/gui/draw_list.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_layout_state.h"

namespace eng {

class Runtime;

class GuiSystem : public Subsystem {
 public:
  GuiSystem();
  ~GuiSystem() override;
  static GuiSystem* Active();

  void Attach(Runtime& runtime) override;
  void BeginGUI() override;
  void EndGUI() override;

  void SetBackend(std::unique_ptr<GuiRenderBackend> backend) { backend_ = std::move(backend); }
  GuiRenderBackend* backend() const { return backend_.get(); }
  // Runs at the start of each pass, before OnGUI (the canvas draws here).
  void AddPassHook(std::function<void(GuiSystem&)> hook) { hooks_.push_back(std::move(hook)); }

  // The list of the pass under way, or of the last pass once it ended.
  const GuiDrawList& draw_list() const { return list_; }
  GuiDrawList& mutable_draw_list() { return list_; }
  bool in_pass() const { return in_pass_; }
  int hot_control() const { return hot_id_; }
  int keyboard_control() const { return keyboard_id_; }
  int hover_control() const { return hover_id_; }
  LayoutState& layout() { return layout_; }

  // ---- control identity (the rule is at the top of gui.h) ----
  // The id of the next control of `kind`: the explicit id if one was set, else its label's
  // hash, both under the id scopes; a repeat within one pass gets the next id of its series.
  int ControlId(std::string_view kind, const GUIContent& label);
  void PushId(std::string_view scope);
  void PushId(int scope);
  void PopId();
  void SetNextId(std::string_view id);
  void SetNextId(int id);

  // ---- used by the controls ----
  // Offers the control a press and the hover of this frame (enabled controls only).
  void NoteControl(int id, const Rect& rect, bool text_field = false);
  // The rect in the current group and transform contains a screen point.
  bool Contains(const Rect& rect, const Vector2& screen_point) const;
  Vector2 ToLocal(const Vector2& screen_point) const;
  Vector2 ToScreen(const Vector2& local) const;
  // The hot control's finger: where it is, and whether it lifted this frame.
  bool IsHot(int id) const { return hot_id_ != 0 && hot_id_ == id; }
  Vector2 hot_position() const { return hot_pos_; }
  bool hot_released() const { return hot_released_; }
  bool HoldingInside(int id, const Rect& rect) const;
  Vector2 hover_position() const { return hover_pos_; }
  bool has_hover() const { return has_hover_; }
  Vector2 wheel() const { return wheel_; }
  std::string_view typed_text() const { return typed_; }

  void PushGroup(const Rect& local_rect, const Vector2& content_offset);
  void PopGroup();
  const Rect& clip() const { return groups_.back().clip; }
  Rect ScreenBounds(const Rect& local) const;
  GuiAffine transform() const;

  // Drawing in the current group, transform, clip and depth.
  void DrawQuad(const Rect& local, const Rect& uv, const Color& color, const GuiTexture* texture);
  void DrawQuad(const Rect& local, const Rect& uv, const Color& color, const GuiTexture* texture,
                const Rect& clip);
  void DrawNineSlice(const Rect& local, const GuiTexture* texture, const RectOffset& border,
                     const Color& color);
  void DrawText(const Rect& local, std::string_view text, const GUIStyle& style, const Color& color,
                const Rect& clip, float scroll_x = 0);
  // Background of the state, then the content aligned inside the padding.
  void DrawStyle(const Rect& local, const GUIContent& content, const GUIStyle& style,
                 const GUIStyleState& state, float text_scroll_x = 0);

 private:
  struct Candidate {
    int id = 0;
    int depth = 0;
    bool text_field = false;
  };
  struct Group {
    Vector2 offset;
    Rect clip;
  };
  static void ResetPassState();
  uint32_t ScopeSeed() const { return id_stack_.empty() ? kRootSeed : id_stack_.back(); }
  int UniqueInPass(uint32_t id);
  void ResetIds();

  static constexpr uint32_t kRootSeed = 2166136261u;  // FNV-1a offset basis
  void ReadInput();
  void ResolveInput();
  static bool Better(const Candidate& c, int depth) { return c.id == 0 || depth <= c.depth; }

  Runtime* runtime_ = nullptr;
  std::unique_ptr<GuiRenderBackend> backend_;
  std::vector<std::function<void(GuiSystem&)>> hooks_;
  GuiDrawList list_;
  LayoutState layout_;
  std::vector<Group> groups_;
  bool in_pass_ = false;
  std::vector<uint32_t> id_stack_;
  std::optional<uint32_t> next_explicit_id_;
  // How often each id was taken, by pass: kept across passes so a pass allocates nothing for
  // the ids it met before.
  struct IdUse {
    uint32_t pass = 0;
    int count = 0;
  };
  std::unordered_map<uint32_t, IdUse> id_uses_;
  uint32_t pass_ = 0;

  bool press_began_ = false;
  Vector2 press_pos_;
  int press_finger_ = -1;
  Candidate press_candidate_;
  Candidate hover_candidate_;
  bool has_hover_ = false;
  Vector2 hover_pos_;
  Vector2 wheel_;
  std::string typed_;

  int hot_id_ = 0;
  int hot_finger_ = -1;
  Vector2 hot_pos_;
  bool hot_released_ = false;
  int hover_id_ = 0;
  int keyboard_id_ = 0;
  int atlas_height_ = 0;
  uint32_t atlas_generation_ = 0;
};

}  // namespace eng
