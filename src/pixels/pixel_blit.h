// Drawing pictures straight into a frame of 32-bit pixels (alpha in the top byte, the frame itself opaque):
// the copy and the blend a software frame spends most of its time in, done a row at a time.
#pragma once

#include <cstdint>
#include <memory>

namespace pixels {

struct Pixels {
  std::uint32_t* px = nullptr;
  int w = 0, h = 0;
  int stride = 0;  // pixels from one row to the next
};

struct ConstPixels {
  const std::uint32_t* px = nullptr;
  int w = 0, h = 0;
  int stride = 0;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// What is applied to the picture's pixels on the way: its colour multiplied by the tint, its alpha by
// `alpha`, or its colour replaced by white (a silhouette).
struct PixelPaint {
  std::uint8_t r = 255, g = 255, b = 255, alpha = 255;
  bool white = false;
  bool plain() const { return r == 255 && g == 255 && b == 255 && alpha == 255 && !white; }
};

// Draws the `from` part of `src` over `to` in `dst`, scaled to it by the nearest pixel when the sizes differ,
// clipped to `dst`; each pixel blended by its alpha (straight, not premultiplied), as SDL's blend mode does.
// With `opaque` (every pixel of the part fully opaque) and a plain paint, it is copied.
void BlitPicture(Pixels dst, ConstPixels src, PixelRect from, PixelRect to, PixelPaint paint, bool opaque);

// Draws the whole of `src` stretched over a `w` x `h` rectangle whose top left is at (x, y), mirrored as
// asked and turned `angle` degrees clockwise about the point (cx, cy) of that rectangle, as SDL's
// RenderCopyEx places it; each frame pixel takes the picture pixel under its centre, blended by its alpha.
struct PixelTurn {
  double x = 0, y = 0, w = 0, h = 0;
  double cx = 0, cy = 0;
  double angle = 0;
  bool mirror_x = false, mirror_y = false;
};
void BlitTurned(Pixels dst, ConstPixels src, const PixelTurn& turn, PixelPaint paint);
// Writes into `dst` what BlitTurned would blend there: each pixel the painted picture pixel under its centre,
// with its own alpha, and clear where the picture does not reach. A picture turned once this way is then
// blended like any other.
void TurnPicture(Pixels dst, ConstPixels src, const PixelTurn& turn, PixelPaint paint);

// A picture whose colours are already multiplied by their alpha, with the part of each row that is not clear:
// row r from pixel first[r] up to (not including) last[r].
struct PremultipliedPicture {
  const std::uint32_t* px = nullptr;
  int w = 0, h = 0;
  const std::uint16_t* first = nullptr;
  const std::uint16_t* last = nullptr;
};
// Draws it at its own size with its top left at (x, y), clipped to `dst`: each frame pixel becomes the
// picture's plus the frame's times what the picture's alpha leaves of it, one multiply a channel.
void BlitPremultiplied(Pixels dst, const PremultipliedPicture& pic, int x, int y);

// One corner of a coloured triangle, in frame pixels.
struct PixelVertex {
  float x = 0, y = 0;
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};
// Adds triangles (three indices each) into the frame: colour times alpha, interpolated across each triangle,
// added to the frame's colour and capped at white, as SDL's additive blend does. An edge two triangles share
// is filled once, so strips of them add no seams.
void AddTriangles(Pixels dst, const PixelVertex* v, int vertex_count, const int* indices, int index_count);

// Fills the rectangle (clipped to `dst`) with a colour at an opacity: copied when opaque, else blended.
void FillPixels(Pixels dst, PixelRect r, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                std::uint8_t alpha);

// A frame's drawing recorded and then carried out a band of rows at a time: every command that touches a band
// is done there, in the order it was recorded, before the next band is begun. Each pixel sees the same
// drawing in the same order as when drawn at once, so the picture is the same, but the frame is walked
// through the processor's cache about once instead of once for every layer, sprite and ribbon drawn over it.
// The pictures' pixels must stay where they are until draw().
class BandedFrame {
 public:
  BandedFrame();
  ~BandedFrame();
  BandedFrame(const BandedFrame&) = delete;
  BandedFrame& operator=(const BandedFrame&) = delete;

  // Starts recording a frame of w x h pixels, forgetting anything not drawn.
  void start(int w, int h);
  void blit(ConstPixels src, PixelRect from, PixelRect to, PixelPaint paint, bool opaque);
  void turned(ConstPixels src, const PixelTurn& turn, PixelPaint paint);
  void fill(PixelRect r, std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);
  void blit_premultiplied(const PremultipliedPicture& pic, int x, int y);
  // The triangles are made ready at once: the vertices need not stay.
  void add_triangles(const PixelVertex* v, int vertex_count, const int* indices, int index_count);
  // Adds triangles as add_triangles does, but worked out at half the frame's resolution and spread back over
  // it smoothly: a quarter of the pixels, for soft light whose edges need not be sharp.
  void add_triangles_at_half_resolution(const PixelVertex* v, int vertex_count, const int* indices,
                                        int index_count);
  bool empty() const;
  // Carries out everything recorded into `dst` (of the size given to start) and forgets it.
  void draw(Pixels dst);

 private:
  struct Recorded;
  std::unique_ptr<Recorded> rec_;
};

}  // namespace pixels
