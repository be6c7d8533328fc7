"""The fighters' weapons, each drawn in its own space: the grip at the origin, the business end pointing up
(negative y); the rig rotates them into the hand. `glow` (0..1) lights magic weapons while charging or firing."""

import math

from svgkit_characters import OUTLINE, darken, lighten, smooth_d

STEEL = "#c9d3e8"
WOOD = "#7a4e2c"


def _grip(s, c="#3a2a22", top=-6, bottom=10):
    s.rect(-3.5, top, 7, bottom - top, c, rx=2.5)


def _blade(s, length, width, c, tip=14):
    w = width / 2
    s.path(f"M{-w} -6 L{-w} {-length + tip} L0 {-length} L{w} {-length + tip} L{w} -6 Z",
           s.lin(-w, 0, w, 0, [(0, lighten(c, 0.45)), (0.5, c), (1, darken(c, 0.3))]))
    s.line([(0, -10), (0, -length + tip)], lighten(c, 0.6), 1.8, opacity=0.7)


def sword(s, L, glow):
    _grip(s)
    _blade(s, 62, 10, STEEL)
    s.rect(-12, -9, 24, 5.5, L["trim"] if L["trim"] != STEEL else "#d8b040", rx=2.5)
    s.circle(0, 12, 4, L["accent"], sw=2)


def axe(s, L, glow):
    s.rect(-3.5, -58, 7, 72, s.lin(-3, 0, 3, 0, [(0, "#9a6a40"), (1, "#5a3a20")]), rx=3)
    s.path(smooth_d([(2, -60), (18, -68), (30, -58), (32, -40), (24, -24), (14, -30), (3, -36)]),
           s.lin(0, -66, 32, -26, [(0, lighten(L["trim"], 0.4)), (1, darken(L["trim"], 0.3))]))
    s.path(smooth_d([(-2, -56), (-12, -60), (-16, -48), (-10, -38), (-2, -42)]), darken(L["trim"], 0.1))
    s.line([(28, -60), (31, -42), (24, -27)], "#ffffff", 2.2, opacity=0.6)
    s.rect(-4.5, -62, 9, 6, L["accent"], rx=2, sw=1.8)


def beam_sword(s, L, glow):
    c = L["trim"]
    s.glow(0, -38, 34, c, 0.45 + 0.3 * glow)
    s.path("M-5.5 -8 L-5.5 -66 C-5.5 -72 5.5 -72 5.5 -66 L5.5 -8 Z", c, stroke=darken(c, 0.5), sw=2)
    s.path("M-2.4 -10 L-2.4 -64 C-2.4 -67 2.4 -67 2.4 -64 L2.4 -10 Z", "#ffffff", stroke="none")
    s.rect(-5, -9, 10, 20, s.lin(-5, 0, 5, 0, [(0, "#f4f7ff"), (1, "#8a96b8")]), rx=2.5)
    s.rect(-8, -10, 16, 4, L["accent"], rx=2, sw=1.8)


def staff(s, L, glow):
    s.rect(-3, -52, 6, 92, s.lin(-3, 0, 3, 0, [(0, "#6a4a7a"), (1, "#2a1a34")]), rx=3)
    s.glow(0, -62, 18 + 10 * glow, L["accent"], 0.6 + 0.35 * glow)
    s.path(smooth_d([(-9, -50), (-11, -64), (-4, -74), (0, -66), (4, -74), (11, -64), (9, -50), (0, -54)]),
           "#3a2448", sw=2.2)
    s.circle(0, -62, 7 + 1.5 * glow, s.rad(-2, -65, 9, [(0, "#ffffff"), (0.5, lighten(L["accent"], 0.3)),
                                                          (1, L["accent"])]), sw=2)


def wand(s, L, glow):
    s.rect(-2.6, -26, 5.2, 34, s.lin(-3, 0, 3, 0, [(0, "#fff1c2"), (1, "#c9963a")]), rx=2.5)
    s.glow(0, -32, 16 + 12 * glow, L["main"], 0.55 + 0.4 * glow)
    pts = [(0 + (10 if i % 2 == 0 else 4.5) * math.cos(math.radians(-90 + i * 36)),
            -32 + (10 if i % 2 == 0 else 4.5) * math.sin(math.radians(-90 + i * 36))) for i in range(10)]
    s.poly(pts, s.rad(-2, -35, 12, [(0, "#ffffff"), (1, L["trim"])]), sw=2)


def bow(s, L, glow, draw=0.0):
    """The bow in the near hand, its belly forward; the string is drawn by the rig to the drawing hand."""
    c = "#d8f0ff"
    s.path(smooth_d([(-6, -50), (4, -38), (10, -16), (11, 0), (10, 16), (4, 38), (-6, 50), (-4, 44), (2, 34),
                     (6, 14), (7, 0), (6, -14), (2, -34), (-4, -44)]),
           s.lin(0, -50, 12, 50, [(0, "#ffffff"), (0.5, c), (1, "#6aa8d0")]), sw=2.4)
    s.rect(5, -6, 8, 12, "#3a4a6a", rx=2.5, sw=2)
    for y in (-46, 46):
        s.circle(-5, y, 3, "#5ce0ff", sw=1.6)


def bow_tips():
    return (-6, -50), (-6, 50)


def gun(s, L, glow):
    s.path("M-5 8 L-9 22 L-2 24 L3 10 Z", "#5a3418", sw=2.2)
    s.rect(-6, -8, 12, 18, s.lin(-6, 0, 6, 0, [(0, "#8a8fa0"), (1, "#3a3e4a")]), rx=3)
    s.rect(-3.6, -34, 7.2, 28, s.lin(-4, 0, 4, 0, [(0, "#d0d4e0"), (1, "#5a5e6a")]), rx=2)
    s.circle(0, -2, 5, "#6a6e7a", sw=2)
    s.rect(-1, -37, 2, 4, "#1a1a22", stroke="none")


def spear(s, L, glow):
    s.rect(-2.8, -42, 5.6, 104, s.lin(-3, 0, 3, 0, [(0, "#a0703c"), (1, "#5a3a1c")]), rx=2.5)
    s.path("M0 -66 C7 -56 8 -48 4.5 -40 L-4.5 -40 C-8 -48 -7 -56 0 -66 Z",
           s.lin(-7, 0, 7, 0, [(0, "#fff0c0"), (1, L["main"])]))
    s.rect(-4, -43, 8, 5, L["trim"], rx=2, sw=1.6)


def shield(s, L):
    """The round shield on the far arm, drawn facing the viewer."""
    s.circle(0, 0, 27, s.rad(-9, -10, 36, [(0, lighten(L["main"], 0.45)), (0.6, L["main"]),
                                            (1, darken(L["main"], 0.35))]))
    s.circle(0, 0, 21, "none", stroke=darken(L["main"], 0.35), sw=2.5)
    s.path("M-9 10 L0 -12 L9 10 L5 10 L0 -2 L-5 10 Z", L["accent"], sw=1.8)
    s.line([(-16, -12), (-8, -19)], "#fff6d8", 3, opacity=0.7)


def scythe(s, L, glow):
    s.rect(-3, -76, 6, 124, s.lin(-3, 0, 3, 0, [(0, "#4a3e52"), (1, "#1e1826")]), rx=3)
    s.path("M-2 -78 C18 -92 52 -86 70 -62 C52 -74 30 -76 4 -66 Z",
           s.lin(0, -90, 70, -60, [(0, lighten(L["trim"], 0.4)), (1, darken(L["trim"], 0.2))]))
    s.line([(8, -74), (36, -80), (62, -66)], "#ffffff", 2, opacity=0.7)
    s.circle(0, -74, 5, L["accent"], sw=2)


def gold_staff(s, L, glow):
    s.rect(-3.6, -68, 7.2, 128, s.lin(-4, 0, 4, 0, [(0, "#fff3a0"), (0.5, "#ffd23f"), (1, "#b07a10")]), rx=3.4)
    for y in (-68, 46):
        s.rect(-4.8, y, 9.6, 14, L["accent"], rx=3)
    s.line([(-1.2, -52), (-1.2, 40)], "#ffffff", 1.6, opacity=0.6)


def cutlass(s, L, glow):
    _grip(s, "#3a2418")
    s.path("M-4.5 -6 C-6 -28 -2 -46 8 -60 C10 -54 9 -44 6 -36 C4 -26 4.5 -16 4.5 -6 Z",
           s.lin(-5, 0, 8, 0, [(0, "#f4f7ff"), (1, "#8a96b0")]))
    s.path("M-8 -8 C-10 2 -6 10 4 12 L5 8 C-2 7 -5 2 -3 -6 Z", L["trim"], sw=1.8)
    s.rect(-9, -9, 18, 4.5, L["trim"], rx=2, sw=1.8)


def dark_sword(s, L, glow):
    s.glow(0, -40, 30, L["trim"], 0.35 + 0.35 * glow)
    _grip(s, "#1a1420", -6, 14)
    s.path("M-8 -6 L-9 -60 L0 -78 L9 -60 L8 -6 Z", s.lin(-9, 0, 9, 0, [(0, "#4a3e5a"), (0.5, "#241c2e"),
                                                                       (1, "#0e0a14")]))
    s.line([(0, -12), (0, -62)], L["trim"], 2.6, opacity=0.9)
    s.path("M-16 -10 L-6 -4 L6 -4 L16 -10 L12 -2 L-12 -2 Z", "#2b2233", sw=2)
    s.circle(0, 16, 4, L["trim"], sw=2)


def talisman_blade(s, L, glow):
    _grip(s, "#2a1a22")
    _blade(s, 64, 8, "#e6ecff")
    s.rect(-10, -9, 20, 5, L["trim"], rx=2.2, sw=1.8)
    for x, y, r in ((6, -40, 8), (-7, -24, -10)):
        s.open(f"translate({x} {y}) rotate({r})")
        s.rect(-4, -9, 8, 18, "#ffe27a", rx=1, sw=1.8)
        s.line([(0, -6), (0, 5)], L["trim"], 2)
        s.line([(-2, -2), (2, -2)], L["trim"], 1.8)
        s.close()
    s.line([(0, 12), (-3, 20), (-1, 26)], L["trim"], 3)


WEAPONS = {
    "sword": sword, "axe": axe, "beam_sword": beam_sword, "staff": staff, "wand": wand, "bow": bow, "gun": gun,
    "spear": spear, "scythe": scythe, "gold_staff": gold_staff, "cutlass": cutlass, "dark_sword": dark_sword,
    "talisman_blade": talisman_blade,
}

# Where each weapon's business end is in its own space: muzzle flashes and charge sparks are lit there.
TIPS = {"staff": (0, -62), "wand": (0, -32), "gun": (0, -36), "bow": (14, 0), "spear": (0, -64)}

# The colour of each melee weapon's swing trail.
TRAILS = {"sword": "#e6f4ff", "axe": "#ffd08a", "beam_sword": "#4ff6ff", "spear": "#fff0c0", "scythe": "#ff6a7a",
          "gold_staff": "#ffe040", "cutlass": "#f0f6ff", "dark_sword": "#ff2a55", "talisman_blade": "#6dffb0"}

__all__ = ["WEAPONS", "TIPS", "TRAILS", "shield", "bow_tips", "OUTLINE"]
