"""Title screen art (the tower at night, tumbling dice, the magic hand, the SHADOWROLL lettering) and the shop
(backdrop, tabs, pack pictures, the hot tag, gem bundles and their bonus tags)."""

import math
import random

from svgkit_world import (Svg, OUTLINE, CYAN, LIME, MAGENTA, VIOLET, GOLD, GEM, glow, panel, lighten, darken, mix,
                          gem_shape, coin_shape, die_face, rays, star_points, poly_d, circle_points)
from svgkit_world_letters import lettering, plate_lettering, gold_lettering
import world_wide

PIPS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
        5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}


def night_sky(s, w, h, rng, top="#070414", mid="#1c1240", low="#3a1c5a"):
    s.rect(0, 0, w, h, fill=s.lin(0, 0, 0, h, [(0, top), (0.45, mid), (0.8, low), (1, "#12081e")]))
    for i in range(110):
        x, y = rng.uniform(0, w), rng.uniform(0, h * 0.6)
        r = rng.choice((1.5, 2, 2.5, 3.5))
        s.circle(x, y, r, fill="#ffffff", opacity=round(rng.uniform(0.35, 0.95), 2))
    for x, y in ((110, 180), (650, 120), (560, 420)):
        s.poly(star_points(x, y, 12, 2.5, 4), fill="#ffffff", opacity=0.9)


def iso_die(s, cx, cy, size, faces=(5, 3, 2), body="#f4f1ff", golden=False):
    """A die in a three-quarter view: top, left and right faces, each with its pips."""
    a = size / 2
    top = [(cx, cy - a), (cx + a * 0.95, cy - a * 0.45), (cx, cy + a * 0.1), (cx - a * 0.95, cy - a * 0.45)]
    left = [(cx - a * 0.95, cy - a * 0.45), (cx, cy + a * 0.1), (cx, cy + a * 1.05), (cx - a * 0.95, cy + a * 0.5)]
    right = [(cx, cy + a * 0.1), (cx + a * 0.95, cy - a * 0.45), (cx + a * 0.95, cy + a * 0.5), (cx, cy + a * 1.05)]
    s.poly(top + [], fill=OUTLINE)
    outline = [top[0], top[1], right[2], right[3], left[3], left[0]]
    s.poly(outline, fill=OUTLINE, stroke=OUTLINE, stroke_width=10, stroke_linejoin="round")
    base = GOLD if golden else body
    shades = [lighten(base, 0.5), darken(base, 0.08), darken(base, 0.3)]
    for face, col, val in ((top, shades[0], faces[0]), (left, shades[1], faces[1]), (right, shades[2], faces[2])):
        s.poly(face, fill=col, stroke=darken(base, 0.45), stroke_width=2.5, stroke_linejoin="round")
        (x0, y0), (x1, y1), (x3, y3) = face[0], face[1], face[3]
        ox, oy = (face[0][0] + face[2][0]) / 2, (face[0][1] + face[2][1]) / 2
        ux, uy = (x1 - x0) / 2, (y1 - y0) / 2
        vx, vy = (x3 - x0) / 2, (y3 - y0) / 2
        s.open(f"matrix({ux:.3f} {uy:.3f} {vx:.3f} {vy:.3f} {ox:.2f} {oy:.2f})")
        for px, py in PIPS[val]:
            s.circle(px * 0.52, py * 0.52, 0.19, fill=darken(base, 0.85) if not golden else "#6a3a08")
        s.close()
    s.poly([(cx - a * 0.62, cy - a * 0.5), (cx - a * 0.1, cy - a * 0.83), (cx + a * 0.05, cy - a * 0.76), (cx - a * 0.48, cy - a * 0.44)],
           fill="#ffffff", opacity=0.55)


def tower(s, cx, base_y, top_y, w):
    col = "#1a1236"
    s.poly([(cx - w * 0.62, base_y), (cx - w / 2, top_y + 120), (cx + w / 2, top_y + 120), (cx + w * 0.62, base_y)], fill=col,
           stroke=OUTLINE, stroke_width=6, stroke_linejoin="round")
    for k in range(9):
        y = top_y + 160 + k * (base_y - top_y - 200) / 9
        s.rect(cx - w / 2 - k * 3, y, w + k * 6, 10, fill="#2a1f52")
    s.rect(cx - w * 0.62, top_y + 80, w * 1.24, 46, 6, fill="#2a1f52", stroke=OUTLINE, stroke_width=5)
    for i in range(6):
        x = cx - w * 0.55 + i * w * 1.1 / 5
        s.rect(x - 14, top_y + 50, 28, 34, 3, fill="#2a1f52", stroke=OUTLINE, stroke_width=4)
    s.poly([(cx - w * 0.4, top_y + 80), (cx, top_y - 150), (cx + w * 0.4, top_y + 80)], fill="#24184a", stroke=OUTLINE,
           stroke_width=6, stroke_linejoin="round")
    rng = random.Random(7)
    for k in range(14):
        x = cx + rng.uniform(-w * 0.35, w * 0.35)
        y = rng.uniform(top_y + 180, base_y - 60)
        col = rng.choice((CYAN, MAGENTA, GOLD, VIOLET))
        glow(s, x, y, 30, col, 0.5)
        s.path(f"M{x - 9} {y + 14} L{x - 9} {y - 4} Q{x} {y - 18} {x + 9} {y - 4} L{x + 9} {y + 14} Z", fill=lighten(col, 0.4),
               stroke=OUTLINE, stroke_width=3)
    glow(s, cx, top_y - 60, 200, MAGENTA, 0.4)
    s.circle(cx, top_y - 160, 20, fill="#ffffff", stroke=MAGENTA, stroke_width=6)
    glow(s, cx, top_y - 160, 80, "#ff9af0", 0.8)


def magic_ring(s, cx, cy, rx, ry, color, op=0.7, n=32):
    s.ellipse(cx, cy, rx, ry, fill="none", stroke=color, stroke_width=10, opacity=op * 0.3)
    s.ellipse(cx, cy, rx, ry, fill="none", stroke=lighten(color, 0.5), stroke_width=3.5, opacity=op)
    for i in range(n):
        a = i * 2 * math.pi / n
        x, y = cx + rx * math.cos(a), cy + ry * math.sin(a)
        if i % 4 == 0:
            s.poly(star_points(x, y, 7, 2.5, 4), fill="#ffffff", opacity=op)


def title_back():
    """The title's backdrop, 1200 wide so it covers the widest screens when drawn at the screen's height: the
    night sky, the moon, two mountain ridges, and the tower standing on its rocky hill, which runs to the bottom
    edge."""
    W, H, cx = 1200, 1503, 600
    s = Svg(W, H)
    rng = random.Random(3)
    night_sky(s, W, H, rng)
    s.circle(cx + 200, 260, 90, fill="#f4eaff", opacity=0.95)
    s.circle(cx + 240, 240, 86, fill="#1a1040", opacity=0.9)
    glow(s, cx + 180, 270, 260, VIOLET, 0.35)
    for layer, (col, amp, y0) in enumerate((("#2a1a50", 120, 980), ("#1a1038", 90, 1080))):
        d = f"M0 {H} L0 {y0}"
        for x in range(0, W + 61, 60):
            d += f" L{x} {y0 - rng.uniform(0, amp) * (1 if (x // 60) % 2 else 0.4)}"
        d += f" L{W} {H} Z"
        s.path(d, fill=col, stroke=OUTLINE, stroke_width=4)
    glow(s, cx, 620, 420, "#7a3aff", 0.35)
    for i in range(5):
        glow(s, rng.uniform(0, W), 1180 + rng.uniform(-40, 40), rng.uniform(260, 380), "#6a4ab8", 0.3, ry=60)
    tower(s, cx, 1330, 420, 200)
    magic_ring(s, cx, 720, 260, 60, CYAN)
    magic_ring(s, cx, 980, 320, 74, MAGENTA, op=0.55)
    # The hill the tower stands on: a dark mound with a lit rim, rocks, a path of steps down to the bottom.
    hill = (f"M0 {H} L0 1350 Q180 1318 330 1300 Q460 1284 {cx} 1282 Q740 1284 870 1300 Q1020 1318 {W} 1345 "
            f"L{W} {H} Z")
    s.path(hill, fill=s.lin(0, 1280, 0, H, [(0, "#221847"), (0.5, "#150f2e"), (1, "#0a0616")]), stroke=OUTLINE,
           stroke_width=5)
    s.path(f"M40 1345 Q180 1316 330 1300 Q460 1286 {cx} 1285 Q740 1286 870 1300 Q1020 1316 1160 1340", fill="none",
           stroke="#4a3a8a", stroke_width=3, opacity=0.8)
    s.path(f"M{cx - 78} 1288 L{cx + 78} 1288 L{cx + 200} {H} L{cx - 200} {H} Z", fill="#1d153e", stroke=OUTLINE,
           stroke_width=4, stroke_linejoin="round")
    for k in range(8):
        y = 1300 + k * 27
        half = 80 + (y - 1288) * 122 / (H - 1288)
        s.path(f"M{cx - half:.1f} {y} L{cx + half:.1f} {y} L{cx + half + 3:.1f} {y + 11} L{cx - half - 3:.1f} {y + 11} Z",
               fill="#2e2358", stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round")
    for i in range(16):
        side = -1 if i % 2 == 0 else 1
        x = cx + side * rng.uniform(230, 560)
        y = rng.uniform(1320, 1470)
        rw, rh = rng.uniform(24, 54), rng.uniform(16, 34)
        s.path(f"M{x - rw:.1f} {y:.1f} L{x - rw * 0.6:.1f} {y - rh:.1f} L{x + rw * 0.3:.1f} {y - rh * 1.1:.1f} "
               f"L{x + rw:.1f} {y:.1f} Z", fill="#1c143c", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    for i in range(9):
        x = cx + (-1 if i % 2 else 1) * rng.uniform(180, 520)
        y = rng.uniform(1320, 1440)
        col = rng.choice((CYAN, MAGENTA, VIOLET))
        glow(s, x, y - 10, 34, col, 0.55)
        s.poly([(x - 7, y), (x, y - 28), (x + 7, y)], fill=lighten(col, 0.3), stroke=OUTLINE, stroke_width=2.5)
    # Night settles over the lowest band, where the version and the small print are written.
    s.rect(0, 1400, W, 103, fill=s.lin(0, 1400, 0, H, [(0, "#0a0616", 0), (1, "#0a0616", 0.85)]))
    for i in range(60):
        glow(s, rng.uniform(0, W), rng.uniform(400, 1300), rng.uniform(4, 9), rng.choice((CYAN, MAGENTA, VIOLET)), 0.8)
    return s


def title_start_plate():
    """The plate behind the title's start line: a dark pill with a glowing rim, so the words read over the tower."""
    s = Svg(480, 96)
    glow(s, 240, 48, 240, "#7a3aff", 0.35, ry=48)
    s.rect(16, 14, 448, 68, 34, fill=OUTLINE, opacity=0.7)
    s.rect(18, 12, 444, 68, 34, fill=s.lin(0, 12, 0, 80, [(0, "#2a1f5c"), (1, "#0d0a22")]), stroke=OUTLINE,
           stroke_width=3)
    s.rect(21, 15, 438, 62, 31, fill="none", stroke=s.lin(0, 0, 480, 0, [(0, MAGENTA), (0.5, CYAN), (1, MAGENTA)]),
           stroke_width=2.5)
    s.rect(30, 18, 420, 22, 11, fill="#ffffff", opacity=0.08)
    return s


def title_die(faces, golden=False):
    s = Svg(200, 200)
    glow(s, 100, 110, 100, GOLD if golden else CYAN, 0.4)
    iso_die(s, 100, 92, 130, faces, golden=golden)
    return s


def title_hand():
    """A clawed hand of violet magic, palm up, holding a glowing orb."""
    s = Svg(300, 300)
    glow(s, 150, 150, 150, VIOLET, 0.55)
    glow(s, 150, 110, 70, CYAN, 0.7)
    s.circle(150, 110, 34, fill=s.rad(140, 100, 34, [(0, "#ffffff"), (0.5, "#9ffcff"), (1, CYAN)]), stroke=OUTLINE, stroke_width=3)
    palm = "M90 190 Q86 150 104 140 L196 140 Q214 150 210 190 Q204 250 150 262 Q96 250 90 190 Z"
    fingers, talons = [], []
    for i, (x, lean, length) in enumerate(((102, -44, 60), (130, -18, 80), (170, 18, 82), (198, 44, 62))):
        # two bony joints, the last bending in over the orb, and a long hooked talon
        kx, ky = x + lean * 0.7, 140 - length * 0.55
        tx, ty = x + lean * 1.1 - (x - 150) * 0.05, 140 - length
        fingers.append(f"M{x - 12} 152 L{kx - 10:.0f} {ky:.0f} L{tx - 6:.0f} {ty + 6:.0f} L{tx + 6:.0f} {ty:.0f} "
                       f"L{kx + 10:.0f} {ky - 4:.0f} L{x + 12} 148 Z")
        hx = (150 - tx) * 0.5
        talons.append(f"M{tx - 6:.0f} {ty + 4:.0f} Q{tx - 4 + hx * 0.2:.0f} {ty - 26:.0f} {tx + hx:.0f} {ty - 30:.0f} "
                      f"Q{tx + 4 + hx * 0.3:.0f} {ty - 14:.0f} {tx + 7:.0f} {ty + 1:.0f} Z")
    thumb = "M94 198 Q62 180 58 150 L40 128 L70 136 Q86 160 106 170 Z"
    body = s.lin(0, 60, 0, 270, [(0, "#e6d4ff"), (0.4, "#8a5ae0"), (1, "#3a1a80")])
    for d in fingers + [thumb, palm]:
        s.path(d, fill=OUTLINE, stroke=OUTLINE, stroke_width=7, stroke_linejoin="round")
    for d in fingers + [thumb, palm]:
        s.path(d, fill=body)
    for d in fingers:
        s.path(d, fill="none", stroke="#ffffff", stroke_width=2, opacity=0.35)
    claw = s.lin(0, 20, 0, 120, [(0, "#f4ecff"), (0.35, "#8a6ad0"), (1, "#1a0838")])
    for d in talons + ["M58 150 Q30 128 28 112 Q40 122 62 128 Z"]:
        s.path(d, fill=claw, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    for x, y in ((104, 178), (132, 172), (160, 172), (188, 178)):
        s.path(f"M{x - 8} {y} Q{x} {y - 6} {x + 8} {y}", fill="none", stroke="#3a1a80", stroke_width=3, stroke_linecap="round")
    s.path("M110 200 Q150 222 190 200", fill="none", stroke=CYAN, stroke_width=5, stroke_linecap="round", opacity=0.9)
    s.path("M150 170 L150 244", fill="none", stroke=CYAN, stroke_width=5, stroke_linecap="round", opacity=0.7)
    s.circle(150, 208, 12, fill="none", stroke="#ffffff", stroke_width=3.5, opacity=0.9)
    for a in range(0, 360, 45):
        x, y = 150 + 60 * math.cos(math.radians(a)), 110 + 60 * math.sin(math.radians(a))
        s.poly(star_points(x, y, 6, 2, 4), fill="#ffffff", opacity=0.85)
    return s


def title_logo():
    s = Svg(620, 220)
    glow(s, 310, 110, 310, "#7a3aff", 0.45, ry=110)
    rays(s, 310, 110, 40, 300, 18, "#b88aff", 0.18, 5)
    # A slim lit rule between the two dice underlines the name; it holds no words, so it is no plaque.
    s.poly([(96, 166), (524, 166), (516, 180), (104, 180)], fill=OUTLINE, opacity=0.85)
    s.poly([(104, 170), (516, 170), (511, 176), (109, 176)], fill=s.lin(104, 0, 516, 0, [(0, MAGENTA), (0.5, CYAN),
                                                                                       (1, GOLD)]))
    for x in (90, 530):
        iso_die(s, x, 160, 40, (6, 1, 3) if x < 300 else (4, 2, 5), golden=x > 300)
    from svgkit_world_letters import text_width
    height = 110
    scale = height / 10.6
    w1, w2 = text_width("SHADOW", scale), text_width("ROLL", scale)
    gap = 10
    total = w1 + w2 + gap
    k = min(1, 596 / total)
    x0 = 310 - total * k / 2
    lettering(s, "SHADOW", x0 + w1 * k / 2, 94, height * k, fill_top="#ffffff", fill_bottom="#a070ff",
              glow_color=MAGENTA, glow_w=30)
    lettering(s, "ROLL", x0 + (w1 + gap + w2 / 2) * k, 94, height * k, fill_top="#fff8d0", fill_bottom="#f0a020",
              glow_color=GOLD, glow_w=30)
    s.poly(star_points(548, 40, 18, 5, 4), fill="#ffffff", opacity=0.95)
    s.poly(star_points(70, 140, 12, 3.5, 4), fill="#ffffff", opacity=0.8)
    return s


def build_title(g):
    g.sprite("spr_title_back", [title_back()], origin=(600, 0))
    g.sprite("spr_title_start_plate", [title_start_plate()])
    g.sprite("spr_title_die_1", [title_die((6, 4, 5))])
    g.sprite("spr_title_die_2", [title_die((1, 2, 3), golden=True)])
    g.sprite("spr_title_hand", [title_hand()])
    g.sprite("spr_title_logo", [title_logo()])


# ---- shop -------------------------------------------------------------------------------------------------------

def shop_back():
    """The trader's wall: panelled wood in the night's violet, shelves of potions, jars, coin stacks and gems, two
    lanterns hanging from the top, all dim so the cards in front stay the brightest thing."""
    s = Svg(800, 1503)
    rng = random.Random(11)
    s.rect(0, 0, 800, 1503, fill=s.lin(0, 0, 0, 1503, [(0, "#0c0820"), (0.5, "#1e1444"), (1, "#0c0820")]))
    s.path("".join(f"M{x} 0 V1503" for x in range(100, 800, 200)), fill="none", stroke="#150e30", stroke_width=10)
    for y in range(140, 1503, 240):
        s.rect(0, y, 800, 18, fill="#2c1e58", stroke=OUTLINE, stroke_width=4)
        s.rect(0, y + 18, 800, 12, fill="#000000", opacity=0.3)
        for x in (40, 760):
            s.path(f"M{x - 10} {y + 18} L{x + 10} {y + 18} L{x} {y + 52} Z", fill="#241848", stroke=OUTLINE, stroke_width=3)
        x = rng.uniform(20, 60)
        while x < 760:
            kind = rng.choice(("potion", "potion", "jar", "coins", "gem", "book"))
            col = rng.choice((CYAN, MAGENTA, GOLD, LIME, VIOLET))
            x += shelf_prop(s, x, y, kind, col, rng) + rng.uniform(18, 46)
    for x in (170, 630):
        s.line(x, 0, x, 70, stroke=OUTLINE, stroke_width=4)
        glow(s, x, 100, 90, GOLD, 0.3)
        s.path(f"M{x - 22} 70 L{x + 22} 70 L{x + 16} 128 L{x - 16} 128 Z", fill="#3a2a50", stroke=OUTLINE, stroke_width=4)
        s.rect(x - 12, 80, 24, 40, 6, fill="#ffd98a", opacity=0.85)
        s.path(f"M{x - 26} 70 L{x} 52 L{x + 26} 70 Z", fill="#2c1e58", stroke=OUTLINE, stroke_width=4)
    for x in (0, 800):
        glow(s, x, 700, 420, "#6a3ab8", 0.3)
    s.rect(0, 0, 800, 1503, fill=s.rad(400, 700, 900, [(0, "#000000", 0), (0.6, "#000000", 0.1), (1, "#000000", 0.7)]))
    return s


def shelf_prop(s, x, y, kind, col, rng):
    """One thing on a shelf standing on y; returns its width. Drawn dim, in the shop's night."""
    dim = darken(col, 0.45)
    if kind == "potion":
        r = rng.uniform(14, 20)
        glow(s, x + r, y - r, r * 2.4, col, 0.22)
        s.rect(x + r - 5, y - 2 * r - 16, 10, 18, 3, fill="#3a3458", stroke=OUTLINE, stroke_width=3)
        s.circle(x + r, y - r, r, fill=dim, stroke=OUTLINE, stroke_width=3)
        s.path(f"M{x + 3:.0f} {y - r * 0.8:.0f} Q{x + r:.0f} {y - r * 1.1:.0f} {x + 2 * r - 3:.0f} {y - r * 0.8:.0f} "
               f"A{r - 3:.0f} {r - 3:.0f} 0 0 1 {x + 3:.0f} {y - r * 0.8:.0f} Z", fill=col, opacity=0.55)
        s.ellipse(x + r * 0.6, y - r * 1.4, r * 0.25, r * 0.15, fill="#ffffff", opacity=0.5)
        return 2 * r
    if kind == "jar":
        s.rect(x, y - 46, 34, 46, 8, fill=darken(col, 0.6), stroke=OUTLINE, stroke_width=3, opacity=0.85)
        s.rect(x - 3, y - 52, 40, 9, 3, fill="#4a3a6a", stroke=OUTLINE, stroke_width=3)
        s.circle(x + 12, y - 22, 5, fill=col, opacity=0.5)
        s.circle(x + 22, y - 14, 4, fill=col, opacity=0.5)
        return 34
    if kind == "coins":
        for k in range(rng.randint(3, 6)):
            s.ellipse(x + 14, y - 5 - k * 7, 14, 5, fill="#8a6a1a", stroke=OUTLINE, stroke_width=2.5)
        return 28
    if kind == "gem":
        gem_shape(s, x + 14, y - 13, 28, color=dim if col != GEM else GEM, outline=2)
        return 28
    for k in range(rng.randint(2, 4)):
        s.rect(x + k * 12, y - 44 + rng.uniform(0, 10), 11, 44, 2, fill=darken(rng.choice((MAGENTA, VIOLET, CYAN)), 0.55),
               stroke=OUTLINE, stroke_width=2.5)
    return 48


def shop_tab(on):
    s = Svg(220, 90)
    col = "#6a4ae8" if on else "#2a2c52"
    s.path(f"M6 86 L6 22 Q6 6 22 6 L198 6 Q214 6 214 22 L214 86 Z", fill=OUTLINE)
    s.path(f"M10 86 L10 24 Q10 10 24 10 L196 10 Q210 10 210 24 L210 86 Z",
           fill=s.lin(0, 10, 0, 86, [(0, lighten(col, 0.3)), (1, darken(col, 0.3))]))
    if on:
        s.rect(24, 16, 172, 14, 7, fill="#ffffff", opacity=0.25)
        s.rect(10, 80, 200, 6, fill=CYAN)
    return s


def card(s, w, h, accent, top, bottom):
    panel(s, 2, 2, w - 4, h - 4, r=26, accent=accent, top=top, bottom=bottom)


def pkg_auto():
    s = Svg(600, 260)
    card(s, 600, 260, CYAN, "#1a3a6a", "#0c1632")
    glow(s, 170, 130, 140, CYAN, 0.4)
    for (x, y, f, r) in ((120, 140, (5, 5, 5), 0), (220, 120, (6, 6, 6), 0)):
        iso_die(s, x, y - 20, 100, f)
    s.path("M80 214 A110 40 0 0 0 270 214", fill="none", stroke=OUTLINE, stroke_width=14, stroke_linecap="round")
    s.path("M80 214 A110 40 0 0 0 270 214", fill="none", stroke=CYAN, stroke_width=7, stroke_linecap="round")
    s.poly([(262, 196), (288, 214), (262, 230)], fill=CYAN, stroke=OUTLINE, stroke_width=3)
    plate_lettering(s, "AUTO", 430, 100, 64, CYAN)
    gem_shape(s, 390, 190, 44)
    lettering(s, "30,000", 480, 192, 34, fill_top="#e8fdff", fill_bottom="#7ae8ff")
    return s


def pkg_all():
    s = Svg(600, 300)
    card(s, 600, 300, GOLD, "#4a2a6a", "#1a0c30")
    glow(s, 300, 170, 260, GOLD, 0.35)
    rays(s, 300, 170, 40, 280, 16, "#fff2a0", 0.25, 6)
    for x, y, sz in ((140, 220, 50), (180, 236, 40), (420, 230, 46), (460, 210, 38)):
        gem_shape(s, x, y, sz)
    for i in range(9):
        coin_shape(s, 230 + i * 18, 250 - (i % 3) * 10, 14, 1 if i % 2 else 0.6)
    iso_die(s, 240, 150, 110, (6, 6, 6), golden=True)
    iso_die(s, 360, 150, 110, (1, 5, 5))
    gold_lettering(s, "ALL-IN-ONE!", 300, 50, 50, glow_color=GOLD, max_width=520)
    lettering(s, "100,000", 300, 274, 30, fill_top="#e8fdff", fill_bottom="#7ae8ff")
    return s


def hot_tag():
    s = Svg(110, 60)
    s.poly([(6, 30), (22, 6), (104, 6), (104, 54), (22, 54)], fill=OUTLINE, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    s.poly([(10, 30), (24, 10), (100, 10), (100, 50), (24, 50)], fill=s.lin(0, 10, 0, 50, [(0, "#ff7a9a"), (1, "#e0205a")]))
    s.circle(24, 30, 5, fill=OUTLINE)
    lettering(s, "HOT", 64, 30, 28, fill_top="#ffffff", fill_bottom="#ffe07a", shadow=False)
    return s


def hooded(s, cx, by, h, col, eye=CYAN):
    w = h * 0.5
    s.path(f"M{cx - w / 2} {by} Q{cx - w / 2} {by - h * 0.6} {cx - w * 0.3} {by - h * 0.75} Q{cx} {by - h * 1.05} {cx + w * 0.3} "
           f"{by - h * 0.75} Q{cx + w / 2} {by - h * 0.6} {cx + w / 2} {by} Z", fill=col, stroke=OUTLINE, stroke_width=4,
           stroke_linejoin="round")
    s.ellipse(cx, by - h * 0.68, w * 0.26, h * 0.12, fill=OUTLINE)
    s.circle(cx - w * 0.1, by - h * 0.68, h * 0.025 + 1.5, fill=eye)
    s.circle(cx + w * 0.1, by - h * 0.68, h * 0.025 + 1.5, fill=eye)


def all_ch():
    s = Svg(600, 260)
    card(s, 600, 260, VIOLET, "#2a2060", "#100c2c")
    for i, (col, eye) in enumerate((("#22203a", CYAN), ("#3a2a7a", MAGENTA), ("#2a5a3a", LIME), ("#7a3a2a", GOLD))):
        x = 90 + i * 140
        glow(s, x, 150, 80, eye, 0.35)
        hooded(s, x, 236, 170 if i in (1, 2) else 150, col, eye)
    return s


def all_skin():
    s = Svg(600, 260)
    card(s, 600, 260, MAGENTA, "#3a1a5a", "#140a2a")
    cols = ("#5a2a8a", "#2a6a8a", "#8a2a4a", "#2a8a5a", "#8a6a2a")
    for i, col in enumerate(cols):
        x = 80 + i * 110
        s.line(x, 40, x, 60, stroke=OUTLINE, stroke_width=5)
        s.path(f"M{x - 20} 70 L{x} 56 L{x + 20} 70", fill="none", stroke="#c8c0e0", stroke_width=5, stroke_linejoin="round")
        s.path(f"M{x - 44} 78 Q{x} 60 {x + 44} 78 L{x + 50} 226 Q{x} 240 {x - 50} 226 Z", fill=col, stroke=OUTLINE,
               stroke_width=4, stroke_linejoin="round")
        s.path(f"M{x - 16} 80 L{x} 120 L{x + 16} 80", fill="none", stroke=lighten(col, 0.5), stroke_width=5)
        s.poly(star_points(x, 170, 14, 6), fill=lighten(col, 0.6), opacity=0.8)
    s.rect(20, 34, 560, 10, 5, fill="#8a7aa8", stroke=OUTLINE, stroke_width=3)
    return s


def gem_bundle(label, count):
    """A bundle card whose pile grows with the bundle: one gem, a few, a pyramid, then a pyramid on a heap of gem
    rubble, and for the biggest a crowning gem in a burst of light."""
    s = Svg(280, 300)
    card(s, 280, 300, GEM, "#1c3a6a", "#0c1432")
    rng = random.Random(count)
    rows = 1
    while rows * (rows + 1) // 2 < count:
        rows += 1
    size = {1: 62, 2: 54, 3: 48, 4: 46}.get(rows, 42)
    base_y = 206 if count < 10 else 200
    glow(s, 140, base_y - 40, 50 + count * 7, GEM, 0.45 + 0.02 * min(count, 10))
    if count >= 15:
        rays(s, 140, 110, 30, 150, 14, "#ffffff", 0.22, 7)
    if count >= 10:
        heap_w = 70 + rows * 12
        s.path(f"M{140 - heap_w} {base_y + 24} Q{140 - heap_w * 0.6} {base_y - 10} 140 {base_y - 22} "
               f"Q{140 + heap_w * 0.6} {base_y - 10} {140 + heap_w} {base_y + 24} Z",
               fill=s.lin(0, base_y - 22, 0, base_y + 24, [(0, "#7ae8ff"), (0.5, "#2a8ad0"), (1, "#123a70")]),
               stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
        for k in range(10 + rows * 3):
            x = 140 + rng.uniform(-0.85, 0.85) * heap_w
            y = base_y + 18 - rng.uniform(0, 1) * (1 - abs(x - 140) / heap_w) * 34
            c = rng.choice(("#bff6ff", "#3de0ff", "#1a6ab0", "#af8aff"))
            s.poly([(x - 6, y), (x, y - 7), (x + 6, y), (x, y + 5)], fill=c, stroke=OUTLINE, stroke_width=1.5)
    spots = []
    for ri in range(rows):
        n = rows - ri
        for k in range(n):
            spots.append((140 + (k - (n - 1) / 2) * size * 0.82 + rng.uniform(-3, 3), base_y - ri * size * 0.56))
    spots = spots[:count]
    for x, y in sorted(spots, key=lambda q: q[1]):
        gem_shape(s, x, y - size * 0.4, size)
    if count >= 15:
        top = min(y for _, y in spots)
        gem_shape(s, 140, top - size * 1.05, size * 1.5, color="#7af0ff")
        for a in (-50, 0, 50):
            s.poly(star_points(140 + a * 1.6, top - size * 1.3 + abs(a) * 0.6, 9, 3, 4), fill="#ffffff", opacity=0.9)
    s.rect(18, 238, 244, 48, 16, fill=OUTLINE, opacity=0.7)
    lettering(s, label, 140, 262, 34, fill_top="#ffffff", fill_bottom="#7ae8ff", max_width=230)
    return s


def pct_tag(label, color):
    s = Svg(120, 60)
    s.rect(4, 6, 112, 48, 14, fill=OUTLINE)
    s.rect(8, 10, 104, 40, 11, fill=s.lin(0, 10, 0, 50, [(0, lighten(color, 0.4)), (1, darken(color, 0.2))]))
    lettering(s, label, 60, 30, 26, fill_top="#ffffff", fill_bottom="#fff2b0", max_width=100, shadow=False)
    return s


def build_shop(g):
    g.sprite("spr_shop_back", [world_wide.shop_wide(shop_back(), shelf_prop)], origin=(world_wide.WIDE / 2, 0))
    g.sprite("spr_shop_tab_on", [shop_tab(True)])
    g.sprite("spr_shop_tab_off", [shop_tab(False)])
    g.sprite("spr_shop_pkg_auto", [pkg_auto()])
    g.sprite("spr_shop_pkg_all", [pkg_all()])
    g.sprite("spr_shop_hot", [hot_tag()])
    g.sprite("spr_shop_all_ch", [all_ch()])
    g.sprite("spr_shop_all_skin", [all_skin()])
    for key, label, count in (("10k", "10,000", 1), ("40k", "40,000", 3), ("100k", "100,000", 6), ("300k", "300,000", 10),
                              ("1m", "1,000,000", 15)):
        g.sprite(f"spr_shop_gem_{key}", [gem_bundle(label, count)])
    g.sprite("spr_shop_tag_300", [pct_tag("300%", "#ff5a3a")])
    g.sprite("spr_shop_tag_500", [pct_tag("500%", MAGENTA)])
