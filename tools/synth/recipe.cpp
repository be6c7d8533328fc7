// Sound recipes: reading the text form and rendering the layers into one finished effect.
#include "recipe.h"

#include <algorithm>
#include <cmath>

#include "text.h"

namespace synth {

// Turns recipe text into layers and mixes them into one sound. ParseRecipe picks the parser for a
// line by its first word and indentation, and an indented setting changes the newest layer.
// RenderRecipe sizes the buffer, adds the layers at their start times, then applies echo, reverb,
// the loop join or the edge fades, and the peak level. Path::At supplies the moving pitch and
// filter values while a layer renders. The parsers write into the recipe as they go, so it is
// complete only when ParseRecipe returns true.
double Path::At(double t) const {
  if (points.empty()) return 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const Point& a = points[i - 1];
    const Point& b = points[i];
    // The first point later than t ends the current stretch. A jump has two points at one time, so
    // this test passes over it, and past the last point the final value is held.
    if (t < b.time) {
      if (b.time <= a.time) return b.value;
      const double f = (t - a.time) / (b.time - a.time);
      // Equal times give equal ratios, which sounds like an even glide: from 100 to 400 Hz,
      // halfway is 100 * 4^0.5 = 200. A zero or negative end has no usable ratio and gets a
      // straight line.
      if (a.value > 0 && b.value > 0) return a.value * std::pow(b.value / a.value, f);
      return a.value + (b.value - a.value) * f;
    }
  }
  return points.back().value;
}

namespace {

// Reads "start [seconds value]..." from the positional words of a line.
bool ParsePath(const std::vector<std::string>& words, Path* path) {
  // One start value plus pairs makes an odd count: "170 0.07 48" becomes the points (0, 170) and
  // (0.07, 48).
  if (words.empty() || words.size() % 2 == 0) return false;
  path->points.clear();
  double time = 0;
  for (size_t i = 0; i < words.size(); i += 2) {
    if (i > 0) {
      const std::optional<double> step = ParseNumber(words[i - 1]);
      if (!step || *step < 0) return false;
      // The text gives durations but points hold absolute times. Refusing negative steps keeps
      // those times in rising order, which Path::At relies on.
      time += *step;
    }
    const std::optional<double> value = ParseFrequency(words[i]);
    if (!value) return false;
    path->points.push_back({time, *value});
  }
  return true;
}

bool ParseEnvelope(Params& p, Layer* layer) {
  return p.Number("attack", &layer->env.attack) && p.Number("decay", &layer->env.decay) &&
         p.Number("sustain", &layer->env.sustain) && p.Number("release", &layer->env.release) &&
         p.Number("hold", &layer->hold);
}

bool ParseLayerLine(const Line& line, Layer* layer, std::string* error) {
  const std::string& key = line.words[0];
  Params p(line.words);
  bool ok = true;
  if (key == "env") {
    ok = ParseEnvelope(p, layer) && p.positional().empty();
  } else if (key == "pitch") {
    ok = ParsePath(p.positional(), &layer->pitch);
  } else if (key == "lowpass" || key == "highpass") {
    ok = ParsePath(p.positional(), key == "lowpass" ? &layer->lowpass : &layer->highpass) &&
         p.Number("q", &layer->q);
  } else if (key == "arp") {
    layer->arp.clear();
    for (const std::string& w : p.positional()) {
      const std::optional<double> v = ParseNumber(w);
      if (!v) ok = false;
      if (v) layer->arp.push_back(*v);
    }
    std::string once;
    // RenderLayer divides by the step time and indexes the list, so the step must be positive and
    // the list filled. An empty mode means cycling.
    ok = ok && !layer->arp.empty() && p.Number("step", &layer->arp_step) && layer->arp_step > 0 &&
         p.Text("mode", &once) && (once.empty() || once == "once" || once == "cycle");
    layer->arp_once = once == "once";
  } else if (key == "vibrato") {
    ok = p.Number("depth", &layer->vibrato_depth) && p.Number("rate", &layer->vibrato_rate) &&
         p.positional().empty();
  } else {
    *error = LineError(line, "unknown layer setting '" + key + "'");
    return false;
  }
  if (ok && !p.Unused().empty()) {
    *error = LineError(line, "unknown setting '" + p.Unused() + "' for '" + key + "'");
    return false;
  }
  if (!ok) *error = LineError(line, "bad values for '" + key + "'");
  return ok;
}

bool ParseLayerHead(const Line& line, Layer* layer, std::string* error) {
  Params p(line.words);
  if (p.positional().size() != 1 || !ParseWave(p.positional()[0])) {
    *error = LineError(line, "a layer needs one wave: square, triangle, saw, sine or noise");
    return false;
  }
  layer->wave = *ParseWave(p.positional()[0]);
  double seed = layer->seed;
  const bool ok = p.Number("duty", &layer->duty) && p.Number("at", &layer->start) &&
                  p.Number("gain", &layer->gain) && p.Number("seed", &seed) && layer->duty > 0 &&
                  layer->duty < 1 && layer->start >= 0;
  layer->seed = static_cast<int>(seed);
  if (!ok) *error = LineError(line, "bad layer values");
  if (ok && !p.Unused().empty()) {
    *error = LineError(line, "unknown layer setting '" + p.Unused() + "'");
    return false;
  }
  return ok;
}

bool ParseSoundLine(const Line& line, Recipe* r, std::string* error) {
  const std::string& key = line.words[0];
  Params p(line.words);
  bool ok = true;
  if (key == "length" || key == "rate" || key == "peak") {
    const std::optional<double> v =
        p.positional().size() == 1 ? ParseNumber(p.positional()[0]) : std::optional<double>();
    ok = v.has_value();
    if (ok && key == "length") {
      r->length = *v;
      ok = *v > 0 && *v <= 10;
    } else if (ok && key == "rate") {
      r->rate = static_cast<int>(*v);
      ok = *v >= 8000 && *v <= 96000;
    } else if (ok && key == "peak") {
      r->peak_db = *v;
      ok = *v <= 0;
    }
  } else if (key == "loop") {
    r->loop = true;
    ok = p.Number("crossfade", &r->crossfade) && r->crossfade > 0;
  } else if (key == "echo") {
    // Feedback below 1 makes the repeats die away, and it keeps the ring time worked out in
    // RenderRecipe positive and finite.
    ok = p.Number("delay", &r->echo_delay) && p.Number("feedback", &r->echo_feedback) &&
         p.Number("mix", &r->echo_mix) && r->echo_delay > 0 && r->echo_feedback < 1;
  } else if (key == "reverb") {
    ok = p.Number("mix", &r->reverb_mix) && p.Number("size", &r->reverb_size) &&
         p.Number("damp", &r->reverb_damp);
  } else {
    *error = LineError(line, "unknown setting '" + key + "'");
    return false;
  }
  if (ok && !p.Unused().empty()) {
    *error = LineError(line, "unknown setting '" + p.Unused() + "' for '" + key + "'");
    return false;
  }
  if (!ok) *error = LineError(line, "bad values for '" + key + "'");
  return ok;
}

double LayerEnd(const Layer& l) {
  // Decay is left out because the key is let go after attack plus hold, whether or not the decay
  // has finished. With attack 0.001, hold 0.12 and release 0.05 the layer lasts 0.001 + 0.12 +
  // 0.075 = 0.196 seconds.
  return l.start + l.env.attack + l.hold + l.env.release * 1.5;
}

void RenderLayer(const Layer& l, int rate, std::vector<float>& out) {
  const size_t first = static_cast<size_t>(l.start * rate);
  const size_t count = static_cast<size_t>((LayerEnd(l) - l.start) * rate);
  Oscillator osc(static_cast<uint32_t>(l.seed) * 2654435761u);
  Envelope env;
  env.Start(l.env, rate);
  Filter low, high;
  const size_t hold_samples = static_cast<size_t>((l.env.attack + l.hold) * rate);
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    if (i == hold_samples) env.Release();
    double semis = 0;
    if (!l.arp.empty()) {
      // With three entries and a step of 0.05, t = 0.17 gives step 3: cycling returns to entry 0,
      // while the once mode stays on entry 2.
      size_t step = static_cast<size_t>(t / l.arp_step);
      step = l.arp_once ? std::min(step, l.arp.size() - 1) : step % l.arp.size();
      semis += l.arp[step];
    }
    if (l.vibrato_depth > 0) semis += l.vibrato_depth * std::sin(6.283185307179586 * l.vibrato_rate * t);
    // Arpeggio and vibrato are summed in semitones and applied as one factor, 12 semitones being a
    // doubling. A layer without a pitch line plays at 440 Hz.
    const double hz = (l.pitch.empty() ? 440.0 : l.pitch.At(t)) * std::pow(2.0, semis / 12.0);
    float v = osc.Next(l.wave, hz, l.duty, rate);
    // Cutoffs follow their paths in steps of 16 samples, about 0.36 ms at 44100 Hz, which saves
    // work on each sample. Index 0 is included, so a filter is set before its first use.
    if (i % 16 == 0) {
      if (!l.lowpass.empty()) low.Set(l.lowpass.At(t), l.q, rate);
      if (!l.highpass.empty()) high.Set(l.highpass.At(t), 0.707, rate);
    }
    if (!l.lowpass.empty()) v = low.Process(v);
    if (!l.highpass.empty()) high.Process(v, &v);
    out[first + i] += v * env.Next() * static_cast<float>(l.gain);
  }
}

}  // namespace

bool ParseRecipe(std::string_view text, Recipe* recipe, std::string* error) {
  *recipe = Recipe();
  for (const Line& line : SplitLines(text)) {
    if (line.words[0] == "layer") {
      recipe->layers.emplace_back();
      // The default seed is the layer's position, counted from 1, so noise layers without a seed
      // of their own get different ones.
      recipe->layers.back().seed = static_cast<int>(recipe->layers.size());
      if (!ParseLayerHead(line, &recipe->layers.back(), error)) return false;
    } else if (line.indented) {
      if (recipe->layers.empty()) {
        *error = LineError(line, "indented setting before any layer");
        return false;
      }
      if (!ParseLayerLine(line, &recipe->layers.back(), error)) return false;
    } else if (!ParseSoundLine(line, recipe, error)) {
      return false;
    }
  }
  if (recipe->layers.empty()) {
    *error = "a sound needs at least one layer";
    return false;
  }
  if (recipe->loop && recipe->length <= 0) {
    *error = "a looping sound needs a length";
    return false;
  }
  return true;
}

Sound RenderRecipe(const Recipe& r) {
  double ring = 0;
  for (const Layer& l : r.layers) ring = std::max(ring, LayerEnd(l));
  // Adds the time until the repeats fall to 1%: with delay 0.2 and feedback 0.5 that is 6.64
  // repeats, or 1.33 seconds. Zero feedback is kept out because its logarithm is infinite.
  if (r.echo_mix > 0 && r.echo_feedback > 0)
    ring += r.echo_delay * std::log(0.01) / std::log(r.echo_feedback);
  // The cap applies only to a length worked out from the layers; a written length may be longer.
  const double length = r.length > 0 ? r.length : std::min(ring, 1.45);
  const size_t keep = static_cast<size_t>(length * r.rate);
  // A loop is taken long enough to cross-fade its continuation into its start.
  const size_t take = r.loop ? keep + static_cast<size_t>(r.crossfade * r.rate) : keep;
  Sound sound;
  sound.rate = r.rate;
  sound.samples.assign(take, 0.0f);
  for (const Layer& l : r.layers) RenderLayer(l, r.rate, sound.samples);
  if (r.echo_mix > 0) {
    Echo echo(r.echo_delay, r.echo_feedback, r.echo_mix, r.rate);
    for (float& s : sound.samples) s = echo.Process(s);
  }
  if (r.reverb_mix > 0) {
    Reverb room(r.reverb_size, r.reverb_damp, r.rate);
    for (float& s : sound.samples) s += room.Process(s) * static_cast<float>(r.reverb_mix);
  }
  if (r.loop) {
    // The join comes first, so the offset is measured over just the samples that stay. Edge fades
    // are left out here because they would dip the level at every repeat.
    CrossfadeLoop(sound.samples, keep);
    RemoveOffset(sound.samples);
  } else {
    RemoveOffset(sound.samples);
    // 1 ms in and 10 ms out, or 44 and 441 samples at 44100 Hz. Removing the offset afterwards
    // would lift the faded ends away from zero.
    FadeEdges(sound.samples, r.rate / 1000, r.rate / 100);
  }
  Normalise(sound.samples, r.peak_db);
  return sound;
}

}  // namespace synth
