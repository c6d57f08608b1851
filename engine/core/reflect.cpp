/*
 * Holds the untemplated half of field reading and writing: records by TypeInfo, bounds, object
 * references and template references. Reading a record looks each JSON key up in the type and lets
 * that field's reader fill the value, with the key on field_path meanwhile so that Fail can say
 * where it was. Fail throws, and the code after a failed check relies on not being reached.
 */
#include "engine/core/reflect.h"

#include "engine/core/object.h"
#include "engine/core/resources.h"

namespace eng {

void LoadContext::Fail(const std::string& what) const {
  // The loader's context adds the file and object path; a bare context reports the field.
  std::string msg;
  // The parts "items", "[2]" and "name" become items[2].name, since an index joins without a dot.
  for (const auto& p : field_path) {
    if (!msg.empty() && p[0] != '[') msg += '.';
    msg += p;
  }
  throw LoadError(msg.empty() ? what : msg + ": " + what);
}

void FieldCodec<Bounds>::Read(const nlohmann::json& j, Bounds& out, LoadContext& ctx) {
  if (!j.is_object() || !j.contains("center") || !j.contains("size") || j.size() != 2) {
    ctx.Fail("expected bounds as {\"center\": [x, y, z], \"size\": [x, y, z]}");
  }
  Vector3 c, s;
  FieldCodec<Vector3>::Read(j["center"], c, ctx);
  FieldCodec<Vector3>::Read(j["size"], s, ctx);
  out = Bounds(c, s);
}

void FieldCodec<Bounds>::Write(const Bounds& b, nlohmann::json& out) {
  FieldCodec<Vector3>::Write(b.center, out["center"]);
  FieldCodec<Vector3>::Write(b.size(), out["size"]);
}

void ReadRecordFields(const TypeInfo& type, void* record, const nlohmann::json& j,
                      LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.Fail("expected a " + type.name + " record as an object, got " + j.type_name());
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = type.FindField(it.key());
    ctx.field_path.push_back(it.key());
    if (!f) ctx.Fail("unknown field of " + type.name);
    f->read(record, it.value(), ctx);
    ctx.field_path.pop_back();
  }
}

void WriteRecordFields(const TypeInfo& type, const void* record, nlohmann::json& out) {
  out = nlohmann::json::object();
  for (const TypeInfo* t = &type; t; t = t->base) {
    for (const FieldInfo& f : t->fields) {
      // The walk goes from the most derived type to its bases, so when two share a field name the
      // derived one is kept.
      if (!out.contains(f.name)) f.write(record, out[f.name]);
    }
  }
}

void ReadObjectRef(const nlohmann::json& j, LoadContext& ctx, std::string* path) {
  path->clear();
  if (j.is_null()) return;
  if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
    *path = j["ref"].get<std::string>();
    // An empty path means null to the caller, so an empty string may not pass as a reference.
    if (path->empty()) ctx.Fail("empty reference");
    return;
  }
  ctx.Fail("expected a reference {\"ref\": \"Path/To/Object\"} or null, got " + j.dump());
}

Component* FindComponentByType(Object* object, const TypeInfo& type) {
  return object ? object->GetComponent(type) : nullptr;
}

std::string RefPathOf(const Object* object) {
  std::string path = object->name();
  for (const Transform* t = object->transform().parent(); t; t = t->parent()) {
    // Gun under Hand under Player gives Player/Hand/Gun.
    path = t->object().name() + "/" + path;
  }
  return path;
}

void FieldCodec<TemplateRef>::Read(const nlohmann::json& j, TemplateRef& out, LoadContext& ctx) {
  // Cleared first, so null drops both the old path and the old template pointer.
  out = TemplateRef{};
  if (j.is_null()) return;
  if (!j.is_string()) ctx.Fail("expected a template path, got " + j.dump());
  out.path = j.get<std::string>();
  out.get = ctx.FindTemplate(out.path);
}

void FieldCodec<TemplateRef>::Write(const TemplateRef& v, nlohmann::json& out) {
  if (v.path.empty()) {
    out = nullptr;
  } else {
    out = v.path;
  }
}

}  // namespace eng
