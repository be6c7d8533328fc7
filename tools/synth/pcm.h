// Finished sounds: the last touches (offset removal, fades, loop joins, peak level) and 16-bit WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace synth {

struct Sound {
  int rate = 44100;
  std::vector<float> samples;  // mono, nominally in [-1, 1]
};

// Removes any constant offset, so a sound ends where it started: at rest.
void RemoveOffset(std::vector<float>& samples);

// Linear fades over the first and last stretches, so no sound starts or stops with a click.
void FadeEdges(std::vector<float>& samples, int fade_in, int fade_out);

// Makes a seamless loop of `length` samples from a longer take: the part past `length` is blended into the
// start, so the last sample of the loop leads into the first as smoothly as into the take's next sample.
void CrossfadeLoop(std::vector<float>& samples, size_t length);

// Folds everything past `length` back onto the start, so tails ring on into the next time round.
void WrapLoop(std::vector<float>& samples, size_t length);

// Scales the sound so its highest peak sits at `peak_db` decibels below full scale.
void Normalise(std::vector<float>& samples, double peak_db);

std::vector<uint8_t> EncodeWav(const Sound& sound);
bool WriteWav(const std::string& path, const Sound& sound, std::string* error);

}  // namespace synth
