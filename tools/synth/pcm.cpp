// Finished sounds: offset removal, fades, loop joins, peak level and 16-bit WAV files.
#include "pcm.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace synth {

// Works on a rendered buffer in place, then packs it into bytes. The two loop functions cut the
// buffer to the loop length; the others keep its size and change values. Normalise scales by the
// peak it finds, so it belongs after anything else that shifts or scales samples. EncodeWav builds
// the whole file in memory, low byte first, and WriteWav stores it in one write.
void RemoveOffset(std::vector<float>& samples) {
  if (samples.empty()) return;
  double sum = 0;
  for (float s : samples) sum += s;
  const float mean = static_cast<float>(sum / static_cast<double>(samples.size()));
  for (float& s : samples) s -= mean;
}

void FadeEdges(std::vector<float>& samples, int fade_in, int fade_out) {
  const size_t n = samples.size();
  const size_t in = std::min(n, static_cast<size_t>(std::max(0, fade_in)));
  const size_t out = std::min(n, static_cast<size_t>(std::max(0, fade_out)));
  for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  // Counts back from the end, so the final sample is multiplied by 0. In a short sound the two
  // fades may overlap, and both gains then apply.
  for (size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void CrossfadeLoop(std::vector<float>& samples, size_t length) {
  if (length == 0 || length >= samples.size()) return;
  const size_t fade = std::min(samples.size() - length, length);
  for (size_t i = 0; i < fade; ++i) {
    const double w = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
    // Equal-power weights keep the level steady through the join of unrelated material such as noise.
    const double in = std::sin(w * 1.5707963267948966);
    const double out = std::cos(w * 1.5707963267948966);
    samples[i] = static_cast<float>(samples[i] * in + samples[length + i] * out);
  }
  samples.resize(length);
}

void WrapLoop(std::vector<float>& samples, size_t length) {
  if (length == 0 || length >= samples.size()) return;
  // The modulo lets a tail longer than the loop fold in more than once: with length 4, samples 5
  // and 9 both land on 1. Only indexes below the length are written, so the tail stays unchanged
  // while it is read.
  for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
}

void Normalise(std::vector<float>& samples, double peak_db) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  // Silence has no peak to scale, and dividing by it would fill the buffer with invalid values.
  if (peak <= 0) return;
  const float gain = static_cast<float>(std::pow(10.0, peak_db / 20.0)) / peak;
  for (float& s : samples) s *= gain;
}

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Sound& sound) {
  const uint32_t rate = static_cast<uint32_t>(sound.rate);
  const uint32_t data_bytes = static_cast<uint32_t>(sound.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  PutTag(out, "RIFF");
  Put32(out, 36 + data_bytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, data_bytes);
  for (float s : sound.samples) {
    // Clamping first keeps the product within 16 bits: 2.0 becomes 32767 and -1.0 becomes -32767.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
  }
  return out;
}

bool WriteWav(const std::string& path, const Sound& sound, std::string* error) {
  const std::vector<uint8_t> bytes = EncodeWav(sound);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so a failed open, write or flush shows up in the one check below.
  file.close();
  if (!file) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace synth
