"""The eight dungeon floors behind the fight: crypt, mossy cave, forge, frozen hall, library, bone pit, crystal
mine and throne room. Each is a layered scene (wall, far silhouettes, props, lights, floor, fog) composed on a
1080-wide core and drawn on a 1320x1600 canvas whose side strips carry the walls out for wide phones; the fight
happens in the band y 700..1380 with the fighters' feet on the line y 1275."""

import math
import random

from svgkit_world import Svg, OUTLINE, mix, lighten, darken
from svgkit_world_bulk import soft_glow as glow, rects_d, lines_d, ellipses_d
from world_bg_parts import (W, H, SIDE, X0, X1, HORIZON, FEET, base, masonry, floor, fog, motes, shafts, vignette,
                            pillar, flame, crystal, crystal_facets)
from world_bg_sides import bookcase, dress
import world_bg_floors as floors

__all__ = ["FLOORS", "build", "crystal", "scene"]

FLOORS = [
    # name, wall, light (accent), fog, floor near, floor far
    ("crypt", "#2a2050", "#8fd8ff", "#7a6cc4", "#1a1433", "#3a2f6a"),
    ("cave", "#173a46", "#00ff83", "#3aa58a", "#0f1f2a", "#22505a"),
    ("forge", "#3a1f3f", "#ff7a3d", "#b0456a", "#1c1020", "#4e2a40"),
    ("frozen", "#22406e", "#9fe8ff", "#a8c8ff", "#142440", "#3a6296"),
    ("library", "#33214e", "#ffc45c", "#8a66c8", "#1a1230", "#4a3468"),
    ("bonepit", "#2a3326", "#b7ff5a", "#7ea060", "#131a14", "#3c4a34"),
    ("mine", "#1d2552", "#ff33d1", "#5a6cff", "#10132e", "#2c3a78"),
    ("throne", "#31184e", "#ffd23f", "#a05ad0", "#1a0c2c", "#4e2a72"),
]


def arch_d(x, yb, w, h, pointed=True):
    """A gothic (pointed) or round arch opening, standing on yb."""
    yt = yb - h
    if pointed:
        ys = yt + w * 0.75
        return (f"M{x} {yb} L{x} {ys} C{x} {ys - w * 0.5} {x + w * 0.32} {yt + 6} {x + w / 2} {yt} "
                f"C{x + w * 0.68} {yt + 6} {x + w} {ys - w * 0.5} {x + w} {ys} L{x + w} {yb} Z")
    r = w / 2
    return f"M{x} {yb} L{x} {yt + r} A{r} {r} 0 0 1 {x + w} {yt + r} L{x + w} {yb} Z"


# ---- the eight scenes ------------------------------------------------------------------------------------------

def crypt(s, rng, p):
    wall, light = p[1], p[2]
    masonry(s, rng, wall)
    for i, x in enumerate((150, 430, 710)):
        s.path(arch_d(x, HORIZON, 220, 640), fill=OUTLINE, opacity=0.9)
        s.path(arch_d(x + 18, HORIZON, 184, 604), fill=s.lin(0, HORIZON - 600, 0, HORIZON,
               [(0, "#05030b"), (1, mix(wall, light, 0.25))]))
        glow(s, x + 110, HORIZON - 200, 160, light, 0.22)
    for x in (100, 980):
        pillar(s, x - 30, 60, 160, HORIZON + 10, darken(wall, 0.2), light)
    for x, w in ((220, 230), (760, 250)):
        y = HORIZON - 12
        s.poly([(x, y), (x + 20, y - 80), (x + w - 20, y - 80), (x + w, y)], fill=darken(wall, 0.35), stroke=OUTLINE, stroke_width=5)
        s.rect(x + 10, y - 96, w - 20, 24, 6, fill=darken(wall, 0.15), stroke=OUTLINE, stroke_width=5)
        s.rect(x + w / 2 - 8, y - 90, 16, 60, fill=light, opacity=0.3)
    for x in (300, 560, 840):
        s.rect(x - 8, 0, 16, 520 + rng.uniform(-60, 60), fill=OUTLINE, opacity=0.8)
    for x, y in ((140, 980), (420, 1060), (700, 1020), (960, 980)):
        s.rect(x - 7, y, 14, 44, 3, fill="#e8e0ff", stroke=OUTLINE, stroke_width=3)
        flame(s, x, y - 10, 9, light)


def cave(s, rng, p, vines=True):
    wall, light = p[1], p[2]
    far = mix(wall, p[3] if len(p) > 3 else light, 0.25)
    for layer, (col, amp, base_y) in enumerate(((darken(wall, 0.2), 160, 420), (darken(wall, 0.45), 220, 300))):
        d = f"M{X0} 0 L{X0} {base_y}"
        for x in range(X0, X1 + 60, 60):
            d += f" L{x} {base_y + rng.uniform(0, amp) * (1 if x % 120 else 1.8):.0f}"
        d += f" L{X1} 0 Z"
        s.path(d, fill=col, stroke=OUTLINE, stroke_width=5)
    for i in range(10):
        x = rng.uniform(X0 + 60, X1 - 60)
        h = rng.uniform(120, 320)
        s.poly([(x - 36, 0), (x + 36, 0), (x, h)], fill=darken(wall, 0.5), stroke=OUTLINE, stroke_width=4)
    # the far wall of the cavern: two ridges of broken rock, the nearer one darker
    for k, (top, amp, col) in enumerate(((860, 90, far), (960, 110, darken(wall, 0.18)))):
        pts = [(X0 - 20, HORIZON + 10)]
        x = X0 - 20
        while x < X1 + 40:
            pts.append((x, top + rng.uniform(-amp, amp * 0.4)))
            x += rng.uniform(50, 110)
        pts.append((X1 + 20, HORIZON + 10))
        s.poly(pts, fill=s.lin(0, top - amp, 0, HORIZON, [(0, lighten(col, 0.12)), (1, darken(col, 0.3))]),
               stroke=OUTLINE, stroke_width=4, opacity=0.9)
    if vines:
        stems, leaves = [], []
        for i in range(-1, 12):
            x = 40 + i * 98 + rng.uniform(-20, 20)
            y = 330 + rng.uniform(0, 150)
            L = rng.uniform(160, 380)
            seg = [(x, y - 40)]
            for k in range(1, 6):
                seg.append((x + 14 * math.sin(k * 1.3 + i), y + L * k / 5))
            stems.append(seg)
            for k in range(2, 6):
                lx, ly = seg[k]
                leaves.append((lx + (9 if k % 2 else -9), ly - 6, 11, 6))
        s.path(lines_d(stems), fill="none", stroke=OUTLINE, stroke_width=9, stroke_linecap="round", stroke_linejoin="round")
        s.path(lines_d(stems), fill="none", stroke=mix(wall, light, 0.3), stroke_width=4, stroke_linecap="round",
               stroke_linejoin="round")
        s.path(ellipses_d(leaves), fill=mix(wall, light, 0.45), stroke=OUTLINE, stroke_width=2.5)
    caps = []
    for x, h in ((80, 300), (300, 200), (820, 260), (1020, 340)):
        s.poly([(x - 70, HORIZON + 10), (x - 10, HORIZON - h), (x + 20, HORIZON - h + 30), (x + 70, HORIZON + 10)],
               fill=s.lin(x - 70, 0, x + 70, 0, [(0, darken(wall, 0.15)), (1, darken(wall, 0.45))]),
               stroke=OUTLINE, stroke_width=5)
        caps += [(x, HORIZON - h + 22, 22, 9), (x - 28, HORIZON - h * 0.45, 16, 7)]
    if vines:
        s.path(ellipses_d(caps), fill=mix(wall, light, 0.4), stroke=OUTLINE, stroke_width=2.5, opacity=0.9)
    for x, y, c in ((170, HORIZON - 10, "#00ff83"), (380, HORIZON + 4, "#00f3ff"), (900, HORIZON - 6, "#00ff83"),
                    (1000, HORIZON + 8, "#af8aff")):
        glow(s, x, y - 30, 120, c, 0.4)
        s.rect(x - 6, y - 40, 12, 40, 4, fill="#cfe8d0", stroke=OUTLINE, stroke_width=3)
        s.path(f"M{x - 32} {y - 38} Q{x} {y - 84} {x + 32} {y - 38} Z", fill=c, stroke=OUTLINE, stroke_width=3)
        s.ellipse(x - 8, y - 56, 7, 4, fill="#ffffff", opacity=0.7)
    motes(s, rng, 36, X0, X1, 600, HORIZON, 6, 12, light, 0.8)


def forge(s, rng, p):
    wall, light = p[1], p[2]
    masonry(s, rng, wall)
    for x in (230, 800):
        s.poly([(x - 90, HORIZON), (x - 70, 520), (x - 40, 0), (x + 40, 0), (x + 70, 520), (x + 90, HORIZON)],
               fill=darken(wall, 0.35), stroke=OUTLINE, stroke_width=6)
        s.path(arch_d(x - 60, HORIZON - 10, 120, 170, pointed=False), fill=OUTLINE)
        s.path(arch_d(x - 50, HORIZON - 10, 100, 150, pointed=False),
               fill=s.lin(0, HORIZON - 160, 0, HORIZON, [(0, "#ffdd55"), (1, "#ff3d2a")]))
        glow(s, x, HORIZON - 80, 260, light, 0.45)
    for x in (480, 620):
        s.rect(x - 5, 0, 10, 640 + rng.uniform(-80, 60), fill=OUTLINE, opacity=0.85)
    s.poly([(450, 700), (650, 700), (630, 740), (470, 740)], fill="#3a2a3a", stroke=OUTLINE, stroke_width=5)
    x, y = 560, HORIZON - 4
    s.path(f"M{x - 90} {y - 80} L{x + 70} {y - 80} Q{x + 110} {y - 78} {x + 120} {y - 64} L{x + 40} {y - 58} L{x + 30} {y - 30} "
           f"L{x + 60} {y} L{x - 60} {y} L{x - 30} {y - 30} L{x - 40} {y - 58} Z", fill="#2b2236", stroke=OUTLINE, stroke_width=5)
    s.rect(x - 86, y - 80, 150, 8, fill=light, opacity=0.35)
    motes(s, rng, 48, X0, X1, 500, HORIZON, 4, 10, "#ffb03d", 0.9)


def frozen(s, rng, p):
    wall, light = p[1], p[2]
    masonry(s, rng, wall, bw=160, bh=70)
    for x, w, h in ((90, 110, 900), (330, 80, 700), (760, 90, 760), (990, 120, 940)):
        pts = [(x - w / 2, HORIZON + 10), (x - w / 2, HORIZON - h + w * 0.6), (x, HORIZON - h), (x + w / 2, HORIZON - h + w * 0.6),
               (x + w / 2, HORIZON + 10)]
        s.poly(pts, fill=s.lin(x - w / 2, 0, x + w / 2, 0, [(0, lighten(light, 0.3)), (0.4, mix(wall, light, 0.5)), (1, darken(wall, 0.2))]),
               stroke=OUTLINE, stroke_width=5, opacity=0.92)
        s.poly([(x - w * 0.15, HORIZON - h + 40), (x, HORIZON - h + 10), (x + w * 0.05, HORIZON - 80), (x - w * 0.2, HORIZON - 80)],
               fill="#ffffff", opacity=0.25)
    for i in range(-2, 20):
        x = i * 64 + rng.uniform(-10, 10)
        h = rng.uniform(60, 200)
        s.poly([(x - 22, 180), (x + 22, 180), (x, 180 + h)], fill=lighten(light, 0.2), stroke=OUTLINE, stroke_width=3, opacity=0.85)
    s.rect(X0 - 10, 150, W + 20, 40, fill=lighten(wall, 0.3), stroke=OUTLINE, stroke_width=5)
    motes(s, rng, 60, X0, X1, 300, HORIZON + 120, 4, 9, "#ffffff", 0.8)


def library(s, rng, p):
    wall, light = p[1], p[2]
    s.path(arch_d(420, 820, 240, 520), fill=OUTLINE)
    s.path(arch_d(436, 810, 208, 494), fill=s.lin(0, 300, 0, 810, [(0, "#2c3a80"), (1, "#6a78c8")]))
    s.rect(536, 320, 8, 490, fill=OUTLINE)
    s.rect(436, 560, 208, 8, fill=OUTLINE)
    glow(s, 500, 430, 60, "#ffffff", 0.6)
    for x0 in (0, 700):
        bookcase(s, rng, x0, 380, wall, light)
    for x, y in ((230, 760), (430, 900), (640, 700), (860, 880)):
        s.rect(x - 7, y, 14, 36, 3, fill="#fff2d0", stroke=OUTLINE, stroke_width=3)
        flame(s, x, y - 10, 9, light)
    for i in range(6):
        x, y, r = rng.uniform(150, 950), rng.uniform(560, 1000), rng.uniform(-25, 25)
        s.open(f"rotate({r:.1f} {x:.1f} {y:.1f})")
        s.path(f"M{x - 40} {y} Q{x - 20} {y - 14} {x} {y} Q{x + 20} {y - 14} {x + 40} {y} L{x + 40} {y + 10} "
               f"Q{x + 20} {y - 4} {x} {y + 10} Q{x - 20} {y - 4} {x - 40} {y + 10} Z", fill="#efe4ff", stroke=OUTLINE,
               stroke_width=3, opacity=0.8)
        s.close()


def rib_d(x0, y0, x1, y1, bend, w0, w1):
    """A tapering curved bone from (x0, y0) to its tip (x1, y1), bowed sideways by `bend`."""
    mx, my = (x0 + x1) / 2 + bend, (y0 + y1) / 2
    return (f"M{x0 - w0:.0f} {y0:.0f} Q{mx - w0 * 0.9:.0f} {my:.0f} {x1 - w1:.0f} {y1:.0f} L{x1 + w1:.0f} {y1:.0f} "
            f"Q{mx + w0 * 0.6:.0f} {my:.0f} {x0 + w0:.0f} {y0:.0f} Z")


def ribcage(s, x0, x1, top, bone, light):
    """A fallen giant's ribs seen from the side: a knobbed spine bowed over the pit and separate ribs that taper
    down to the floor, long in the middle and short at the ends, with the dark showing between them."""
    n = 7
    spine = []
    ribs_far, ribs_near = [], []
    for i in range(n):
        t = i / (n - 1)
        x = x0 + (x1 - x0) * t
        y = top + 90 * (2 * t - 1) ** 2
        spine.append((x, y))
        reach = 1 - 0.35 * abs(2 * t - 1)
        tip_y = min(HORIZON - 4, y + (HORIZON - y) * reach)
        ribs_far.append(rib_d(x + 14, y + 10, x + 40, tip_y - 30, 46, 11, 3))
        ribs_near.append(rib_d(x - 6, y + 12, x - 58 + 20 * t, tip_y, -60, 15, 4))
    far_col, near_col = darken(bone, 0.5), darken(bone, 0.18)
    s.path("".join(ribs_far), fill=far_col, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    d = f"M{spine[0][0]:.0f} {spine[0][1]:.0f}" + "".join(f" L{x:.0f} {y:.0f}" for x, y in spine[1:])
    s.path(d, fill="none", stroke=OUTLINE, stroke_width=34, stroke_linecap="round", stroke_linejoin="round")
    s.path(d, fill="none", stroke=darken(bone, 0.3), stroke_width=24, stroke_linecap="round", stroke_linejoin="round")
    s.path(ellipses_d([(x, y - 6, 17, 14) for x, y in spine]), fill=near_col, stroke=OUTLINE, stroke_width=4)
    s.path("".join(ribs_near), fill=s.lin(x0, top, x0 + 80, HORIZON, [(0, lighten(bone, 0.1)), (1, darken(bone, 0.35))]),
           stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    s.path(ellipses_d([(x - 10, y - 10, 7, 4) for x, y in spine]), fill="#ffffff", opacity=0.35)
    glow(s, (x0 + x1) / 2, top + 260, 240, light, 0.12)


def beast_skull(s, x, y, bone):
    """The giant's horned skull lying on the floor at the end of its ribs."""
    s.path(f"M{x - 120} {y} Q{x - 130} {y - 90} {x - 60} {y - 130} Q{x + 20} {y - 160} {x + 80} {y - 110} "
           f"Q{x + 130} {y - 80} {x + 150} {y - 30} L{x + 150} {y} Z", fill=s.lin(x - 120, y - 160, x + 150, y,
           [(0, lighten(bone, 0.1)), (1, darken(bone, 0.4))]), stroke=OUTLINE, stroke_width=6)
    for hx, flip in ((x - 60, -1), (x + 40, 1)):
        s.path(f"M{hx - 18} {y - 120} Q{hx + 40 * flip} {y - 230} {hx + 90 * flip} {y - 220} "
               f"Q{hx + 30 * flip} {y - 190} {hx + 22} {y - 126} Z", fill=darken(bone, 0.2), stroke=OUTLINE, stroke_width=5)
    s.ellipse(x - 20, y - 72, 30, 24, fill=OUTLINE)
    s.ellipse(x + 76, y - 50, 18, 14, fill=OUTLINE)
    glow(s, x - 20, y - 72, 40, "#b7ff5a", 0.6)
    s.path(f"M{x + 100} {y} L{x + 106} {y - 22} L{x + 114} {y} L{x + 122} {y - 20} L{x + 130} {y} Z", fill="#ffffff",
           stroke=OUTLINE, stroke_width=3)


def skulls(s, rng, n, bone):
    """A heap of small skulls along the foot of the wall, in three shades, each shade one path."""
    heads = [[], [], []]
    holes = []
    for i in range(n):
        cx, cy, r = rng.uniform(X0, X1), HORIZON + rng.uniform(-40, 10) - 20, rng.uniform(14, 24)
        k = rng.randrange(3)
        heads[k].append(f"M{cx - r:.1f} {cy:.1f}a{r:.1f} {r:.1f} 0 1 1 {2 * r:.1f} 0l{-r * 0.45:.1f} {r:.1f}"
                        f"h{-r * 1.1:.1f}z")
        holes += [(cx - r * 0.38, cy + r * 0.05, r * 0.26, r * 0.28), (cx + r * 0.38, cy + r * 0.05, r * 0.26, r * 0.28)]
    for k, d in enumerate(heads):
        s.path("".join(d), fill=darken(bone, 0.2 + 0.15 * k), stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    s.path(ellipses_d(holes), fill=OUTLINE)


def bonepit(s, rng, p):
    wall, light = p[1], p[2]
    masonry(s, rng, wall, bw=150)
    bone = "#efe6c8"
    ribcage(s, 140, 700, 640, darken(bone, 0.22), light)
    beast_skull(s, 990, HORIZON + 6, darken(bone, 0.3))
    skulls(s, rng, 19, bone)
    glow(s, 540, HORIZON - 40, 520, light, 0.3, ry=160)
    s.path(rects_d([(rng.uniform(X0, X1) - 4, 0, 8, rng.uniform(200, 560)) for _ in range(14)]), fill=OUTLINE, opacity=0.7)
    motes(s, rng, 29, X0, X1, 700, HORIZON, 5, 11, light, 0.7)


def mine(s, rng, p):
    wall, light = p[1], p[2]
    cave(s, rng, (p[0], wall, "#5a6cff", p[3]), vines=False)
    for x in (140, 540, 940):
        s.rect(x - 110, 560, 220, 34, fill="#4a3424", stroke=OUTLINE, stroke_width=5)
        s.rect(x - 100, 594, 26, HORIZON - 594, fill="#3d2a1e", stroke=OUTLINE, stroke_width=5)
        s.rect(x + 74, 594, 26, HORIZON - 594, fill="#3d2a1e", stroke=OUTLINE, stroke_width=5)
        s.path(f"M{x} 594 L{x} 640", stroke=OUTLINE, stroke_width=4)
        s.circle(x, 660, 22, fill="#ffcf6a", stroke=OUTLINE, stroke_width=4)
        glow(s, x, 660, 140, "#ffcf6a", 0.4)
    cluster = []
    for x, by, sc, col in ((60, HORIZON + 20, 1.4, "#ff33d1"), (330, HORIZON, 0.8, "#3de0ff"), (720, HORIZON, 0.9, "#af8aff"),
                           (1030, HORIZON + 20, 1.5, "#3de0ff")):
        glow(s, x, by - 90 * sc, 200 * sc, col, 0.45)
        for dx, w, h, lean in ((-40, 44, 150, -30), (44, 40, 130, 28), (0, 60, 230, 6)):
            cluster.append((x + dx * sc, by, w * sc, h * sc, col, lean * sc))
    crystal_facets(s, cluster)


def throne(s, rng, p):
    wall, light = p[1], p[2]
    masonry(s, rng, wall, bw=180, bh=64)
    for x in (110, 390, 690, 970):
        pillar(s, x - 36, 72, 120, HORIZON + 10, darken(wall, 0.15), light)
    for x in (250, 830):
        s.path(f"M{x - 60} 260 L{x + 60} 260 L{x + 60} 820 L{x} 770 L{x - 60} 820 Z", fill="#6a1f5a", stroke=OUTLINE, stroke_width=5)
        s.rect(x - 60, 260, 120, 20, fill=light, opacity=0.8)
        s.poly([(x, 420), (x + 34, 480), (x, 540), (x - 34, 480)], fill=light, stroke=OUTLINE, stroke_width=4)
    x, y = 540, HORIZON - 20
    s.rect(x - 160, y - 30, 320, 50, 6, fill=darken(wall, 0.25), stroke=OUTLINE, stroke_width=5)
    s.path(f"M{x - 80} {y - 30} L{x - 80} {y - 300} L{x - 40} {y - 350} L{x} {y - 300} L{x + 40} {y - 350} L{x + 80} {y - 300} "
           f"L{x + 80} {y - 30} Z", fill="#2a1640", stroke=OUTLINE, stroke_width=6)
    s.rect(x - 60, y - 150, 120, 90, 8, fill="#7a2a6a", stroke=OUTLINE, stroke_width=4)
    glow(s, x, y - 260, 200, light, 0.35)
    for cx in (300, 780):
        s.rect(cx - 3, 0, 6, 300, fill=OUTLINE)
        s.path(f"M{cx - 90} 300 L{cx + 90} 300 L{cx + 60} 330 L{cx - 60} 330 Z", fill="#8a6a2a", stroke=OUTLINE, stroke_width=4)
        for k in (-70, -25, 25, 70):
            flame(s, cx + k, 290, 8, light)



SCENES = [crypt, cave, forge, frozen, library, bonepit, mine, throne]


def scene(index):
    p = FLOORS[index]
    rng = random.Random(1000 + index)
    s = Svg(W, H)
    s.open(f"translate({SIDE} 0)")  # scene units: the core's left edge is x 0, the canvas spans X0..X1
    base(s, p[1], p[2], p[3])
    SCENES[index](s, rng, p)
    dress(s, random.Random(2000 + index), index, p)  # its own draws, so the core's layout stays as it was
    shafts(s, lighten(p[2], 0.4), n=3, opacity=0.09)
    fog(s, rng, p[3], y=HORIZON - 80, n=6, opacity=0.18)
    floor(s, rng, p[4], p[5], p[2], tiles=index not in (1, 6))
    floors.DECOR[index](s, rng, p)
    fog(s, rng, p[3], y=FEET - 10, n=5, opacity=0.14)
    vignette(s)
    s.close()
    return s


def build(g):
    for i in range(8):
        g.sprite(f"spr_bg_{i + 1}", [scene(i)], stem=f"bg_{i + 1}_{FLOORS[i][0]}")
