// Voice and music cues of the game manager: team sounds, radio lines and the end music. Each
// runs on the peer that plays it; the callers decide which peers do.
#include "characters/sc_man.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "frontend/sc_music.h"
#include "game/sc_game.h"
#include "game/sc_net_work.h"
#include "text/sc_language.h"

namespace {

// Seconds between the start of a team's score or win clip and the end music, so that the clip is
// heard first.
constexpr float kMusicAfterScore = 1.5f;

}  // namespace

// Picks the clip set for the current language. The result points into _list and is good for as
// long as that list is unchanged; an empty list gives null, which callers must test.
const std::vector<AudioClipPath>* sc_net_work::VoiceClips(
    const std::vector<ClassAudioClip>& _list) const {
  if (_list.empty()) return nullptr;
  const sc_language* table = Language();
  const int language = table ? table->language : 0;
  // A language without its own voice set hears the first one.
  const size_t i = language >= 0 && language < static_cast<int>(_list.size()) ? language : 0;
  return &_list[i].clip;
}

// Returns true once a clip has been started. TeamScoreSound and TeamWinSound pause the music on
// that result, so a missing source, list or clip leaves the music running.
bool sc_net_work::PlayRandom(eng::AudioSource* _source,
                             const std::vector<AudioClipPath>& _clips) {
  if (!_source || _clips.empty()) return false;
  const int pick = runtime().random().Range(0, static_cast<int>(_clips.size()));
  eng::AudioClip* clip = runtime().resources().Load<eng::AudioClip>(_clips[pick]);
  if (!clip) return false;
  _source->PlayOneShot(clip);
  return true;
}

void sc_net_work::PauseMusic(bool _pause) {
  if (sc_music* player = music.Get()) player->Stop(_pause);
}

const ClassGameTeam* sc_net_work::ModeTeam(int _team) const {
  const ClassGameMod* mod = CurrentMod();
  // The mode's team list is separate from game.team and may be shorter, so a valid team can still
  // have no sounds here.
  if (!mod || _team < 0 || _team >= static_cast<int>(mod->team.size())) return nullptr;
  return &mod->team[_team];
}

void sc_net_work::MusicSound() {
  if (!end_round_sound || !script_game) return;
  PlayRandom(audio_source_music.Get(), script_game->sound_win);
  PauseMusic(true);
}

void sc_net_work::TeamScoreSound(int _team) {
  const ClassGameTeam* team = ModeTeam(_team);
  if (team && PlayRandom(audio_source.Get(), team->score_sound)) PauseMusic(true);
  // Scheduled whether or not a team clip played, so the end music still follows for a team without
  // one.
  Invoke("MusicSound", kMusicAfterScore);
}

void sc_net_work::TeamWinSound(int _team) {
  const ClassGameTeam* team = ModeTeam(_team);
  if (team && PlayRandom(audio_source_music.Get(), team->win_sound)) PauseMusic(true);
  Invoke("MusicSound", kMusicAfterScore);
}

void sc_net_work::PlayClip(eng::AudioSource* _source, const std::vector<AudioClipPath>& _clips,
                           int _sound) {
  // The number can come from another peer through TeamOtherSoundNetRpc, so it is checked before it
  // indexes the list.
  if (!_source || _sound < 0 || _sound >= static_cast<int>(_clips.size())) return;
  if (eng::AudioClip* clip = runtime().resources().Load<eng::AudioClip>(_clips[_sound])) {
    _source->PlayOneShot(clip);
  }
}

void sc_net_work::OtherSoundPlay(int _sound) {
  if (script_game) PlayClip(audio_source.Get(), script_game->sound_other, _sound);
}

void sc_net_work::TeamOtherSound(int _team, int _sound) {
  if (const ClassGameTeam* team = ModeTeam(_team)) {
    PlayClip(audio_source.Get(), team->other_sound, _sound);
  }
}

void sc_net_work::TeamOtherSoundNet(int _team, int _sound) {
  SendRpc("TeamOtherSoundNetRpc", eng::RpcTarget::kAll, _team, _sound);
}

void sc_net_work::TeamOtherSoundNetRpc(int _team, int _sound) {
  if (!SenderIsMaster("TeamOtherSoundNetRpc")) return;
  TeamOtherSound(_team, _sound);
}

void sc_net_work::TeamGo() {
  SendRpc("TeamGoRpc", eng::RpcTarget::kAll);
}

void sc_net_work::TeamGoRpc() {
  if (!SenderIsMaster("TeamGoRpc") || !radio) return;
  if (const auto* clips = script_game ? VoiceClips(script_game->sound_team_go) : nullptr) {
    PlayRandom(audio_source.Get(), *clips);
  }
  // Lifts the pause that the end music of the last round put on the background music.
  PauseMusic(false);
}

void sc_net_work::Radio(EnumRadio _radio, int _procent, bool _important) {
  // The draw runs from 0 to 99, so a _procent of 99 or more lets every line past this test.
  if (runtime().random().Range(0, 100) > _procent) return;
  if (!radio && !_important) return;
  eng::AudioSource* source = audio_source_radio.Get();
  // A line marked important is not talked over, even by another important one; an ordinary line
  // does not hold back the next.
  if (source && source->is_playing() && radio_important) return;
  const sc_man* man = script_man.Get();
  // Important lines may still play for a dead character, but there must be one.
  if (!man || (!_important && man->death)) return;
  const sc_game* registry = script_game.Get();
  if (!registry) return;
  // The order of these lists must follow the numbering of EnumRadio, which is used as the index.
  const std::vector<ClassAudioClip>* lists[] = {
      &registry->sound_team_damage, &registry->sound_controll_point,
      &registry->sound_bomb_planted, &registry->sound_bomb_defuse};
  const auto kind = static_cast<size_t>(_radio);
  // As size_t a negative value turns into a huge one, so this single test covers both ends.
  if (kind >= std::size(lists)) return;
  const auto* clips = VoiceClips(*lists[kind]);
  // The flag describes the line now playing, so it changes only when a new one has really started.
  if (clips && PlayRandom(source, *clips)) radio_important = _important;
}
