#pragma once
// Scene data naming the templates that may be created over the network; a peer refuses any
// other name.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

class NetworkTemplates : public Behaviour {
  ENG_TYPE(NetworkTemplates, Behaviour)

 public:
  static void Reflect(TypeBuilder<NetworkTemplates>& t);
  void Awake() override;

  std::vector<std::string> templates;
};

}  // namespace eng
