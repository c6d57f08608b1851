/*
 * Supplies two behaviours that scene tests can name in JSON: Recorder, which turns callbacks into
 * text lines, and Fields, which holds values of many kinds for the loader to set. Their Reflect
 * functions tie JSON keys to members, so a key works only if it is listed there. RegisterTestTypes
 * must run before a scene or template using these types is built. The journal is shared by all
 * Recorders in the process, so a test that compares it has to clear it first.
 */
#pragma once
// Behaviours used by the core tests: they log their callbacks into a shared journal.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"

namespace eng::test {

// A static inside an inline function is a single object for the whole program, so the header can
// be included in several test files and they still share one journal.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Lines have the form label.callback, for instance "kept.Awake". Giving each instance its own
// label lets a test read the order of callbacks across objects.
class Recorder : public Behaviour {
  ENG_TYPE(Recorder, Behaviour)

 public:
  std::string label = "r";
  int updates = 0;
  int fixed_updates = 0;
  int pings = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  // Fixed steps are counted but not written down, so their number does not disturb comparisons of
  // the journal.
  void FixedUpdate() override { ++fixed_updates; }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() {
    ++pings;
    Note("Ping");
  }

  // Only label can be set from a scene file; the counters are left out. Ping is listed as a method
  // so it can be reached by name.
  static void Reflect(TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label);
    t.Method("Ping", &Recorder::Ping);
  }

 private:
  // The label is read at the time of the call, so a value loaded before Awake already shows in the
  // first line.
  void Note(const char* what) { Journal().push_back(label + "." + what); }
};

// A plain record nested in Fields, alone and in a list. It needs no entry in RegisterTestTypes,
// being reached through the fields that hold it.
struct Stats {
  ENG_RECORD(Stats)
  int health = 0;
  float speed = 0;
  static void Reflect(TypeBuilder<Stats>& t) {
    t.Field("health", &Stats::health);
    t.Field("speed", &Stats::speed);
  }
};

// A record holding a reference, as tables of objects have.
struct Link {
  ENG_RECORD(Link)
  Ref<Object> to;
  int weight = 0;
  static void Reflect(TypeBuilder<Link>& t) {
    t.Field("to", &Link::to);
    t.Field("weight", &Link::weight);
  }
};

// The numbers must agree with the table in EnumNames below, which pairs the JSON spelling with the
// integer value.
enum class Kind { kCar = 0, kHelicopter = 1 };

}  // namespace eng::test

template <>
struct eng::EnumNames<eng::test::Kind> {
  // The array size is fixed at 2, so a new enumerator needs both a new pair and a larger size.
  static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{
      {{"car", 0}, {"helicopter", 1}}};
};

namespace eng::test {

// Every field kind a scene file can set.
class Fields : public Behaviour {
  ENG_TYPE(Fields, Behaviour)

 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string title;
  Kind kind = Kind::kCar;
  Vector3 offset;
  Quaternion turn;
  Color tint;
  std::vector<int> list;
  Stats stats;
  std::vector<Stats> more;
  Link link;
  std::vector<Link> links;
  Ref<Object> target;
  Ref<Recorder> recorder;
  TemplateRef spawn;
  // Written by Take and not reflected, so a test can see which arguments arrived.
  int last_arg = 0;
  std::string last_text;
  void Take(int value, std::string text) {
    last_arg = value;
    last_text = std::move(text);
  }

  // The strings are the keys used in scene files and in error paths such as Fields.stats.health.
  // Renaming one breaks the JSON in the tests even though the C++ still compiles.
  static void Reflect(TypeBuilder<Fields>& t) {
    t.Field("count", &Fields::count)
        .Field("speed", &Fields::speed)
        .Field("flag", &Fields::flag)
        .Field("title", &Fields::title)
        .Field("kind", &Fields::kind)
        .Field("offset", &Fields::offset)
        .Field("turn", &Fields::turn)
        .Field("tint", &Fields::tint)
        .Field("list", &Fields::list)
        .Field("stats", &Fields::stats)
        .Field("more", &Fields::more)
        .Field("link", &Fields::link)
        .Field("links", &Fields::links)
        .Field("target", &Fields::target)
        .Field("recorder", &Fields::recorder)
        .Field("spawn", &Fields::spawn)
        .Method("Take", &Fields::Take);
  }
};

// Fixtures call this from SetUp, so it can run many times in one process.
inline void RegisterTestTypes() {
  Register<Recorder>();
  Register<Fields>();
}

}  // namespace eng::test
