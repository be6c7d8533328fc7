// Rendering a score: every note of every part as a voice, channels through their echo, the room on top.
#include <algorithm>
#include <cmath>

#include "recipe.h"
#include "score.h"
#include "text.h"

namespace synth {

namespace {

// The drum kit, written as sound recipes; hit levels are set by kDrumLevel.
const char* const kDrumRecipes[] = {
    // kick: a sine thump falling from a click to a low boom
    "layer sine\n env attack=0.001 decay=0.3 sustain=0 release=0.05 hold=0.12\n pitch 170 0.07 48\n"
    "layer noise gain=0.4\n env attack=0.0005 decay=0.01 sustain=0 release=0.005 hold=0.004\n"
    " lowpass 3000\n",
    // snare: a short body tone under bright noise
    "layer triangle gain=0.7\n env attack=0.001 decay=0.09 sustain=0 release=0.03 hold=0.03\n"
    " pitch 210 0.05 160\n"
    "layer noise\n env attack=0.001 decay=0.16 sustain=0 release=0.05 hold=0.05\n highpass 1200\n"
    " lowpass 9000\n",
    // closed hat
    "layer noise\n env attack=0.0005 decay=0.035 sustain=0 release=0.01 hold=0.01\n highpass 7500\n",
    // open hat
    "layer noise\n env attack=0.001 decay=0.22 sustain=0 release=0.06 hold=0.08\n highpass 6500\n",
    // clap: three quick bursts and a short tail
    "layer noise\n env attack=0.0005 decay=0.012 sustain=0 release=0.005 hold=0.004\n highpass 900\n"
    " lowpass 3500\n"
    "layer noise at=0.011 seed=7\n env attack=0.0005 decay=0.012 sustain=0 release=0.005 hold=0.004\n"
    " highpass 900\n lowpass 3500\n"
    "layer noise at=0.022 seed=9\n env attack=0.0005 decay=0.13 sustain=0 release=0.04 hold=0.02\n"
    " highpass 900\n lowpass 3500\n",
    // low tom
    "layer sine\n env attack=0.001 decay=0.28 sustain=0 release=0.05 hold=0.1\n pitch 140 0.2 82\n",
    // high tom
    "layer sine\n env attack=0.001 decay=0.24 sustain=0 release=0.05 hold=0.08\n pitch 230 0.2 140\n",
    // crash
    "layer noise\n env attack=0.002 decay=1.1 sustain=0 release=0.3 hold=0.3\n highpass 4200\n"
    "layer square duty=0.5 gain=0.12\n env attack=0.002 decay=0.6 sustain=0 release=0.2 hold=0.1\n"
    " pitch 587\n highpass 3000\n",
};
// One level for each recipe, in the same order. RenderRecipe brings every hit to the same peak, so
// these values alone set how loud the drums are against each other.
const float kDrumLevel[] = {1.0f, 0.75f, 0.3f, 0.3f, 0.65f, 0.8f, 0.75f, 0.35f};

// Renders each drum once per score, so a hit in the music only has to add stored samples. The
// result follows the recipe order, and drum pitch 1 is entry 0.
std::vector<std::vector<float>> RenderKit(int rate) {
  std::vector<std::vector<float>> kit;
  for (size_t i = 0; i < sizeof(kDrumRecipes) / sizeof(kDrumRecipes[0]); ++i) {
    Recipe r;
    std::string error;
    ParseRecipe(kDrumRecipes[i], &r, &error);
    // Set after parsing, since ParseRecipe resets the whole recipe. The hits must have the score's
    // rate because they are mixed sample for sample.
    r.rate = rate;
    Sound s = RenderRecipe(r);
    for (float& v : s.samples) v *= kDrumLevel[i];
    kit.push_back(s.samples);
  }
  return kit;
}

// A note placed on the time line of the whole piece. For a drum instrument the pitch is a kit
// number counted from 1.
struct Event {
  double start, length;  // seconds
  int pitch;
  float velocity;
};

void RenderVoice(const Instrument& in, const Event& e, double from_hz, int rate, std::vector<float>& out) {
  const size_t first = static_cast<size_t>(e.start * rate);
  // The gate is the share of the note for which the key is held: a 0.5 second note with gate 0.8
  // is let go after 0.4. Very short notes still get 10 ms.
  const size_t gate = static_cast<size_t>(std::max(0.01, e.length * in.gate) * rate);
  const double hz = MidiToHz(e.pitch);
  const double detune = std::pow(2.0, in.detune / 1200.0);
  Oscillator a(static_cast<uint32_t>(e.pitch) * 7919u + 1u), b(static_cast<uint32_t>(e.pitch) * 104729u + 3u);
  b.SetPhase(0.37);
  Envelope env;
  env.Start(in.env, rate);
  Filter filter;
  const float gain = static_cast<float>(in.gain) * e.velocity;
  // The loop ends when the envelope is done or the buffer is full, not at the note's length, so a
  // release rings on over the notes that follow.
  for (size_t i = 0; first + i < out.size(); ++i) {
    if (i == gate) env.Release();
    const float level = env.Next();
    if (env.Done()) break;
    const double t = static_cast<double>(i) / rate;
    double f = hz;
    // The slide is even in pitch: from 220 to 440 Hz with glide 0.1, the voice is at 311 Hz after
    // 0.05 seconds. An instrument's first note has no earlier pitch and starts on its own.
    if (in.glide > 0 && from_hz > 0 && t < in.glide) f = from_hz * std::pow(hz / from_hz, t / in.glide);
    if (in.vibrato > 0 && t > in.vibrato_delay) {
      // Vibrato grows to full depth over 0.3 seconds: with a delay of 0.2 it is at half depth at t
      // = 0.35.
      const double ramp = std::min(1.0, (t - in.vibrato_delay) / 0.3);
      f *= std::pow(2.0, ramp * in.vibrato * std::sin(6.283185307179586 * in.vibrato_rate * t) / 12.0);
    }
    float v = a.Next(in.wave, f, in.duty, rate);
    if (in.detune != 0) v = 0.6f * (v + b.Next(in.wave, f * detune, in.duty, rate));
    if (in.lowpass > 0) {
      // The cutoff starts at lowpass + filter_env and sinks towards lowpass. With 800 and 2000 it
      // begins at 2800 Hz and is near 1536 Hz after one filter_decay.
      if (i % 16 == 0) filter.Set(in.lowpass + in.filter_env * std::exp(-t / in.filter_decay), in.q, rate);
      v = filter.Process(v);
    }
    out[first + i] += v * level * gain;
  }
}

// Every note of one instrument through the whole order, in seconds.
std::vector<Event> InstrumentEvents(const Score& score, const std::string& name) {
  std::vector<Event> events;
  const double step = score.StepSeconds();
  int offset = 0;
  for (const std::string& section_name : score.order) {
    // at() throws on an unknown name; ParseScore has already refused an order that contains one.
    const Section& section = score.sections.at(section_name);
    for (const Part& part : section.parts) {
      if (part.instrument != name) continue;
      for (const Note& n : PartNotes(score, section, part)) {
        events.push_back({(offset + n.step) * step, n.length * step, n.pitch, n.velocity});
      }
    }
    // Moves on even when this instrument has no part in the section, which keeps all instruments
    // aligned.
    offset += SectionSteps(score, section);
  }
  // Parts of one instrument in the same section are collected one after another, so they need
  // sorting by time for each glide to start from the note before. Notes that start together keep
  // their written order.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& x, const Event& y) { return x.start < y.start; });
  return events;
}

}  // namespace

Sound RenderScore(const Score& score) {
  const int rate = score.rate;
  const double body = ScoreSeconds(score);
  const size_t body_samples = static_cast<size_t>(body * rate);
  const size_t take = body_samples + static_cast<size_t>(score.tail * rate);
  std::vector<float> mix(take, 0.0f), send(take, 0.0f), channel(take, 0.0f);
  const std::vector<std::vector<float>> kit = RenderKit(rate);
  for (const Instrument& in : score.instruments) {
    std::fill(channel.begin(), channel.end(), 0.0f);
    double previous_hz = 0;
    for (const Event& e : InstrumentEvents(score, in.name)) {
      if (in.drums) {
        // A pitch outside the kit, such as an ordinary note name in a drum part, makes no sound.
        if (e.pitch < 1 || e.pitch > static_cast<int>(kit.size())) continue;
        const std::vector<float>& hit = kit[static_cast<size_t>(e.pitch - 1)];
        const size_t first = static_cast<size_t>(e.start * rate);
        const float g = static_cast<float>(in.gain) * e.velocity;
        for (size_t i = 0; i < hit.size() && first + i < take; ++i) channel[first + i] += hit[i] * g;
      } else {
        RenderVoice(in, e, previous_hz, rate, channel);
        previous_hz = MidiToHz(e.pitch);
      }
    }
    // The delay is counted in steps, so it follows the tempo: 3 steps of 0.125 seconds give 0.375.
    // The whole channel runs through, silence included, so repeats can ring into the tail.
    if (in.echo_steps > 0) {
      Echo echo(in.echo_steps * score.StepSeconds(), in.echo_feedback, in.echo_mix, rate);
      for (float& s : channel) s = echo.Process(s);
    }
    const float to_room = static_cast<float>(in.reverb);
    for (size_t i = 0; i < take; ++i) {
      mix[i] += channel[i];
      send[i] += channel[i] * to_room;
    }
  }
  // All instruments share one room. Their own reverb amounts have already scaled what went into
  // the send, and the result is added to the dry mix.
  Reverb room(score.reverb_size, score.reverb_damp, rate);
  const float wet = static_cast<float>(score.reverb_mix);
  for (size_t i = 0; i < take; ++i) mix[i] += room.Process(send[i]) * wet;
  if (score.lowpass > 0) {
    Filter top;
    top.Set(score.lowpass, 0.6, rate);
    for (float& s : mix) s = top.Process(s);
  }

  if (score.loop) {
    WrapLoop(mix, body_samples);
    RemoveOffset(mix);
  } else {
    RemoveOffset(mix);
    // 5 ms in, and the last 60% of the tail out: a 2 second tail fades over 1.2 seconds.
    FadeEdges(mix, rate / 200, static_cast<int>(score.tail * 0.6 * rate));
  }
  // A gentle tape-like squash of the loudest peaks lets the track sit louder without clipping.
  Normalise(mix, 0.0);
  // The curve expects a peak of 1, which the division maps back to 1, while 0.5 rises to about
  // 0.68. The second Normalise then sets the wanted peak.
  for (float& s : mix) s = std::tanh(1.4f * s) / std::tanh(1.4f);
  Normalise(mix, score.peak_db);
  Sound sound;
  sound.rate = rate;
  sound.samples = std::move(mix);
  return sound;
}

}  // namespace synth
