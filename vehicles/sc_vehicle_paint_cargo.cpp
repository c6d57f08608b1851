// Paint and cargo of sc_vehicle.
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/net/network_view.h"
#include "engine/render/mesh_renderer.h"
#include "game_base/world_assets.h"
#include "game_base/world_rules.h"
#include "vehicles/sc_vehicle.h"

// The index selects the kind of paint: -1 is a random plain colour, values from 0 up to
// kTextureColorBase are plain colours, and values from the base upward are textures. A delayed
// call parks its index in invoke_color, which holds just one, so a later delayed call replaces one
// still waiting.
void sc_vehicle::SetColor(int index, bool delayed) {
  // Without set_color the plain colours, the random pick included, are refused, while textures
  // still go through.
  if (index < kTextureColorBase && !set_color) return;
  if (delayed) {
    invoke_color = index;
    Invoke("InvokeSetColor", kDelayedColorSeconds);
    return;
  }
  if (!network_view) network_view = GetComponent<eng::network_view>();
  // The random pick is made before the call is sent, so every peer receives the same index; a pick
  // inside SetColorRpc would paint each copy differently.
  if (index == -1) {
    const int count = script_game ? static_cast<int>(script_game->vehicle_color.size()) : 0;
    if (count == 0) {
      eng::Log::Warn("sc_vehicle: no plain colours for a random paint");
      return;
    }
    index = runtime().random().Range(0, count);
  }
  eng::RPC(*this, "SetColorRpc", eng::RpcTarget::kAllBuffered, index);
}

void sc_vehicle::InvokeSetColor() {
  SetColor(invoke_color, false);
}

void sc_vehicle::SetColorRpc(int index) {
  if (set_color && index >= 0 && index < kTextureColorBase) {
    ApplyPlainColor(index);
  } else if (index >= kTextureColorBase) {
    // Textures are numbered from the base: kTextureColorBase + 3 becomes entry 3 of
    // vehicle_tex_color.
    ApplyTextureColor(index - kTextureColorBase);
  }
}

// Checks only the upper bound; SetColorRpc has already ruled out negative indices.
void sc_vehicle::ApplyPlainColor(int index) {
  if (!script_game || index >= static_cast<int>(script_game->vehicle_color.size())) {
    eng::Log::Warn("sc_vehicle: colour ", index, " out of range");
    return;
  }
  color = script_game->vehicle_color[static_cast<size_t>(index)];
  for (const auto& renderer : detail_color) {
    if (renderer) renderer->material().color = color;
  }
}

void sc_vehicle::ApplyTextureColor(int index) {
  if (!script_game || index >= static_cast<int>(script_game->vehicle_tex_color.size())) {
    eng::Log::Warn("sc_vehicle: paint texture ", index, " out of range");
    return;
  }
  const TexturePath& texture = script_game->vehicle_tex_color[static_cast<size_t>(index)];
  for (const auto& renderer : detail_color) {
    if (!renderer) continue;
    // White replaces a plain colour painted earlier, which would otherwise stay in the material
    // and tint the texture.
    renderer->material().color = eng::Color::White();
    renderer->material().main_texture = texture;
  }
}

void sc_vehicle::SaveColor(int index) {
  if (IsOwner() && save_car) save_car->color = index;
}

// ---- cargo ----

bool sc_vehicle::ValidBaggagePlace(int place_index) const {
  if (place_index >= 0 && place_index < static_cast<int>(baggage_place.size())) return true;
  eng::Log::Warn("sc_vehicle: cargo place ", place_index, " out of range on ", object().name());
  return false;
}

// Picks the first place whose object_index is 0, the mark of an empty one, and sends that place
// along, so the peers do not each search for their own. With no place empty, nothing is sent.
void sc_vehicle::TakeObject(int index) {
  for (size_t i = 0; i < baggage_place.size(); ++i) {
    if (baggage_place[i].object_index != 0) continue;
    eng::RPC(*this, "TakeObjectRpc", eng::RpcTarget::kAllBuffered, index, static_cast<int>(i));
    return;
  }
}

void sc_vehicle::TakeObjectRpc(int index, int place_index) {
  if (!ValidBaggagePlace(place_index)) return;
  if (index < 0) {
    eng::Log::Warn("sc_vehicle: bad cargo object ", index);
    return;
  }
  ClassBaggagePlace& cargo = baggage_place[static_cast<size_t>(place_index)];
  // Recorded before the model is considered, so a place that hides its cargo, or has no model to
  // show, still counts as taken.
  cargo.object_index = index;
  if (cargo.hide || !cargo.point) return;
  const WorldRules* network = script_game ? script_game->script_network.Get() : nullptr;
  if (!network || index >= static_cast<int>(network->objects.size()) ||
      !network->objects[static_cast<size_t>(index)]) {
    eng::Log::Warn("sc_vehicle: no model for cargo object ", index);
    return;
  }
  eng::Transform& point = cargo.point->transform();
  eng::Object* model = runtime().Instantiate(*network->objects[static_cast<size_t>(index)].get,
                                             point.position(), point.rotation());
  if (!model) return;
  // Each peer instantiates its own model here, so the networking components that came with the
  // template are removed and the copy serves only as a local display.
  if (auto* view = model->GetComponent<eng::network_view>()) runtime().Destroy(view);
  if (auto* networked = model->GetComponent("sc_object_network")) runtime().Destroy(networked);
  model->transform().SetParent(&point, true);
  cargo.obj = model;
}

void sc_vehicle::DropObject(int place_index) {
  eng::RPC(*this, "DropObjectRpc", eng::RpcTarget::kAllBuffered, place_index);
}

void sc_vehicle::DropObjectRpc(int place_index) {
  if (!ValidBaggagePlace(place_index)) return;
  ClassBaggagePlace& cargo = baggage_place[static_cast<size_t>(place_index)];
  if (cargo.obj) runtime().Destroy(cargo.obj.Get());
  cargo.obj.Reset();
  // Zero makes the place available to TakeObject again, even if it never had a model to destroy.
  cargo.object_index = 0;
}
