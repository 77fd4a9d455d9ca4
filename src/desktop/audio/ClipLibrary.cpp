#include "desktop/audio/ClipLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace desktop {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kRate = kSampleRate;

// The names scenes use for each clip; the first is the clip's own.
struct Alias {
  std::string_view clip;
  std::array<std::string_view, 4> also;
};
constexpr std::array<Alias, 8> kAliases{{
    {"engine", {"truck_engine", "engine_hum", "trucksound", "engine_loop"}},
    {"click", {"button", "btnsound", "button_click", "tap"}},
    {"hit", {"obstacle_hit", "hit_sound", "bump", ""}},
    {"crash", {"collision", "crash_sound", "smash", ""}},
    {"music_menu", {"menu_music", "menu", "MainMenuSound", "music_main"}},
    {"music_gameplay", {"gameplay_music", "music_game", "gameplay", "music_level"}},
    {"complete", {"chime", "level_complete", "completion", "win"}},
    {"fireworks", {"firework", "celebration", "", ""}},
}};

class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(int32_t(state_)) / 2147483648.0f;
  }

 private:
  uint32_t state_ = 0x9e3779b9u;
};

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Clip Silence(double seconds) { return {std::vector<float>(size_t(seconds * kRate), 0.0f)}; }

// Adds a note to `clip`: `harmonics` partials with 1/n^falloff amplitudes,
// an attack of `attack` seconds and an exponential decay of `decay` per second.
// Each partial turns by a fixed angle per sample, so its sine comes from
// rotating a (cos, sin) pair, and the decay is one factor per sample: no sin,
// exp or pow per sample, which made the music take half a second to make.
void AddNote(Clip& clip, double start, double length, double hz, float gain, int harmonics, double falloff,
             double attack, double decay) {
  constexpr int kMostHarmonics = 8;
  harmonics = std::min(harmonics, kMostHarmonics);
  double amplitude[kMostHarmonics], turnCos[kMostHarmonics], turnSin[kMostHarmonics];
  double re[kMostHarmonics], im[kMostHarmonics];
  for (int h = 0; h < harmonics; ++h) {
    amplitude[h] = 1.0 / std::pow(h + 1, falloff);
    turnCos[h] = std::cos(kTau * hz * (h + 1) / kRate);
    turnSin[h] = std::sin(kTau * hz * (h + 1) / kRate);
    re[h] = 1;
    im[h] = 0;
  }
  const double fall = std::exp(-decay / kRate);
  double decayed = 1;
  size_t first = size_t(start * kRate), count = size_t(length * kRate);
  for (size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
    double t = double(i) / kRate;
    double env = std::min(1.0, t / attack) * decayed;
    double release = std::min(1.0, (length - t) / 0.03);  // no click at the note's end
    double v = 0;
    for (int h = 0; h < harmonics; ++h) {
      v += im[h] * amplitude[h];
      double r = re[h] * turnCos[h] - im[h] * turnSin[h];
      im[h] = re[h] * turnSin[h] + im[h] * turnCos[h];
      re[h] = r;
    }
    decayed *= fall;
    clip.samples[first + i] += float(v * env * release * gain);
  }
}

void AddKick(Clip& clip, double start, float gain) {
  size_t first = size_t(start * kRate);
  double phase = 0;
  for (size_t i = 0; i < size_t(0.25 * kRate) && first + i < clip.samples.size(); ++i) {
    double t = double(i) / kRate;
    phase += kTau * (45.0 + 90.0 * std::exp(-t * 30)) / kRate;
    clip.samples[first + i] += float(std::sin(phase) * std::exp(-t * 14) * gain);
  }
}

void AddHat(Clip& clip, double start, float gain, Noise& noise) {
  size_t first = size_t(start * kRate);
  float last = 0;
  for (size_t i = 0; i < size_t(0.06 * kRate) && first + i < clip.samples.size(); ++i) {
    double t = double(i) / kRate;
    float n = noise.Next();
    float high = n - last;  // crude high-pass: the hiss without the rumble
    last = n;
    clip.samples[first + i] += float(high * std::exp(-t * 60) * gain);
  }
}

// Four bars of chords with an arpeggio over them and a bass line.
Clip Song(double beatSeconds, const std::array<std::array<int, 3>, 4>& chords, bool drums, float gain) {
  const double bar = beatSeconds * 4;
  Clip clip = Silence(bar * 4);
  Noise noise;
  for (int b = 0; b < 4; ++b) {
    double t0 = bar * b;
    for (int note : chords[size_t(b)]) AddNote(clip, t0, bar, NoteHz(note), 0.05f * gain, 4, 1.6, 0.25, 0.35);
    for (int step = 0; step < 8; ++step) {
      int note = chords[size_t(b)][size_t(step % 3)] + (step >= 4 ? 12 : 0);
      AddNote(clip, t0 + step * beatSeconds / 2, beatSeconds / 2, NoteHz(note + 12), 0.07f * gain, 3, 2.0, 0.005, 5.0);
    }
    for (int beat = 0; beat < 4; beat += drums ? 1 : 2)
      AddNote(clip, t0 + beat * beatSeconds, beatSeconds * (drums ? 0.9 : 1.8), NoteHz(chords[size_t(b)][0] - 24),
              0.18f * gain, 2, 1.0, 0.01, 2.0);
    if (drums)
      for (int beat = 0; beat < 4; ++beat) {
        AddKick(clip, t0 + beat * beatSeconds, 0.35f * gain);
        AddHat(clip, t0 + (beat + 0.5) * beatSeconds, 0.12f * gain, noise);
      }
  }
  return clip;
}

}  // namespace

namespace synth {

Clip EngineHum() {
  // A whole number of periods, so the loop has no seam.
  const size_t period = 800, periods = 55;
  Clip clip = Silence(double(period * periods) / kRate);
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    double w = kTau * double(i) / double(period);
    double firing = 0.75 + 0.25 * std::sin(w * 0.5 * 2);  // a throb at the firing rate
    double v = 0.55 * std::sin(w) + 0.22 * std::sin(2 * w + 0.3) + 0.12 * std::sin(3 * w + 1.1) + 0.06 * std::sin(5 * w);
    clip.samples[i] = float(v * firing * 0.7);
  }
  return clip;
}

Clip Click() {
  Clip clip = Silence(0.05);
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    double t = double(i) / kRate;
    clip.samples[i] = float(0.55 * std::sin(kTau * 1500 * t) * std::exp(-t * 110) + 0.2 * std::sin(kTau * 3100 * t) * std::exp(-t * 180));
  }
  return clip;
}

Clip Hit() {
  Clip clip = Silence(0.4);
  Noise noise;
  float low = 0;
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    double t = double(i) / kRate;
    low += (noise.Next() - low) * 0.08f;  // one-pole low-pass: a dull thud, not a hiss
    clip.samples[i] = float(low * 2.2 * std::exp(-t * 14) + 0.6 * std::sin(kTau * 62 * t) * std::exp(-t * 9));
  }
  return clip;
}

Clip Crash() {
  // A heavy thump, the crunch of panels and a ring of loose metal after it.
  Clip clip = Silence(0.7);
  Noise noise;
  float low = 0, mid = 0;
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    double t = double(i) / kRate;
    float n = noise.Next();
    low += (n - low) * 0.05f;
    mid += (n - mid) * 0.35f;
    double thump = 0.9 * std::sin(kTau * (48 + 40 * std::exp(-t * 25)) * t) * std::exp(-t * 10);
    double crunch = (mid - low) * 1.8 * std::exp(-t * 18) + low * 2.0 * std::exp(-t * 8);
    double ring = 0.12 * std::sin(kTau * 730 * t) * std::sin(kTau * 1130 * t) * std::exp(-t * 7) * std::min(1.0, t * 40);
    clip.samples[i] = float(thump + crunch + ring);
  }
  return clip;
}

Clip MenuMusic() {
  // C, G, A minor, F at 100 beats a minute.
  return Song(0.6, {{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}}, false, 1.0f);
}

Clip GameplayMusic() {
  // A minor, F, C, G at 120 beats a minute, with drums.
  return Song(0.5, {{{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}}, true, 0.9f);
}

Clip CompletionChime() {
  Clip clip = Silence(1.8);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) AddNote(clip, 0.12 * i, 1.8 - 0.12 * i, NoteHz(notes[i]), 0.22f, 3, 1.5, 0.004, 2.6);
  return clip;
}

Clip Fireworks() {
  Clip clip = Silence(3.0);
  Noise noise;
  double phase = 0;
  for (size_t i = 0; i < size_t(0.6 * kRate); ++i) {  // the rocket's whistle
    double t = double(i) / kRate;
    phase += kTau * (900 + 900 * t / 0.6) / kRate;
    clip.samples[i] += float(0.12 * std::sin(phase) * std::min(1.0, t * 10));
  }
  float low = 0;
  for (size_t i = 0; i + size_t(0.7 * kRate) < clip.samples.size(); ++i) {  // the bang
    double t = double(i) / kRate;
    low += (noise.Next() - low) * 0.2f;
    clip.samples[i + size_t(0.7 * kRate)] += float(low * 1.6 * std::exp(-t * 5));
  }
  for (int k = 0; k < 40; ++k) {  // crackle
    size_t at = size_t((1.0 + 1.6 * (noise.Next() * 0.5 + 0.5)) * kRate);
    for (size_t i = 0; i < 300 && at + i < clip.samples.size(); ++i)
      clip.samples[at + i] += float(noise.Next() * 0.35 * std::exp(-double(i) / 60.0));
  }
  return clip;
}

}  // namespace synth

namespace {

// Summed partials and noise can overshoot: bring a clip's peak into range.
Clip Limited(Clip clip) {
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
  if (peak > 0.95f)
    for (float& s : clip.samples) s *= 0.95f / peak;
  return clip;
}

}  // namespace

ClipLibrary::ClipLibrary()
    // In the order a game first needs them: the menu's, then the drive's.
    : clips_{{{"click", synth::Click},
              {"music_menu", synth::MenuMusic},
              {"engine", synth::EngineHum},
              {"music_gameplay", synth::GameplayMusic},
              {"hit", synth::Hit},
              {"crash", synth::Crash},
              {"complete", synth::CompletionChime},
              {"fireworks", synth::Fireworks}}} {}

const Clip& ClipLibrary::Made(Entry& entry) {
  if (!entry.clip) entry.clip = Limited(entry.make());
  return *entry.clip;
}

bool ClipLibrary::MakeNext() {
  for (Entry& entry : clips_)
    if (!entry.clip) {
      Made(entry);
      return true;
    }
  return false;
}

void ClipLibrary::MakeAll() {
  while (MakeNext()) {
  }
}

const Clip* ClipLibrary::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  std::string_view own = name;
  for (const Alias& a : kAliases)
    if (std::find(a.also.begin(), a.also.end(), name) != a.also.end()) own = a.clip;
  for (Entry& entry : clips_)
    if (entry.name == own) return &Made(entry);
  return nullptr;
}

size_t ClipLibrary::made() const {
  return size_t(std::count_if(clips_.begin(), clips_.end(), [](const Entry& e) { return e.clip.has_value(); }));
}

std::vector<std::string_view> ClipLibrary::names() const {
  std::vector<std::string_view> out;
  for (const Alias& a : kAliases) out.push_back(a.clip);
  return out;
}

}  // namespace desktop
