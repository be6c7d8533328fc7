// The sound synthesiser's readers and finishing steps, on tiny recipes and scores written here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pcm.h"
#include "recipe.h"
#include "score.h"
#include "text.h"

namespace {

TEST(SynthText, NoteNames) {
  struct Case {
    const char* word;
    int note;  // -1 when the word is not a note
  } cases[] = {{"C4", 60},  {"A4", 69}, {"C#5", 73}, {"Bb3", 58}, {"C-1", 0},   {"B#4", 72},
               {"G9", 127}, {"H4", -1}, {"C", -1},   {"C10", -1}, {"C4.5", -1}, {"4", -1}};
  for (const Case& c : cases) {
    const std::optional<int> got = synth::ParseNote(c.word);
    EXPECT_EQ(got.value_or(-1), c.note) << c.word;
  }
  EXPECT_NEAR(synth::MidiToHz(69), 440.0, 1e-9);
  // A word starting with # is a comment; a sharp inside a note is not.
  const auto lines = synth::SplitLines("# heading\n  pitch C#5 # the tonic\n\nlength 0.2");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 2);
  EXPECT_TRUE(lines[0].indented);
  EXPECT_EQ(lines[0].words, (std::vector<std::string>{"pitch", "C#5"}));
}

TEST(SynthRecipe, ReadsLayersAndPaths) {
  synth::Recipe r;
  std::string error;
  ASSERT_TRUE(
      synth::ParseRecipe("length 0.3\n"
                         "echo delay=0.05 feedback=0.3 mix=0.2\n"
                         "layer square duty=0.25 at=0.02 gain=0.5\n"
                         "  env attack=0.001 decay=0.1 sustain=0.2 release=0.05 hold=0.1\n"
                         "  pitch A4 0.1 A5 0 E6\n"
                         "  arp 0 7 step=0.05 mode=once\n"
                         "layer noise\n",
                         &r, &error))
      << error;
  EXPECT_DOUBLE_EQ(r.length, 0.3);
  ASSERT_EQ(r.layers.size(), 2u);
  const synth::Layer& l = r.layers[0];
  EXPECT_EQ(l.wave, synth::Wave::kSquare);
  EXPECT_DOUBLE_EQ(l.duty, 0.25);
  EXPECT_DOUBLE_EQ(l.start, 0.02);
  EXPECT_DOUBLE_EQ(l.env.sustain, 0.2);
  EXPECT_TRUE(l.arp_once);
  // Glides are exponential (halfway through an octave is a tritone up); a zero step is a jump.
  EXPECT_NEAR(l.pitch.At(0.05), 440.0 * std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(l.pitch.At(0.1), synth::MidiToHz(88), 1e-6);
  EXPECT_EQ(r.layers[1].wave, synth::Wave::kNoise);
}

TEST(SynthRecipe, RejectsMistakesWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"layer sqaure\n", "line 1: a layer needs one wave"},
      {"  pitch 440\n", "line 1: indented setting before any layer"},
      {"layer sine\n  env attack=0.1 sustian=1\n", "line 2: unknown setting 'sustian'"},
      {"layer sine\n  pitch 440 0.1\n", "line 2: bad values for 'pitch'"},
      {"layer sine duty=1.5\n", "line 1: bad layer values"},
      {"loop\nlayer sine\n", "a looping sound needs a length"},
      {"length 0.2\n", "a sound needs at least one layer"},
      {"volume 3\nlayer sine\n", "line 1: unknown setting 'volume'"},
  };
  for (const Case& c : cases) {
    synth::Recipe r;
    std::string error;
    EXPECT_FALSE(synth::ParseRecipe(c.text, &r, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave: " << error;
  }
}

TEST(SynthRecipe, RendersFinishedSoundsAndSeamlessLoops) {
  synth::Recipe r;
  std::string error;
  ASSERT_TRUE(
      synth::ParseRecipe("layer square duty=0.3\n  pitch 330\n  env hold=0.1 sustain=1\n", &r, &error));
  const synth::Sound one = synth::RenderRecipe(r);
  ASSERT_FALSE(one.samples.empty());
  float peak = 0;
  double sum = 0;
  for (float s : one.samples) peak = std::max(peak, std::fabs(s)), sum += s;
  EXPECT_NEAR(peak, std::pow(10.0, -1.0 / 20.0), 1e-4);
  EXPECT_LT(std::fabs(sum / static_cast<double>(one.samples.size())), 1e-3);
  EXPECT_EQ(one.samples.front(), 0.0f);
  EXPECT_EQ(one.samples.back(), 0.0f);

  // 331 Hz does not fit a whole number of times into 0.5 s, so only the cross-fade can close the loop.
  ASSERT_TRUE(
      synth::ParseRecipe("length 0.5\nloop\nlayer saw\n  pitch 331\n  env sustain=1 hold=1\n", &r, &error));
  const synth::Sound loop = synth::RenderRecipe(r);
  ASSERT_EQ(loop.samples.size(), 22050u);
  double steps = 0;
  for (size_t i = 1; i < loop.samples.size(); ++i) steps += std::fabs(loop.samples[i] - loop.samples[i - 1]);
  const double typical = steps / static_cast<double>(loop.samples.size() - 1);
  EXPECT_LT(std::fabs(loop.samples.front() - loop.samples.back()), 4 * typical);
}

const char* const kTinyScore =
    "tempo 120\ngrid 4\nbar 4\nrate 8000\nloop tail=1\n"
    "instrument lead square\ninstrument bass triangle\ninstrument kit drums\n"
    "chords two\n  Am | F,G\n"
    "pattern tune step=2\n  A4 - C5 . | E5+G5 - - - | . . . . | A4*4\n"
    "pattern beat\n  k . h . s . h .\n"
    "section a chords=two lead=tune+12 bass=@root kit=beat\n"
    "order a*2\n";

TEST(SynthScore, ReadsPatternsChordsAndGeneratedParts) {
  synth::Score score;
  std::string error;
  ASSERT_TRUE(synth::ParseScore(kTinyScore, &score, &error)) << error;
  const synth::Pattern& tune = score.patterns.at("tune");
  EXPECT_EQ(tune.steps, 32);
  ASSERT_GE(tune.notes.size(), 4u);
  EXPECT_EQ(tune.notes[0].pitch, 69);
  EXPECT_EQ(tune.notes[0].length, 4);  // an eighth and its hold
  EXPECT_EQ(tune.notes[1].length, 2);  // cut short by the rest
  EXPECT_EQ(tune.notes[2].step, 8);    // the chord E5+G5, held for a bar's half
  EXPECT_EQ(tune.notes[3].step, 8);
  EXPECT_EQ(tune.notes[3].length, 8);

  const synth::Progression& two = score.progressions.at("two");
  ASSERT_EQ(two.chords.size(), 3u);
  EXPECT_EQ(two.chords[1].step, 16);
  EXPECT_EQ(two.chords[1].length, 8);
  EXPECT_EQ(two.chords[2].root, 7);

  const synth::Section& a = score.sections.at("a");
  EXPECT_EQ(synth::SectionSteps(score, a), 32);
  EXPECT_DOUBLE_EQ(synth::ScoreSeconds(score), 8.0);
  for (const synth::Part& part : a.parts) {
    const std::vector<synth::Note> notes = synth::PartNotes(score, a, part);
    if (part.instrument == "lead") {
      EXPECT_EQ(notes[0].pitch, 81);  // moved up an octave
    }
    if (part.instrument == "bass") {
      ASSERT_EQ(notes.size(), 3u);  // one root a chord, low
      EXPECT_EQ(notes[0].pitch % 12, 9);
      EXPECT_LT(notes[0].pitch, 48);
    }
    if (part.instrument == "kit") {
      EXPECT_EQ(notes.size(), 16u);  // the one-bar beat repeated to fill two
    }
  }
  // A loop is exactly its bars long: the tail is folded back onto the start.
  EXPECT_EQ(synth::RenderScore(score).samples.size(), 64000u);
}

TEST(SynthScore, RejectsBrokenReferences) {
  const std::string head = "instrument lead square\nchords c\n  Am\npattern p\n  A4 - - -\n";
  struct Case {
    std::string text;
    const char* message;
  } cases[] = {
      {head + "section s lead=q\norder s\n", "section 's' names an unknown pattern 'q'"},
      {head + "section s organ=p\norder s\n", "section 's' names an unknown instrument 'organ'"},
      {head + "section s lead=@hold\norder s\n", "section 's' generates 'hold' without chords"},
      {head + "section s chords=c lead=@waltz\norder s\n", "section 's' asks for an unknown style 'waltz'"},
      {head + "section s lead=p\norder s t\n", "order names an unknown section 't'"},
      {head + "section s lead=p\n", "a score needs an order of sections"},
      {"chords c\n  Am Hm\n", "line 2: cannot read chord 'Hm'"},
      {"pattern p\n  A4 x\n", "line 2: cannot read 'x' as notes or drum hits"},
      {"instrument lead kazoo\n", "line 1: unknown wave 'kazoo'"},
  };
  for (const Case& c : cases) {
    synth::Score score;
    std::string error;
    EXPECT_FALSE(synth::ParseScore(c.text, &score, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave: " << error;
  }
}

TEST(SynthWav, HeaderDescribesMono16BitPcm) {
  synth::Sound s;
  s.rate = 32000;
  s.samples = {0.0f, 1.0f, -1.0f, 2.0f};
  const std::vector<uint8_t> b = synth::EncodeWav(s);
  ASSERT_EQ(b.size(), 44u + 8u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(b[22], 1);                      // one channel
  EXPECT_EQ(b[24] | (b[25] << 8), 32000);   // rate
  EXPECT_EQ(b[34], 16);                     // bits
  EXPECT_EQ(b[46] | (b[47] << 8), 0x7fff);  // full scale, and beyond it clipped to full scale
  EXPECT_EQ(b[50] | (b[51] << 8), 0x7fff);
}

}  // namespace
