// Writes the game's basic sounds as 22 kHz mono WAV files: soundgen <output folder>. The
// build runs it into the generated data folder's sounds/.
// Every sound is synthesised from a fixed seed, so runs are byte-identical.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_decode.h"
#include "tools/soundgen/ambient_sounds.h"
#include "tools/soundgen/cue_sounds.h"
#include "tools/soundgen/impact_sounds.h"
#include "tools/soundgen/synth.h"
#include "tools/soundgen/tyre_sounds.h"
#include "tools/soundgen/voice_sounds.h"

namespace {

// Builds a whole catalogue of short mono sounds in memory, then writes each one as a 16-bit WAV.
// The local synthesisers fill a buffer from oscillators, filtered seeded noise or both, and scale
// it to a chosen peak, so those peaks set how loud the sounds are against each other. main gathers
// the local sounds and those of the sibling generators in one list and starts writing only when it
// is complete. Every generator gets the same rate, because Write stamps that one rate on each
// clip.
constexpr int kRate = 22050;
using soundgen::kTau;
using soundgen::LowPass;
using soundgen::Noise;
using soundgen::Normalize;
using soundgen::Samples;

size_t Frames(float seconds) {
  return soundgen::Frames(seconds, kRate);
}

float Time(int i) {
  return soundgen::Time(static_cast<size_t>(i), kRate);
}

// A crack of noise and a low thump, decaying at `decay` per second.
Samples Shot(uint32_t seed, float seconds, float cutoff, float thump_hz, float decay) {
  // Silence of the right length; the loop below overwrites each sample.
  Samples s(Frames(seconds));
  Noise n(seed);
  LowPass lp(cutoff, kRate);
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = Time(i);
    const float env = std::exp(-decay * t);
    // The factor (1 - 0.5t) inside the phase makes the pitch fall as hz * (1 - t): a 140 Hz thump
    // is down to 105 Hz after 0.25 s. It decays at 0.6 of the crack's rate, so the thump outlasts
    // the crack.
    const float body = std::sin(kTau * thump_hz * t * (1 - 0.5f * t)) * std::exp(-decay * 0.6f * t);
    s[i] = lp(n.Next()) * env + 0.6f * body;
  }
  Normalize(s, 0.9f);
  return s;
}

Samples Explosion(uint32_t seed, float seconds) {
  Samples s(Frames(seconds));
  Noise n(seed);
  LowPass lp(900, kRate);
  LowPass rumble(120, kRate);
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = Time(i);
    // The cutoff slides from 980 Hz towards 80, about 202 Hz after one second, so the blast grows
    // duller. Set changes only the coefficient and keeps the filter's state, so moving it every
    // sample causes no jump.
    lp.Set(900 * std::exp(-2.0f * t) + 80);
    // Rises to full level in 5 ms (0.005 * 200 = 1), then decays.
    const float env = std::min(1.0f, t * 200) * std::exp(-2.5f * t);
    s[i] = (lp(n.Next()) + 2.0f * rumble(n.Next())) * env;
  }
  Normalize(s, 0.95f);
  return s;
}

// A seamless loop: whole cycles of the firing frequency in one second.
Samples Engine(uint32_t seed, float hz, float roughness) {
  // Exactly one second, so the periodic part meets its own start only when `hz` is a whole number.
  Samples s(kRate);
  Noise n(seed);
  LowPass lp(hz * 6, kRate);
  for (int i = 0; i < kRate; ++i) {
    const float t = Time(i);
    const float phase = std::fmod(hz * t, 1.0f);
    // High for 30% of the cycle and low for 70%: 0.3 * 1 - 0.7 * 0.4 = 0.02, so the pulse has
    // almost no constant offset.
    const float pulse = phase < 0.3f ? 1.0f : -0.4f;
    const float harmonic = std::sin(kTau * 2 * hz * t) * 0.3f;
    s[i] = lp(pulse + harmonic + roughness * n.Next());
  }
  Normalize(s, 0.7f);
  return s;
}

Samples Rotor(uint32_t seed) {
  Samples s(kRate);
  Noise n(seed);
  LowPass lp(400, kRate);
  for (int i = 0; i < kRate; ++i) {
    const float t = Time(i);
    // The sine runs at 4.5 Hz and its absolute value peaks twice a cycle, giving 9 beats per
    // second that end on zero at the loop point. The eighth power narrows each beat: 0.7 becomes
    // about 0.06.
    const float blade = std::pow(std::fabs(std::sin(kTau * 9 * t * 0.5f)), 8.0f);
    s[i] = lp(n.Next()) * (0.2f + blade) + 0.3f * std::sin(kTau * 27 * t);
  }
  Normalize(s, 0.7f);
  return s;
}

// Recipe for one walking surface, from which Step renders a footstep; the takes of a surface
// differ only in their seed.
struct Ground {
  const char* name;
  float cutoff;   // brightness of the impact
  float ring_hz;  // resonance (metal, wood), 0 none
  float seconds;
  float wet;  // splash amount
};

Samples Step(uint32_t seed, const Ground& g) {
  Samples s(Frames(g.seconds));
  Noise n(seed);
  LowPass lp(g.cutoff, kRate);
  LowPass splash(2500, kRate);
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = Time(i);
    const float env = std::min(1.0f, t * 400) * std::exp(-30 * t);
    float v = lp(n.Next()) * env;
    if (g.ring_hz > 0) v += 0.4f * std::sin(kTau * g.ring_hz * t) * std::exp(-18 * t);
    // The slow 3 Hz sine shapes the splash as a swell that peaks near 0.06 s and pinches out near
    // 0.14 s before returning. Dry surfaces skip the extra noise draw.
    if (g.wet > 0) v += g.wet * splash(n.Next()) * std::exp(-8 * t) * std::sin(kTau * 3 * t + 0.5f);
    s[i] = v;
  }
  Normalize(s, 0.6f);
  return s;
}

// Mixes a noise click with an optional ring that fades four times slower. After 0.1 s the click is
// at 2% of its level and the ring at 37%, so the tone is what lingers. A `ring_hz` of 0 leaves the
// click alone.
Samples Hit(uint32_t seed, float cutoff, float ring_hz, float seconds) {
  Samples s(Frames(seconds));
  Noise n(seed);
  LowPass lp(cutoff, kRate);
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = Time(i);
    s[i] = lp(n.Next()) * std::exp(-40 * t) +
           (ring_hz > 0 ? 0.5f * std::sin(kTau * ring_hz * t) * std::exp(-10 * t) : 0);
  }
  Normalize(s, 0.8f);
  return s;
}

// Two-second loop whose pitch follows `pitch(t)` with t in 0..1 of the loop.
Samples Siren(const std::function<float(float)>& pitch) {
  Samples s(kRate * 2);
  float phase = 0;
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float u = static_cast<float>(i) / s.size();
    // Summing the phase step by step keeps the wave continuous when the pitch jumps, as from 650
    // to 900 Hz. The loop closes only if the two seconds hold a whole number of cycles, here 650 +
    // 900 = 1550.
    phase += pitch(u) / kRate;
    // Wrapping to 0..1 keeps float precision and lets the square wave below test for the half
    // cycle.
    phase -= std::floor(phase);
    s[i] = std::sin(kTau * phase) + 0.3f * (phase < 0.5f ? 1.0f : -1.0f);
  }
  Normalize(s, 0.6f);
  return s;
}

// The pitch glides linearly from `hz` to hz * (1 + sweep), so 800 with 0.5 ends at 1200. The decay
// is relative to the length: any blip ends at about 0.25% of its level.
Samples Blip(float hz, float seconds, float sweep) {
  Samples s(Frames(seconds));
  float phase = 0;
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = Time(i);
    phase += hz * (1 + sweep * t / seconds) / kRate;
    s[i] = std::sin(kTau * phase) * std::exp(-6 * t / seconds) * std::min(1.0f, t * 2000);
  }
  Normalize(s, 0.5f);
  return s;
}

// Joins the parts end to end without a crossfade; a zero-filled part acts as a pause.
Samples Concat(const std::vector<Samples>& parts) {
  Samples out;
  for (const Samples& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Equal temperament: 0 gives 440 Hz, -12 gives 220 and 3 about 523.
float Note(int semitones_from_a4) {
  return 440.0f * std::pow(2.0f, semitones_from_a4 / 12.0f);
}

// Eight bars of bass, chords and hats at 120 bpm: an exact 8 s loop.
Samples Music(uint32_t seed, const std::vector<int>& roots, bool minor) {
  const int beats = 16;
  const int beat_frames = kRate / 2;
  Samples s(static_cast<size_t>(beats) * beat_frames);
  Noise n(seed);
  LowPass hat_lp(6000, kRate);
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const int beat = i / beat_frames;
    const float tb = static_cast<float>(i % beat_frames) / kRate;
    // The root changes every four beats, so a list of four plays once through the loop. `roots`
    // must not be empty, as its size is the divisor.
    const int root = roots[(beat / 4) % roots.size()];
    const float t = Time(i);
    const float bass = std::sin(kTau * Note(root - 24) * t) * std::exp(-3 * tb);
    const int third = minor ? 3 : 4;
    float chord = 0;
    for (int interval : {0, third, 7}) chord += std::sin(kTau * Note(root + interval) * t);
    chord *= 0.12f * (0.6f + 0.4f * std::exp(-2 * tb));
    // Seconds since the last eighth note: at t = 0.3, 1.2 eighths have passed, and 0.2 / 4 = 0.05
    // s.
    const float eighth = std::fmod(t * 4, 1.0f) / 4;
    const float hat = (hat_lp(n.Next()) - 0.0f) * std::exp(-60 * eighth) * 0.15f;
    const float kick = beat % 2 == 0 ? std::sin(kTau * 55 * tb * (1 - tb)) * std::exp(-12 * tb) : 0;
    s[i] = 0.5f * bass + chord + hat + 0.5f * kick;
  }
  Normalize(s, 0.7f);
  return s;
}

bool Write(const std::string& dir, const std::string& name, const Samples& s) {
  eng::ClipData clip;
  clip.frequency = kRate;
  clip.samples.resize(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Without the clamp a sample above 1 would not fit in 16 bits.
    const float v = std::max(-1.0f, std::min(1.0f, s[i]));
    clip.samples[i] = static_cast<int16_t>(std::lround(v * 32767));
  }
  const std::vector<uint8_t> bytes = eng::EncodeWav(clip);
  std::ofstream out(dir + "/" + name + ".wav", std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Also catches a file that could not be opened, since the stream then stays in its failed state.
  // The folder must already exist.
  if (!out) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", name.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen <output folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  // Names become file names, so a repeated name would overwrite the earlier file.
  std::vector<std::pair<std::string, Samples>> sounds;
  auto add = [&sounds](std::string name, Samples s) {
    sounds.emplace_back(std::move(name), std::move(s));
  };

  add("shot_pistol", Shot(11, 0.25f, 3500, 140, 22));
  add("shot_rifle", Shot(12, 0.3f, 5000, 110, 18));
  add("shot_shotgun", Shot(13, 0.45f, 2500, 80, 10));
  add("shot_sniper", Shot(14, 0.6f, 6000, 70, 8));
  add("shot_silenced", Shot(15, 0.15f, 1500, 200, 35));
  add("shot_launcher", Shot(16, 0.5f, 1200, 60, 7));
  add("weapon_reload",
      Concat({Hit(17, 3000, 1800, 0.08f), Samples(Frames(0.25f)), Hit(18, 4000, 2400, 0.1f)}));
  add("weapon_empty", Hit(19, 6000, 3000, 0.06f));
  add("explosion", Explosion(21, 1.6f));
  add("explosion_small", Explosion(22, 0.8f));
  const float engine_hz[] = {28, 42, 60, 85};
  for (int i = 0; i < 4; ++i) {
    add("engine_car_" + std::to_string(i), Engine(30 + i, engine_hz[i], 0.3f));
  }
  add("engine_moto_0", Engine(35, 50, 0.5f));
  add("engine_moto_1", Engine(36, 95, 0.5f));
  add("engine_truck", Engine(37, 20, 0.4f));
  add("engine_heli", Rotor(38));
  const Ground grounds[] = {
      {"concrete", 2500, 0, 0.15f, 0}, {"metal", 3500, 900, 0.25f, 0},
      {"wood", 1500, 300, 0.2f, 0},    {"water", 1800, 0, 0.3f, 0.8f},
      {"sand", 900, 0, 0.2f, 0},       {"swim", 700, 0, 0.45f, 1.2f},
      {"tile", 4500, 1800, 0.15f, 0},  {"snow", 600, 0, 0.25f, 0},
  };
  // Runs from 100 to 123 over eight surfaces with three takes each; a surface inserted midway
  // would change the noise of all those after it.
  uint32_t seed = 100;
  for (const Ground& g : grounds) {
    for (int v = 1; v <= 3; ++v)
      add("step_" + std::string(g.name) + "_" + std::to_string(v), Step(seed++, g));
  }
  add("hit_body_1", Hit(201, 900, 0, 0.15f));
  add("hit_body_2", Hit(202, 700, 0, 0.18f));
  add("hit_metal", Hit(203, 5000, 2200, 0.35f));
  add("hit_wood", Hit(204, 2000, 450, 0.2f));
  add("hit_concrete", Hit(205, 3500, 0, 0.15f));
  add("hit_glass", Hit(206, 8000, 3700, 0.4f));
  add("punch", Hit(207, 600, 90, 0.15f));
  // The loop keeps the returned list alive, so its samples can be moved out instead of copied.
  for (auto& [name, samples] : soundgen::ImpactSounds(kRate)) add(name, std::move(samples));
  for (auto& [name, samples] : soundgen::FireSounds(kRate)) add(name, std::move(samples));
  for (auto& [name, samples] : soundgen::TyreSounds(kRate)) add(name, std::move(samples));
  for (auto& [name, samples] : soundgen::VoiceSounds(kRate)) add(name, std::move(samples));
  for (auto& [name, samples] : soundgen::CueSounds(kRate)) add(name, std::move(samples));
  for (auto& [name, samples] : soundgen::AmbientSounds(kRate)) add(name, std::move(samples));
  add("siren_police", Siren([](float u) { return u < 0.5f ? 650.0f : 900.0f; }));
  add("siren_ambulance",
      Siren([](float u) { return 600 + 500 * (0.5f - 0.5f * std::cos(kTau * u)); }));
  add("siren_fire", Siren([](float u) { return 500 + 700 * (u < 0.5f ? 2 * u : 2 - 2 * u); }));
  add("ui_click", Blip(1200, 0.05f, 0));
  add("ui_select", Blip(800, 0.12f, 0.5f));
  add("ui_back", Blip(700, 0.12f, -0.4f));
  add("ui_money", Concat({Blip(1318, 0.07f, 0), Blip(1760, 0.15f, 0)}));
  add("ui_rank_up", Concat({Blip(523, 0.12f, 0), Blip(659, 0.12f, 0), Blip(784, 0.3f, 0)}));
  add("music_menu", Music(301, {0, -4, 3, -2}, true));
  add("music_game", Music(302, {-5, 0, -7, -3}, false));

  // A failed file does not stop the others, but any failure makes the exit code 1.
  int failures = 0;
  for (const auto& [name, samples] : sounds) failures += Write(dir, name, samples) ? 0 : 1;
  std::printf("soundgen: %zu sounds written to %s\n", sounds.size() - failures, dir.c_str());
  return failures == 0 ? 0 : 1;
}
