#pragma once
// The skinned body of every character: torso, neck, arms and legs as smooth tubes round the
// rig's bones at rest, each ring of vertices weighted between the two bones of its joint, so
// that the body bends at the hips, waist, shoulders, elbows and knees instead of parting.
// Head, hands and feet stay parts of their own bones.
#include <string>
#include <vector>

#include "engine/anim/rig.h"
#include "tools/chargen/skin_mesh.h"

namespace chargen {

enum class Cloth { kTrousers, kShirt, kSkin, kShoes };

// The colour of each cloth, in Cloth's order.
struct Palette {
  float color[4][3];
};

// The body on `rig` in `palette`; `joints` gets the bone names its weights index, in order.
// False when the rig lacks one of them.
bool MakeBody(const eng::Rig& rig, const Palette& palette, SkinMesh* mesh,
              std::vector<std::string>* joints);

}  // namespace chargen
