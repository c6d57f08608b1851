#pragma once
// Builds objects from scene and template files. A load either succeeds whole or leaves nothing
// behind; its error names the file, the object path and the field.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Object;
class Runtime;
class Scene;
class Template;

class SceneLoader {
 public:
  explicit SceneLoader(Runtime& runtime) : runtime_(runtime) {}

  // Fills `into` from {"objects": [...]}; `created` gets every new object for activation.
  bool LoadSceneFile(const std::string& file, Scene& into, std::vector<Object*>* created,
                     std::string* error);
  bool LoadSceneString(const std::string& file_label, std::string_view json, Scene& into,
                       std::vector<Object*>* created, std::string* error);
  Object* InstantiateTemplate(const Template& tmpl, Scene& into, std::vector<Object*>* created,
                              std::string* error);
  Object* CloneObject(const Object& original, Scene& into, std::vector<Object*>* created,
                      std::string* error);

  // An object tree as scene data (the inverse of loading it).
  static nlohmann::json ObjectToJson(const Object& object);
  // Parses JSON text; a syntax error gives the line and column.
  static bool ParseJson(const std::string& file_label, std::string_view text, nlohmann::json* out,
                        std::string* error);

 private:
  Runtime& runtime_;
};

}  // namespace eng
