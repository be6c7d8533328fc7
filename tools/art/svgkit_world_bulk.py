"""Compact drawing for the big world scenes: many like shapes written as one path, and sparkles that share one
gradient, so a dungeon floor stays a small file the game rasterises quickly."""

import math

from svgkit_world import f as _f2


def f(v):
    """Scene coordinates written to one decimal: a tenth of a unit is far below a pixel at the drawn size."""
    s = f"{v:.1f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _unit_glow(s, color, opacity):
    """One radial gradient per colour and strength around the origin, shared by every glow that uses it."""
    cache = s.__dict__.setdefault("_glow_ids", {})
    key = (color, round(opacity, 3))
    if key not in cache:
        cache[key] = s.rad(0, 0, 1, [(0, color, opacity), (0.45, color, opacity * 0.45), (1, color, 0)])
    return cache[key]


def soft_glow(s, cx, cy, r, color, opacity=0.6, ry=None):
    """A soft round (or, with ry, flattened) glow that fades to nothing at its rim."""
    fill = _unit_glow(s, color, opacity)
    sy = r if ry is None else ry
    s.add(f'<circle r="1" fill="{fill}" transform="translate({f(cx)} {f(cy)}) scale({_f2(r)} {_f2(sy)})"/>')


def rects_d(rects, cut=0):
    """Axis-aligned blocks (x, y, w, h) as one path; `cut` bevels each corner for a worn stone edge."""
    out = []
    for x, y, w, h in rects:
        c = min(cut, w / 3, h / 3)
        if c:
            out.append(f"M{f(x + c)} {f(y)}h{f(w - 2 * c)}l{f(c)} {f(c)}v{f(h - 2 * c)}l{f(-c)} {f(c)}"
                       f"h{f(2 * c - w)}l{f(-c)} {f(-c)}v{f(2 * c - h)}z")
        else:
            out.append(f"M{f(x)} {f(y)}h{f(w)}v{f(h)}h{f(-w)}z")
    return "".join(out)


def lines_d(segments):
    """Line segments ((x1, y1), (x2, y2), ...) as one open path, for strokes that share a colour and width."""
    out = []
    for seg in segments:
        out.append("M" + " L".join(f"{f(x)} {f(y)}" for x, y in seg))
    return "".join(out)


def polys_d(polys):
    """Closed polygons as one path."""
    return "".join("M" + " L".join(f"{f(x)} {f(y)}" for x, y in p) + "z" for p in polys)


def ellipses_d(ells):
    """Ellipses (cx, cy, rx, ry) as one path of arcs."""
    out = []
    for cx, cy, rx, ry in ells:
        out.append(f"M{f(cx - rx)} {f(cy)}a{f(rx)} {f(ry)} 0 1 0 {f(2 * rx)} 0a{f(rx)} {f(ry)} 0 1 0 {f(-2 * rx)} 0z")
    return "".join(out)


def sparkles(s, points, color, opacity=0.8):
    """Small soft lights (x, y, r): one radial gradient around the origin, each light a scaled circle."""
    fill = _unit_glow(s, color, opacity)
    for x, y, r in points:
        s.add(f'<circle r="1" fill="{fill}" transform="translate({f(x)} {f(y)}) scale({f(r)})"/>')


def bone_d(x, y, length, r, angle=0.0):
    """A bone's outline (a shaft with two round knobs at each end) centred on (x, y), turned by `angle`."""
    k, w = r * 0.78, r * 1.05
    dx = math.sqrt(max(0.0, r * r - (k - w / 2) ** 2))
    nx = math.sqrt(max(0.0, r * r - k * k))
    h = length / 2
    local = [("M", -h + dx, -w / 2), ("L", h - dx, -w / 2), ("A", h + nx, 0), ("A", h - dx, w / 2),
             ("L", -h + dx, w / 2), ("A", -h - nx, 0), ("A", -h + dx, -w / 2)]
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    out = []
    for cmd, px, py in local:
        gx, gy = x + px * ca - py * sa, y + px * sa + py * ca
        if cmd == "A":
            out.append(f"A{f(r)} {f(r)} 0 1 1 {f(gx)} {f(gy)}")
        else:
            out.append(f"{cmd}{f(gx)} {f(gy)}")
    return "".join(out) + "Z"
