"""The eight dungeon floors behind the fight: crypt, mossy cave, forge, frozen hall, library, bone pit, crystal
mine and throne room. Each is a layered scene (wall, far silhouettes, props, lights, floor, fog) on a 1080x1600
canvas; the fight happens in the band y 700..1380 with the fighters' feet on the line y 1275."""

import math
import random

from svgkit_world import Svg, OUTLINE, glow, mix, lighten, darken, poly_d, circle_points

W, H = 1080, 1600
HORIZON = 1180  # where the back wall meets the floor
FEET = 1275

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


def base(s, wall, light, far):
    s.rect(0, 0, W, H, fill=s.lin(0, 0, 0, H, [(0, "#07050f"), (0.3, darken(wall, 0.55)), (0.62, wall),
                                                (0.74, lighten(wall, 0.08)), (1, darken(wall, 0.7))]))
    glow(s, 540, HORIZON - 120, 620, light, 0.16, ry=300)


def masonry(s, rng, wall, top=260, bottom=HORIZON, bw=132, bh=58):
    """Stone blocks of the back wall: staggered rows, each block a little lighter or darker."""
    y, row = top, 0
    while y < bottom:
        x = -(row % 2) * bw / 2
        while x < W:
            t = rng.uniform(-0.12, 0.14)
            col = lighten(wall, t) if t > 0 else darken(wall, -t)
            s.rect(x + 3, y + 3, bw - 6, bh - 6, 6, fill=col, opacity=round(0.35 + 0.5 * (y - top) / (bottom - top), 2))
            x += bw
        y += bh
        row += 1


def floor(s, rng, near, far, light, tiles=True):
    s.rect(0, HORIZON, W, H - HORIZON, fill=s.lin(0, HORIZON, 0, H, [(0, far), (0.35, mix(far, near, 0.5)), (1, near)]))
    if tiles:
        vx, vy = 540, HORIZON - 380
        for i in range(-9, 10):
            xb = 540 + i * 150
            t = (H - vy) / (H - vy)
            xt = vx + (xb - vx) * (HORIZON - vy) / (H - vy)
            s.line(xt, HORIZON, xb, H, stroke=darken(near, 0.4), stroke_width=3, opacity=0.55)
        y, step = HORIZON + 16, 22
        while y < H:
            s.line(0, y, W, y, stroke=darken(near, 0.4), stroke_width=3, opacity=0.5)
            y += step
            step *= 1.35
    s.rect(0, HORIZON - 6, W, 12, fill=lighten(far, 0.25), opacity=0.6)
    s.rect(0, HORIZON + 6, W, 30, fill=s.lin(0, HORIZON + 6, 0, HORIZON + 36, [(0, "#000000", 0.45), (1, "#000000", 0)]))
    # a pool of light where the fight happens
    glow(s, 620, FEET + 10, 520, light, 0.12, ry=90)


def fog(s, rng, color, y=FEET - 60, n=7, opacity=0.22):
    for i in range(n):
        cx = rng.uniform(-80, W + 80)
        r = rng.uniform(220, 420)
        glow(s, cx, y + rng.uniform(-50, 60), r, color, opacity, ry=r * 0.22)


def shafts(s, light, n=3, top=0, bottom=HORIZON + 40, opacity=0.13, x0=120, spread=300):
    """Light falling from the upper left in long soft wedges."""
    for i in range(n):
        x = x0 + i * spread
        w = 90 + 40 * (i % 2)
        fill = s.lin(x, top, x + 260, bottom, [(0, light, opacity), (0.7, light, opacity * 0.4), (1, light, 0)])
        s.poly([(x, top), (x + w, top), (x + w + 300, bottom), (x + 300 - w * 0.2, bottom)], fill=fill)


def vignette(s):
    s.rect(0, 0, W, 760, fill=s.lin(0, 0, 0, 760, [(0, "#05030b", 0.95), (0.7, "#05030b", 0.35), (1, "#05030b", 0)]))
    s.rect(0, 0, 140, H, fill=s.lin(0, 0, 140, 0, [(0, "#05030b", 0.6), (1, "#05030b", 0)]))
    s.rect(W - 140, 0, 140, H, fill=s.lin(W, 0, W - 140, 0, [(0, "#05030b", 0.6), (1, "#05030b", 0)]))
    s.rect(0, 1420, W, 180, fill=s.lin(0, 1420, 0, H, [(0, "#05030b", 0), (1, "#05030b", 0.7)]))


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


def torch(s, x, y, color):
    s.poly([(x - 14, y), (x + 14, y), (x + 6, y + 60), (x - 6, y + 60)], fill="#3b2c3a", stroke=OUTLINE, stroke_width=4)
    flame(s, x, y - 14, 16, color)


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


def cave(s, rng, p):
    wall, light = p[1], p[2]
    for layer, (col, amp, base_y) in enumerate(((darken(wall, 0.2), 160, 420), (darken(wall, 0.45), 220, 300))):
        d = f"M0 0 L0 {base_y}"
        for x in range(0, W + 60, 60):
            d += f" L{x} {base_y + rng.uniform(0, amp) * (1 if x % 120 else 1.8)}"
        d += f" L{W} 0 Z"
        s.path(d, fill=col, stroke=OUTLINE, stroke_width=5)
    for i in range(9):
        x = rng.uniform(60, W - 60)
        h = rng.uniform(120, 320)
        s.poly([(x - 36, 0), (x + 36, 0), (x, h)], fill=darken(wall, 0.5), stroke=OUTLINE, stroke_width=4)
    for x, h in ((80, 300), (300, 200), (820, 260), (1020, 340)):
        s.poly([(x - 70, HORIZON + 10), (x - 10, HORIZON - h), (x + 20, HORIZON - h + 30), (x + 70, HORIZON + 10)],
               fill=darken(wall, 0.3), stroke=OUTLINE, stroke_width=5)
    for i in range(14):
        x, y = rng.uniform(0, W), rng.uniform(500, HORIZON - 40)
        s.ellipse(x, y, rng.uniform(40, 110), rng.uniform(14, 30), fill=mix(wall, light, 0.35), opacity=0.55)
    for x, y, c in ((170, HORIZON - 10, "#00ff83"), (380, HORIZON + 4, "#00f3ff"), (900, HORIZON - 6, "#00ff83"),
                    (1000, HORIZON + 8, "#af8aff")):
        glow(s, x, y - 30, 120, c, 0.4)
        s.rect(x - 6, y - 40, 12, 40, 4, fill="#cfe8d0", stroke=OUTLINE, stroke_width=3)
        s.path(f"M{x - 32} {y - 38} Q{x} {y - 84} {x + 32} {y - 38} Z", fill=c, stroke=OUTLINE, stroke_width=3)
        s.ellipse(x - 8, y - 56, 7, 4, fill="#ffffff", opacity=0.7)
    for i in range(30):
        glow(s, rng.uniform(0, W), rng.uniform(600, HORIZON), rng.uniform(6, 12), light, 0.8)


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
    for i in range(40):
        glow(s, rng.uniform(0, W), rng.uniform(500, HORIZON), rng.uniform(4, 10), "#ffb03d", 0.9)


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
    for i in range(18):
        x = i * 64 + rng.uniform(-10, 10)
        h = rng.uniform(60, 200)
        s.poly([(x - 22, 180), (x + 22, 180), (x, 180 + h)], fill=lighten(light, 0.2), stroke=OUTLINE, stroke_width=3, opacity=0.85)
    s.rect(0, 150, W, 40, fill=lighten(wall, 0.3), stroke=OUTLINE, stroke_width=5)
    for i in range(50):
        glow(s, rng.uniform(0, W), rng.uniform(300, HORIZON + 120), rng.uniform(4, 9), "#ffffff", 0.8)


def library(s, rng, p):
    wall, light = p[1], p[2]
    s.path(arch_d(420, 820, 240, 520), fill=OUTLINE)
    s.path(arch_d(436, 810, 208, 494), fill=s.lin(0, 300, 0, 810, [(0, "#2c3a80"), (1, "#6a78c8")]))
    s.rect(536, 320, 8, 490, fill=OUTLINE)
    s.rect(436, 560, 208, 8, fill=OUTLINE)
    glow(s, 500, 430, 60, "#ffffff", 0.6)
    for x0 in (0, 700):
        s.rect(x0, 300, 380, HORIZON - 300, fill=darken(wall, 0.4), stroke=OUTLINE, stroke_width=6)
        for row in range(6):
            y = 340 + row * 140
            x = x0 + 18
            while x < x0 + 362:
                bw = rng.uniform(18, 34)
                bh = rng.uniform(80, 118)
                col = rng.choice(["#7a3b6a", "#3b5a8a", "#6a5a2a", "#3a6a5a", "#8a4a3a", "#5a3a8a"])
                if x + bw > x0 + 362:
                    break
                s.rect(x, y + 122 - bh, bw - 3, bh, 3, fill=col, stroke=OUTLINE, stroke_width=3)
                s.rect(x + 3, y + 122 - bh + 14, bw - 9, 6, fill=light, opacity=0.45)
                x += bw
            s.rect(x0, y + 122, 380, 16, fill=darken(wall, 0.1), stroke=OUTLINE, stroke_width=4)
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


def skull(s, cx, cy, r, col):
    s.circle(cx, cy, r, fill=col, stroke=OUTLINE, stroke_width=3)
    s.rect(cx - r * 0.55, cy + r * 0.5, r * 1.1, r * 0.6, r * 0.2, fill=col, stroke=OUTLINE, stroke_width=3)
    s.circle(cx - r * 0.38, cy + r * 0.05, r * 0.26, fill=OUTLINE)
    s.circle(cx + r * 0.38, cy + r * 0.05, r * 0.26, fill=OUTLINE)


def bonepit(s, rng, p):
    wall, light = p[1], p[2]
    masonry(s, rng, wall, bw=150)
    bone = "#efe6c8"
    for k, (cx, span) in enumerate(((300, 440), (780, 480))):
        for j in range(5):
            off = (j - 2) * 54
            s.path(f"M{cx - span / 2 + 40 + off * 0.3} {HORIZON} Q{cx + off * 0.5} {HORIZON - 620 - j * 24} "
                   f"{cx + span / 2 - 40 + off * 0.3} {HORIZON}", fill="none", stroke=OUTLINE, stroke_width=26, opacity=0.8)
            s.path(f"M{cx - span / 2 + 40 + off * 0.3} {HORIZON} Q{cx + off * 0.5} {HORIZON - 620 - j * 24} "
                   f"{cx + span / 2 - 40 + off * 0.3} {HORIZON}", fill="none", stroke=darken(bone, 0.45 - j * 0.05),
                   stroke_width=16, opacity=0.8)
    for i in range(26):
        x = rng.uniform(0, W)
        y = HORIZON + rng.uniform(-40, 10)
        skull(s, x, y - 20, rng.uniform(14, 24), darken(bone, rng.uniform(0.15, 0.5)))
    glow(s, 540, HORIZON - 40, 520, light, 0.3, ry=160)
    for i in range(12):
        x = rng.uniform(0, W)
        s.rect(x - 4, 0, 8, rng.uniform(200, 560), fill=OUTLINE, opacity=0.7)
    for i in range(24):
        glow(s, rng.uniform(0, W), rng.uniform(700, HORIZON), rng.uniform(5, 11), light, 0.7)


def crystal(s, cx, by, w, h, col, lean=0):
    pts = [(cx - w / 2, by), (cx - w / 2 + lean, by - h * 0.75), (cx + lean, by - h), (cx + w / 2 + lean, by - h * 0.75), (cx + w / 2, by)]
    s.poly(pts, fill=s.lin(cx - w / 2, by - h, cx + w / 2, by, [(0, lighten(col, 0.6)), (0.5, col), (1, darken(col, 0.5))]),
           stroke=OUTLINE, stroke_width=4)
    s.poly([(cx + lean * 0.9, by - h * 0.95), (cx + w * 0.15 + lean * 0.6, by - h * 0.6), (cx + w * 0.08, by - 6), (cx - w * 0.1, by - 6)],
           fill="#ffffff", opacity=0.3)


def mine(s, rng, p):
    wall, light = p[1], p[2]
    cave(s, rng, (p[0], wall, "#5a6cff"))
    for x in (140, 540, 940):
        s.rect(x - 110, 560, 220, 34, fill="#4a3424", stroke=OUTLINE, stroke_width=5)
        s.rect(x - 100, 594, 26, HORIZON - 594, fill="#3d2a1e", stroke=OUTLINE, stroke_width=5)
        s.rect(x + 74, 594, 26, HORIZON - 594, fill="#3d2a1e", stroke=OUTLINE, stroke_width=5)
        s.path(f"M{x} 594 L{x} 640", stroke=OUTLINE, stroke_width=4)
        s.circle(x, 660, 22, fill="#ffcf6a", stroke=OUTLINE, stroke_width=4)
        glow(s, x, 660, 140, "#ffcf6a", 0.4)
    for x, by, sc, col in ((60, HORIZON + 20, 1.4, "#ff33d1"), (330, HORIZON, 0.8, "#3de0ff"), (720, HORIZON, 0.9, "#af8aff"),
                           (1030, HORIZON + 20, 1.5, "#3de0ff")):
        glow(s, x, by - 90 * sc, 200 * sc, col, 0.45)
        for dx, w, h, lean in ((-40, 44, 150, -30), (0, 60, 230, 6), (44, 40, 130, 28)):
            crystal(s, x + dx * sc, by, w * sc, h * sc, col, lean * sc)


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


def pebbles(s, rng, col, n=16, y0=HORIZON + 20, y1=1400):
    for i in range(n):
        y = rng.uniform(y0, y1)
        r = 6 + (y - HORIZON) / 24 * rng.uniform(0.6, 1.2)
        x = rng.uniform(0, W)
        s.ellipse(x, y, r * 1.6, r, fill=col, stroke=OUTLINE, stroke_width=3)
        s.ellipse(x - r * 0.4, y - r * 0.35, r * 0.6, r * 0.3, fill="#ffffff", opacity=0.15)


def decor_crypt(s, rng, p):
    for i in range(6):
        x0, y0 = rng.uniform(0, W), rng.uniform(HORIZON + 30, 1400)
        d = f"M{x0:.0f} {y0:.0f}"
        for k in range(3):
            x0 += rng.uniform(20, 60)
            y0 += rng.uniform(-10, 14)
            d += f" L{x0:.0f} {y0:.0f}"
        s.path(d, fill="none", stroke=OUTLINE, stroke_width=4, opacity=0.6, stroke_linecap="round")


def decor_cave(s, rng, p):
    for x, y, rx in ((160, 1330, 150), (760, 1370, 190), (480, 1230, 90)):
        s.ellipse(x, y, rx, rx * 0.16, fill=p[2], opacity=0.12)
        s.ellipse(x, y, rx * 0.8, rx * 0.1, fill=lighten(p[3], 0.3), opacity=0.18)
    pebbles(s, rng, darken(p[1], 0.3))


def decor_forge(s, rng, p):
    for i in range(7):
        x0 = rng.uniform(0, W)
        y0 = rng.uniform(HORIZON + 40, 1420)
        d = f"M{x0:.0f} {y0:.0f}"
        for k in range(4):
            x0 += rng.uniform(30, 70)
            y0 += rng.uniform(-12, 12)
            d += f" L{x0:.0f} {y0:.0f}"
        s.path(d, fill="none", stroke="#ff5a2a", stroke_width=7, stroke_linecap="round", stroke_linejoin="round", opacity=0.8)
        s.path(d, fill="none", stroke="#ffd060", stroke_width=3, stroke_linecap="round", stroke_linejoin="round")


def decor_frozen(s, rng, p):
    for i in range(10):
        s.ellipse(rng.uniform(0, W), rng.uniform(HORIZON + 20, 1400), rng.uniform(60, 140), rng.uniform(8, 16),
                  fill="#e8f4ff", opacity=0.35)


def decor_library(s, rng, p):
    for x, y, w in ((120, 1340, 90), (900, 1300, 70)):
        for k in range(3):
            s.rect(x - w / 2 + k * 6, y - k * 18, w, 18, 3, fill=rng.choice(["#7a3b6a", "#3b5a8a", "#6a5a2a"]),
                   stroke=OUTLINE, stroke_width=3)


def decor_bonepit(s, rng, p):
    bone = "#d8d2b8"
    for i in range(14):
        x, y = rng.uniform(0, W), rng.uniform(HORIZON + 30, 1400)
        a = rng.uniform(-40, 40)
        L = 20 + (y - HORIZON) / 8
        s.open(f"rotate({a:.0f} {x:.0f} {y:.0f})")
        s.rect(x - L / 2, y - 4, L, 8, 4, fill=darken(bone, 0.35), stroke=OUTLINE, stroke_width=3)
        for ex in (x - L / 2, x + L / 2):
            s.circle(ex, y - 5, 6, fill=darken(bone, 0.3), stroke=OUTLINE, stroke_width=3)
            s.circle(ex, y + 5, 6, fill=darken(bone, 0.3), stroke=OUTLINE, stroke_width=3)
        s.close()


def decor_mine(s, rng, p):
    for y, k in ((FEET + 50, 1.0), (FEET + 100, 1.2)):
        s.rect(0, y, W, 9 * k, fill="#8a7a8a", stroke=OUTLINE, stroke_width=4)
    x = -20
    while x < W:
        s.rect(x, FEET + 40, 22, 84, 3, fill="#4a3424", stroke=OUTLINE, stroke_width=3, opacity=0.8)
        x += 90
    for y, k in ((FEET + 50, 1.0), (FEET + 100, 1.2)):
        s.rect(0, y, W, 9 * k, fill="#9a8aa0", stroke=OUTLINE, stroke_width=4)
    for i in range(8):
        crystal(s, rng.uniform(0, W), rng.uniform(1330, 1420), 16, rng.uniform(30, 60), rng.choice(["#3de0ff", "#ff33d1"]),
                rng.uniform(-10, 10))


def decor_throne(s, rng, p):
    s.poly([(420, HORIZON), (660, HORIZON), (900, H), (180, H)], fill=s.lin(0, HORIZON, 0, H, [(0, "#4a1440"), (1, "#8a2060")]))
    s.poly([(436, HORIZON), (644, HORIZON), (860, H), (220, H)], fill="none", stroke=p[2], stroke_width=5, opacity=0.6)


SCENES = [crypt, cave, forge, frozen, library, bonepit, mine, throne]
DECOR = [decor_crypt, decor_cave, decor_forge, decor_frozen, decor_library, decor_bonepit, decor_mine, decor_throne]


def scene(index):
    p = FLOORS[index]
    rng = random.Random(1000 + index)
    s = Svg(W, H)
    base(s, p[1], p[2], p[3])
    SCENES[index](s, rng, p)
    shafts(s, lighten(p[2], 0.4), n=3, opacity=0.09)
    fog(s, rng, p[3], y=HORIZON - 80, n=6, opacity=0.18)
    floor(s, rng, p[4], p[5], p[2], tiles=index not in (1, 6))
    DECOR[index](s, rng, p)
    fog(s, rng, p[3], y=FEET - 10, n=5, opacity=0.14)
    vignette(s)
    return s


def build(g):
    for i in range(8):
        g.sprite(f"spr_bg_{i + 1}", [scene(i)], stem=f"bg_{i + 1}_{FLOORS[i][0]}")
