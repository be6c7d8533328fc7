// Arranging: a part's notes through a section, from its pattern or generated from the section's chords.
#include <algorithm>

#include "score.h"

namespace synth {

namespace {

// The chord's tones placed in the octave that starts at `low`, lowest first.
std::vector<int> Voicing(const Chord& chord, int low) {
  std::vector<int> tones;
  for (int interval : chord.intervals) {
    const int pc = (chord.root + interval) % 12;
    tones.push_back(low + ((pc - low) % 12 + 12) % 12);
  }
  std::sort(tones.begin(), tones.end());
  tones.erase(std::unique(tones.begin(), tones.end()), tones.end());
  return tones;
}

int BassRoot(const Chord& chord) {
  return 31 + ((chord.root - 7) % 12 + 12) % 12;
}  // G1 to F#2

void Add(std::vector<Note>& out, const Chord& c, int at, int length, int pitch, float velocity) {
  if (at >= c.length) return;
  Note n;
  n.step = c.step + at;
  n.length = std::min(length, c.length - at);
  n.pitch = pitch;
  n.velocity = velocity;
  out.push_back(n);
}

// Bass lines: a root per chord, repeated eighths, octave jumps, a gallop, a walk or a 3-3-2 push.
bool Bass(const std::string& style, const Chord& c, int beat, std::vector<Note>& out) {
  const int root = BassRoot(c);
  const int eighth = std::max(1, beat / 2);
  if (style == "root") {
    Add(out, c, 0, c.length, root, 0.9f);
  } else if (style == "eighths" || style == "octaves") {
    for (int s = 0, i = 0; s < c.length; s += eighth, ++i) {
      const int up = style == "octaves" && i % 2 == 1 ? 12 : 0;
      Add(out, c, s, eighth, root + up, i % 4 == 0 ? 1.0f : 0.75f);
    }
  } else if (style == "drive") {
    for (int s = 0; s < c.length; s += beat) {
      Add(out, c, s, beat / 2, root, 1.0f);
      Add(out, c, s + beat / 2, beat / 4, root, 0.7f);
      Add(out, c, s + beat * 3 / 4, beat / 4, root, 0.7f);
    }
  } else if (style == "walk") {
    static const int kSteps[4] = {0, 7, 12, 7};
    for (int s = 0, i = 0; s < c.length; s += beat, ++i) Add(out, c, s, beat, root + kSteps[i % 4], 0.85f);
  } else if (style == "push") {
    for (int s = 0; s < c.length; s += beat * 2) {
      Add(out, c, s, beat * 3 / 4, root, 1.0f);
      Add(out, c, s + beat * 3 / 4, beat * 3 / 4, root, 0.8f);
      Add(out, c, s + beat * 3 / 2, beat / 2, root + 12, 0.7f);
    }
  } else {
    return false;
  }
  return true;
}

// Chords for a pad or keys: held, in halves or quarters, off-beat stabs, or repeated eighths.
bool Pad(const std::string& style, const Chord& c, int beat, std::vector<Note>& out) {
  const std::vector<int> tones = Voicing(c, 55);
  auto hit = [&](int at, int length, float velocity) {
    for (int t : tones) Add(out, c, at, length, t, velocity);
  };
  if (style == "hold") {
    hit(0, c.length, 0.8f);
  } else if (style == "half" || style == "quarter" || style == "pulse8") {
    const int every = style == "half" ? beat * 2 : style == "quarter" ? beat : std::max(1, beat / 2);
    for (int s = 0, i = 0; s < c.length; s += every, ++i) hit(s, every, i == 0 ? 0.9f : 0.7f);
  } else if (style == "stab") {
    for (int s = beat / 2; s < c.length; s += beat) hit(s, std::max(1, beat / 4), 0.8f);
  } else {
    return false;
  }
  return true;
}

// Arpeggios over two octaves of the chord, restarting with every chord.
bool Arp(const std::string& style, const Chord& c, int beat, std::vector<Note>& out) {
  std::vector<int> tones = Voicing(c, 60);
  const size_t n = tones.size();
  for (size_t i = 0; i < n; ++i) tones.push_back(tones[i] + 12);
  std::vector<int> order;
  int every = std::max(1, beat / 4);
  if (style == "up16" || style == "up8") {
    for (size_t i = 0; i < tones.size(); ++i) order.push_back(static_cast<int>(i));
    if (style == "up8") every = std::max(1, beat / 2);
  } else if (style == "down16") {
    for (size_t i = tones.size(); i-- > 0;) order.push_back(static_cast<int>(i));
  } else if (style == "updown16") {
    for (size_t i = 0; i < tones.size(); ++i) order.push_back(static_cast<int>(i));
    for (size_t i = tones.size() - 1; i-- > 1;) order.push_back(static_cast<int>(i));
  } else if (style == "broken") {
    order = {0, 2, static_cast<int>(n), 2};
    if (n < 3) order = {0, 1, static_cast<int>(n), 1};
  } else {
    return false;
  }
  for (int s = 0, i = 0; s < c.length; s += every, ++i) {
    const int pitch = tones[static_cast<size_t>(order[static_cast<size_t>(i) % order.size()])];
    Add(out, c, s, every, pitch, i % 4 == 0 ? 0.9f : 0.7f);
  }
  return true;
}

}  // namespace

std::vector<Note> PartNotes(const Score& score, const Section& section, const Part& part) {
  const int steps = SectionSteps(score, section);
  std::vector<Note> out;
  if (part.generated) {
    const auto prog = score.progressions.find(section.chords);
    if (prog == score.progressions.end()) return out;
    for (const Chord& c : prog->second.chords) {
      if (!Bass(part.source, c, score.grid, out) && !Pad(part.source, c, score.grid, out) &&
          !Arp(part.source, c, score.grid, out)) {
        return {};
      }
    }
  } else {
    const auto it = score.patterns.find(part.source);
    if (it == score.patterns.end() || it->second.steps <= 0) return out;
    const Pattern& pat = it->second;
    for (int start = 0; start < steps; start += pat.steps) {
      for (Note n : pat.notes) {
        n.step += start;
        if (n.step >= steps) continue;
        n.length = std::min(n.length, steps - n.step);
        out.push_back(n);
      }
    }
  }
  for (Note& n : out) n.pitch += part.transpose;
  return out;
}

}  // namespace synth
