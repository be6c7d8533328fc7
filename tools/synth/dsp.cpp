// Signal building blocks of the synthesiser.
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Smooths the jump of a wave edge over one sample either side (polynomial band-limited step).
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

std::optional<Wave> ParseWave(std::string_view word) {
  if (word == "square" || word == "pulse") return Wave::kSquare;
  if (word == "triangle") return Wave::kTriangle;
  if (word == "saw") return Wave::kSaw;
  if (word == "sine") return Wave::kSine;
  if (word == "noise") return Wave::kNoise;
  return std::nullopt;
}

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(static_cast<double>(state_) / 2147483648.0 - 1.0);
}

float Oscillator::Next(Wave wave, double hz, double duty, double rate) {
  const double dt = std::min(hz / rate, 0.5);
  const double t = phase_;
  double v = 0;
  switch (wave) {
    case Wave::kSquare: {
      // Centred on zero whatever the duty, so a thin pulse adds no offset that thumps at note edges.
      v = t < duty ? 1.0 : -1.0;
      v += Blep(t, dt);
      v -= Blep(std::fmod(t + 1.0 - duty, 1.0), dt);
      v -= 2.0 * duty - 1.0;
      break;
    }
    case Wave::kTriangle:
      v = 4.0 * std::fabs(t - 0.5) - 1.0;
      break;
    case Wave::kSaw:
      v = 2.0 * t - 1.0 - Blep(t, dt);
      break;
    case Wave::kSine:
      v = std::sin(2.0 * kPi * t);
      break;
    case Wave::kNoise:
      break;
  }
  phase_ += hz / rate;
  if (wave == Wave::kNoise) {
    if (phase_ >= 1.0 || hz >= rate) held_ = noise_.Next();
    v = held_;
  }
  phase_ -= std::floor(phase_);
  return static_cast<float>(v);
}

void Envelope::Start(const Adsr& adsr, double rate) {
  stage_ = Stage::kAttack;
  level_ = 0;
  attack_step_ = 1.0 / std::max(1.0, adsr.attack * rate);
  // Time constants a third of the given times: after that time the level is 95 % of the way there.
  decay_coef_ = std::exp(-3.0 / std::max(1.0, adsr.decay * rate));
  release_coef_ = std::exp(-3.0 / std::max(1.0, adsr.release * rate));
  sustain_ = adsr.sustain;
}

void Envelope::Release() {
  if (stage_ != Stage::kDone) stage_ = Stage::kRelease;
}

float Envelope::Next() {
  switch (stage_) {
    case Stage::kAttack:
      level_ += attack_step_;
      if (level_ >= 1.0) {
        level_ = 1.0;
        stage_ = Stage::kDecay;
      }
      break;
    case Stage::kDecay:
      level_ = sustain_ + (level_ - sustain_) * decay_coef_;
      if (sustain_ <= 0 && level_ < 1e-4) stage_ = Stage::kDone;
      break;
    case Stage::kRelease:
      level_ *= release_coef_;
      if (level_ < 1e-4) stage_ = Stage::kDone;
      break;
    case Stage::kDone:
      level_ = 0;
      break;
  }
  return static_cast<float>(level_);
}

void Filter::Set(double cutoff_hz, double q, double rate) {
  const double fc = std::clamp(cutoff_hz, 10.0, rate * 0.49);
  const double g = std::tan(kPi * fc / rate);
  k_ = 1.0 / std::max(q, 0.1);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float Filter::Process(float x, float* high) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  if (high) *high = static_cast<float>(x - k_ * v1 - v2);
  return static_cast<float>(v2);
}

Echo::Echo(double delay_s, double feedback, double mix, double rate)
    : line_(std::max<size_t>(1, static_cast<size_t>(delay_s * rate))),
      feedback_(static_cast<float>(feedback)),
      mix_(static_cast<float>(mix)) {}

float Echo::Process(float x) {
  const float delayed = line_[pos_];
  tone_ += 0.45f * (delayed - tone_);
  line_[pos_] = x + tone_ * feedback_;
  pos_ = (pos_ + 1) % line_.size();
  return x + delayed * mix_;
}

Reverb::Reverb(double size, double damp, double rate)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(size, 0.0, 1.0))),
      damp_(static_cast<float>(std::clamp(damp, 0.0, 0.95))) {
  static const int kComb[4] = {1116, 1188, 1277, 1356};
  static const int kPass[2] = {556, 441};
  const double scale = rate / 44100.0;
  for (int i = 0; i < 4; ++i) combs_[i].line.assign(static_cast<size_t>(kComb[i] * scale), 0.0f);
  for (int i = 0; i < 2; ++i) passes_[i].line.assign(static_cast<size_t>(kPass[i] * scale), 0.0f);
}

float Reverb::Process(float x) {
  float out = 0;
  for (Comb& c : combs_) {
    const float y = c.line[c.pos];
    c.store = y * (1.0f - damp_) + c.store * damp_;
    c.line[c.pos] = x + c.store * feedback_;
    c.pos = (c.pos + 1) % c.line.size();
    out += y;
  }
  out *= 0.25f;
  for (AllPass& p : passes_) {
    const float y = p.line[p.pos];
    p.line[p.pos] = out + y * 0.5f;
    p.pos = (p.pos + 1) % p.line.size();
    out = y - out;
  }
  return out;
}

}  // namespace synth
