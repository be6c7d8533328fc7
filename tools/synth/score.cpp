// Music scores: reading the text form and checking that everything it names exists.
#include "score.h"

#include <algorithm>
#include <set>

#include "text.h"

namespace synth {

namespace {

// Builds a score from text line by line, then checks the names it uses. ParseScore keeps a pointer
// to the open pattern or chord progression: a line that does not start with one of these words
// continues that block, and a line that does closes it and goes to its own parser. Sections and
// the order hold only names, so they may come before what they refer to; Check looks the names up
// after the last line. SectionSteps and ScoreSeconds turn the finished score into lengths.
const std::set<std::string> kKeywords = {"tempo",  "grid",    "bar",    "rate",    "key",
                                         "loop",   "end",     "peak",   "reverb",  "instrument",
                                         "master", "pattern", "chords", "section", "order"};

std::optional<int> ParseDrum(char c) {
  switch (c) {
    case 'k':
      return kKick;
    case 's':
      return kSnare;
    case 'h':
      return kHat;
    case 'o':
      return kOpenHat;
    case 'p':
      return kClap;
    case 't':
      return kTomLow;
    case 'T':
      return kTomHigh;
    case 'c':
      return kCrash;
    default:
      return std::nullopt;
  }
}

// One sounding element of a step: "D5", "D5!", "k", "s?"; '!' is an accent and '?' a soft touch.
bool ParseHit(std::string word, Note* note) {
  note->velocity = 0.8f;
  // The mark is cut off before the length test below, so "k!" is still seen as a single drum
  // letter.
  if (!word.empty() && (word.back() == '!' || word.back() == '?')) {
    note->velocity = word.back() == '!' ? 1.0f : 0.5f;
    word.pop_back();
  }
  // One character is a drum and anything longer is a pitch, so "c" is the crash while "C4" is a
  // note. Both are stored in the same pitch field.
  if (word.size() == 1) {
    const std::optional<int> drum = ParseDrum(word[0]);
    if (!drum) return false;
    note->pitch = *drum;
    return true;
  }
  const std::optional<int> pitch = ParseNote(word);
  if (!pitch) return false;
  note->pitch = *pitch;
  return true;
}

// Appends to the pattern, whose step count doubles as the write position, so a pattern may run
// over several lines. Bar signs take no time and are not checked against the bar length.
bool AddPatternWords(const Line& line, Pattern* pattern, std::string* error) {
  for (std::string word : line.words) {
    if (word == "|") continue;
    int repeat = 1;
    const size_t star = word.find('*');
    if (star != std::string::npos) {
      const std::optional<double> n = ParseNumber(word.substr(star + 1));
      if (!n || *n < 1 || *n > 256) {
        *error = LineError(line, "bad repeat in '" + word + "'");
        return false;
      }
      repeat = static_cast<int>(*n);
      word = word.substr(0, star);
    }
    // Each repeat is handled as if the word had been written again. With step=2, "D5 -*3" gives
    // one note at step 0 that grows from 2 to 8 steps, and the pattern ends at step 8.
    for (int r = 0; r < repeat; ++r) {
      const int step = pattern->steps;
      pattern->steps += pattern->step;
      if (word == ".") continue;
      if (word == "-") {
        // Holds every note that began on the latest onset.
        int onset = -1;
        for (const Note& n : pattern->notes) onset = std::max(onset, n.step);
        for (Note& n : pattern->notes) {
          // Only a note that ends exactly here is held on: in "D5 . -" the rest has broken the
          // note, so the dash merely adds silence. Notes of a chord start together and grow
          // together.
          if (n.step == onset && n.step + n.length == step) n.length += pattern->step;
        }
        continue;
      }
      size_t begin = 0;
      // Splits on '+', and all pieces get the same step, which makes them a chord. For "D5+A5" the
      // pieces begin at 0 and 3, then begin becomes 6, past the word's size of 5, and the loop
      // ends.
      while (begin <= word.size()) {
        size_t plus = word.find('+', begin);
        if (plus == std::string::npos) plus = word.size();
        Note note;
        note.step = step;
        note.length = pattern->step;
        if (!ParseHit(word.substr(begin, plus - begin), &note)) {
          *error = LineError(line, "cannot read '" + word + "' as notes or drum hits");
          return false;
        }
        pattern->notes.push_back(note);
        begin = plus + 1;
      }
    }
  }
  return true;
}

// Splits a symbol into root and quality: "Bbm7" is read as "Bb" and "m7". A 'b' counts as a flat
// only straight after the letter, and a quality missing from the table makes the whole symbol
// fail.
bool ParseChordSymbol(const std::string& word, int* root, std::vector<int>* intervals) {
  static const std::map<std::string, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},     {"7", {0, 4, 7, 10}},      {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"dim", {0, 3, 6}},   {"aug", {0, 4, 8}},        {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},      {"5", {0, 7}},        {"m9", {0, 3, 7, 10, 14}}, {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}}, {"m6", {0, 3, 7, 9}}, {"7sus4", {0, 5, 7, 10}},  {"dim7", {0, 3, 6, 9}},
      {"m7b5", {0, 3, 6, 10}}};
  // An empty name can come from a doubled comma. Taking the rest of it from position 1 would
  // throw.
  if (word.empty()) return false;
  size_t i = 1;
  while (i < word.size() && (word[i] == '#' || (word[i] == 'b' && i == 1))) ++i;
  // The octave only completes the note name. It drops out in the modulo below, which leaves a root
  // from 0 to 11.
  const std::optional<int> note = ParseNote(word.substr(0, i) + "4");
  const auto quality = kQualities.find(word.substr(i));
  if (!note || quality == kQualities.end()) return false;
  *root = ((*note % 12) + 12) % 12;
  *intervals = quality->second;
  return true;
}

// One word fills one bar, and names joined by commas share it. The progression's step count is
// where the next chord starts, so chords may also run over several lines.
bool AddChordWords(const Line& line, int bar_steps, Progression* prog, std::string* error) {
  for (const std::string& word : line.words) {
    if (word == "|") continue;
    if (word == "-") {
      if (prog->chords.empty()) {
        *error = LineError(line, "'-' before any chord");
        return false;
      }
      // Lengthens the last chord instead of adding an equal one, so a chord held for two bars
      // stays a single entry.
      prog->chords.back().length += bar_steps;
      prog->steps += bar_steps;
      continue;
    }
    std::vector<std::string> names;
    size_t begin = 0;
    while (begin <= word.size()) {
      size_t comma = word.find(',', begin);
      if (comma == std::string::npos) comma = word.size();
      names.push_back(word.substr(begin, comma - begin));
      begin = comma + 1;
    }
    const int share = bar_steps / static_cast<int>(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      Chord chord;
      chord.step = prog->steps;
      // The last name takes what the division leaves over: three names in a 16-step bar get 5, 5
      // and 6 steps, so the bar always adds up.
      chord.length = i + 1 == names.size() ? bar_steps - share * static_cast<int>(i) : share;
      if (!ParseChordSymbol(names[i], &chord.root, &chord.intervals)) {
        *error = LineError(line, "cannot read chord '" + names[i] + "'");
        return false;
      }
      prog->steps += chord.length;
      prog->chords.push_back(chord);
    }
  }
  return true;
}

bool ParseInstrument(const Line& line, Score* score, std::string* error) {
  Params p(line.words, 2);
  if (line.words.size() < 3 || p.positional().size() != 1) {
    *error = LineError(line, "an instrument needs a name and a wave (or 'drums')");
    return false;
  }
  Instrument in;
  in.name = line.words[1];
  if (p.positional()[0] == "drums") {
    in.drums = true;
  } else if (const std::optional<Wave> wave = ParseWave(p.positional()[0])) {
    in.wave = *wave;
  } else {
    *error = LineError(line, "unknown wave '" + p.positional()[0] + "'");
    return false;
  }
  const bool ok =
      p.Number("duty", &in.duty) && p.Number("attack", &in.env.attack) && p.Number("decay", &in.env.decay) &&
      p.Number("sustain", &in.env.sustain) && p.Number("release", &in.env.release) &&
      p.Number("gain", &in.gain) && p.Number("gate", &in.gate) && p.Number("detune", &in.detune) &&
      p.Number("vibrato", &in.vibrato) && p.Number("vibrate", &in.vibrato_rate) &&
      p.Number("vibdelay", &in.vibrato_delay) && p.Number("lowpass", &in.lowpass) &&
      p.Number("filterenv", &in.filter_env) && p.Number("filterdecay", &in.filter_decay) &&
      p.Number("q", &in.q) && p.Number("echo", &in.echo_steps) && p.Number("feedback", &in.echo_feedback) &&
      p.Number("wet", &in.echo_mix) && p.Number("reverb", &in.reverb) && p.Number("glide", &in.glide) &&
      in.duty > 0 && in.duty < 1 && in.echo_feedback < 1;
  // Covers unreadable numbers as well as the limits: duty strictly between 0 and 1, and feedback
  // below 1 so that echoes die away.
  if (!ok) {
    *error = LineError(line, "bad values for instrument '" + in.name + "'");
    return false;
  }
  if (!p.Unused().empty()) {
    *error = LineError(line, "unknown instrument setting '" + p.Unused() + "'");
    return false;
  }
  // Names must be unique because RenderScore collects notes by instrument name: with two of the
  // same name, every part would be played by both.
  for (const Instrument& other : score->instruments) {
    if (other.name == in.name) {
      *error = LineError(line, "instrument '" + in.name + "' defined twice");
      return false;
    }
  }
  score->instruments.push_back(in);
  return true;
}

// "lead_a", "lead_a+12", "@drive", "@hold-12".
Part ParsePart(const std::string& instrument, std::string source) {
  Part part;
  part.instrument = instrument;
  const size_t sign = source.find_last_of("+-");
  // The ending counts as a transposition only if digits alone follow the last sign. "lead_a-12" is
  // the pattern "lead_a" moved down 12 semitones, while "lead-a" stays a whole name. A pattern
  // named "verse-2" would be read as "verse" moved down 2.
  if (sign != std::string::npos && sign + 1 < source.size() &&
      source.find_first_not_of("0123456789", sign + 1) == std::string::npos) {
    part.transpose = std::stoi(source.substr(sign + 1)) * (source[sign] == '-' ? -1 : 1);
    source = source.substr(0, sign);
  }
  // Tested after the transposition is cut off, so "@hold-12" gives the style "hold". The mark
  // itself is not stored.
  part.generated = !source.empty() && source[0] == '@';
  part.source = part.generated ? source.substr(1) : source;
  return part;
}

bool ParseSection(const Line& line, Score* score, std::string* error) {
  if (line.words.size() < 3) {
    *error = LineError(line, "a section needs a name and at least one part");
    return false;
  }
  Section section;
  for (size_t i = 2; i < line.words.size(); ++i) {
    const std::string& w = line.words[i];
    const size_t eq = w.find('=');
    // Refuses a missing '=' and an empty name on either side of it.
    if (eq == std::string::npos || eq == 0 || eq + 1 == w.size()) {
      *error = LineError(line, "parts are written instrument=pattern, not '" + w + "'");
      return false;
    }
    // "chords" is reserved here: it names the section's progression and adds no part, so an
    // instrument of that name could not be given one.
    if (w.substr(0, eq) == "chords") {
      section.chords = w.substr(eq + 1);
    } else {
      section.parts.push_back(ParsePart(w.substr(0, eq), w.substr(eq + 1)));
    }
  }
  // A later section with the same name replaces the earlier one.
  score->sections[line.words[1]] = section;
  return true;
}

bool ParseOrder(const Line& line, Score* score, std::string* error) {
  // Adds to the order already there, so several order lines join into one.
  for (size_t i = 1; i < line.words.size(); ++i) {
    std::string name = line.words[i];
    int repeat = 1;
    const size_t star = name.find('*');
    if (star != std::string::npos) {
      const std::optional<double> n = ParseNumber(name.substr(star + 1));
      if (!n || *n < 1 || *n > 64) {
        *error = LineError(line, "bad repeat in '" + name + "'");
        return false;
      }
      repeat = static_cast<int>(*n);
      name = name.substr(0, star);
    }
    // Repeats are written out: "verse*2 chorus" is stored as three entries, and later code can
    // simply walk the list.
    for (int r = 0; r < repeat; ++r) score->order.push_back(name);
  }
  return true;
}

bool ParseGlobal(const Line& line, Score* score, std::string* error) {
  const std::string& key = line.words[0];
  Params p(line.words);
  bool ok = true;
  if (key == "key") {
    score->key.clear();
    for (size_t i = 1; i < line.words.size(); ++i) score->key += (i > 1 ? " " : "") + line.words[i];
    return true;
  }
  // "loop" and "end" set the same two fields, so the later line decides whether the piece repeats.
  if (key == "loop") {
    score->loop = true;
    ok = p.Number("tail", &score->tail);
  } else if (key == "end") {
    score->loop = false;
    ok = p.Number("tail", &score->tail);
  } else if (key == "reverb") {
    ok = p.Number("size", &score->reverb_size) && p.Number("damp", &score->reverb_damp) &&
         p.Number("mix", &score->reverb_mix);
  } else if (key == "master") {
    ok = p.Number("lowpass", &score->lowpass) && p.positional().empty();
  } else {
    const std::optional<double> v =
        p.positional().size() == 1 ? ParseNumber(p.positional()[0]) : std::optional<double>();
    ok = v.has_value();
    // The empty branch keeps a missing number away from the comparisons below, which read the
    // value.
    if (!ok) {
    } else if (key == "tempo") {
      score->tempo = *v;
      // The value is stored before its range is tested. That does no harm, since a failed test
      // makes ParseScore return false.
      ok = *v >= 30 && *v <= 300;
    } else if (key == "grid") {
      score->grid = static_cast<int>(*v);
      ok = *v >= 1 && *v <= 12;
    } else if (key == "bar") {
      score->bar = static_cast<int>(*v);
      ok = *v >= 1 && *v <= 12;
    } else if (key == "rate") {
      score->rate = static_cast<int>(*v);
      ok = *v >= 8000 && *v <= 96000;
    } else if (key == "peak") {
      score->peak_db = *v;
      ok = *v <= 0;
    }
  }
  if (ok && !p.Unused().empty()) {
    *error = LineError(line, "unknown setting '" + p.Unused() + "' for '" + key + "'");
    return false;
  }
  if (!ok) *error = LineError(line, "bad values for '" + key + "'");
  return ok;
}

const Instrument* FindInstrument(const Score& score, const std::string& name) {
  for (const Instrument& in : score.instruments) {
    if (in.name == name) return &in;
  }
  return nullptr;
}

// Names are looked up in the order they depend on each other: the section first, then its chords,
// instruments and patterns. Only then is the length asked for, so a zero means the section is
// really empty and not that a name is missing.
bool Check(const Score& score, std::string* error) {
  if (score.order.empty()) {
    *error = "a score needs an order of sections";
    return false;
  }
  for (const std::string& name : score.order) {
    const auto it = score.sections.find(name);
    if (it == score.sections.end()) {
      *error = "order names an unknown section '" + name + "'";
      return false;
    }
    const Section& section = it->second;
    if (!section.chords.empty() && !score.progressions.count(section.chords)) {
      *error = "section '" + name + "' names unknown chords '" + section.chords + "'";
      return false;
    }
    for (const Part& part : section.parts) {
      if (!FindInstrument(score, part.instrument)) {
        *error = "section '" + name + "' names an unknown instrument '" + part.instrument + "'";
        return false;
      }
      if (part.generated && section.chords.empty()) {
        *error = "section '" + name + "' generates '" + part.source + "' without chords";
        return false;
      }
      if (!part.generated && !score.patterns.count(part.source)) {
        *error = "section '" + name + "' names an unknown pattern '" + part.source + "'";
        return false;
      }
    }
    // A section without steps would add no time to the piece. This catches patterns that were
    // opened but never given any words.
    if (SectionSteps(score, section) <= 0) {
      *error = "section '" + name + "' is empty";
      return false;
    }
  }
  for (const auto& [name, section] : score.sections) {
    for (const Part& part : section.parts) {
      // The style names are not listed here, so the test generates the notes and takes an empty
      // result as an unknown style. Unlike the loop above, this one also covers sections that the
      // order never uses.
      if (part.generated && PartNotes(score, section, part).empty() && !section.chords.empty()) {
        *error = "section '" + name + "' asks for an unknown style '" + part.source + "'";
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool ParseScore(std::string_view text, Score* score, std::string* error) {
  *score = Score();
  Pattern* pattern = nullptr;
  Progression* prog = nullptr;
  for (const Line& line : SplitLines(text)) {
    const std::string& key = line.words[0];
    if (!kKeywords.count(key)) {
      if (pattern) {
        if (!AddPatternWords(line, pattern, error)) return false;
      } else if (prog) {
        // The bar length is taken as it stands at this line, so settings that change it must come
        // before the chords. Progressions already read are not rescaled.
        if (!AddChordWords(line, score->StepsPerBar(), prog, error)) return false;
      } else {
        *error = LineError(line, "unknown setting '" + key + "'");
        return false;
      }
      continue;
    }
    // Closes the open block on every keyword line. Stray words after an instrument line, say, are
    // then an error and not more notes.
    pattern = nullptr;
    prog = nullptr;
    if (key == "pattern" || key == "chords") {
      Params p(line.words, 2);
      double step = 1;
      // A step must lie between 1 and 16. Chords refuse the setting because their lengths are
      // counted in bars.
      if (line.words.size() < 2 || !p.positional().empty() || !p.Number("step", &step) || step < 1 ||
          step > 16 || !p.Unused().empty() || (key == "chords" && p.Has("step"))) {
        *error =
            LineError(line, "'" + key + "' takes a name" + (key == "pattern" ? " and maybe step=N" : ""));
        return false;
      }
      if (key == "pattern") {
        // Assigning a fresh Pattern makes a repeated name start over. The pointer stays usable
        // while the block is open, because a line that could add another entry closes the block
        // first.
        pattern = &(score->patterns[line.words[1]] = Pattern());
        pattern->step = static_cast<int>(step);
      }
      if (key == "chords") prog = &(score->progressions[line.words[1]] = Progression());
    } else if (key == "instrument") {
      if (!ParseInstrument(line, score, error)) return false;
    } else if (key == "section") {
      if (!ParseSection(line, score, error)) return false;
    } else if (key == "order") {
      if (!ParseOrder(line, score, error)) return false;
    } else if (!ParseGlobal(line, score, error)) {
      return false;
    }
  }
  // Runs only after the last line, when everything that can be named has been read.
  return Check(*score, error);
}

int SectionSteps(const Score& score, const Section& section) {
  // Chords alone decide the length when a section has them, even if a pattern in it is longer or
  // shorter. Otherwise the longest pattern does: with 32 and 64 steps the section lasts 64.
  if (!section.chords.empty()) {
    const auto it = score.progressions.find(section.chords);
    return it == score.progressions.end() ? 0 : it->second.steps;
  }
  int steps = 0;
  for (const Part& part : section.parts) {
    const auto it = score.patterns.find(part.source);
    if (!part.generated && it != score.patterns.end()) steps = std::max(steps, it->second.steps);
  }
  return steps;
}

double ScoreSeconds(const Score& score) {
  int steps = 0;
  for (const std::string& name : score.order) {
    const auto it = score.sections.find(name);
    // Uses the same section lengths as InstrumentEvents, so the total agrees with where the notes
    // are placed.
    if (it != score.sections.end()) steps += SectionSteps(score, it->second);
  }
  // Whole steps are added first and turned into seconds once, which avoids a rounding error that
  // grows with each section: 128 steps of 0.125 seconds give 16.
  return steps * score.StepSeconds();
}

}  // namespace synth
