/*
 * Plays a clip on one long-lived main voice and overlapping one-shots on voices of their own. Play
 * and PlayOneShot both go through StartVoice, which gets a buffer from the audio system, sets the
 * voice up and starts it. While sounds run, SyncVoices refreshes gain and position, and
 * ReleaseFinishedOneShots frees ended voices and notices when the main one has finished. state_
 * follows the main voice and the source's own pause; the listener's pause is applied to the voices
 * without changing it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_fields.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/runtime.h"
#include "engine/math/mathf.h"

namespace eng {

namespace {
constexpr size_t kOneShotsAtOnce = 4;
}  // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("play_on_awake", &AudioSource::play_on_awake)
      .Field("ignore_listener_pause", &AudioSource::ignore_listener_pause)
      .Field("spatial_blend", &AudioSource::spatial_blend)
      .Field("min_distance", &AudioSource::min_distance)
      .Field("max_distance", &AudioSource::max_distance)
      .Field("rolloff_mode", &AudioSource::rolloff_mode);
  t.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
}

AudioSystem* AudioSource::system() const {
  return runtime().GetSubsystem<AudioSystem>();
}

// spatial_blend mixes the flat volume with the attenuated one: volume 1, blend 0.5 and attenuation
// 0.2 give 0.5 + 0.5 * 0.2 = 0.6. At blend 0 the distance is not computed.
float AudioSource::GainFor(const Vector3& listener) const {
  if (mute) return 0;
  const float blend = Mathf::Clamp01(spatial_blend);
  float attenuation = 1;
  if (blend > 0) {
    const float d = Vector3::Distance(transform().position(), listener);
    attenuation = RolloffGain(rolloff_mode, d, min_distance, max_distance);
  }
  return std::max(0.0f, volume) * (1 - blend + blend * attenuation);
}

// Leaves loop false; callers set it for the main voice, so one-shots never loop.
VoiceParams AudioSource::ParamsFor(const Vector3& listener, float volume_scale) const {
  VoiceParams p;
  p.gain = GainFor(listener) * std::max(0.0f, volume_scale);
  p.pitch = std::clamp(pitch, 0.0f, 3.0f);
  p.spatial = spatial_blend > 0;
  p.position = transform().position();
  return p;
}

bool AudioSource::StartVoice(AudioSystem& sys, AudioVoiceId voice,
                             const std::shared_ptr<const ClipData>& data, float offset,
                             float volume_scale) {
  const AudioBufferId buffer = sys.BufferFor(data);
  if (buffer == 0) return false;
  AudioBackend& backend = sys.backend();
  VoiceParams p = ParamsFor(sys.listener_position(), volume_scale);
  p.loop = voice == voice_ && loop;
  // Parameters go in before Play so that the sound does not start with the voice's previous gain
  // or pitch.
  backend.SetVoice(voice, p);
  backend.Play(voice, buffer, offset);
  // A sound started during a listener pause is held at its start offset until ApplyListenerPause
  // resumes it.
  if (sys.paused() && !ignore_listener_pause) backend.Pause(voice);
  return true;
}

void AudioSource::Play() {
  AudioSystem* sys = system();
  if (!sys || !clip) return;
  // The main voice is created on first use and kept across Stop; OnDestroy gives it back.
  if (voice_ == 0) voice_ = sys->backend().CreateVoice();
  if (voice_ == 0) {
    Log::Warn("audio: no free voice for ", name());
    return;
  }
  sys->AddSource(this);
  // Holds the block being played, so set_time restarts the same samples even if the clip has been
  // edited or swapped since.
  playing_ = clip->data();
  const float offset = std::clamp(start_time_, 0.0f, clip->length());
  // A start time set while stopped counts for one Play only.
  start_time_ = 0;
  if (StartVoice(*sys, voice_, playing_, offset, 1)) state_ = State::kPlaying;
}

void AudioSource::Stop() {
  state_ = State::kStopped;
  start_time_ = 0;
  AudioSystem* sys = system();
  if (!sys) return;
  if (voice_) sys->backend().Stop(voice_);
  // One-shot voices are destroyed, while the main voice is only stopped so that the next Play can
  // reuse it.
  for (const OneShot& s : one_shots_) sys->backend().DestroyVoice(s.voice);
  one_shots_.clear();
  playing_.reset();
}

void AudioSource::Pause() {
  if (state_ != State::kPlaying) return;
  state_ = State::kPaused;
  AudioSystem* sys = system();
  if (!sys) return;
  if (voice_) sys->backend().Pause(voice_);
  for (const OneShot& s : one_shots_) sys->backend().Pause(s.voice);
}

void AudioSource::UnPause() {
  if (state_ != State::kPaused) return;
  state_ = State::kPlaying;
  AudioSystem* sys = system();
  // During a listener pause only the state changes. Being kPlaying again, the source is then
  // resumed by ApplyListenerPause.
  if (!sys || (sys->paused() && !ignore_listener_pause)) return;
  if (voice_) sys->backend().Resume(voice_);
  for (const OneShot& s : one_shots_) sys->backend().Resume(s.voice);
}

bool AudioSource::VoiceAlive(AudioVoiceId voice) const {
  AudioSystem* sys = system();
  // A paused voice counts as alive.
  return sys && voice && sys->backend().State(voice) != VoiceState::kStopped;
}

bool AudioSource::is_playing() const {
  if (state_ == State::kPaused) return false;
  if (state_ == State::kPlaying && VoiceAlive(voice_)) return true;
  // One-shots can sound while the main voice is stopped, so they are checked separately.
  return std::any_of(one_shots_.begin(), one_shots_.end(),
                     [this](const OneShot& s) { return VoiceAlive(s.voice); });
}

float AudioSource::time() const {
  AudioSystem* sys = system();
  if (!sys || !voice_ || state_ == State::kStopped) return start_time_;
  return sys->backend().Offset(voice_);
}

void AudioSource::set_time(float seconds) {
  const float t = std::max(0.0f, seconds);
  AudioSystem* sys = system();
  // With nothing to seek in, the time is kept for the next Play.
  if (state_ == State::kStopped || !sys || !playing_) {
    start_time_ = t;
    return;
  }
  const bool was_paused = state_ == State::kPaused;
  // Seeking restarts the voice at the new offset, which also sets it playing; a paused source must
  // therefore be paused again below.
  StartVoice(*sys, voice_, playing_, std::min(t, playing_->length()), 1);
  if (was_paused) sys->backend().Pause(voice_);
}

void AudioSource::PlayOneShot(AudioClip* one_shot, float volume_scale) {
  AudioSystem* sys = system();
  if (!sys || !one_shot) return;
  const AudioVoiceId v = sys->backend().CreateVoice();
  if (v == 0) {
    Log::Warn("audio: no free voice for a one-shot on ", name());
    return;
  }
  sys->AddSource(this);
  if (!StartVoice(*sys, v, one_shot->data(), 0, volume_scale)) {
    // The voice is not in one_shots_ yet, so nothing else would release it.
    sys->backend().DestroyVoice(v);
    return;
  }
  if (state_ == State::kPaused) sys->backend().Pause(v);
  // Room for a few overlapping ones at once rather than growing one by one.
  if (one_shots_.capacity() == 0) one_shots_.reserve(kOneShotsAtOnce);
  one_shots_.push_back({v, volume_scale, one_shot->data()});
}

void AudioSource::PlayClipAtPoint(AudioClip* one_shot, const Vector3& position, float volume) {
  Runtime* rt = Runtime::Current();
  if (!rt || !one_shot) return;
  Object* obj = rt->active_scene().CreateObject("One shot audio");
  obj->transform().set_position(position);
  auto* source = obj->AddComponent<AudioSource>();
  source->clip = one_shot;
  source->spatial_blend = 1;
  source->volume = volume;
  source->Play();
  // The delay is scaled by the time scale: a 2-second clip at scale 0.5 gets a delay of 1. The
  // floor of 0.01 keeps it above zero when the scale is 0.
  rt->Destroy(obj, one_shot->length() * std::max(rt->time().time_scale(), 0.01f));
}

void AudioSource::SyncVoices(AudioSystem& sys, const Vector3& listener) {
  AudioBackend& backend = sys.backend();
  if (voice_ && state_ != State::kStopped) {
    VoiceParams p = ParamsFor(listener, 1);
    // Copied on each sync, so changing loop during playback takes effect.
    p.loop = loop;
    backend.SetVoice(voice_, p);
  }
  for (const OneShot& s : one_shots_)
    backend.SetVoice(s.voice, ParamsFor(listener, s.volume_scale));
}

void AudioSource::ApplyListenerPause(AudioSystem& sys, bool paused) {
  // A source paused by its own Pause is skipped, so ending the listener pause does not resume it.
  if (ignore_listener_pause || state_ != State::kPlaying) return;
  AudioBackend& backend = sys.backend();
  auto apply = [&](AudioVoiceId v) { paused ? backend.Pause(v) : backend.Resume(v); };
  if (voice_) apply(voice_);
  for (const OneShot& s : one_shots_) apply(s.voice);
}

void AudioSource::ReleaseFinishedOneShots(AudioSystem& sys) {
  AudioBackend& backend = sys.backend();
  std::erase_if(one_shots_, [&backend](const OneShot& s) {
    if (backend.State(s.voice) != VoiceState::kStopped) return false;
    backend.DestroyVoice(s.voice);
    return true;
  });
  // A main voice that ran out by itself is noticed here, which returns the source to kStopped and
  // lets go of the samples.
  if (state_ == State::kPlaying && (!voice_ || backend.State(voice_) == VoiceState::kStopped)) {
    state_ = State::kStopped;
    playing_.reset();
  }
}

void AudioSource::OnEnable() {
  if (AudioSystem* sys = system()) sys->AddSource(this);
  if (play_on_awake && clip) Play();
}

void AudioSource::OnDisable() {
  // Stop comes first so that no voice is still sounding once the system has dropped the source.
  Stop();
  if (AudioSystem* sys = system()) sys->RemoveSource(this);
}

void AudioSource::OnDestroy() {
  AudioSystem* sys = system();
  if (!sys) return;
  Stop();
  if (voice_) sys->backend().DestroyVoice(voice_);
  // Zeroed so that the destroyed id is not used again.
  voice_ = 0;
  sys->RemoveSource(this);
}

}  // namespace eng
