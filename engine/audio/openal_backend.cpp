/*
 * Maps the backend interface onto OpenAL: a voice id is an AL source name and a buffer id an AL
 * buffer name. Open sets up the device and context that the other calls depend on, and
 * voice_buffers_ records each live voice with the buffer attached to it, 0 for none. That map
 * guards calls against unknown voices and lets DestroyBuffer find the voices it must detach. In
 * loopback mode sound is rendered only in Advance, while a real device plays on its own.
 */
#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/core/log.h"

namespace eng {
namespace {

constexpr int kLoopbackRate = 22050;

// OpenAL is right-handed with -Z forward; the engine is left-handed with +Z forward.
void ToAL(const Vector3& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

struct OpenALBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  // The order matters: the context must stop being current before it is destroyed, and must be
  // gone before its device closes. Null checks let a half-opened device clean up after a failed
  // Open.
  ~Device() {
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }
};

std::unique_ptr<OpenALBackend> OpenALBackend::Open(Mode mode) {
  auto dev = std::make_unique<Device>();
  if (mode == Mode::kDevice) {
    dev->device = alcOpenDevice(nullptr);
    if (dev->device) dev->context = alcCreateContext(dev->device, nullptr);
  } else if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    dev->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // The device opens only if both entry points were found, so a loopback backend that exists has
    // a render function. In device mode render stays null, which is how Advance tells the modes
    // apart.
    if (open && dev->render) dev->device = open(nullptr);
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_SHORT_SOFT,
                            ALC_FREQUENCY,
                            kLoopbackRate,
                            0};
    if (dev->device) dev->context = alcCreateContext(dev->device, attrs);
  }
  if (!dev->context || !alcMakeContextCurrent(dev->context)) {
    Log::Warn("audio: no OpenAL device opened");
    return nullptr;
  }
  alDistanceModel(AL_NONE);  // attenuation is computed by the audio service
  return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(dev)));
}

OpenALBackend::OpenALBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}

// Sources are deleted here while the context still exists, as device_ is destroyed after this
// body. Buffers are not deleted here; their owner must call DestroyBuffer first.
OpenALBackend::~OpenALBackend() {
  for (const auto& [voice, buffer] : voice_buffers_) {
    ALuint source = voice;
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
}

AudioBufferId OpenALBackend::CreateBuffer(std::shared_ptr<const ClipData> data) {
  if (!data || data->samples.empty()) return 0;
  ALuint buffer = 0;
  // Clears any earlier error, so the check below speaks only for alGenBuffers.
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const ALenum format = data->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, data->samples.data(),
               static_cast<ALsizei>(data->samples.size() * sizeof(int16_t)), data->frequency);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

void OpenALBackend::DestroyBuffer(AudioBufferId buffer) {
  // OpenAL refuses to delete a buffer that is still attached to a source, so it is detached from
  // each voice first. The voices stay alive and can play another buffer.
  for (auto& [voice, attached] : voice_buffers_) {
    if (attached != buffer) continue;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    attached = 0;
  }
  ALuint b = buffer;
  alDeleteBuffers(1, &b);
}

AudioVoiceId OpenALBackend::CreateVoice() {
  ALuint source = 0;
  alGetError();
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) return 0;
  voice_nodes_.Put(voice_buffers_, source, 0);
  return source;
}

void OpenALBackend::DestroyVoice(AudioVoiceId voice) {
  if (!voice_nodes_.Erase(voice_buffers_, voice)) return;
  ALuint source = voice;
  alSourceStop(source);
  alDeleteSources(1, &source);
}

void OpenALBackend::SetVoice(AudioVoiceId voice, const VoiceParams& p) {
  if (!voice_buffers_.count(voice)) return;
  alSourcef(voice, AL_GAIN, std::max(0.0f, p.gain));
  alSourcef(voice, AL_PITCH, std::clamp(p.pitch, 0.0f, 8.0f));
  alSourcei(voice, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  // A 2D voice is placed relative to the listener at the origin, so it stays centred wherever the
  // listener moves or turns.
  alSourcei(voice, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
  float pos[3] = {0, 0, 0};
  if (p.spatial) ToAL(p.position, pos);
  alSourcefv(voice, AL_POSITION, pos);
}

void OpenALBackend::Play(AudioVoiceId voice, AudioBufferId buffer, float offset) {
  auto it = voice_buffers_.find(voice);
  if (it == voice_buffers_.end() || buffer == 0) return;
  // OpenAL rejects a buffer change on a playing or paused source, so it is stopped first. The
  // offset is set before playing so that sound starts there.
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  it->second = buffer;
  alSourcef(voice, AL_SEC_OFFSET, std::max(0.0f, offset));
  alSourcePlay(voice);
}

void OpenALBackend::Pause(AudioVoiceId voice) {
  if (voice_buffers_.count(voice)) alSourcePause(voice);
}

void OpenALBackend::Resume(AudioVoiceId voice) {
  // alSourcePlay would restart a voice that is already playing and start a stopped one, hence the
  // check for paused.
  if (voice_buffers_.count(voice) && State(voice) == VoiceState::kPaused) alSourcePlay(voice);
}

void OpenALBackend::Stop(AudioVoiceId voice) {
  if (voice_buffers_.count(voice)) alSourceStop(voice);
}

VoiceState OpenALBackend::State(AudioVoiceId voice) const {
  if (!voice_buffers_.count(voice)) return VoiceState::kStopped;
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return VoiceState::kPlaying;
  if (state == AL_PAUSED) return VoiceState::kPaused;
  // A source that has never played is in AL_INITIAL, which also counts as stopped.
  return VoiceState::kStopped;
}

float OpenALBackend::Offset(AudioVoiceId voice) const {
  if (!voice_buffers_.count(voice)) return 0;
  ALfloat offset = 0;
  alGetSourcef(voice, AL_SEC_OFFSET, &offset);
  return offset;
}

void OpenALBackend::SetListener(const Vector3& position, const Quaternion& rotation, float gain) {
  float pos[3];
  ToAL(position, pos);
  alListenerfv(AL_POSITION, pos);
  float at[3];
  float up[3];
  ToAL(rotation * Vector3::Forward(), at);
  ToAL(rotation * Vector3::Up(), up);
  const float orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, std::max(0.0f, gain));
}

void OpenALBackend::Advance(float dt) {
  if (!device_->render) return;
  // The fraction of a frame is carried over so that rounding does not drift: two steps of 0.25 s
  // at 5512.5 frames each render 5512 and then 5513. Clamping dt to one second bounds the buffer
  // after a long stall.
  render_debt_ += std::clamp(dt, 0.0f, 1.0f) * kLoopbackRate;
  const int frames = static_cast<int>(render_debt_);
  render_debt_ -= frames;
  // Two samples per stereo frame; a step too short for one frame leaves the buffer empty.
  rendered_.resize(static_cast<size_t>(frames) * 2);
  if (frames > 0) device_->render(device_->device, rendered_.data(), frames);
}

}  // namespace eng
