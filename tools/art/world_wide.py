"""The full-screen backs of the shop and the gold rush made wide enough for a tablet: each 800-wide picture set in
the middle of a WIDE one, whose two side strips carry on its panelled wall and shelves, or its vault of gold. A
phone sees only the middle, as before."""

import random

from svgkit_world import Svg, OUTLINE, CYAN, MAGENTA, VIOLET, GOLD, GEM, LIME, coin_shape, gem_shape

WIDE = 1100  # a tablet's screen layer is about 1053 units across
CORE = 800
OFF = (WIDE - CORE) / 2


def embed(outer, inner, dx):
    """Draws `inner` (a whole picture) into `outer` moved right by dx, its gradients renamed to stay apart."""
    def rename(text):
        return text.replace('id="', 'id="c').replace("url(#", "url(#c")
    outer.defs.extend(rename(d) for d in inner.defs)
    outer.add(f'<g transform="translate({dx:g} 0)">')
    outer.body.extend(rename(b) for b in inner.body)
    outer.add("</g>")


def sides():
    """The two strips, as (left, right) x ranges of the wide picture."""
    return (0, OFF), (OFF + CORE, WIDE)


def shop_wide(core, shelf_prop):
    s = Svg(WIDE, core.h)
    rng = random.Random(311)
    h = core.h
    s.rect(0, 0, WIDE, h, fill=s.lin(0, 0, 0, h, [(0, "#0c0820"), (0.5, "#1e1444"), (1, "#0c0820")]))
    s.path(f"M{OFF - 100} 0 V{h}M{OFF + CORE + 100} 0 V{h}", fill="none", stroke="#150e30", stroke_width=10)
    for y in range(140, h, 240):
        for x0, x1 in sides():
            s.rect(x0 - 4, y, x1 - x0 + 8, 18, fill="#2c1e58", stroke=OUTLINE, stroke_width=4)
            s.rect(x0, y + 18, x1 - x0, 12, fill="#000000", opacity=0.3)
            bracket = (x0 + x1) / 2
            s.path(f"M{bracket - 10} {y + 18} L{bracket + 10} {y + 18} L{bracket} {y + 52} Z", fill="#241848",
                   stroke=OUTLINE, stroke_width=3)
            x = x0 + rng.uniform(10, 30)
            while x < x1 - 40:
                kind = rng.choice(("potion", "potion", "jar", "coins", "gem", "book"))
                col = rng.choice((CYAN, MAGENTA, GOLD, LIME, VIOLET))
                x += shelf_prop(s, x, y, kind, col, rng) + rng.uniform(18, 46)
    embed(s, core, OFF)
    # The picture's vignette carried over the strips: the same shade, centred where the picture's is.
    shade = s.rad(WIDE / 2, 700, 900, [(0, "#000000", 0), (0.6, "#000000", 0.1), (1, "#000000", 0.7)])
    for x0, x1 in sides():
        s.rect(x0, 0, x1 - x0, h, fill=shade)
    return s


def gold_wide(core):
    s = Svg(WIDE, core.h)
    rng = random.Random(321)
    h = core.h
    s.rect(0, 0, WIDE, h, fill=s.lin(0, 0, 0, h, [(0, "#120a06"), (0.45, "#3a2410"), (0.75, "#2a1808"),
                                                  (1, "#0a0604")]))
    for x0, x1 in sides():
        # one more pillar of the vault in each strip, and the heap of gold running on
        x = (x0 + x1) / 2
        s.rect(x - 50, 0, 100, h, fill="#2a1a0c", stroke=OUTLINE, stroke_width=6)
        s.rect(x - 30, 0, 14, h, fill="#ffd890", opacity=0.12)
        for _ in range(26):
            y = 1000 + rng.uniform(0, 260)
            coin_shape(s, rng.uniform(x0, x1), y, 16 + (y - 1000) / 30, rng.choice((1, 0.7, 0.4)))
        for _ in range(2):
            gem_shape(s, rng.uniform(x0 + 20, x1 - 20), 1060 + rng.uniform(0, 200), rng.uniform(30, 44),
                      rng.choice((GEM, MAGENTA, LIME)))
        # the strips darken toward the screen's edges
        outer = x0 if x0 == 0 else x1
        s.rect(x0, 0, x1 - x0, h, fill=s.lin(outer, 0, WIDE / 2, 0, [(0, "#000000", 0.4), (0.3, "#000000", 0)]))
    embed(s, core, OFF)
    return s
