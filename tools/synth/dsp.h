// Signal building blocks of the synthesiser: oscillators, envelopes, filters, echo and reverb.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace synth {

enum class Wave { kSquare, kTriangle, kSaw, kSine, kNoise };

std::optional<Wave> ParseWave(std::string_view word);

// A fixed-seed generator, so that every build renders the very same sounds.
class Noise {
 public:
  explicit Noise(uint32_t seed = 0x2545f491u) : state_(seed ? seed : 1u) {}
  float Next();  // uniform in [-1, 1)

 private:
  uint32_t state_;
};

// One oscillator. Square and saw are band-limited at their edges so high notes stay clean; noise holds
// each random value for one period of the given frequency, the way old sound chips pitch their noise.
class Oscillator {
 public:
  explicit Oscillator(uint32_t seed = 1) : noise_(seed) {}
  void SetPhase(double phase) { phase_ = phase; }
  float Next(Wave wave, double hz, double duty, double rate);

 private:
  double phase_ = 0;
  float held_ = 0;
  Noise noise_;
};

struct Adsr {
  double attack = 0.002;  // seconds, linear rise
  double decay = 0.1;     // seconds to get most of the way down to the sustain level
  double sustain = 0.0;   // level while held, 0 to 1
  double release = 0.05;  // seconds to get most of the way to silence after the key is let go
};

class Envelope {
 public:
  void Start(const Adsr& adsr, double rate);
  void Release();
  float Next();
  bool Done() const { return stage_ == Stage::kDone; }

 private:
  enum class Stage { kAttack, kDecay, kRelease, kDone };
  Stage stage_ = Stage::kDone;
  double level_ = 0, attack_step_ = 1, decay_coef_ = 0, release_coef_ = 0, sustain_ = 0;
};

// Zero-delay state-variable filter: stable at any cutoff, so sweeps can run right up to the top.
class Filter {
 public:
  void Set(double cutoff_hz, double q, double rate);
  // Returns the low-pass output; *high receives the high-pass one when not null.
  float Process(float x, float* high = nullptr);

 private:
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1.4, ic1_ = 0, ic2_ = 0;
};

// Feedback delay whose repeats grow darker, for the neon shimmer of leads and magic sounds.
class Echo {
 public:
  Echo(double delay_s, double feedback, double mix, double rate);
  float Process(float x);

 private:
  std::vector<float> line_;
  size_t pos_ = 0;
  float feedback_, mix_, tone_ = 0;
};

// A small room: four damped combs into two all-passes.
class Reverb {
 public:
  Reverb(double size, double damp, double rate);
  float Process(float x);  // the wet signal only

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
  };
  Comb combs_[4];
  AllPass passes_[2];
  float feedback_, damp_;
};

}  // namespace synth
