/*
 * Builds a controller from JSON, turning the names in the data into vector indices as it goes.
 * That fixes the reading order: parameters first, then each layer's states, then its transitions,
 * because each step looks up names stored by the one before. Helpers report a bad entry by
 * returning false and their callers log and skip it. Only a document of the wrong format, with a
 * bad layer list or without one usable layer, is refused as a whole.
 */
#include "engine/anim/runtime_animator_controller.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/json_member.h"
#include "engine/core/log.h"

namespace eng {
namespace {

constexpr size_t kMaxParameters = 256;
constexpr size_t kMaxLayers = 16;
constexpr size_t kMaxStates = 256;
constexpr size_t kMaxTransitions = 1024;
constexpr size_t kMaxConditions = 16;

using json = nlohmann::json;

// Falls back when the key is missing, holds another type or is not finite. A JSON true is not a
// number, so it gives the fallback too.
float Number(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number() || !std::isfinite(it->get<double>())) return fallback;
  return it->get<float>();
}

// A missing key and a non-string value both give an empty string, which callers treat as "not
// given".
std::string Text(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Matches the exact lower-case word and leaves *out untouched when nothing matches.
bool ParseType(const std::string& s, AnimatorParameterType* out) {
  static const std::pair<const char*, AnimatorParameterType> kTypes[] = {
      {"float", AnimatorParameterType::kFloat},
      {"int", AnimatorParameterType::kInt},
      {"bool", AnimatorParameterType::kBool},
      {"trigger", AnimatorParameterType::kTrigger}};
  for (const auto& [name, type] : kTypes) {
    if (s == name) {
      *out = type;
      return true;
    }
  }
  return false;
}

bool ParseMode(const std::string& s, AnimatorConditionMode* out) {
  static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
      {"if", AnimatorConditionMode::kIf},
      {"if_not", AnimatorConditionMode::kIfNot},
      {"greater", AnimatorConditionMode::kGreater},
      {"less", AnimatorConditionMode::kLess},
      {"equals", AnimatorConditionMode::kEquals},
      {"not_equal", AnimatorConditionMode::kNotEqual}};
  for (const auto& [name, mode] : kModes) {
    if (s == name) {
      *out = mode;
      return true;
    }
  }
  return false;
}

void ReadParameters(const json& list, RuntimeAnimatorController* c) {
  // An overlong list is dropped whole, but reading goes on: the controller then has no parameters,
  // and transitions whose conditions name one are skipped.
  if (!list.is_array() || list.size() > kMaxParameters) {
    Log::Warn("anim: controller ", c->name, ": parameters must be a list of at most 256");
    return;
  }
  for (const json& p : list) {
    AnimatorParameter param;
    param.name = p.is_object() ? Text(p, "name") : "";
    // The lookup covers only the parameters stored so far, so the first of two with the same name
    // is kept.
    if (param.name.empty() || !ParseType(Text(p, "type"), &param.type) ||
        c->FindParameter(param.name) >= 0) {
      Log::Warn("anim: controller ", c->name, ": bad or repeated parameter skipped");
      continue;
    }
    param.default_float = Number(p, "default", 0);
    // The clamp comes before the cast because converting a float outside the range of int is
    // undefined. A default of 2.7 gives 2.7, 2 and true for the three fields; a default of true
    // gives 0, 0 and true.
    param.default_int = static_cast<int>(std::clamp(param.default_float, -1e9f, 1e9f));
    param.default_bool =
        param.default_float != 0 ||
        (p.contains("default") && p["default"].is_boolean() && p["default"].get<bool>());
    c->parameters.push_back(std::move(param));
  }
}

bool ReadCondition(const json& j, const RuntimeAnimatorController& c, AnimatorCondition* out) {
  if (!j.is_object()) return false;
  // Stored parameters have non-empty names, so a missing "parameter" key finds nothing and fails
  // below.
  out->parameter = c.FindParameter(Text(j, "parameter"));
  if (out->parameter < 0 || !ParseMode(Text(j, "mode"), &out->mode)) return false;
  out->threshold = Number(j, "threshold", 0);
  const AnimatorParameterType type = c.parameters[out->parameter].type;
  const bool flag = type == AnimatorParameterType::kBool || type == AnimatorParameterType::kTrigger;
  const bool flag_mode =
      out->mode == AnimatorConditionMode::kIf || out->mode == AnimatorConditionMode::kIfNot;
  // A trigger can only be tested for being set, so "if_not" is refused although it is a flag mode.
  if (type == AnimatorParameterType::kTrigger && out->mode != AnimatorConditionMode::kIf) {
    return false;
  }
  // Bools and triggers go with "if" and "if_not", floats and ints with the comparisons. A bool
  // with "greater" has flag true and flag_mode false, so it is refused.
  return flag == flag_mode;
}

bool ReadTransition(const json& j, const RuntimeAnimatorController& c,
                    const AnimatorLayerDef& layer, bool any, AnimatorTransition* out) {
  if (!j.is_object()) return false;
  out->to = layer.FindState(Text(j, "to"));
  // The -1 for "any state" is also what FindState returns for an unknown name, so the check below
  // tests from only when any is false.
  out->from = any ? -1 : layer.FindState(Text(j, "from"));
  if (out->to < 0 || (!any && out->from < 0)) return false;
  out->duration = std::clamp(Number(j, "duration", 0.1f), 0.0f, 60.0f);
  out->offset = std::clamp(Number(j, "offset", 0), 0.0f, 1.0f);
  // Only a number turns the exit time on; a null or a string leaves it off, and the transition
  // then needs a condition.
  if (auto it = j.find("exit_time"); it != j.end() && it->is_number()) {
    out->has_exit_time = true;
    out->exit_time = std::clamp(Number(j, "exit_time", 1), 0.0f, 100.0f);
  }
  out->can_transition_to_self = JsonMember(j, "can_transition_to_self", false);
  // A missing key counts as an empty list, while a value of another type rejects the transition.
  // One unreadable condition also rejects all of it, not just that condition.
  const json conditions = j.value("conditions", json::array());
  if (!conditions.is_array() || conditions.size() > kMaxConditions) return false;
  for (const json& cj : conditions) {
    AnimatorCondition cond;
    if (!ReadCondition(cj, c, &cond)) return false;
    out->conditions.push_back(cond);
  }
  // With neither an exit time nor a condition, nothing would say when to take the transition.
  return out->has_exit_time || !out->conditions.empty();
}

void ReadTransitions(const json& list, const RuntimeAnimatorController& c, bool any,
                     AnimatorLayerDef* layer) {
  if (!list.is_array() || list.size() > kMaxTransitions) {
    // ReadLayer passes null for an absent key, so having no transitions is not logged.
    if (!list.is_null()) Log::Warn("anim: layer ", layer->name, ": bad transition list");
    return;
  }
  // The order of the list is kept, as it is the order of priority.
  for (const json& t : list) {
    AnimatorTransition tr;
    if (!ReadTransition(t, c, *layer, any, &tr)) {
      Log::Warn("anim: layer ", layer->name, ": bad transition skipped: ", t.dump());
      continue;
    }
    (any ? layer->any_transitions : layer->transitions).push_back(std::move(tr));
  }
}

bool ReadState(const json& j, const RuntimeAnimatorController& c,
               const RuntimeAnimatorController::ClipLoader& clips, AnimatorStateDef* out) {
  if (!j.is_object()) return false;
  out->name = Text(j, "name");
  if (out->name.empty()) return false;
  const std::string clip = Text(j, "clip");
  if (!clip.empty()) {
    // An empty std::function throws when called, hence the test. The state is kept even without
    // its clip, so transitions that name it still resolve. The pointer is not owned: the clip must
    // outlive the controller's use of it.
    out->clip = clips ? clips(clip) : nullptr;
    if (!out->clip) Log::Warn("anim: state ", out->name, ": clip ", clip, " not found");
  }
  out->speed = std::clamp(Number(j, "speed", 1), -100.0f, 100.0f);
  const std::string sp = Text(j, "speed_parameter");
  if (!sp.empty()) {
    // An unknown name, or a parameter that is not a float, leaves -1, so the state runs at its
    // plain speed; neither case is logged.
    out->speed_parameter = c.FindParameter(sp);
    if (out->speed_parameter >= 0 &&
        c.parameters[out->speed_parameter].type != AnimatorParameterType::kFloat) {
      out->speed_parameter = -1;
    }
  }
  // A boolean in the data overrides the clip's own loop flag; with neither a boolean nor a clip
  // the state does not loop.
  out->loop = j.contains("loop") && j["loop"].is_boolean() ? j["loop"].get<bool>()
                                                           : (out->clip && out->clip->loop());
  return true;
}

bool ReadLayer(const json& j, const RuntimeAnimatorController& c,
               const RuntimeAnimatorController::ClipLoader& clips, AnimatorLayerDef* layer) {
  if (!j.is_object()) return false;
  layer->name = Text(j, "name");
  layer->default_weight = std::clamp(Number(j, "weight", 1), 0.0f, 1.0f);
  if (auto it = j.find("mask"); it != j.end() && it->is_array()) {
    for (const json& b : *it) {
      if (b.is_string()) layer->mask.push_back(b.get<std::string>());
    }
  }
  const json states = j.value("states", json::array());
  if (!states.is_array() || states.empty() || states.size() > kMaxStates) return false;
  for (const json& s : states) {
    AnimatorStateDef state;
    // FindState runs only once ReadState has filled in a name. The first of two states with the
    // same name is kept.
    if (ReadState(s, c, clips, &state) && layer->FindState(state.name) < 0) {
      layer->states.push_back(std::move(state));
    } else {
      Log::Warn("anim: layer ", layer->name, ": bad or repeated state skipped");
    }
  }
  if (layer->states.empty()) return false;
  // A missing or unknown name gives -1, which max turns into 0, the first state. The check above
  // ensures that this state exists.
  layer->default_state = std::max(0, layer->FindState(Text(j, "default_state")));
  // Both lists are read after the states, since "from" and "to" are resolved to indices into them.
  ReadTransitions(j.value("transitions", json()), c, false, layer);
  ReadTransitions(j.value("any_state_transitions", json()), c, true, layer);
  return true;
}

}  // namespace

// Transitions and default_state keep the index returned here, so states must not be reordered or
// removed once these are set.
int AnimatorLayerDef::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Conditions and speed_parameter store this index, so the parameters must keep their order
// afterwards.
int RuntimeAnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int RuntimeAnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::unique_ptr<RuntimeAnimatorController> RuntimeAnimatorController::FromJson(
    const json& j, const ClipLoader& clips, std::string* error) {
  if (!j.is_object() || JsonMember(j, "format", 0) != 1) {
    if (error) *error = "not a controller document of format 1";
    return nullptr;
  }
  auto c = std::make_unique<RuntimeAnimatorController>();
  c->name = Text(j, "name");
  // Has to come before the layers: their conditions and speed parameters are looked up in this
  // list.
  ReadParameters(j.value("parameters", json::array()), c.get());
  const json layers = j.value("layers", json::array());
  // Too many layers refuse the document, unlike too many parameters. A missing key gives an empty
  // list, which passes here and ends at "no usable layer" below.
  if (!layers.is_array() || layers.size() > kMaxLayers) {
    if (error) *error = "layers must be a list of at most 16";
    return nullptr;
  }
  for (const json& l : layers) {
    AnimatorLayerDef layer;
    if (ReadLayer(l, *c, clips, &layer)) {
      c->layers.push_back(std::move(layer));
    } else {
      Log::Warn("anim: controller ", c->name, ": layer without usable states skipped");
    }
  }
  if (c->layers.empty()) {
    if (error) *error = "no usable layer";
    return nullptr;
  }
  return c;
}

}  // namespace eng
