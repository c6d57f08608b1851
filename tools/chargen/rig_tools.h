#pragma once
// The rig set-up tools run on a character template as the generator makes it: the commander's
// button (which runs the character tool on the characters under it), then the ragdoll builder
// with the characters' tuned settings. What the tools made on the rig goes back into the
// template: each bone's colliders, bodies, joints and damage tag, and the character's hit-bone
// list with its pelvis, spine and head.
#include <nlohmann/json.hpp>
#include <string>

class RagDoll;

namespace eng {
class Transform;
}

namespace chargen {

// The characters' tuned ragdoll, about 71 kg, as the builder's settings for the rig under
// `character`: a mass, a collider, a tag and a one-sided joint per part.
void TuneRagDoll(RagDoll& builder, const eng::Transform& character);

// Runs the tools on `tmpl` ({"format": 1, "object": ...}) in a runtime of its own and writes
// the rig's parts back into it. False with `error` when the template does not load.
bool RigTemplate(nlohmann::json& tmpl, std::string* error);

}  // namespace chargen
