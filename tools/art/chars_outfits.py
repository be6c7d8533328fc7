"""The outfit parts worn over the Shadow's body: headgear, torso pieces and capes. Every part draws in its own
local space (head: centre of the head; torso and cape: the pelvis), facing right, lit from the upper left."""

import math

from svgkit_characters import OUTLINE, SHADOW_BODY, SHADOW_DARK, darken, lighten, mix, smooth_d

HEAD_R = 21
# The two glowing eyes of the Shadow in head space: the near one larger, the far one by the face's edge.
EYES = [(4.5, 0.5, 3.6, 5.0), (14.0, 0.0, 3.0, 4.4)]


def head(s, L, P):
    """The head: headgear behind it, the dark head, helmets over it, the eyes, then brims and trims."""
    g = HEADGEAR.get(L["head"], {})
    if "back" in g:
        g["back"](s, L, P)
    s.circle(0, 0, HEAD_R, s.lit(SHADOW_BODY, -14, -16, 14, 18, 0.22))
    if "cover" in g:
        g["cover"](s, L, P)
    for i, (x, y, rx, ry) in enumerate(EYES):
        if L.get("patch") and i == 1:
            continue
        s.eye(x, y, rx, ry, L["eye"])
    if L.get("patch"):
        s.line([(-18, -12), (18, 6)], OUTLINE, 3.2)
        s.ellipse(14, 1, 5, 5.5, "#0c0a12")
    if "front" in g:
        g["front"](s, L, P)


def _helm_shell(s, c, r=23.0):
    s.path(smooth_d([(-22, 6), (-23, -10), (-12, -22), (4, -24), (18, -16), (24, -4), (24, 8), (16, 14),
                     (2, 12), (-10, 18), (-20, 16)]), s.lit(c, -16, -20, 18, 16, 0.35))


def _visor(s, color, x0=-1, y0=-6, x1=24, y1=7):
    s.path(smooth_d([(x0, y0), (x1 - 2, y0 - 1), (x1 + 1, (y0 + y1) / 2), (x1 - 2, y1), (x0, y1 - 1)]), color,
           stroke="none")


def _knight_back(s, L, P):
    sway = P.get("cape", 0)
    s.blob([(2, -22), (-8, -38), (-24, -40 + sway), (-36, -30 + sway), (-26, -26), (-12, -20)], L["accent"])


def _knight_cover(s, L, P):
    _helm_shell(s, L["main"])
    _visor(s, "#0b0918")
    s.rect(-3, -23, 5, 36, lighten(L["main"], 0.35), rx=2, stroke="none", opacity=0.7)


def _wizard_front(s, L, P, c=None, tip=(-30, -64), band=None):
    c = c or L["main"]
    s.ellipse(2, -12, 31, 7.5, s.lit(c, -20, -20, 20, -4), r=-6)
    s.path(smooth_d([(-17, -14), (-12, -34), tip, (-2, -40), (6, -28), (17, -16)], closed=True),
           s.lit(c, -20, -50, 15, -12, 0.3))
    if band:
        s.path(smooth_d([(-16, -17), (-1, -20), (16, -18), (15, -12), (-1, -14), (-16, -11)]), band)
    for x, y, r in ((-4, -28, 3.4), (-16, -46, 2.4)):
        s.poly(_star(x, y, r * 1.8, r * 0.8), L["trim"], sw=1.4)


def _star(cx, cy, ro, ri, n=5):
    return [(cx + (ro if i % 2 == 0 else ri) * math.cos(math.radians(-90 + i * 180 / n)),
             cy + (ro if i % 2 == 0 else ri) * math.sin(math.radians(-90 + i * 180 / n))) for i in range(2 * n)]


def _hood(s, c, trim=None):
    pts = [(17, -17), (4, -28), (-14, -26), (-28, -8), (-26, 12), (-14, 23), (2, 22), (-1, 8), (0, -6), (8, -14)]
    s.blob(pts, s.lit(c, -20, -24, 14, 20, 0.3))
    if trim:
        edge = [(18, -17), (8, -14), (0, -6), (-1, 8), (2, 22)]
        s.limb(edge, trim, 7)
        for x, y in edge[1:-1]:
            s.circle(x + 1, y, 3.2, lighten(trim, 0.2), stroke="none")


def _fur_hood_cover(s, L, P):
    _hood(s, L["main"], L["trim"])


def _horn(s, x, y, flip, c):
    d = -1 if flip else 1
    s.path(smooth_d([(x, y), (x + 8 * d, y - 10), (x + 14 * d, y - 26), (x + 10 * d, y - 34), (x + 9 * d, y - 22),
                     (x + 2 * d, y - 10), (x - 4 * d, y - 4)]), s.lit(c, x - 5, y - 30, x + 10, y, 0.3))


def _horn_back(s, L, P):
    _horn(s, -14, -12, True, "#efe6cf")


def _horn_cover(s, L, P):
    s.path(smooth_d([(-23, 0), (-20, -16), (-6, -24), (10, -22), (21, -12), (24, 0)], closed=True),
           s.lit(L["trim"], -16, -22, 18, 2, 0.35))
    s.rect(-23, -3, 48, 7, darken(L["trim"], 0.2), rx=3)
    s.rect(17, -3, 6, 14, L["trim"], rx=2.5)


def _horn_front(s, L, P):
    _horn(s, 8, -14, False, "#f5eedc")


def _dome_cover(s, L, P):
    s.circle(1, -1, 24, s.lit(L["main"], -16, -20, 18, 18, 0.2))
    s.path(smooth_d([(-2, -9), (14, -11), (25, -4), (25, 7), (14, 10), (-2, 8)]),
           s.lin(0, -10, 24, 10, [(0, "#0e2a4a"), (1, "#07121f")]))
    s.line([(8, -17), (20, -10)], "#ffffff", 2.6, opacity=0.7)
    s.rect(-6, -31, 4, 9, L["main"], rx=2)
    s.circle(-4, -33, 3.4, L["trim"])


def _cowboy_front(s, L, P):
    s.path(smooth_d([(-13, -14), (-12, -34), (-2, -38), (2, -33), (8, -38), (15, -32), (15, -14)]),
           s.lit(L["main"], -14, -38, 16, -12, 0.3))
    s.rect(-13.5, -21, 29, 6, L["accent"], rx=2)
    s.path("M-36 -10 C-30 -20 -14 -16 2 -16 C18 -16 32 -20 38 -12 C30 -6 14 -8 2 -8 C-14 -8 -28 -4 -36 -10 Z",
           s.lit(darken(L["main"], 0.1), -30, -18, 30, -6, 0.3))


def _crest_back(s, L, P):
    sway = P.get("cape", 0) * 0.5
    s.blob([(14, -20), (6, -38), (-12, -44 + sway), (-30, -34 + sway), (-34, -18 + sway), (-22, -20), (-8, -26)],
           s.lit(L["accent"], -10, -44, 10, -20, 0.25))


def _crest_cover(s, L, P):
    _helm_shell(s, L["main"])
    s.path("M-1 -7 L24 -8 L25 7 L14 6 L12 22 L5 22 L4 7 L-1 6 Z", "#0b0918", stroke="none")
    s.line([(-18, 2), (-6, 10)], lighten(L["main"], 0.4), 3, opacity=0.6)


def _witch_front(s, L, P):
    _wizard_front(s, L, P, L["main"], tip=(-36, -52), band=L["cloth"])
    s.poly(_star(14, -18, 5.5, 2.4), L["trim"], sw=1.6)


def _reaper_cover(s, L, P):
    s.path(smooth_d([(20, -14), (8, -30), (-10, -36), (-30, -22), (-30, 4), (-22, 22), (2, 24), (20, 14),
                     (24, 0)]), s.lit(L["main"], -24, -30, 18, 20, 0.25))
    s.blob([(19, -10), (6, -12), (0, 0), (4, 14), (18, 12), (22, 2)], "#05030a", stroke="none")


def _circlet_front(s, L, P):
    sway = P.get("cape", 0)
    for x0, c in ((-6, darken(L["trim"], 0.15)), (4, L["trim"])):
        s.path(smooth_d([(x0, -16), (x0 - 10, -40), (x0 - 30, -62 + sway), (x0 - 50, -66 + sway),
                         (x0 - 30, -58 + sway), (x0 - 14, -38), (x0 - 4, -17)], closed=True), c, sw=2)
    s.path(smooth_d([(-21, -6), (-8, -14), (10, -14), (22, -7), (21, -1), (8, -7), (-8, -7), (-20, 0)]),
           s.lit(L["main"], -20, -14, 20, 0, 0.3))
    s.ellipse(8, -10, 4, 4.8, L["accent"], sw=1.8)


def _tricorn_front(s, L, P):
    s.path("M-30 -12 C-24 -30 -8 -38 4 -36 C16 -38 28 -28 30 -12 C20 -20 12 -16 2 -14 C-10 -16 -20 -20 -30 -12 Z",
           s.lit("#1c1722", -24, -36, 24, -10, 0.3))
    s.line([(-28, -13), (-14, -18), (2, -15), (18, -18), (29, -13)], L["trim"], 2.6)
    s.circle(2, -27, 5, L["accent"], sw=1.6)
    s.rect(-1.2, -24, 6.4, 3.2, L["accent"], rx=1, sw=1.4)


def _spike_back(s, L, P):
    for x, y, h, lean in ((-14, -14, 26, -30), (-2, -20, 22, -14)):
        s.poly([(x - 5, y + 4), (x + 5, y), (x + math.sin(math.radians(lean)) * h, y - h)], "#1a1422")
    s.path(smooth_d([(-8, -16), (-26, -22), (-44, -34), (-38, -22), (-22, -10)], closed=True),
           s.lit("#2b2233", -40, -30, -10, -10, 0.4))


def _spike_cover(s, L, P):
    _helm_shell(s, L["main"])
    _visor(s, "#12020a", 2, -5, 24, 6)
    s.line([(-18, -12), (-4, -20), (12, -18)], L["trim"], 2.4, opacity=0.9)
    s.poly([(6, -20), (12, -38), (16, -18)], "#1a1422")


def _gat_front(s, L, P):
    s.ellipse(0, -16, 36, 6.5, "#141018", opacity=0.92, r=-4)
    s.path("M-11 -18 L-10 -40 C-4 -43 5 -43 10 -40 L11 -18 Z", s.lit("#241c2e", -10, -42, 10, -18, 0.3))
    s.rect(-11, -23, 22, 4, L["trim"], rx=1.5, sw=1.6)
    for i in range(5):
        s.circle(18 + i * 0.6, -10 + i * 6, 2.2, L["accent"], sw=1.2)


HEADGEAR = {
    "knight_helm": {"back": _knight_back, "cover": _knight_cover},
    "wizard_hat": {"front": _wizard_front},
    "fur_hood": {"cover": _fur_hood_cover},
    "horn_helm": {"back": _horn_back, "cover": _horn_cover, "front": _horn_front},
    "dome": {"cover": _dome_cover},
    "cowboy_hat": {"front": _cowboy_front},
    "crest_helm": {"back": _crest_back, "cover": _crest_cover},
    "witch_hat": {"front": _witch_front},
    "reaper_hood": {"cover": _reaper_cover},
    "circlet": {"front": _circlet_front},
    "tricorn": {"front": _tricorn_front},
    "spike_helm": {"back": _spike_back, "cover": _spike_cover},
    "gat": {"front": _gat_front},
}


def torso(s, L, P):
    """The chest piece over the dark body, in pelvis space (pelvis at 0, neck at -40)."""
    kind, c = L["torso"], L["main"]
    s.blob([(-12, -39), (3, -42), (14, -36), (15, -20), (12, 0), (0, 3), (-11, 0), (-14, -20)],
           s.lit(SHADOW_BODY, -14, -40, 14, 2, 0.2))
    if kind == "armour":
        s.blob([(-11, -36), (4, -38), (14, -32), (14, -18), (10, -6), (-1, -4), (-11, -8), (-13, -22)],
               s.lit(c, -12, -38, 14, -4, 0.4))
        s.line([(-2, -34), (6, -20), (4, -8)], lighten(c, 0.45), 2.4, opacity=0.7)
        s.rect(-13, -7, 27, 7, L["cloth"] if L["head"] != "spike_helm" else "#140e1a", rx=2.5)
        s.rect(-2, -6.5, 7, 6, L["trim"], rx=1.5, sw=1.6)
    elif kind == "robe":
        s.path(smooth_d([(-12, -39), (4, -42), (14, -34), (15, -12), (20, 18), (22, 32), (2, 36), (-18, 33),
                         (-16, 10), (-14, -20)]), s.lit(c, -14, -40, 20, 34, 0.3))
        s.line([(-16, 31), (2, 34), (21, 30)], L["trim"], 3.2)
        s.path(smooth_d([(-13, -6), (14, -8), (14, -1), (-13, 1)]), L["cloth"] if c != L["cloth"] else L["trim"])
        s.line([(8, -40), (4, -20), (6, -8)], L["trim"], 2.6, opacity=0.9)
    elif kind == "tunic":
        s.path(smooth_d([(-12, -38), (4, -41), (14, -34), (15, -16), (16, 10), (0, 13), (-14, 10), (-14, -20)]),
               s.lit(c, -14, -40, 16, 12, 0.3))
        s.rect(-14, -8, 30, 6, "#3a2718", rx=2)
        s.rect(0, -8.5, 7, 7, L["trim"], rx=1.5, sw=1.6)
    elif kind == "poncho":
        s.path(smooth_d([(-14, -38), (4, -42), (16, -36), (22, -6), (6, -2), (-6, 2), (-20, -6)]),
               s.lit(c, -14, -40, 20, 0, 0.3))
        for y in (-18, -10):
            s.line([(-16, y), (0, y + 3), (19, y)], L["trim"], 2.6)
        s.poly([(0, -42), (16, -38), (8, -28)], L["accent"], sw=2)
    elif kind == "coat":
        s.path(smooth_d([(-12, -39), (4, -42), (15, -34), (15, -12), (14, 14), (2, 16), (-13, 12), (-14, -20)]),
               s.lit(c, -14, -40, 16, 16, 0.3))
        s.path(smooth_d([(4, -40), (12, -34), (8, -20), (2, -30)]), L["accent"], sw=1.8)
        for y in (-22, -12, -2):
            s.circle(10, y, 2.2, L["trim"], sw=1.2)
        s.rect(-14, -7, 29, 5, "#2a1a12", rx=2)


def pauldron(s, L):
    """The near shoulder's guard, over the upper arm's root."""
    if L["torso"] == "armour":
        c = L["main"]
        s.path(smooth_d([(-6, -40), (6, -42), (14, -36), (12, -28), (0, -28), (-8, -32)]), s.lit(c, -6, -42, 14, -28))
        if L["head"] == "spike_helm":
            s.poly([(2, -41), (8, -52), (10, -40)], "#1a1422")
            s.line([(-4, -33), (10, -33)], L["trim"], 2, opacity=0.9)
    elif L["cape"] == "fur":
        s.blob([(-14, -38), (-4, -46), (10, -44), (16, -36), (6, -30), (-10, -31)], s.lit("#8a6a48", -10, -46, 14, -30))


def cape(s, L, P):
    """The cape behind the body, in pelvis space; `cape` in the pose sways its hem back."""
    kind = L["cape"]
    if kind == "none":
        return
    sw = P.get("cape", 0)
    c = L["cloth"]
    fill = s.lit(c, -10, -40, -30, 30, 0.25)
    if kind in ("cape", "long", "tatter"):
        low = 30 if kind != "cape" else 26
        back = -26 if kind == "long" else -22
        if kind == "tatter":
            hem = [(4, low), (-2, low - 8), (-8, low + 2), (-14, low - 6), (-20 + sw * 0.5, low + 1),
                   (back - sw + 2, low - 8), (back - sw - 2, low - 2)]
        else:
            hem = [(4, low), (back * 0.5 - sw * 0.5, low + 2), (back - sw, low)]
        s.path(smooth_d([(-8, -40), (6, -40), (8, -10)] + hem + [(back * 0.75 - sw * 0.4, 0), (-16, -28)]), fill)
        s.path(smooth_d([(-6, -38), (2, -38), (-4, -20), (-12, -26)]), darken(c, 0.3), stroke="none", opacity=0.8)
    elif kind == "short":
        s.path(smooth_d([(-8, -40), (6, -40), (6, -14), (-6, -2), (-22 - sw, 0), (-20 - sw * 0.5, -22)]), fill)
    elif kind == "fur":
        s.path(smooth_d([(-10, -40), (6, -40), (6, -6), (-4, 12), (-20 - sw, 14), (-22 - sw, -10), (-18, -30)]),
               s.lit("#6b4a30", -10, -40, -20, 10))
    elif kind == "sash":
        s.path(smooth_d([(-4, -6), (-20 - sw, 4), (-40 - sw * 1.5, 0), (-46 - sw * 2, 8), (-36 - sw, 12),
                         (-18 - sw * 0.5, 10), (-2, 2)]), s.lit(L["accent"], -40, 0, 0, 10, 0.3))
        s.path(smooth_d([(-8, -40), (6, -40), (4, -24), (-16 - sw, -18), (-14, -30)]), fill)
    elif kind == "coat":
        s.path(smooth_d([(-10, -8), (12, -8), (10, 24), (-4, 28), (-20 - sw, 24), (-16, 6)]),
               s.lit(L["cloth"], -14, -8, 10, 28))


def robe_over_legs(L):
    return L["torso"] == "robe"


def mix_color(a, b):
    return mix(a, b, 0.5)


__all__ = ["head", "torso", "cape", "pauldron", "robe_over_legs", "SHADOW_DARK", "mix_color"]
