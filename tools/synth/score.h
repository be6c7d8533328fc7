// Music scores: instruments, note patterns, chord progressions, sections and their order.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dsp.h"
#include "pcm.h"

namespace synth {

struct Instrument {
  std::string name;
  bool drums = false;  // the built-in kit; notes are drum hits
  Wave wave = Wave::kSquare;
  double duty = 0.5;
  Adsr env{0.005, 0.2, 0.6, 0.1};
  double gain = 0.3;
  double gate = 0.9;           // share of a note's written length that the key is held
  double detune = 0;           // cents of a second, detuned oscillator; 0 is one oscillator
  double vibrato = 0;          // semitones
  double vibrato_rate = 5.5;   // Hz
  double vibrato_delay = 0.2;  // seconds into a note before the vibrato sets in
  double lowpass = 0;          // Hz; 0 is open
  double filter_env = 0;       // Hz added to the cutoff at the note's start, dying away over filter_decay
  double filter_decay = 0.15;
  double q = 0.707;
  double echo_steps = 0, echo_feedback = 0.3, echo_mix = 0.3;
  double reverb = 0;  // share sent to the room
  double glide = 0;   // seconds to slide from the previous note
};

struct Note {
  int step = 0;    // from the start of the pattern
  int length = 1;  // in steps
  int pitch = 0;   // note number, or drum number for the kit
  float velocity = 0.8f;
};

struct Pattern {
  int steps = 0;
  int step = 1;  // grid steps each written word spans
  std::vector<Note> notes;
};

struct Chord {
  int step = 0, length = 0;
  int root = 0;                // pitch class
  std::vector<int> intervals;  // semitones above the root
};

struct Progression {
  int steps = 0;
  std::vector<Chord> chords;
};

struct Part {
  std::string instrument;
  std::string source;  // a pattern's name, or a style ("drive", "hold", "up16", ...) when generated
  bool generated = false;
  int transpose = 0;
};

struct Section {
  std::string chords;  // a progression's name, or empty
  std::vector<Part> parts;
};

struct Score {
  double tempo = 120;  // beats a minute
  int grid = 4;        // steps a beat
  int bar = 4;         // beats a bar
  int rate = 32000;
  bool loop = false;
  double tail = 2.5;  // seconds of ring after the last bar of a track that ends
  double peak_db = -1;
  double reverb_size = 0.6, reverb_damp = 0.4, reverb_mix = 1.0;
  double lowpass = 0;  // Hz of a gentle top cut on the whole mix; 0 is open
  std::string key;     // for people: the key and mode the track is in
  std::vector<Instrument> instruments;
  std::map<std::string, Pattern> patterns;
  std::map<std::string, Progression> progressions;
  std::map<std::string, Section> sections;
  std::vector<std::string> order;

  int StepsPerBar() const { return grid * bar; }
  double StepSeconds() const { return 60.0 / tempo / grid; }
};

enum Drum { kKick = 1, kSnare, kHat, kOpenHat, kClap, kTomLow, kTomHigh, kCrash };

bool ParseScore(std::string_view text, Score* score, std::string* error);

// A section's length in steps: its progression's, else its longest pattern's.
int SectionSteps(const Score& score, const Section& section);

// The notes one part plays through a section, patterns repeated or cut to its length.
std::vector<Note> PartNotes(const Score& score, const Section& section, const Part& part);

// The whole track's length in seconds, without the tail.
double ScoreSeconds(const Score& score);

Sound RenderScore(const Score& score);

}  // namespace synth
