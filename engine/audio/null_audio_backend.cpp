/*
 * Simulates playback as plain bookkeeping: a buffer is just a length in seconds, and a voice is a
 * state, a buffer id and an offset. Play, Pause, Resume and Stop switch the state, and Advance
 * alone moves offsets on and ends or wraps voices. Calls with an unknown voice id do nothing or
 * report a stopped voice at offset 0.
 */
#include "engine/audio/null_audio_backend.h"

#include <cmath>

namespace eng {

AudioBufferId NullAudioBackend::CreateBuffer(std::shared_ptr<const ClipData> data) {
  // Buffers and voices draw from one counter that starts at 1, so their ids do not overlap and 0
  // stays free to mean none.
  const AudioBufferId id = next_id_++;
  buffers_[id] = data ? data->length() : 0;
  return id;
}

void NullAudioBackend::DestroyBuffer(AudioBufferId buffer) {
  buffers_.erase(buffer);
}

AudioVoiceId NullAudioBackend::CreateVoice() {
  const AudioVoiceId id = next_id_++;
  voice_nodes_.Put(voices_, id, Voice{});
  return id;
}

void NullAudioBackend::DestroyVoice(AudioVoiceId voice) {
  voice_nodes_.Erase(voices_, voice);
}

NullAudioBackend::Voice* NullAudioBackend::Find(AudioVoiceId id) {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioBackend::Voice* NullAudioBackend::voice(AudioVoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::SetVoice(AudioVoiceId voice, const VoiceParams& params) {
  if (Voice* v = Find(voice)) v->params = params;
}

void NullAudioBackend::Play(AudioVoiceId voice, AudioBufferId buffer, float offset) {
  Voice* v = Find(voice);
  // An unknown buffer leaves the voice as it was, even if it is playing something else.
  if (!v || !buffers_.count(buffer)) return;
  v->buffer = buffer;
  v->offset = offset;
  v->state = VoiceState::kPlaying;
}

void NullAudioBackend::Pause(AudioVoiceId voice) {
  if (Voice* v = Find(voice); v && v->state == VoiceState::kPlaying) v->state = VoiceState::kPaused;
}

void NullAudioBackend::Resume(AudioVoiceId voice) {
  if (Voice* v = Find(voice); v && v->state == VoiceState::kPaused) v->state = VoiceState::kPlaying;
}

void NullAudioBackend::Stop(AudioVoiceId voice) {
  if (Voice* v = Find(voice)) {
    v->state = VoiceState::kStopped;
    v->offset = 0;
  }
}

VoiceState NullAudioBackend::State(AudioVoiceId voice) const {
  const Voice* v = this->voice(voice);
  return v ? v->state : VoiceState::kStopped;
}

float NullAudioBackend::Offset(AudioVoiceId voice) const {
  const Voice* v = this->voice(voice);
  return v ? v->offset : 0;
}

void NullAudioBackend::SetListener(const Vector3& position, const Quaternion& rotation,
                                   float gain) {
  listener_position_ = position;
  listener_gain_ = gain;
}

void NullAudioBackend::Advance(float dt) {
  for (auto& [id, v] : voices_) {
    if (v.state != VoiceState::kPlaying) continue;
    auto it = buffers_.find(v.buffer);
    // A buffer destroyed during playback counts as length 0, so its voice stops on this step,
    // looping or not.
    const float length = it == buffers_.end() ? 0 : it->second;
    v.offset += dt * v.params.pitch;
    if (v.offset < length) continue;
    if (v.params.loop && length > 0) {
      // The remainder keeps the overshoot: with length 2, an offset of 2.4 wraps to 0.4. The
      // length check above keeps fmod from dividing by zero.
      v.offset = std::fmod(v.offset, length);
    } else {
      v.state = VoiceState::kStopped;
      v.offset = 0;
    }
  }
}

}  // namespace eng
