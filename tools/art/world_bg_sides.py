"""What stands in the two side strips of each dungeon floor (scene x -300..0 and 1080..1380), seen only on wide
phones and tablets: niches, stalagmites, braziers, ice columns, bookcases, bone totems, mine posts and pillars that
carry each floor's walls out to the canvas edge. Every dressing is drawn twice per side, mirrored, behind the fog
and floor: beside the core, where wide phones see it, and further out, where tablets do."""

from svgkit_world import OUTLINE, mix, lighten, darken
from svgkit_world_bulk import soft_glow as glow, rects_d, lines_d, ellipses_d
from world_bg_parts import HORIZON, pillar, flame, crystal_facets

BINDINGS = ["#7a3b6a", "#3b5a8a", "#6a5a2a", "#3a6a5a", "#8a4a3a", "#5a3a8a"]
# where each dressing stands in the strips, and which way the core lies from it
STRIPS = ((-60, 1), (1140, -1), (-210, 1), (1290, -1))


def bookcase(s, rng, x0, w, wall, light):
    """A case of six shelves from y 300 to the floor, books of random width, height and binding."""
    s.rect(x0, 300, w, HORIZON - 300, fill=darken(wall, 0.4), stroke=OUTLINE, stroke_width=6)
    books, bands, shelves = {}, [], []
    for row in range(6):
        y = 340 + row * 140
        x = x0 + 18
        while x < x0 + w - 18:
            bw = rng.uniform(18, 34)
            bh = rng.uniform(80, 118)
            col = rng.choice(BINDINGS)
            if x + bw > x0 + w - 18:
                break
            books.setdefault(col, []).append((round(x), round(y + 122 - bh), round(bw - 3), round(bh)))
            bands.append((round(x + 3), round(y + 122 - bh + 14), round(bw - 9), 6))
            x += bw
        shelves.append((x0, y + 122, w, 16))
    for col in BINDINGS:
        s.path(rects_d(books.get(col, []), 2), fill=col, stroke=OUTLINE, stroke_width=3)
    s.path(rects_d(bands), fill=light, opacity=0.45)
    s.path(rects_d(shelves), fill=darken(wall, 0.1), stroke=OUTLINE, stroke_width=4)


def chain(s, x, bottom):
    """A dark chain hanging from the vault."""
    s.rect(x - 6, 0, 12, bottom, fill=OUTLINE, opacity=0.8)


def side_crypt(s, rng, p, x, flip):
    wall, light = p[1], p[2]
    # a narrow lancet niche on a plinth, a candle burning in it
    w, h, yb = 92, 430, HORIZON - 36
    yt = yb - h
    d = (f"M{x - w / 2} {yb} L{x - w / 2} {yt + w * 0.7} Q{x - w / 2} {yt + 20} {x} {yt} "
         f"Q{x + w / 2} {yt + 20} {x + w / 2} {yt + w * 0.7} L{x + w / 2} {yb} Z")
    s.path(d, fill=s.lin(0, yt, 0, yb, [(0, "#05030b"), (1, mix(wall, light, 0.22))]), stroke=OUTLINE, stroke_width=8)
    s.rect(x - 66, yb, 132, 40, 4, fill=darken(wall, 0.3), stroke=OUTLINE, stroke_width=5)
    s.rect(x - 60, yb + 4, 120, 6, fill=lighten(wall, 0.3), opacity=0.3)
    glow(s, x, yb - 90, 110, light, 0.22)
    s.rect(x - 7, yb - 46, 14, 46, 3, fill="#e8e0ff", stroke=OUTLINE, stroke_width=3)
    flame(s, x, yb - 56, 9, light)
    chain(s, x + 48 * flip, 300 + rng.uniform(-40, 40))


def side_cave(s, rng, p, x, flip):
    wall, light = p[1], p[2]
    h = rng.uniform(320, 380)
    b = x - 16 * flip
    s.poly([(b - 80, HORIZON + 10), (b - 12, HORIZON - h), (b + 22, HORIZON - h + 34), (b + 80, HORIZON + 10)],
           fill=s.lin(b - 80, 0, b + 80, 0, [(0, darken(wall, 0.15)), (1, darken(wall, 0.45))]), stroke=OUTLINE, stroke_width=5)
    s.path(ellipses_d([(b, HORIZON - h + 26, 22, 9), (b - 30, HORIZON - h * 0.45, 16, 7), (b + 26, HORIZON - h * 0.7, 12, 5)]),
           fill=mix(wall, light, 0.4), stroke=OUTLINE, stroke_width=2.5, opacity=0.9)
    for dx, k, c in ((44, 1.0, "#00ff83"), (70, 0.7, "#00f3ff")):
        mx = x + dx * flip
        glow(s, mx, HORIZON - 30 * k, 110 * k, c, 0.4)
        s.rect(mx - 6 * k, HORIZON - 38 * k, 12 * k, 38 * k, 4, fill="#cfe8d0", stroke=OUTLINE, stroke_width=3)
        s.path(f"M{mx - 30 * k:.0f} {HORIZON - 36 * k:.0f} Q{mx:.0f} {HORIZON - 82 * k:.0f} {mx + 30 * k:.0f} "
               f"{HORIZON - 36 * k:.0f} Z", fill=c, stroke=OUTLINE, stroke_width=3)


def side_forge(s, rng, p, x, flip):
    wall, light = p[1], p[2]
    # a rack of tongs and hammers on the wall, a brazier of coals below it
    s.rect(x - 56, 640, 112, 20, 4, fill="#3a2a3a", stroke=OUTLINE, stroke_width=5)
    tools = [[(x + dx, 660), (x + dx + 6 * flip, 660 + L)] for dx, L in ((-34, 150), (0, 190), (34, 130))]
    s.path(lines_d(tools), fill="none", stroke=OUTLINE, stroke_width=12, stroke_linecap="round")
    s.path(lines_d(tools), fill="none", stroke="#6a5a6a", stroke_width=5, stroke_linecap="round")
    s.path(rects_d([(x - 48 + 6 * flip, 800, 28, 22), (x - 14 + 6 * flip, 840, 28, 24)], 3), fill="#2b2236", stroke=OUTLINE,
           stroke_width=4)
    y = HORIZON - 150
    s.path(lines_d([[(x - 40, HORIZON + 4), (x, y + 30), (x + 40, HORIZON + 4)], [(x, y + 30), (x, HORIZON + 4)]]),
           fill="none", stroke=OUTLINE, stroke_width=12, stroke_linecap="round", stroke_linejoin="round")
    glow(s, x, y - 20, 200, light, 0.45)
    s.path(f"M{x - 58} {y} L{x + 58} {y} Q{x + 50} {y + 40} {x} {y + 42} Q{x - 50} {y + 40} {x - 58} {y} Z", fill="#2b2236",
           stroke=OUTLINE, stroke_width=5)
    s.path(ellipses_d([(x - 24, y - 4, 20, 10), (x + 14, y - 8, 24, 12), (x + 36, y - 2, 14, 8)]), fill="#ff5a2a",
           stroke=OUTLINE, stroke_width=3)
    s.path(ellipses_d([(x - 24, y - 7, 9, 4), (x + 14, y - 12, 11, 5)]), fill="#ffd060")
    flame(s, x, y - 30, 16, light)


def side_frozen(s, rng, p, x, flip):
    wall, light = p[1], p[2]
    w, h = 100, rng.uniform(820, 880)
    pts = [(x - w / 2, HORIZON + 10), (x - w / 2, HORIZON - h + w * 0.6), (x, HORIZON - h), (x + w / 2, HORIZON - h + w * 0.6),
           (x + w / 2, HORIZON + 10)]
    s.poly(pts, fill=s.lin(x - w / 2, 0, x + w / 2, 0, [(0, lighten(light, 0.3)), (0.4, mix(wall, light, 0.5)), (1, darken(wall, 0.2))]),
           stroke=OUTLINE, stroke_width=5, opacity=0.92)
    s.poly([(x - w * 0.15, HORIZON - h + 40), (x, HORIZON - h + 10), (x + w * 0.05, HORIZON - 80), (x - w * 0.2, HORIZON - 80)],
           fill="#ffffff", opacity=0.25)
    glow(s, x, HORIZON - 60, 130, light, 0.3)
    col = lighten(light, 0.1)
    crystal_facets(s, [(x + 52 * flip, HORIZON + 8, 34, 110, col, 10 * flip), (x + 20 * flip, HORIZON + 8, 26, 70, col, -6 * flip)])


def side_library(s, rng, p, x, flip):
    wall, light = p[1], p[2]
    x0 = x - 68 if flip > 0 else x - 50
    bookcase(s, rng, x0, 118, wall, light)
    # a reading lamp hung over the case
    lx = x + 6 * flip
    s.rect(lx - 2, 0, 4, 250, fill=OUTLINE)
    glow(s, lx, 270, 120, light, 0.5)
    s.path(f"M{lx - 22} 250 L{lx + 22} 250 L{lx + 14} 290 L{lx - 14} 290 Z", fill="#6a5a2a", stroke=OUTLINE, stroke_width=4)
    s.ellipse(lx, 282, 8, 6, fill="#fff2d0")


def side_bonepit(s, rng, p, x, flip):
    light = p[2]
    bone = darken("#efe6c8", 0.22)
    # a stake of bone leaning against the wall, a horned skull on top, a heap at its foot
    x = x + 14 * flip
    top = HORIZON - 470
    s.poly([(x - 14, HORIZON + 8), (x - 9, top + 40), (x + 9, top + 40), (x + 14, HORIZON + 8)], fill=darken(bone, 0.35),
           stroke=OUTLINE, stroke_width=5)
    s.path(f"M{x - 34} {top + 30} Q{x - 38} {top - 20} {x} {top - 30} Q{x + 38} {top - 20} {x + 34} {top + 30} "
           f"L{x + 18} {top + 56} L{x - 18} {top + 56} Z", fill=s.lin(x - 34, top - 30, x + 34, top + 56,
           [(0, lighten(bone, 0.15)), (1, darken(bone, 0.35))]), stroke=OUTLINE, stroke_width=5)
    horns = "".join(f"M{x + 26 * k} {top - 10} Q{x + 70 * k} {top - 40} {x + 60 * k} {top - 96} Q{x + 50 * k} {top - 50} "
                    f"{x + 14 * k} {top - 26} Z" for k in (-1, 1))
    s.path(horns, fill=darken(bone, 0.2), stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    s.path(ellipses_d([(x - 14, top + 8, 10, 11), (x + 14, top + 8, 10, 11)]), fill=OUTLINE)
    glow(s, x, top + 8, 60, light, 0.5)
    heap = [(x + dx * flip, HORIZON + dy, r) for dx, dy, r in ((-30, -6, 22), (20, -2, 20), (54, 2, 16), (-4, -30, 18))]
    s.path("".join(f"M{cx - r} {cy}a{r} {r} 0 1 1 {2 * r} 0l{-r * 0.45:.1f} {r}h{-r * 1.1:.1f}z" for cx, cy, r in heap),
           fill=darken("#efe6c8", 0.35), stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    s.path(ellipses_d([(cx + e * r * 0.38, cy, r * 0.26, r * 0.28) for cx, cy, r in heap for e in (-1, 1)]), fill=OUTLINE)


def side_mine(s, rng, p, x, flip):
    # a single prop post under a beam running into the wall, a lantern on a hook, crystals at its foot
    px = x - 10 * flip
    s.rect(x - 70, 560, 140, 34, fill="#4a3424", stroke=OUTLINE, stroke_width=5)
    s.rect(px - 13, 594, 26, HORIZON - 594, fill="#3d2a1e", stroke=OUTLINE, stroke_width=5)
    lx = px + 50 * flip
    s.path(f"M{px} 700 L{lx} 700 L{lx} 730", fill="none", stroke=OUTLINE, stroke_width=5)
    glow(s, lx, 752, 130, "#ffcf6a", 0.4)
    s.circle(lx, 752, 20, fill="#ffcf6a", stroke=OUTLINE, stroke_width=4)
    col = "#ff33d1" if flip > 0 else "#af8aff"
    cx = x + 30 * flip
    glow(s, cx, HORIZON - 70, 150, col, 0.45)
    crystal_facets(s, [(cx + dx * flip, HORIZON + 10, w, h, col, lean * flip)
                       for dx, w, h, lean in ((-24, 34, 110, -18), (26, 30, 90, 16), (0, 44, 170, 4))])


def side_throne(s, rng, p, x, flip):
    wall, light = p[1], p[2]
    pillar(s, x - 36, 72, 120, HORIZON + 10, darken(wall, 0.15), light)
    # a torch on the pillar, its bracket turned toward the hall
    tx = x + 40 * flip
    s.path(f"M{x + 30 * flip} 700 L{tx} 690 L{tx} 640", fill="none", stroke=OUTLINE, stroke_width=8, stroke_linecap="round")
    s.path(f"M{tx - 14} 640 L{tx + 14} 640 L{tx + 8} 660 L{tx - 8} 660 Z", fill="#8a6a2a", stroke=OUTLINE, stroke_width=4)
    flame(s, tx, 624, 12, light)


SIDES = [side_crypt, side_cave, side_forge, side_frozen, side_library, side_bonepit, side_mine, side_throne]


def dress(s, rng, index, p):
    """Draws floor `index`'s dressing in both side strips."""
    for x, flip in STRIPS:
        SIDES[index](s, rng, p, x, flip)
