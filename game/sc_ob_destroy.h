#pragma once
// A self-destroying effect group: at its start each of `objects` goes after a random time
// between half of `destroy_timer` and all of it, and the group's own object after
// `destroy_timer`.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"

namespace eng {
class Transform;
}

class sc_ob_destroy : public eng::Behaviour {
  ENG_TYPE(sc_ob_destroy, eng::Behaviour)

 public:
  float destroy_timer = 5;
  std::vector<eng::Ref<eng::Transform>> objects;

  void Start() override;

  static void Reflect(eng::TypeBuilder<sc_ob_destroy>& t);

 private:
  // Its own draws: an effect leaves the game's random sequence alone.
  eng::Random random_{0xdeb71u};
};
