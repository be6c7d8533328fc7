"""Drawing kit for the fighters, enemies and portraits: an SVG builder limited to what the game's rasteriser
reads, colour helpers, outlined shapes, glows and keyframe interpolation."""

import math

from svgcolour import darken, hexc, lighten, mix, rgb  # noqa: F401 (the kit re-exports them)

OUTLINE = "#0a0714"
LINE = 2.75  # the one outline width every character and enemy part is drawn with
SHADOW_BODY = "#221b3c"
SHADOW_DARK = "#120e22"
SHADOW_RIM = "#4a3f7a"
GOLD = "#ffd23f"


def f(v):
    """Numbers written short: one decimal at most, no trailing zeros."""
    s = f"{v:.1f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def lerp(a, b, t):
    return a + (b - a) * t


def rot(x, y, deg):
    a = math.radians(deg)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True):
    """A smooth closed (or open) curve through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    d = f"M{f(points[0][0])} {f(points[0][1])}"
    last = n if closed else n - 1
    for i in range(last):
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1, p2 = points[i], points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}"
    return d + (" Z" if closed else "")


def tf(x=0.0, y=0.0, r=0.0, sx=1.0, sy=None):
    """A transform attribute: translate, then rotate, then scale."""
    sy = sx if sy is None else sy
    parts = []
    if x or y:
        parts.append(f"translate({f(x)} {f(y)})")
    if r:
        parts.append(f"rotate({f(r)})")
    if sx != 1 or sy != 1:
        parts.append(f"scale({f(sx)} {f(sy)})")
    return " ".join(parts)


class Svg:
    """One SVG document: gradients in <defs> with ids unique in the file, and a list of shapes."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs, self.body = [], []
        self._n = 0

    def _id(self, kind):
        self._n += 1
        return f"{kind}{self._n}"

    def lin(self, x1, y1, x2, y2, stops):
        gid = self._id("l")
        s = "".join(_stop(o, c, a) for o, c, a in _stops(stops))
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
                         f'x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, cx, cy, r, stops):
        gid = self._id("r")
        s = "".join(_stop(o, c, a) for o, c, a in _stops(stops))
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" '
                         f'r="{f(r)}">{s}</radialGradient>')
        return f"url(#{gid})"

    def lit(self, c, x0, y0, x1, y1, amount=0.28):
        """The shared light from the upper left: lighter at (x0, y0), darker at (x1, y1)."""
        return self.lin(x0, y0, x1, y1, [(0, lighten(c, amount)), (0.55, c), (1, darken(c, amount))])

    def add(self, s):
        self.body.append(s)

    def open(self, transform, opacity=None):
        op = f' opacity="{f(opacity)}"' if opacity is not None and opacity < 1 else ""
        self.body.append(f'<g transform="{transform}"{op}>' if transform else f"<g{op}>")

    def close(self):
        self.body.append("</g>")

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">{defs}\n' + "\n".join(self.body) + "</svg>\n")

    # Shapes. `fill` may be a colour or a url(); outlined shapes take the one outline width.
    def path(self, d, fill, stroke=OUTLINE, sw=LINE, opacity=None, join="round"):
        self.add(f'<path d="{d}" fill="{fill}"{_stroke(stroke, sw, join)}{_op(opacity)}/>')

    def poly(self, points, fill, stroke=OUTLINE, sw=LINE, opacity=None):
        self.path(poly_d(points), fill, stroke, sw, opacity)

    def blob(self, points, fill, stroke=OUTLINE, sw=LINE, opacity=None):
        self.path(smooth_d(points), fill, stroke, sw, opacity)

    def circle(self, cx, cy, r, fill, stroke=OUTLINE, sw=LINE, opacity=None):
        self.add(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{_stroke(stroke, sw)}{_op(opacity)}/>')

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUTLINE, sw=LINE, opacity=None, r=0.0):
        t = f' transform="rotate({f(r)} {f(cx)} {f(cy)})"' if r else ""
        self.add(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"'
                 f'{_stroke(stroke, sw)}{_op(opacity)}{t}/>')

    def rect(self, x, y, w, h, fill, rx=0.0, stroke=OUTLINE, sw=LINE, opacity=None):
        r = f' rx="{f(rx)}" ry="{f(rx)}"' if rx else ""
        self.add(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} fill="{fill}"'
                 f'{_stroke(stroke, sw)}{_op(opacity)}/>')

    def line(self, points, color, width, opacity=None, cap="round"):
        """An open stroke (no outline)."""
        self.add(f'<polyline points="{" ".join(f"{f(x)},{f(y)}" for x, y in points)}" fill="none" '
                 f'stroke="{color}" stroke-width="{f(width)}" stroke-linecap="{cap}" stroke-linejoin="round"'
                 f'{_op(opacity)}/>')

    def limb(self, points, color, width, outline=OUTLINE):
        """A rounded outlined limb: a dark stroke under a coloured one."""
        self.line(points, outline, width + 2 * LINE)
        self.line(points, color, width)

    def glow(self, cx, cy, r, color, strength=0.8):
        """A soft round glow fading to nothing at its rim."""
        g = self.rad(cx, cy, r, [(0, color, strength), (0.4, color, strength * 0.45), (1, color, 0)])
        self.add(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{g}"/>')

    def eye(self, cx, cy, rx, ry, color, halo=2.4):
        """A glowing eye: a halo in the eye colour and a white-hot core."""
        self.glow(cx, cy, max(rx, ry) * halo, color, 0.75)
        self.ellipse(cx, cy, rx, ry, lighten(color, 0.25), stroke="none")
        self.ellipse(cx - rx * 0.15, cy - ry * 0.2, rx * 0.55, ry * 0.55, "#ffffff", stroke="none")


def _stops(stops):
    for s in stops:
        yield (s[0], s[1], s[2] if len(s) > 2 else 1)


def _stop(o, c, a):
    op = f' stop-opacity="{f(a)}"' if a < 1 else ""
    return f'<stop offset="{f(o)}" stop-color="{c}"{op}/>'


def _stroke(stroke, sw, join="round"):
    if not stroke or stroke == "none":
        return ""
    return f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="{join}"'


def _op(opacity):
    return f' opacity="{f(opacity)}"' if opacity is not None and opacity < 1 else ""


def keyframes(keys, n):
    """Poses for n frames from {frame: pose} keys; poses are dicts of numbers, eased between keys."""
    frames = sorted(keys)
    out = []
    for i in range(n):
        if i <= frames[0]:
            out.append(dict(keys[frames[0]]))
            continue
        if i >= frames[-1]:
            out.append(dict(keys[frames[-1]]))
            continue
        a = max(k for k in frames if k <= i)
        b = min(k for k in frames if k > i)
        t = (i - a) / (b - a)
        t = t * t * (3 - 2 * t)
        pa, pb = keys[a], keys[b]
        out.append({k: lerp(pa.get(k, 0.0), pb.get(k, 0.0), t) for k in set(pa) | set(pb)})
    return out


def sprite_entry(name, frames, size, origin, fps=None, flash=False, space=None):
    e = {"name": name, "frames": frames, "origin": list(origin), "size": list(size)}
    if flash:
        e["flash"] = True
    if fps:
        e["fps"] = fps
    if space:
        e["space"] = space
    return e
