/*
 * Turns JSON into objects of a scene, and objects back into JSON. Scene text, templates and copies
 * all go through a Batch, which first builds the whole tree and then resolves the references read
 * on the way, so a reference may name an object built later. Activation stays suspended meanwhile,
 * and the caller gets the list of created objects. A LoadError or JSON exception discards what the
 * batch built and leaves the reason in *error. The error and created pointers are written
 * unchecked, so they must not be null.
 */
#include "engine/core/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace eng {
namespace {

// Counts templates within templates, not children within parents. From a scene, which starts at
// depth 0, 16 nested levels build and the next one fails.
constexpr int kMaxTemplateDepth = 16;

// An index part joins without a separator: "Mover.points", "[2]", "x" with '.' gives
// "Mover.points[2].x".
std::string JoinPath(const std::vector<std::string>& parts, char sep) {
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty() && p[0] != '[') out += sep;
    out += p;
  }
  return out;
}

// One load: the objects it made, the references waiting for them, where an error happened.
class Batch final : public LoadContext {
 public:
  Batch(Runtime& runtime, Scene& scene, std::string file)
      : runtime_(runtime), scene_(scene), file_(std::move(file)) {}

  // Builds the message from the batch's current place, so file_, object_path_ and field_path must
  // be kept up to date during the walk. Empty parts are left out.
  [[noreturn]] void Error(const std::string& what) const {
    std::string msg = file_;
    if (!object_path_.empty()) msg += ": " + JoinPath(object_path_, '/');
    if (!field_path.empty()) msg += ": " + JoinPath(field_path, '.');
    throw LoadError(msg + ": " + what);
  }

  [[noreturn]] void Fail(const std::string& what) const override { Error(what); }

  void AddFixup(std::string path, std::function<bool(Object*)> apply, std::string what) override {
    // Keyed by component and field path, so that DropFixups can find this entry if the same field
    // is read again.
    fixup_at_[{owner_, field_path}] = fixups_.size();
    // The place is copied because the walk has moved on by the time ResolveFixups may need it for
    // an error.
    fixups_.push_back(
        {std::move(path), std::move(apply), std::move(what), file_, object_path_, field_path});
  }

  // The fields under one path sort together, starting at the path itself.
  void DropFixups() override {
    // A path sorts just before its extensions, so for "Mover.targets" the walk takes that key,
    // then its "[0]" and "[1]", and stops at the first key outside it.
    auto it = fixup_at_.lower_bound({owner_, field_path});
    while (it != fixup_at_.end() && IsUnderCurrentField(it->first)) {
      // Cleared, not erased: the other entries of fixup_at_ hold indices into fixups_, which must
      // not shift.
      fixups_[it->second].apply = nullptr;
      it = fixup_at_.erase(it);
    }
  }

  const Template* FindTemplate(const std::string& path) override {
    std::string error;
    const Template* t = runtime_.resources().LoadTemplate(path, &error);
    // Fail throws, so callers never get null.
    if (!t) Fail("missing template \"" + path + "\"" + (error.empty() ? "" : " (" + error + ")"));
    return t;
  }

  // Makes one object and, through ApplyObjectFields, its components and children. On a throw, the
  // objects made so far stay in created_ for Discard.
  Object* Build(const nlohmann::json& j, Transform* parent, int depth) {
    if (!j.is_object()) Error("an object must be a JSON object");
    std::string name = "Object";
    if (auto it = j.find("name"); it != j.end()) {
      if (!it->is_string()) Error("\"name\" must be a string");
      name = it->get<std::string>();
    }
    object_path_.push_back(name);
    Object* o = nullptr;
    if (auto it = j.find("template"); it != j.end()) {
      o = BuildFromTemplate(*it, parent, depth);
      // Without a "name" key the template's own name stays; an explicit "name": "Object" still
      // replaces it.
      o->set_name(name == "Object" && !j.contains("name") ? o->name() : name);
    } else {
      o = scene_.CreateObject(name, parent);
      // Recorded only here: a template's root was already recorded by the inner Build, and a
      // second entry would make Discard release it twice.
      created_.push_back(o);
    }
    ApplyObjectFields(j, *o, depth);
    object_path_.pop_back();
    return o;
  }

  void ResolveFixups() {
    const Roots roots = IndexRoots();
    for (Fixup& f : fixups_) {
      if (!f.apply) continue;  // dropped: its field was read again
      Object* target = FindByPath(f.path, roots);
      // Go back to the place where the reference was read, so that both errors below name it and
      // not the last object built.
      file_ = f.file;
      object_path_ = f.object_path;
      field_path = f.field_path;
      if (!target) Error("dangling reference to \"" + f.path + "\"");
      if (!f.apply(target)) Error("\"" + f.path + "\" has no " + f.what);
    }
    fixups_.clear();
    fixup_at_.clear();
  }

  // Removes what was built; nothing was awoken, so no callbacks run.
  void Discard() {
    // created_ has parents before children, so this runs from the children up. All links are cut
    // in a first pass, so that no object is freed while another in the batch is still linked to
    // it.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
      Object* o = *it;
      o->transform().DetachChildren();
      o->transform().SetParent(nullptr, false);
    }
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) ReleaseFromScene(*it);
    created_.clear();
  }

  std::vector<Object*>& created() { return created_; }
  void set_file(std::string file) { file_ = std::move(file); }
  const std::string& file() const { return file_; }

 private:
  struct Fixup {
    std::string path;
    std::function<bool(Object*)> apply;
    std::string what;
    std::string file;
    std::vector<std::string> object_path;
    std::vector<std::string> field_path;
  };
  using FieldKey = std::pair<const Component*, std::vector<std::string>>;

  bool IsUnderCurrentField(const FieldKey& key) const {
    return key.first == owner_ && key.second.size() >= field_path.size() &&
           std::equal(field_path.begin(), field_path.end(), key.second.begin());
  }

  void ReleaseFromScene(Object* o);

  // Builds the template's tree under the given parent. The instance's own fields are applied
  // afterwards by the outer Build, and so override the template's values.
  Object* BuildFromTemplate(const nlohmann::json& ref, Transform* parent, int depth) {
    if (!ref.is_string()) Error("\"template\" must be a resource path");
    if (depth >= kMaxTemplateDepth) Error("templates nest too deep (a template includes itself?)");
    const Template* t = FindTemplate(ref.get<std::string>());
    const std::string outer_file = file_;
    auto outer_path = object_path_;
    // Errors inside the template name its file and the path within it, not the outer one. If Build
    // throws, the restoring below is skipped, so file() still names the file being read.
    file_ = t->file();
    object_path_.clear();
    Object* o = Build(t->object(), parent, depth + 1);
    file_ = outer_file;
    object_path_ = std::move(outer_path);
    return o;
  }

  void ApplyObjectFields(const nlohmann::json& j, Object& o, int depth) {
    // nlohmann::json keeps keys sorted, so they come alphabetically and not in file order:
    // "children" are built before "components".
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const nlohmann::json& v = it.value();
      field_path = {key};
      // Build has already used these two; they are matched here only to keep them out of the
      // unknown-field error.
      if (key == "name" || key == "template") {
      } else if (key == "tag") {
        if (!v.is_string()) Error("expected a string");
        o.set_tag(v.get<std::string>());
      } else if (key == "layer") {
        if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 31) {
          Error("expected a layer number 0..31");
        }
        o.set_layer(v.get<int>());
      } else if (key == "active") {
        if (!v.is_boolean()) Error("expected a bool");
        o.SetActive(v.get<bool>());
      } else if (key == "static") {
        if (!v.is_boolean()) Error("expected a bool");
        o.set_static(v.get<bool>());
      } else if (key == "position") {
        Vector3 p;
        FieldCodec<Vector3>::Read(v, p, *this);
        o.transform().set_local_position(p);
      } else if (key == "rotation") {
        Quaternion q;
        FieldCodec<Quaternion>::Read(v, q, *this);
        o.transform().set_local_rotation(q);
      } else if (key == "scale") {
        Vector3 s;
        FieldCodec<Vector3>::Read(v, s, *this);
        o.transform().set_local_scale(s);
      } else if (key == "components") {
        if (!v.is_array()) Error("expected a list of components");
        // BuildComponent sets its own path from the type and field names, so the "components" key
        // must not linger in its errors.
        field_path.clear();
        for (const auto& c : v) BuildComponent(c, o);
      } else if (key == "children") {
        if (!v.is_array()) Error("expected a list of objects");
        field_path.clear();
        // Children are appended, so an instance adds to its template's children rather than
        // replacing them. The depth stays the same, as only templates raise it.
        for (const auto& c : v) Build(c, &o.transform(), depth);
      } else {
        field_path.clear();
        Error("unknown object field \"" + key + "\"");
      }
      field_path.clear();
    }
  }

  void BuildComponent(const nlohmann::json& j, Object& o) {
    if (!j.is_object()) Error("a component must be a JSON object");
    auto type_it = j.find("type");
    if (type_it == j.end() || !type_it->is_string()) Error("a component needs a \"type\" name");
    const std::string type_name = type_it->get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(type_name);
    if (!type || !type->is_component) Error("unknown component type \"" + type_name + "\"");
    // An instance's entry changes the template's component of that type, or adds one.
    Component* c = o.GetComponent(*type);
    // Only an exact type counts: if the lookup gives a component of a derived type, a separate one
    // is added.
    if (!c || &c->GetType() != type) {
      c = o.AddComponent(*type);
      if (!c) Error("component type \"" + type_name + "\" cannot be created");
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      if (key == "enabled") {
        if (!it->is_boolean()) Error(type_name + ".enabled: expected a bool");
        // On a component that is not a Behaviour the flag is checked but has no effect.
        if (auto* b = ComponentCast<Behaviour>(c)) b->set_enabled(it->get<bool>());
        continue;
      }
      if (key != "fields") Error(type_name + ": unknown component key \"" + key + "\"");
      if (!it->is_object()) Error(type_name + ".fields: expected an object");
      // Half of the fix-up key. When an instance reads a field its template has already set, the
      // component and path are the same, so the template's pending reference can be found and
      // dropped.
      owner_ = c;
      for (auto f = it->begin(); f != it->end(); ++f) {
        const FieldInfo* field = type->FindField(f.key());
        field_path = {type_name + "." + f.key()};
        if (!field) Error("unknown field");
        field->read(c, f.value(), *this);
      }
      owner_ = nullptr;
      field_path.clear();
    }
  }

  // Root objects by name, in lookup order: the batch's roots first, then the scene's. Indexed
  // once per resolve, as a city has thousands of references and objects.
  using Roots = std::unordered_map<std::string, std::vector<Object*>>;

  Roots IndexRoots() const {
    Roots roots;
    std::unordered_set<const Transform*> in_batch;
    // A batch root is an object whose parent is not in the batch; a null parent counts as such.
    for (Object* o : created_) in_batch.insert(&o->transform());
    for (Object* o : created_) {
      if (!in_batch.count(o->transform().parent())) roots[o->name()].push_back(o);
    }
    // This lists the batch's roots a second time, which does no harm since their first entry is
    // tried earlier. With the batch first, a reference to "Door" in a copy finds the copy's own
    // root before a namesake in the scene. Unlike Scene::Find, inactive roots count too.
    for (const auto& o : scene_.objects()) {
      if (o->transform().parent() || o->destroying()) continue;
      roots[o->name()].push_back(o.get());
    }
    return roots;
  }

  static Object* MatchPath(Object* o, const std::string& path, size_t slash) {
    const Transform* parent = o->transform().parent();
    if (parent && parent->object().destroying()) return nullptr;
    if (slash == std::string::npos) return o;
    // For "Game/Camera" o is the "Game" root, and "Camera" is looked up beneath it.
    Transform* t = o->transform().Find(path.substr(slash + 1));
    return t ? &t->object() : nullptr;
  }

  static Object* FindByPath(const std::string& path, const Roots& roots) {
    const size_t slash = path.find('/');
    // Without a slash, npos takes the whole path, so a bare name matches roots only. If several
    // roots share the name, the first under which the rest of the path exists wins.
    auto it = roots.find(path.substr(0, slash));
    if (it == roots.end()) return nullptr;
    for (Object* o : it->second) {
      if (Object* found = MatchPath(o, path, slash)) return found;
    }
    return nullptr;
  }

  Runtime& runtime_;
  Scene& scene_;
  std::string file_;
  std::vector<std::string> object_path_;
  std::vector<Fixup> fixups_;
  std::map<FieldKey, size_t> fixup_at_;  // pending fix-ups by the field they write
  const Component* owner_ = nullptr;     // the component whose fields are being read
  std::vector<Object*> created_;
};

void Batch::ReleaseFromScene(Object* o) {
  scene_.ReleaseObject(o).reset();
}

// Components built in a batch get Awake and OnEnable only once the whole batch stands.
class ActivationGuard {
 public:
  explicit ActivationGuard(Runtime& rt) : rt_(rt) { rt_.SuspendActivation(); }
  // Runs on every way out, including exceptions. The runtime keeps a count, so guards can nest.
  ~ActivationGuard() { rt_.ResumeActivation(); }
  ActivationGuard(const ActivationGuard&) = delete;
  ActivationGuard& operator=(const ActivationGuard&) = delete;

 private:
  Runtime& rt_;
};

void LineAndColumn(std::string_view text, size_t offset, size_t* line, size_t* column) {
  *line = 1;
  *column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++*line;
      *column = 1;
    } else {
      ++*column;
    }
  }
}

bool ReadFile(const std::string& path, std::string* out) {
  // Binary mode keeps line ends as they are, so parser offsets match the file's bytes. An empty
  // file still returns true, and is then reported as a syntax error rather than as unreadable.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  *out = buf.str();
  return true;
}

}  // namespace

bool SceneLoader::ParseJson(const std::string& file_label, std::string_view text,
                            nlohmann::json* out, std::string* error) {
  try {
    *out = nlohmann::json::parse(text.begin(), text.end());
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    size_t line, column;
    // The parser counts bytes from 1, while LineAndColumn wants an offset from 0; a count of 0
    // stays 0.
    LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0, &line, &column);
    *error = file_label + ": syntax error at line " + std::to_string(line) + ", column " +
             std::to_string(column) + ": " + e.what();
    return false;
  } catch (const nlohmann::json::exception& e) {
    *error = file_label + ": " + e.what();  // e.g. a number too large for any type
    return false;
  }
}

bool SceneLoader::LoadSceneFile(const std::string& file, Scene& into, std::vector<Object*>* created,
                                std::string* error) {
  std::string text;
  if (!ReadFile(file, &text)) {
    *error = file + ": cannot read the scene file";
    return false;
  }
  return LoadSceneString(file, text, into, created, error);
}

bool SceneLoader::LoadSceneString(const std::string& file_label, std::string_view json, Scene& into,
                                  std::vector<Object*>* created, std::string* error) {
  nlohmann::json doc;
  if (!ParseJson(file_label, json, &doc, error)) return false;
  // Declared before the batch, so activation resumes only after any Discard has run and the batch
  // is gone.
  ActivationGuard guard(runtime_);
  Batch batch(runtime_, into, file_label);
  try {
    if (!doc.is_object()) batch.Error("a scene file must be a JSON object");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
      // An unknown key stops the load, so a misspelt "object" is reported instead of giving an
      // empty scene.
      if (it.key() != "objects" && it.key() != "format") {
        batch.Error("unknown scene key \"" + it.key() + "\"");
      }
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) batch.Error("needs an \"objects\" list");
    for (const auto& o : *objects) batch.Build(o, nullptr, 0);
    // Only after the last top-level object, since references may run between any of them.
    batch.ResolveFixups();
  } catch (const LoadError& e) {
    // Removes only this batch's objects; whatever the scene held before stays, and *created is
    // left untouched.
    batch.Discard();
    *error = e.what();
    return false;
  } catch (const nlohmann::json::exception& e) {
    batch.Discard();
    *error = batch.file() + ": " + e.what();
    return false;
  }
  *created = std::move(batch.created());
  return true;
}

Object* SceneLoader::InstantiateTemplate(const Template& tmpl, Scene& into,
                                         std::vector<Object*>* created, std::string* error) {
  ActivationGuard guard(runtime_);
  Batch batch(runtime_, into, tmpl.file());
  try {
    // Starts at depth 1 because the template itself is the first level.
    Object* root = batch.Build(tmpl.object(), nullptr, 1);
    batch.ResolveFixups();
    *created = std::move(batch.created());
    return root;
  } catch (const LoadError& e) {
    batch.Discard();
    *error = e.what();
    return nullptr;
  } catch (const nlohmann::json::exception& e) {
    batch.Discard();
    *error = batch.file() + ": " + e.what();
    return nullptr;
  }
}

Object* SceneLoader::CloneObject(const Object& original, Scene& into, std::vector<Object*>* created,
                                 std::string* error) {
  // The copy goes through JSON, so it carries only what ObjectToJson writes; component state
  // outside the reflected fields is not copied. The new root has no parent, so the source's local
  // position is now relative to the scene.
  const nlohmann::json data = ObjectToJson(original);
  ActivationGuard guard(runtime_);
  Batch batch(runtime_, into, "copy of " + original.name());
  try {
    Object* root = batch.Build(data, nullptr, 0);
    batch.ResolveFixups();
    *created = std::move(batch.created());
    return root;
  } catch (const LoadError& e) {
    batch.Discard();
    *error = e.what();
    return nullptr;
  } catch (const nlohmann::json::exception& e) {
    batch.Discard();
    *error = batch.file() + ": " + e.what();
    return nullptr;
  }
}

// Writes the form that Build reads. Tag, layer, active and static appear only when they differ
// from "Untagged", 0, true and false. Templates are not mentioned: their objects are written out
// in full.
nlohmann::json SceneLoader::ObjectToJson(const Object& o) {
  nlohmann::json j;
  j["name"] = o.name();
  if (o.tag() != "Untagged") j["tag"] = o.tag();
  if (o.layer() != 0) j["layer"] = o.layer();
  if (!o.active_self()) j["active"] = false;
  if (o.is_static()) j["static"] = true;
  const Transform& t = o.transform();
  FieldCodec<Vector3>::Write(t.local_position(), j["position"]);
  FieldCodec<Quaternion>::Write(t.local_rotation(), j["rotation"]);
  FieldCodec<Vector3>::Write(t.local_scale(), j["scale"]);
  nlohmann::json comps = nlohmann::json::array();
  for (const auto& c : o.components()) {
    // The transform is skipped as its values are already written above as position, rotation and
    // scale.
    if (c.get() == &t || c->destroying()) continue;
    nlohmann::json cj;
    const TypeInfo& type = c->GetType();
    cj["type"] = type.name;
    if (auto* b = ComponentCast<Behaviour>(c.get()); b && !b->enabled()) {
      cj["enabled"] = false;
    }
    nlohmann::json fields = nlohmann::json::object();
    for (const TypeInfo* ti = &type; ti; ti = ti->base) {
      for (const FieldInfo& f : ti->fields) {
        // Goes from the derived type to its bases, so if both have a field of the same name, the
        // derived one is kept.
        if (!fields.contains(f.name)) f.write(c.get(), fields[f.name]);
      }
    }
    cj["fields"] = std::move(fields);
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  nlohmann::json children = nlohmann::json::array();
  for (const Transform* child : t.children()) {
    if (!child->object().destroying()) children.push_back(ObjectToJson(child->object()));
  }
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

}  // namespace eng
