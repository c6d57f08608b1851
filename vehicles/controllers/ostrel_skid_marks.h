#pragma once
// The skid marks of the alternative cars: ribbon meshes that grow along a skidding wheel's
// track, one per wheel, drawn with one shared material and texture. The scene keeps them in a
// pool: a car takes a mark when its wheel first skids and hands it back when it goes, leaving
// the mark on the road; a full pool gives the oldest handed-back mark to the next car, and a
// mark that grows too long loses its oldest segments.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace eng {
class Mesh;
class MeshFilter;
class Scene;
class Texture2D;
}  // namespace eng

class OstrelSkidMarkPool : public eng::Behaviour {
  ENG_TYPE(OstrelSkidMarkPool, eng::Behaviour)

 public:
  static constexpr int kMaxMarks = 48;
  static constexpr size_t kMaxVertices = 4096;
  static constexpr const char* kObjectName = "SkidMarks";

  OstrelSkidMarkPool();
  ~OstrelSkidMarkPool() override;

  // The scene's pool, made on first use with a material of `shader`.
  static OstrelSkidMarkPool* Find(const eng::Scene& scene);
  static OstrelSkidMarkPool& Of(eng::Scene& scene, const std::string& shader);
  // A cleared mark named after the wheel ("FD", "FE", "TD", "TE"); null when every mark of a
  // full pool belongs to a live car.
  eng::MeshFilter* Take(const std::string& wheel);
  // The mark stays drawn until the pool gives it to another car.
  void Release(eng::MeshFilter* mark);
  // Drops the oldest quarter of a mark that has grown past kMaxVertices.
  static void Trim(eng::Mesh& mesh);

  int mark_count() const { return static_cast<int>(marks_.size()); }
  int free_count() const { return static_cast<int>(free_.size()); }
  const eng::Texture2D* texture() const { return texture_.get(); }

  static void Reflect(eng::TypeBuilder<OstrelSkidMarkPool>& t);

 private:
  void SetUp(const std::string& shader);
  eng::MeshFilter* NewMark();

  std::unique_ptr<eng::Texture2D> texture_;
  eng::Material material_;
  std::vector<eng::Ref<eng::MeshFilter>> marks_;
  std::vector<eng::Ref<eng::MeshFilter>> free_;
};
