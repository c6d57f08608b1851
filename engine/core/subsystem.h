#pragma once
// A service that the frame loop drives (physics, rendering, audio, input, network).
namespace eng {

class Scene;
class Runtime;

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void Attach(Runtime& runtime) {}
  // Before Start and the fixed steps: input, network messages.
  virtual void BeginFrame() {}
  // After each pass of FixedUpdate: physics.
  virtual void FixedStep(float dt) {}
  // After LateUpdate.
  virtual void Render() {}
  virtual void BeginGUI() {}
  virtual void EndGUI() {}
  // After destroys and the scene load of the frame.
  virtual void EndFrame() {}
  virtual void SceneUnloading(Scene& scene) {}
  virtual void SceneLoaded(Scene& scene) {}
};

}  // namespace eng
