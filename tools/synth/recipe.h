// Sound recipes: a sound effect as layers of wave, envelope, pitch path, filter and gain, plus echo and room.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dsp.h"
#include "pcm.h"

namespace synth {

// A value that moves over time: a start value, then (seconds, value) steps with exponential glides;
// a step of 0 seconds is a jump.
struct Path {
  struct Point {
    double time;
    double value;
  };
  std::vector<Point> points;
  bool empty() const { return points.empty(); }
  double At(double t) const;
};

struct Layer {
  Wave wave = Wave::kSquare;
  double duty = 0.5;
  double start = 0;   // seconds after the sound begins
  double hold = 0.1;  // seconds before the key is let go
  Adsr env;
  Path pitch;               // Hz
  std::vector<double> arp;  // semitone steps cycled every arp_step seconds
  double arp_step = 0.05;
  bool arp_once = false;     // stay on the last step instead of cycling
  double vibrato_depth = 0;  // semitones
  double vibrato_rate = 6;   // Hz
  Path lowpass, highpass;    // Hz; empty is off
  double q = 0.707;
  double gain = 1;
  int seed = 1;
};

struct Recipe {
  int rate = 44100;
  double length = 0;  // seconds; 0 is as long as the layers ring
  bool loop = false;
  double crossfade = 0.05;
  double peak_db = -1;
  double echo_delay = 0, echo_feedback = 0, echo_mix = 0;
  double reverb_mix = 0, reverb_size = 0.5, reverb_damp = 0.4;
  std::vector<Layer> layers;
};

bool ParseRecipe(std::string_view text, Recipe* recipe, std::string* error);
Sound RenderRecipe(const Recipe& recipe);

}  // namespace synth
