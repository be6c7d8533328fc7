"""What lies on each dungeon floor in front of the back wall: cracks, puddles and mossy slabs, lava seams, frost,
fallen books, bones, the mine's rails and cart, the throne room's carpet, strewn over the whole canvas width
(scene x -120..1200). Details stay dim along the feet line (y 1275) so the fighters read against them, and grow
bolder toward the front edge."""

import math

from svgkit_world import OUTLINE, mix, lighten, darken
from svgkit_world_bulk import soft_glow as glow, lines_d, polys_d, ellipses_d, bone_d, rects_d
from world_bg_parts import W, H, X0, X1, HORIZON, FEET, crystal_facets


def pebbles(s, rng, col, n=19, y0=HORIZON + 20, y1=1400):
    stones, shine = [], []
    for i in range(n):
        y = rng.uniform(y0, y1)
        r = 6 + (y - HORIZON) / 24 * rng.uniform(0.6, 1.2)
        x = rng.uniform(X0, X1)
        stones.append((x, y, r * 1.6, r))
        shine.append((x - r * 0.4, y - r * 0.35, r * 0.6, r * 0.3))
    s.path(ellipses_d(stones), fill=col, stroke=OUTLINE, stroke_width=3)
    s.path(ellipses_d(shine), fill="#ffffff", opacity=0.15)


def slabs(s, rng, col, rows, edge, opacity=1.0):
    """Flat broken stones in the floor: rows (y, height, count) of rough polygons, a lit top edge on each."""
    polys, lit = [], []
    for y, h, n in rows:
        x = X0 + rng.uniform(-60, 0)
        for i in range(n):
            w = rng.uniform(0.6, 1.1) * W / n
            sk = rng.uniform(-0.15, 0.15) * h
            p = [(x + 8, y + sk), (x + w - 10, y - sk), (x + w, y + h * 0.5), (x + w - 14, y + h), (x + 6, y + h + sk * 0.5),
                 (x, y + h * 0.5)]
            polys.append(p)
            lit.append([(x + 12, y + sk + 4), (x + w - 14, y - sk + 4)])
            x += w + rng.uniform(14, 40)
    s.path(polys_d(polys), fill=col, stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round", opacity=opacity)
    s.path(lines_d(lit), fill="none", stroke=edge, stroke_width=3, stroke_linecap="round", opacity=0.35 * opacity)


def tufts(s, rng, spots, col):
    """Clumps of moss or grass: small blades fanned over each spot (x, y, size)."""
    blades = []
    for x, y, k in spots:
        for j in range(5):
            a = math.radians(-60 + j * 30 + rng.uniform(-8, 8))
            h = k * rng.uniform(0.7, 1.1)
            blades.append([(x + (j - 2) * k * 0.18 - 3, y), (x + (j - 2) * k * 0.18 + math.sin(a) * h, y - math.cos(a) * h),
                           (x + (j - 2) * k * 0.18 + 3, y)])
    s.path(polys_d(blades), fill=col, stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round")


def mushroom(s, x, y, k, col):
    glow(s, x, y - 30 * k, 90 * k, col, 0.35)
    s.rect(x - 6 * k, y - 36 * k, 12 * k, 36 * k, 4 * k, fill="#cfe8d0", stroke=OUTLINE, stroke_width=3)
    s.path(f"M{x - 30 * k:.0f} {y - 34 * k:.0f} Q{x:.0f} {y - 80 * k:.0f} {x + 30 * k:.0f} {y - 34 * k:.0f} Z", fill=col,
           stroke=OUTLINE, stroke_width=3)
    s.ellipse(x - 8 * k, y - 52 * k, 7 * k, 4 * k, fill="#ffffff", opacity=0.7)


def decor_crypt(s, rng, p):
    cracks = []
    for i in range(7):
        x0, y0 = rng.uniform(X0, X1), rng.uniform(HORIZON + 30, 1400)
        seg = [(x0, y0)]
        for k in range(3):
            x0 += rng.uniform(20, 60)
            y0 += rng.uniform(-10, 14)
            seg.append((x0, y0))
        cracks.append(seg)
    s.path(lines_d(cracks), fill="none", stroke=OUTLINE, stroke_width=4, opacity=0.6, stroke_linecap="round")


def decor_cave(s, rng, p):
    wall, light = p[1], p[2]
    # the floor's rock: a far row of small slabs behind the fight, big ones in front of it
    slabs(s, rng, mix(p[5], p[4], 0.4), [(1196, 26, 11)], lighten(p[5], 0.3), 0.55)
    slabs(s, rng, mix(p[5], p[4], 0.55), [(1322, 44, 7), (1420, 70, 6)], lighten(p[5], 0.35), 0.8)
    for x, y, rx in ((160, 1330, 150), (760, 1370, 190), (480, 1230, 90)):
        s.ellipse(x, y, rx, rx * 0.16, fill=light, opacity=0.12)
        s.ellipse(x, y, rx * 0.8, rx * 0.1, fill=lighten(p[3], 0.3), opacity=0.18)
    pebbles(s, rng, darken(wall, 0.3))
    moss = mix(wall, light, 0.45)
    tufts(s, rng, [(rng.uniform(X0, X1), HORIZON + rng.uniform(-2, 8), rng.uniform(14, 22)) for _ in range(13)], moss)
    tufts(s, rng, [(x, y, k) for x, y, k in ((40, 1470, 38), (150, 1500, 30), (950, 1460, 40), (1050, 1490, 34),
                                             (330, 1430, 24), (700, 1440, 26), (-70, 1420, 30), (1150, 1430, 32))], moss)
    # a stalagmite stump in each front corner frames the pit
    for x, flip in ((X0 - 10, 1), (X1 + 10, -1)):
        s.poly([(x, H), (x, 1390), (x + 40 * flip, 1350), (x + 70 * flip, 1420), (x + 120 * flip, 1470), (x + 150 * flip, H)],
               fill=darken(wall, 0.55), stroke=OUTLINE, stroke_width=5)
    mushroom(s, 120, 1560, 1.3, "#00f3ff")
    mushroom(s, 190, 1580, 0.9, "#00ff83")
    mushroom(s, 940, 1570, 1.2, "#af8aff")
    mushroom(s, -30, 1370, 0.8, "#af8aff")
    mushroom(s, 1120, 1360, 0.9, "#00f3ff")


def decor_forge(s, rng, p):
    seams = []
    for i in range(9):
        x0 = rng.uniform(X0, X1)
        y0 = rng.uniform(HORIZON + 40, 1420)
        seg = [(x0, y0)]
        for k in range(4):
            x0 += rng.uniform(30, 70)
            y0 += rng.uniform(-12, 12)
            seg.append((x0, y0))
        seams.append(seg)
    d = lines_d(seams)
    s.path(d, fill="none", stroke="#ff5a2a", stroke_width=7, stroke_linecap="round", stroke_linejoin="round", opacity=0.8)
    s.path(d, fill="none", stroke="#ffd060", stroke_width=3, stroke_linecap="round", stroke_linejoin="round")


def decor_frozen(s, rng, p):
    s.path(ellipses_d([(rng.uniform(X0, X1), rng.uniform(HORIZON + 20, 1400), rng.uniform(60, 140), rng.uniform(8, 16))
                       for _ in range(12)]), fill="#e8f4ff", opacity=0.35)


def decor_library(s, rng, p):
    for x, y, w in ((120, 1340, 90), (900, 1300, 70), (-50, 1400, 80), (1140, 1370, 76)):
        for k in range(3):
            s.rect(x - w / 2 + k * 6, y - k * 18, w, 18, 3, fill=rng.choice(["#7a3b6a", "#3b5a8a", "#6a5a2a"]),
                   stroke=OUTLINE, stroke_width=3)


def decor_bonepit(s, rng, p):
    bone = "#d8d2b8"
    near, far = [], []
    for i in range(17):
        x, y = rng.uniform(X0, X1), rng.uniform(HORIZON + 30, 1400)
        a = rng.uniform(-40, 40)
        L = 20 + (y - HORIZON) / 8
        (near if y > FEET + 20 else far).append(bone_d(x, y, L, 5.5 + (y - HORIZON) / 60, a))
    s.path("".join(far), fill=darken(bone, 0.45), stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    s.path("".join(near), fill=darken(bone, 0.3), stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")


def mine_cart(s, x, y, light):
    """An ore cart standing on the front rail, heaped with glowing crystals."""
    heap = [(x + 40, "#3de0ff", 70), (x + 112, "#af8aff", 60), (x + 78, "#ff33d1", 90)]
    for cx, col, h in heap:
        glow(s, cx, y - 100, 70, col, 0.35)
    crystal_facets(s, [(cx, y - 70, 30, h, col, (cx - x - 78) * 0.3) for cx, col, h in heap])
    s.poly([(x, y - 90), (x + 160, y - 90), (x + 146, y - 20), (x + 14, y - 20)],
           fill=s.lin(x, y - 90, x + 160, y, [(0, "#6a5a6a"), (1, "#2a2030")]), stroke=OUTLINE, stroke_width=5)
    s.path(rects_d([(x - 4, y - 96, 168, 12), (x + 10, y - 60, 140, 8)]), fill="#8a7a8a", stroke=OUTLINE, stroke_width=3)
    for wx in (x + 36, x + 124):
        s.circle(wx, y - 14, 16, fill="#3a3040", stroke=OUTLINE, stroke_width=4)
        s.circle(wx, y - 14, 5, fill="#9a8aa0")


def decor_mine(s, rng, p):
    wall = p[1]
    # gravel and ore chips over the floor, then the lamps' pools of light
    grit = [(rng.uniform(X0, X1), y, rng.uniform(3, 6) * (1 + (y - HORIZON) / 200), rng.uniform(2, 3.5) * (1 + (y - HORIZON) / 200))
            for y in (rng.uniform(HORIZON + 20, 1560) for _ in range(50))]
    s.path(ellipses_d(grit), fill=darken(wall, 0.45), opacity=0.7)
    slabs(s, rng, mix(p[5], p[4], 0.6), [(1300, 40, 7)], lighten(p[5], 0.3), 0.6)
    for x in (140, 540, 940):
        glow(s, x, 1240, 200, "#ffcf6a", 0.16, ry=40)
    for x in (X0 + 50, X1 - 50):  # under the side strips' lanterns
        glow(s, x, 1240, 120, "#ffcf6a", 0.16, ry=30)
    rails_y = (1430, 1500)
    sleepers = []
    x = X0 - 20
    while x < X1:
        sleepers.append((x, rails_y[0] - 14, 26, rails_y[1] - rails_y[0] + 30))
        x += 96
    s.path(rects_d(sleepers, 3), fill="#4a3424", stroke=OUTLINE, stroke_width=3)
    s.path(rects_d([(X0, y, W, 10) for y in rails_y]), fill="#9a8aa0", stroke=OUTLINE, stroke_width=4)
    s.rect(X0, rails_y[0] + 1, W, 3, fill="#ffffff", opacity=0.35)
    pebbles(s, rng, darken(wall, 0.2), n=10, y0=HORIZON + 60, y1=1400)
    crystal_facets(s, [(rng.uniform(X0, X1), rng.uniform(1330, 1420), 16, rng.uniform(30, 60), rng.choice(["#3de0ff", "#ff33d1"]),
                        rng.uniform(-10, 10)) for _ in range(10)])
    mine_cart(s, 930, rails_y[0] + 4, p[2])


def decor_throne(s, rng, p):
    s.poly([(420, HORIZON), (660, HORIZON), (900, H), (180, H)], fill=s.lin(0, HORIZON, 0, H, [(0, "#4a1440"), (1, "#8a2060")]))
    s.poly([(436, HORIZON), (644, HORIZON), (860, H), (220, H)], fill="none", stroke=p[2], stroke_width=5, opacity=0.6)


DECOR = [decor_crypt, decor_cave, decor_forge, decor_frozen, decor_library, decor_bonepit, decor_mine, decor_throne]
