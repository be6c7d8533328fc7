// The browser's memset and memcpy: the wasm's own instructions for filling and copying memory (the browser
// runs them natively) in place of the C library's loops, which a first start spends a good part of its time
// in (the SVG rasteriser clears a row of coverage per shape and row). Short runs keep a plain loop: the
// instruction's call costs more than a few bytes' work. Built with the bulk memory instructions and without
// the compiler's builtins, so neither loop turns back into a call of itself.
#include <cstddef>

namespace {
constexpr std::size_t kShortRun = 32;
}

extern "C" {

void* memset(void* to, int value, std::size_t n) {
  auto* d = static_cast<unsigned char*>(to);
  if (n < kShortRun) {
    for (std::size_t i = 0; i < n; ++i) d[i] = static_cast<unsigned char>(value);
  } else {
    __builtin_memset(d, value, n);
  }
  return to;
}

void* memcpy(void* __restrict to, const void* __restrict from, std::size_t n) {
  auto* d = static_cast<unsigned char*>(to);
  const auto* s = static_cast<const unsigned char*>(from);
  if (n < kShortRun) {
    for (std::size_t i = 0; i < n; ++i) d[i] = s[i];
  } else {
    __builtin_memcpy(d, s, n);
  }
  return to;
}
}
