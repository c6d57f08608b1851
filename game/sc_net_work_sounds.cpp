// Voice cues of the game manager.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "frontend/sc_music.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "text/sc_language.h"

namespace {

// The clips of the current language in a per-language voice list; language 0 when the list
// has no entry for it.
const ClassAudioClip* LanguageSet(const std::vector<ClassAudioClip>& list, int language) {
  if (list.empty()) return nullptr;
  if (language < 0 || language >= static_cast<int>(list.size())) language = 0;
  return &list[language];
}

}  // namespace

void sc_net_work::TeamGoRpc() {
  if (!radio) return;
  const sc_game* registry = script_game.Get();
  const sc_language* table = script_language.Get();
  const ClassAudioClip* set =
      registry ? LanguageSet(registry->sound_team_go, table ? table->language : 0) : nullptr;
  eng::AudioSource* source = audio_source.Get();
  if (set && source && !set->clip.empty()) {
    const int pick = runtime().random().Range(0, static_cast<int>(set->clip.size()));
    if (eng::AudioClip* clip = runtime().resources().Load<eng::AudioClip>(set->clip[pick])) {
      source->PlayOneShot(clip);
    }
  }
  if (sc_music* player = music.Get()) player->Stop(false);
}
