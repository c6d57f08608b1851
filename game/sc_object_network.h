#pragma once
// A loose object lying in the world that stands for a carried object; its owner streams its
// pose to the other peers.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace eng {
class network_view;
}
class sc_game;

class sc_object_network : public eng::Behaviour {
  ENG_TYPE(sc_object_network, eng::Behaviour)

 public:
  eng::Ref<sc_game> script_game;
  // Carried-object index this object stands for.
  int type = 0;
  // A local object that is never networked; set by the creator.
  bool net_work_false = false;
  eng::Ref<eng::network_view> network_view;

  void Awake() override;
  void Start() override;
  // Pose: position, then Euler angles.
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  // Asks every peer to remove the object; only the view's owner does.
  void Dellete();
  void DelleteRpc();

  static void Reflect(eng::TypeBuilder<sc_object_network>& t);
};
