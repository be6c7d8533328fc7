"""The parts every dungeon floor is built from: the wall's night gradient, stone courses, the floor, fog, light
shafts, the vignette, pillars, flames and crystals. Scenes are composed on a 1080-wide core centred on x 540; the
canvas (1680x1600) reaches 300 past the core on each side, x -300..1380 in scene units, so wide phones and tablets
(which see about 1640 of it) see wall rather than dark bands. The back wall meets the floor at y 1180 and the fighters' feet are on y 1275."""

import math

from svgkit_world import OUTLINE, mix, lighten, darken
from svgkit_world_bulk import soft_glow as glow, rects_d, lines_d, polys_d, sparkles

SIDE = 300  # how far the canvas reaches past the 1080-wide core on each side
W, H = 1080 + 2 * SIDE, 1600  # the canvas
X0, X1 = -SIDE, 1080 + SIDE  # the canvas edges in scene units
HORIZON = 1180  # where the back wall meets the floor
FEET = 1275


def base_stops(wall):
    return [(0, "#07050f"), (0.3, darken(wall, 0.55)), (0.62, wall), (0.74, lighten(wall, 0.08)), (1, darken(wall, 0.7))]


def base_color_at(wall, y):
    """The wall gradient's colour at height y, so an overlay can fade things back into it."""
    t = y / H
    stops = base_stops(wall)
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t0 <= t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return stops[-1][1]


def base(s, wall, light, far):
    s.rect(X0, 0, W, H, fill=s.lin(0, 0, 0, H, base_stops(wall)))
    glow(s, 540, HORIZON - 120, 620, light, 0.16, ry=300)


def masonry(s, rng, wall, top=260, bottom=HORIZON, bw=132, bh=58, tones=4):
    """Stone blocks of the back wall in staggered courses, a few tones of the wall colour, each tone one path;
    the courses fade into the dark toward the vault with one overlay."""
    groups = [[] for _ in range(tones)]
    lit = []
    y, row = top, 0
    while y < bottom:
        x = -(row % 2) * bw / 2
        x -= bw * math.ceil((x - X0) / bw)  # keep the core's courses where they were, start at the canvas edge
        while x < X1:
            t = rng.uniform(-0.12, 0.14)
            k = min(tones - 1, int((t + 0.12) / 0.26 * tones))
            groups[k].append((x + 3, y + 3, bw - 6, bh - 6))
            lit.append((x + 8, y + 5, bw - 22, 4))
            x += bw
        y += bh
        row += 1
    for k, rects in enumerate(groups):
        t = -0.12 + 0.26 * (k + 0.5) / tones
        col = lighten(wall, t) if t > 0 else darken(wall, -t)
        s.path(rects_d(rects, 5), fill=col, opacity=0.85)
    s.path(rects_d(lit), fill=lighten(wall, 0.45), opacity=0.1)
    fade = []
    for i in range(6):
        yy = top + (bottom - top) * i / 5
        o = 0.35 + 0.5 * (yy - top) / (bottom - top)
        fade.append(((yy - top) / (bottom - top), base_color_at(wall, yy), round(1 - o / 0.85, 3)))
    s.rect(X0, top, W, bottom - top, fill=s.lin(0, top, 0, bottom, fade))


def floor(s, rng, near, far, light, tiles=True):
    s.rect(X0, HORIZON, W, H - HORIZON, fill=s.lin(0, HORIZON, 0, H, [(0, far), (0.35, mix(far, near, 0.5)), (1, near)]))
    if tiles:
        vx, vy = 540, HORIZON - 380
        segs = []
        for i in range(-10, 11):
            xb = 540 + i * 150
            xt = vx + (xb - vx) * (HORIZON - vy) / (H - vy)
            segs.append(((xt, HORIZON), (xb, H)))
        y, step = HORIZON + 16, 22
        while y < H:
            segs.append(((X0, y), (X1, y)))
            y += step
            step *= 1.35
        s.path(lines_d(segs), fill="none", stroke=darken(near, 0.4), stroke_width=3, opacity=0.52)
    s.rect(X0, HORIZON - 6, W, 12, fill=lighten(far, 0.25), opacity=0.6)
    s.rect(X0, HORIZON + 6, W, 30, fill=s.lin(0, HORIZON + 6, 0, HORIZON + 36, [(0, "#000000", 0.45), (1, "#000000", 0)]))
    # a pool of light where the fight happens
    glow(s, 620, FEET + 10, 520, light, 0.12, ry=90)


def fog(s, rng, color, y=FEET - 60, n=7, opacity=0.22):
    for i in range(n + 1):  # one bank more than the core needs, for the side strips
        cx = rng.uniform(X0 - 80, X1 + 80)
        r = rng.uniform(220, 420)
        glow(s, cx, y + rng.uniform(-50, 60), r, color, opacity, ry=r * 0.22)


def motes(s, rng, n, x0, x1, y0, y1, r0, r1, color, opacity):
    """Floating embers, spores or snow: soft lights that share one gradient."""
    sparkles(s, [(rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(r0, r1)) for _ in range(n)], color, opacity)


def shafts(s, light, n=3, top=0, bottom=HORIZON + 40, opacity=0.13, x0=120, spread=300):
    """Light falling from the upper left in long soft wedges."""
    for i in range(n):
        x = x0 + i * spread
        w = 90 + 40 * (i % 2)
        fill = s.lin(x, top, x + 260, bottom, [(0, light, opacity), (0.7, light, opacity * 0.4), (1, light, 0)])
        s.poly([(x, top), (x + w, top), (x + w + 300, bottom), (x + 300 - w * 0.2, bottom)], fill=fill)


def vignette(s):
    """Darkens the vault and the front edge, and the sides gently over a wide band: how much of the side strips a
    phone shows depends on its shape, so the shade has no hard start."""
    s.rect(X0, 0, W, 760, fill=s.lin(0, 0, 0, 760, [(0, "#05030b", 0.95), (0.7, "#05030b", 0.35), (1, "#05030b", 0)]))
    side = [(0, "#05030b", 0.7), (0.45, "#05030b", 0.32), (1, "#05030b", 0)]
    band = SIDE + 180  # the shade reaches 180 into the core, as on the narrow phones it was made for
    s.rect(X0, 0, band, H, fill=s.lin(X0, 0, X0 + band, 0, side))
    s.rect(X1 - band, 0, band, H, fill=s.lin(X1, 0, X1 - band, 0, side))
    s.rect(X0, 1420, W, 180, fill=s.lin(0, 1420, 0, H, [(0, "#05030b", 0), (1, "#05030b", 0.7)]))


def pillar(s, x, w, top, bottom, col, lit):
    s.rect(x - 4, top, w + 8, bottom - top, fill=OUTLINE)
    s.rect(x, top, w, bottom - top, fill=s.lin(x, 0, x + w, 0, [(0, lighten(col, 0.18)), (0.35, col), (1, darken(col, 0.5))]))
    s.rect(x - 18, bottom - 44, w + 36, 44, 4, fill=darken(col, 0.2), stroke=OUTLINE, stroke_width=4)
    s.rect(x - 18, top + 60, w + 36, 36, 4, fill=darken(col, 0.1), stroke=OUTLINE, stroke_width=4)
    s.rect(x + 6, top, 8, bottom - top - 44, fill=lit, opacity=0.18)


def flame(s, cx, cy, size, color):
    glow(s, cx, cy, size * 4.5, color, 0.5)
    s.path(f"M{cx} {cy - size * 1.6} C{cx + size} {cy - size * 0.4} {cx + size * 0.8} {cy + size * 0.6} {cx} {cy + size * 0.6} "
           f"C{cx - size * 0.8} {cy + size * 0.6} {cx - size} {cy - size * 0.4} {cx} {cy - size * 1.6} Z",
           fill=lighten(color, 0.3), stroke=OUTLINE, stroke_width=2.5)
    s.ellipse(cx, cy + size * 0.1, size * 0.35, size * 0.5, fill="#ffffff", opacity=0.85)


def crystal(s, cx, by, w, h, col, lean=0):
    pts = [(cx - w / 2, by), (cx - w / 2 + lean, by - h * 0.75), (cx + lean, by - h), (cx + w / 2 + lean, by - h * 0.75), (cx + w / 2, by)]
    s.poly(pts, fill=s.lin(cx - w / 2, by - h, cx + w / 2, by, [(0, lighten(col, 0.6)), (0.5, col), (1, darken(col, 0.5))]),
           stroke=OUTLINE, stroke_width=4)
    s.poly([(cx + lean * 0.9, by - h * 0.95), (cx + w * 0.15 + lean * 0.6, by - h * 0.6), (cx + w * 0.08, by - 6), (cx - w * 0.1, by - 6)],
           fill="#ffffff", opacity=0.3)




def crystal_facets(s, crystals):
    """Crystals (cx, by, w, h, colour, lean) like `crystal` but cut in flat facets, lit left and dark right, instead
    of a gradient each: all outlines in one path and the facets of each colour in one path, cheap by the dozen."""
    outline, shine, lit, dark = [], [], {}, {}
    for cx, by, w, h, col, lean in crystals:
        tip = (cx + lean, by - h)
        l, r = (cx - w / 2 + lean, by - h * 0.75), (cx + w / 2 + lean, by - h * 0.75)
        mid = (cx + w * 0.08 + lean * 0.4, by)
        outline.append([(cx - w / 2, by), l, tip, r, (cx + w / 2, by)])
        lit.setdefault(col, []).append([(cx - w / 2, by), l, tip, mid])
        dark.setdefault(col, []).append([mid, tip, r, (cx + w / 2, by)])
        shine.append([(cx - w * 0.1 + lean * 0.8, by - h * 0.9), tip, (cx + w * 0.02, by - 8), (cx - w * 0.22, by - 8)])
    s.path(polys_d(outline), fill=OUTLINE, stroke=OUTLINE, stroke_width=8, stroke_linejoin="round")
    for col in lit:
        s.path(polys_d(lit[col]), fill=lighten(col, 0.3))
        s.path(polys_d(dark[col]), fill=darken(col, 0.3))
    s.path(polys_d(shine), fill="#ffffff", opacity=0.35)
