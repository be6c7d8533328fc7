// The build's sound maker: renders one sound recipe or music score into a 16-bit mono WAV file.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "recipe.h"
#include "score.h"

namespace {

// Reads the whole input file, parses it as a recipe or a score as the first argument says, renders
// it and writes the WAV. The chain stops at the first failure: a wrong call prints the usage line
// and exits with 2, while an unreadable input, a parse error or a failed write exits with 1.
int Usage() {
  std::fprintf(stderr, "usage: shadowroll_synth sfx|music INPUT.txt OUTPUT.wav\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string kind = argv[1], input = argv[2], output = argv[3];
  std::ifstream file(input, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "%s: cannot read\n", input.c_str());
    return 1;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  synth::Sound sound;
  if (kind == "sfx") {
    synth::Recipe recipe;
    if (!synth::ParseRecipe(text.str(), &recipe, &error)) {
      std::fprintf(stderr, "%s: %s\n", input.c_str(), error.c_str());
      return 1;
    }
    sound = synth::RenderRecipe(recipe);
  } else if (kind == "music") {
    synth::Score score;
    if (!synth::ParseScore(text.str(), &score, &error)) {
      std::fprintf(stderr, "%s: %s\n", input.c_str(), error.c_str());
      return 1;
    }
    sound = synth::RenderScore(score);
  } else {
    return Usage();
  }
  // Reached only with a rendered sound, so a parse failure leaves an existing output file as it
  // was.
  if (!synth::WriteWav(output, sound, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
