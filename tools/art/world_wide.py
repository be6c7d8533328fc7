"""The full-screen backs (title, shop, gold rush) made wide enough for a tablet: each 800-wide picture set in the
middle of a WIDE one, whose two side strips carry on its sky and hills, its panelled wall and shelves, or its vault
of gold. A phone sees only the middle, as before."""

import random

from svgkit_world import Svg, OUTLINE, CYAN, MAGENTA, VIOLET, GOLD, GEM, LIME, glow, coin_shape, gem_shape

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


def core_ridge(core, y0):
    """The points of the picture's hill ridge that starts at height y0 at its left edge."""
    for b in core.body:
        start = f'<path d="M0 {core.h} L0 {y0} '
        if b.startswith(start):
            d = b[len(start):b.index('"', len(start))]
            nums = [float(t) for t in d.replace("L", " ").replace("Z", " ").split()]
            pts = list(zip(nums[0::2], nums[1::2]))
            return [p for p in pts if p[1] < core.h]
    raise ValueError(f"no ridge from {y0}")


def sides():
    """The two strips, as (left, right) x ranges of the wide picture."""
    return (0, OFF), (OFF + CORE, WIDE)


def title_wide(core):
    s = Svg(WIDE, core.h)
    rng = random.Random(303)
    h = core.h
    s.rect(0, 0, WIDE, h, fill=s.lin(0, 0, 0, h, [(0, "#070414"), (0.45, "#1c1240"), (0.8, "#3a1c5a"), (1, "#12081e")]))
    for x0, x1 in sides():
        for _ in range(24):
            s.circle(rng.uniform(x0, x1), rng.uniform(0, h * 0.6), rng.choice((1.5, 2, 2.5, 3.5)), fill="#ffffff",
                     opacity=round(rng.uniform(0.35, 0.95), 2))
    embed(s, core, OFF)
    # The two ridges of hills run on out of the picture, starting from the picture's own ridge at its edge so no
    # step shows, and covering the outline down its edge; filled, and outlined along their tops only.
    for x0, x1 in sides():
        left = x0 == 0
        for col, amp, y0 in (("#2a1a50", 120, 980), ("#1a1038", 90, 1080)):
            edge = core_ridge(core, y0)
            # The picture's ridge over its first (or last) 60 units, moved into place, then new hills outward.
            near = [(px + OFF, py) for px, py in (edge[:2] if left else edge[-2:])]
            ridge = []
            x = x0 if left else x1
            step = 60 if left else -60
            seam = near[0][0] if left else near[-1][0]
            while (x < seam) if left else (x > seam):
                ridge.append((x, y0 - rng.uniform(0, amp) * (1 if int(abs(x) // 60) % 2 else 0.4)))
                x += step
            ridge = ridge + near if left else near + ridge[::-1]
            if not left:
                ridge = sorted(ridge)
            top = " ".join(f"L{px:.0f} {py:.0f}" for px, py in ridge)
            a, b = ridge[0][0], ridge[-1][0]
            s.path(f"M{a:.0f} {h} {top} L{b:.0f} {h} Z", fill=col)
            s.path("M" + top[1:], fill="none", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
        a, b = (x0, x1 + 60) if left else (x0 - 60, x1)
        for _ in range(2):  # the haze along the foot of the hills
            glow(s, rng.uniform(x0, x1), 1240 + rng.uniform(-40, 40), rng.uniform(220, 340), "#6a4ab8", 0.3, ry=60)
        s.rect(a, 1260, b - a, h - 1260, fill=s.lin(0, 1260, 0, h, [(0, "#0a0616", 0), (0.5, "#0a0616", 0.8),
                                                                   (1, "#0a0616")]))
        for _ in range(6):
            glow(s, rng.uniform(x0, x1), rng.uniform(400, 1300), rng.uniform(4, 9), rng.choice((CYAN, MAGENTA, VIOLET)),
                 0.8)
    return s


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
