"""The undead walkers, each with its own outline so they tell apart at a glance: the skeleton tall and gappy with
its blade raised, the zombie hunched and reaching forward with a dragged foot, the mummy broad and stiff with loose
bandages streaming behind. Same rules as the other bodies (facing left, feet at the origin, walk phase, palette,
level)."""

import math

from chars_enemy_bodies import TAU, eyes, horns, shade
from svgkit_characters import OUTLINE, darken, lighten, smooth_d


def _armour(s, P, x, y, lvl):
    if lvl >= 4:
        s.path(smooth_d([(x - 12, y + 6), (x - 4, y - 6), (x + 10, y - 4), (x + 12, y + 8), (x, y + 10)]),
               s.lit(P["metal"], x - 12, y - 6, x + 12, y + 10, 0.35))


def skeleton(s, P, lvl, ph):
    a = math.sin(ph * TAU)
    bob = -2.5 * abs(math.cos(ph * TAU))
    shade(s, 28)
    bone, far = P["bone"], darken(P["bone"], 0.3)
    for lx, sign, c in ((5, 1, far), (-4, -1, bone)):
        sw = a * sign * 12
        knee = (lx + sw * 0.5 - 3, -22 + bob * 0.5)
        s.limb([(lx, -44 + bob), knee, (lx + sw, -4)], c, 5)
        s.circle(knee[0], knee[1], 3.6, c, sw=2)
        s.path(f"M{lx + sw + 2:.1f} -6 L{lx + sw - 10:.1f} -3 L{lx + sw - 9:.1f} 1 L{lx + sw + 3:.1f} 0 Z", c, sw=2)
    # the far arm hangs; the near one lifts the weapon over the skull
    s.limb([(7, -74 + bob), (12 - a * 4, -60 + bob), (10 - a * 6, -48 + bob)], far, 4.5)
    s.path(f"M-9 {-46 + bob} Q0 {-54 + bob} 9 {-46 + bob} L6 {-38 + bob} Q0 {-42 + bob} -6 {-38 + bob} Z", bone, sw=2.2)
    spine = [(1, -46 + bob), (2, -60 + bob), (0, -76 + bob)]
    s.limb(spine, bone, 4.5)
    ribs = "".join(f"M1 {y + bob:.1f} Q-14 {y - 2 + bob:.1f} -12 {y + 7 + bob:.1f}" for y in (-74, -67, -60))
    ribs += "".join(f"M2 {y + bob:.1f} Q12 {y - 1 + bob:.1f} 10 {y + 6 + bob:.1f}" for y in (-73, -66))
    s.path(ribs, "none", stroke=OUTLINE, sw=8, join="round")
    s.path(ribs, "none", stroke=bone, sw=3.6, join="round")
    _armour(s, P, 4, -80 + bob, lvl)
    hy = -96 + bob
    s.blob([(-17, hy + 2), (-16, hy - 14), (0, hy - 21), (16, hy - 12), (15, hy + 4), (6, hy + 9), (-10, hy + 9)],
           s.lit(bone, -17, hy - 21, 16, hy + 10, 0.25))
    s.path(f"M-12 {hy + 7} L6 {hy + 7} L4 {hy + 15} L-10 {hy + 15} Z", darken(bone, 0.1), sw=2.2)
    for k in range(4):
        s.line([(-9 + k * 4, hy + 8), (-9 + k * 4, hy + 13)], OUTLINE, 1.6)
    for ex in (-9, 4):
        s.circle(ex, hy - 3, 5.8, OUTLINE, stroke="none")
    eyes(s, P, [(-9, hy - 3), (4, hy - 3)], 3.4)
    if lvl >= 5:
        horns(s, P, 0, hy - 16, 0.9)
    weapon = P.get("weapon", "club")
    hx, hy2 = -14 + a * 2, -92 + bob
    if weapon == "club":
        s.path(f"M{hx - 1} {hy2 + 6} L{hx - 14} {hy2 - 22} L{hx - 6} {hy2 - 28} L{hx + 5} {hy2 + 3} Z",
               s.lit(P["wood"], hx - 14, hy2 - 28, hx + 5, hy2, 0.3))
    else:
        s.path(f"M{hx + 2} {hy2 + 4} L{hx - 16} {hy2 - 30} L{hx - 11} {hy2 - 34} L{hx + 6} {hy2} Z",
               s.lit("#dfe6f5", hx - 16, hy2 - 34, hx + 6, hy2))
        s.line([(hx - 5, hy2 + 6), (hx + 9, hy2 - 2)], OUTLINE, 4)
    s.limb([(-4, -74 + bob), (-16, -80 + bob), (hx, hy2)], bone, 4.5)
    s.circle(hx, hy2, 4, bone, sw=2)
    return (0, hy - 21)


def zombie(s, P, lvl, ph):
    a = math.sin(ph * TAU)
    lurch = 3 * math.sin(ph * TAU + 0.6)
    shade(s, 32)
    skin, cloth = P["body"], P["cloth"]
    # a stiff leading leg and a far one dragged behind, toe scraping the floor
    s.limb([(6, -36), (12 + a * 3, -20), (20 + a * 4, -5)], darken(skin, 0.25), 9)
    s.path(f"M{18 + a * 4:.1f} -8 L{28 + a * 4:.1f} -3 L{24 + a * 4:.1f} 1 L{14 + a * 4:.1f} -2 Z", darken(P["dark"], 0.2), sw=2)
    s.limb([(-4, -36), (-8 - a * 5, -20), (-8 - a * 8, -4)], darken(P["cloth"], 0.1), 10)
    s.ellipse(-12 - a * 8, -3, 8, 4, darken(P["dark"], 0.2), sw=2)
    # the far arm reaches forward above the near one
    sx, sy = -2 + lurch, -62
    s.limb([(sx + 8, sy - 2), (sx - 14, sy - 6 + a), (sx - 34, sy - 8 + a * 2)], darken(skin, 0.25), 8)
    for k in (-1, 0, 1):
        s.line([(sx - 34, sy - 8 + a * 2), (sx - 42, sy - 4 + k * 4 + a * 2)], darken(skin, 0.35), 3)
    ty = -50
    torso = [(-18 + lurch, ty - 16), (2 + lurch, ty - 20), (16, ty - 10), (15, ty + 14), (8, ty + 10), (2, ty + 17),
             (-6, ty + 11), (-12, ty + 17), (-16, ty + 10)]
    s.poly(torso, s.lit(cloth, -18, ty - 20, 16, ty + 17, 0.3))
    s.path(f"M{-8 + lurch:.1f} {ty - 8} L{-2 + lurch:.1f} {ty - 2} M{-4 + lurch:.1f} {ty - 10} L{-6 + lurch:.1f} {ty}", "none",
           stroke=darken(cloth, 0.4), sw=2)
    s.rect(-16, ty + 2, 30, 5, P["dark"], rx=2, sw=2)
    _armour(s, P, 2 + lurch, ty - 16, lvl)
    hx, hy = -12 + lurch, -74
    s.blob([(hx - 18, hy + 4), (hx - 16, hy - 12), (hx, hy - 18), (hx + 16, hy - 10), (hx + 17, hy + 6), (hx + 4, hy + 14),
            (hx - 12, hy + 13)], s.lit(skin, hx - 18, hy - 18, hx + 17, hy + 14, 0.3))
    s.path(f"M{hx + 2} {hy - 16} L{hx + 6} {hy - 9} L{hx + 10} {hy - 14}", "none", stroke=darken(skin, 0.45), sw=2)
    eyes(s, P, [(hx - 10, hy - 2), (hx + 3, hy - 4)], 4.2)
    s.path(f"M{hx - 14} {hy + 6} Q{hx - 8} {hy + 13} {hx - 1} {hy + 7} Z", OUTLINE, sw=1.6)
    s.poly([(hx - 11, hy + 7), (hx - 9, hy + 10), (hx - 7, hy + 7)], "#ffffff", sw=1)
    if lvl >= 5:
        horns(s, P, hx + 2, hy - 14, 0.9)
    # the near arm, both hands clawing at what is ahead
    s.limb([(sx + 4, sy + 4), (sx - 18, sy + 2 - a), (sx - 36, sy + 4 - a * 2)], skin, 8)
    for k in (-1, 0, 1):
        s.line([(sx - 36, sy + 4 - a * 2), (sx - 45, sy + 8 + k * 4 - a * 2)], skin, 3)
    return (hx, hy - 18)


def mummy(s, P, lvl, ph):
    a = math.sin(ph * TAU)
    bob = -2 * abs(math.cos(ph * TAU))
    shade(s, 34)
    wrap, band = P["cloth"], lighten(P["cloth"], 0.3)
    # loose bandages streaming behind, the mummy's mark from afar
    for k, (y0, L) in enumerate(((-88, 40), (-64, 30), (-46, 24))):
        d = [(12, y0 + bob)]
        for j in range(1, 5):
            d.append((12 + L * j / 4, y0 + bob + 4 * j + 5 * math.sin(ph * TAU + j * 1.2 + k)))
        s.limb(d, darken(wrap, 0.15), 5)
    for lx, sign, c in ((6, 1, darken(wrap, 0.25)), (-7, -1, wrap)):
        sw = a * sign * 8
        s.limb([(lx, -36 + bob), (lx + sw * 0.5, -18), (lx + sw, -4)], c, 12)
        for y in (-28, -16):
            s.line([(lx + sw * (y + 36) / 32 - 6, y), (lx + sw * (y + 36) / 32 + 6, y - 3)], lighten(c, 0.25), 2)
        s.ellipse(lx + sw - 3, -3, 9, 4, darken(wrap, 0.35), sw=2)
    s.limb([(10, -64 + bob), (14, -50 + bob), (12, -38 + bob)], darken(wrap, 0.25), 10)
    ty = -52 + bob
    s.blob([(-20, ty - 16), (0, ty - 20), (19, ty - 14), (20, ty + 12), (0, ty + 18), (-20, ty + 12)],
           s.lit(wrap, -20, ty - 20, 20, ty + 18, 0.3))
    bands = "".join(f"M-19 {ty - 10 + k * 7:.1f} L19 {ty - 5 + k * 7:.1f}" for k in range(4))
    s.path(bands, "none", stroke=band, sw=2.4)
    _armour(s, P, 2, ty - 16, lvl)
    hy = -86 + bob
    s.blob([(-19, hy + 2), (-16, hy - 14), (0, hy - 20), (16, hy - 12), (18, hy + 4), (6, hy + 13), (-12, hy + 12)],
           s.lit(P["body"], -19, hy - 20, 18, hy + 13, 0.3))
    s.path("".join(f"M-18 {hy - 12 + k * 7:.1f} L17 {hy - 16 + k * 9:.1f}" for k in range(4)), "none",
           stroke=lighten(P["body"], 0.3), sw=2.6)
    s.path(f"M-16 {hy - 6} L2 {hy - 8} L2 {hy + 2} L-16 {hy + 3} Z", OUTLINE, sw=1.5)
    eyes(s, P, [(-8, hy - 3)], 4.8)
    if lvl >= 5:
        horns(s, P, 0, hy - 16, 0.9)
    # one arm held stiffly out in front at shoulder height
    s.limb([(-8, -64 + bob), (-26, -66 + bob + a), (-42, -66 + bob + a)], wrap, 10)
    s.line([(-22, -70 + bob + a), (-24, -61 + bob + a)], band, 2)
    s.line([(-34, -70 + bob + a), (-36, -61 + bob + a)], band, 2)
    s.circle(-44, -66 + bob + a, 5.5, wrap, sw=2.2)
    return (0, hy - 20)
