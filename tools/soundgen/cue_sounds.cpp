/*
 * Synthesises the match's cues by three routes. Radio lines start as syllable tables, which Speak
 * turns into a buzzing voice and OverRadio wraps in noise and narrows to a radio band; this is
 * repeated for each language with a shifted speaker. Tunes are lists of semitones rung by Jingle,
 * and the bomb's fuse comes from Beep. CueSounds names the results and returns them in a fixed
 * order. Noise and phase are local to each call, so a given rate yields the same samples each
 * time.
 */
#include "tools/soundgen/cue_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/soundgen/synth.h"

namespace soundgen {
namespace {

// One spoken syllable: a vowel between two formants, its pitch falling or rising.
struct Syllable {
  float seconds;
  // Formant centres in Hz, before the speaker's own factor is applied.
  float f1, f2;
  float rise;  // share of pitch gained (negative: lost) by the end
};

// The radio voice of one language: its pitch and the formant shift of its vowels.
struct Speaker {
  uint32_t seed;
  float pitch;
  float formant;
};

// A sawtooth with some noise stands for the vocal cords, and two resonators shape it into a vowel.
// The phase runs on across syllables, while the resonators are made anew for each, so no vowel
// rings into the next.
Samples Speak(const Speaker& who, const std::vector<Syllable>& words, int rate) {
  Samples s;
  Noise n(who.seed);
  float phase = 0;
  for (const Syllable& w : words) {
    Resonator r1(w.f1 * who.formant, 80, rate), r2(w.f2 * who.formant, 120, rate);
    const size_t frames = Frames(w.seconds, rate);
    for (size_t i = 0; i < frames; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(frames);
      // For example, a pitch of 100 with a rise of -0.2 slides from 100 Hz down to nearly 80.
      const float hz = who.pitch * (1 + w.rise * u);
      phase += hz / static_cast<float>(rate);
      // Kept within 0..1, since the sawtooth below is 1 - 2 * phase and would otherwise drift out
      // of -1..1.
      phase -= std::floor(phase);
      const float source = 0.85f * (1 - 2 * phase) + 0.15f * n.Next();
      // Half a sine: each syllable swells from silence and fades back, so it meets the gap after
      // it without a click.
      const float env = std::sin(3.14159265f * u);
      s.push_back((r1(source) + 0.8f * r2(source)) * env);
    }
    // The gap follows the last syllable too: "go" lasts 0.56 s of speech plus three gaps of 0.04
    // s, 0.68 s in all.
    s.insert(s.end(), Frames(0.04f, rate), 0.0f);
  }
  return s;
}

// A radio's click and hiss before and after the line, and its narrow band.
Samples OverRadio(const Samples& line, uint32_t seed, int rate) {
  Noise n(seed);
  const size_t squelch = Frames(0.06f, rate);
  Samples s;
  for (size_t i = 0; i < squelch; ++i) s.push_back(0.5f * n.Next());
  s.insert(s.end(), line.begin(), line.end());
  for (size_t i = 0; i < squelch; ++i) s.push_back(0.4f * n.Next());
  LowPass high_cut(2800, rate);
  LowPass low_cut(350, rate);
  for (float& v : s) {
    const float band = high_cut(v);
    // Taking the low-passed part away from the band leaves roughly 350 to 2800 Hz. The faint hiss
    // is added after the filters, so it also fills the gaps between syllables.
    v = band - low_cut(band) + 0.03f * n.Next();
  }
  Normalize(s, 0.8f);
  return s;
}

// `n` counts semitones from the A at 440 Hz: 12 gives 880, -9 gives about 261.6.
float Semitone(int n) {
  return 440.0f * std::pow(2.0f, static_cast<float>(n) / 12.0f);
}

// Bright notes one after another, each ringing on under the next.
Samples Jingle(const std::vector<int>& notes, float step, float tail, int rate) {
  const size_t step_frames = Frames(step, rate);
  // One step per note plus the tail: seven notes of 0.14 s and a tail of 1.6 s make 2.58 s.
  Samples s(step_frames * notes.size() + Frames(tail, rate));
  for (size_t k = 0; k < notes.size(); ++k) {
    const float hz = Semitone(notes[k]);
    // Each note sounds until the clip's end, not just for its step, so later samples sum several
    // notes; Normalize brings the total back into range.
    for (size_t i = k * step_frames; i < s.size(); ++i) {
      const float t = Time(i - k * step_frames, rate);
      const float tone = std::sin(kTau * hz * t) + 0.4f * std::sin(kTau * 2 * hz * t) +
                         0.2f * std::sin(kTau * 3 * hz * t);
      s[i] += tone * std::min(1.0f, t * 80) * std::exp(-3.0f * t);
    }
  }
  Normalize(s, 0.7f);
  return s;
}

// One short beep of a bomb's fuse, then silence until the next: the clip's length is the
// beat, so the beeping quickens as the clips follow one another.
Samples Beep(float hz, float beat, int rate) {
  Samples s(Frames(beat, rate), 0.0f);
  // The tone lasts 70 ms, or the whole clip if the beat is shorter, so the loop cannot write past
  // the end.
  const size_t tone = std::min(s.size(), Frames(0.07f, rate));
  for (size_t i = 0; i < tone; ++i) {
    const float t = Time(i, rate);
    // A 2.5 ms rise, then a straight fall that reaches zero at 70 ms, where the silence begins.
    s[i] = std::sin(kTau * hz * t) * std::min(1.0f, t * 400) * (1 - t / 0.07f);
  }
  Normalize(s, 0.6f);
  return s;
}

// The lines the radio speaks, as syllables.
const std::vector<Syllable> kGo = {{0.16f, 500, 900, 0.1f}, {0.16f, 500, 900, 0.1f},
                                   {0.24f, 500, 900, -0.2f}};
const std::vector<Syllable> kDamage = {{0.18f, 650, 1150, 0.0f}, {0.3f, 550, 850, -0.25f}};
const std::vector<Syllable> kPoint = {{0.18f, 400, 2000, 0.05f}, {0.14f, 700, 1200, 0.0f},
                                      {0.22f, 600, 1700, -0.2f}};
const std::vector<Syllable> kPlanted = {{0.16f, 500, 900, 0.0f}, {0.14f, 750, 1650, 0.1f},
                                        {0.24f, 500, 1500, -0.25f}};
const std::vector<Syllable> kDefused = {{0.16f, 500, 900, 0.0f}, {0.12f, 400, 2000, 0.0f},
                                        {0.26f, 350, 900, -0.3f}};

}  // namespace

std::vector<std::pair<std::string, std::vector<float>>> CueSounds(int rate) {
  std::vector<std::pair<std::string, std::vector<float>>> out;
  const std::pair<const char*, const std::vector<Syllable>*> lines[] = {
      {"go", &kGo},           {"damage", &kDamage},   {"point", &kPoint},
      {"planted", &kPlanted}, {"defused", &kDefused},
  };
  for (int l = 0; l < kRadioLanguages; ++l) {
    // Over the ten languages the pitch climbs from 100 to 181 Hz and the formant factor from 0.9
    // to 1.125. Seeds lie 17 apart because each language uses two, its own for the voice and the
    // next one for the radio noise.
    const Speaker who{900u + static_cast<uint32_t>(l) * 17, 100.0f + 9.0f * static_cast<float>(l),
                      0.9f + 0.025f * static_cast<float>(l)};
    for (const auto& [name, words] : lines) {
      const std::string key = "radio" + std::to_string(l) + "_" + name;
      out.emplace_back(key, OverRadio(Speak(who, *words, rate), who.seed + 1, rate));
    }
  }
  out.emplace_back("music_win_1", Jingle({-9, -5, -2, 3, 7, 10, 15}, 0.14f, 1.6f, rate));
  out.emplace_back("music_win_2", Jingle({-12, -5, 0, 4, 7, 12, 16}, 0.16f, 1.6f, rate));
  out.emplace_back("team_score", Jingle({3, 7, 10, 15}, 0.09f, 0.6f, rate));
  out.emplace_back("team_win", Jingle({-2, 2, 5, 10, 14, 17}, 0.12f, 1.2f, rate));
  const std::vector<int> events[] = {{0, 7}, {7, 0}, {0, 4, 7}, {7, 4, 0}};
  // The count must match the list above; the same holds for `beats` below.
  for (int e = 0; e < 4; ++e) {
    out.emplace_back("team_event_" + std::to_string(e), Jingle(events[e], 0.08f, 0.3f, rate));
  }
  const float beats[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.22f};
  for (int b = 0; b < 5; ++b) {
    // From clip 0 to 4 the beep rises from 1800 to 2400 Hz while the beat shrinks from 1 s to 0.22
    // s, which still leaves 0.15 s of silence.
    out.emplace_back("bomb_beep_" + std::to_string(b),
                     Beep(1800 + 150 * static_cast<float>(b), beats[b], rate));
  }
  out.emplace_back("ladder_up", Jingle({12, 19}, 0.06f, 0.2f, rate));
  out.emplace_back("ladder_down", Jingle({7, 0}, 0.06f, 0.2f, rate));
  return out;
}

}  // namespace soundgen
