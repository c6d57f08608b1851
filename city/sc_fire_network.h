#pragma once
// The replication of a fire: the owner streams its pose and power, the other peers take them
// as they come. A copy whose streamed power has reached 0 goes out at once, so it never waits
// for the object's removal to stop burning. Offline it removes the fire's view and itself.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

class sc_fire;

class sc_fire_network : public eng::Behaviour {
  ENG_TYPE(sc_fire_network, eng::Behaviour)

 public:
  eng::Ref<sc_fire> script_fire;

  void Start() override;
  void OnSerializeView(eng::SerializeStream& stream, const eng::MessageInfo& info) override;

  static void Reflect(eng::TypeBuilder<sc_fire_network>& t);

 private:
  void Receive(eng::SerializeStream& stream);
};
