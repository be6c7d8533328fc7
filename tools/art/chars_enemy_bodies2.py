"""More enemy bodies: floaters (ghosts, wraiths, fire and ice elementals), spiders, mushrooms, stone golems
and gargoyles; same rules as the walkers (facing left, feet at the origin, walk phase, palette, level)."""

import math

from chars_enemy_bodies import TAU, eyes, horns, shade, spikes
from svgkit_characters import OUTLINE, darken, lighten, smooth_d


def floater(s, P, lvl, ph, style="ghost"):
    bob = 6 * math.sin(ph * TAU)
    cy = -66 + bob
    shade(s, 28)
    wave = [math.sin(ph * TAU + k * 1.3) * 5 for k in range(6)]
    if style in ("fire", "ice"):
        s.glow(0, cy, 58, P["eye"] if style == "fire" else P["light"], 0.45)
    if style == "fire":
        outer = [(-30, cy + 16), (-34, cy - 8), (-22, cy - 30 + wave[0]), (-20, cy - 48 + wave[1]),
                 (-6, cy - 38), (2, cy - 66 + wave[2]), (10, cy - 40), (22, cy - 54 + wave[3]), (28, cy - 20),
                 (34, cy + 2), (26, cy + 22), (8, cy + 38 + wave[4]), (-12, cy + 32)]
        s.blob(outer, s.lin(0, cy - 60, 0, cy + 36, [(0, "#fff3a0"), (0.45, P["body"]), (1, P["dark"])]))
        s.blob([(-16, cy + 10), (-18, cy - 12), (-8, cy - 24), (2, cy - 40 + wave[2]), (10, cy - 20), (18, cy + 6),
                (4, cy + 22)], lighten(P["body"], 0.45), stroke="none", opacity=0.8)
        eyes(s, P, [(-12, cy - 6), (4, cy - 7)], 4.6)
        return (0, cy - 60)
    if style == "ice":
        shards = [(-26, cy + 6, -30, 34), (-8, cy - 6, -8, 46), (12, cy - 2, 16, 40), (26, cy + 8, 36, 28),
                  (0, cy + 18, 180, 30)]
        for x, y, a, h in shards:
            r = math.radians(a)
            tx, ty = x + math.sin(r) * h, y - math.cos(r) * h
            nx, ny = math.cos(r) * 9, math.sin(r) * 9
            s.poly([(x - nx, y - ny), (tx, ty), (x + nx, y + ny)], s.lit(P["light"], tx, ty, x, y, 0.3), sw=2.4)
        s.poly([(-24, cy), (-10, cy - 24), (14, cy - 22), (26, cy + 2), (12, cy + 22), (-12, cy + 20)],
               s.lit(P["body"], -24, cy - 24, 26, cy + 22, 0.4))
        s.line([(-14, cy - 14), (-4, cy - 20)], "#ffffff", 3, opacity=0.7)
        eyes(s, P, [(-10, cy - 2), (4, cy - 3)], 4.6)
        return (0, cy - 48)
    tail = [(22, cy + 18), (16 + wave[0], cy + 36), (4, cy + 30 + wave[1]), (-6 + wave[2], cy + 42),
            (-16, cy + 30 + wave[3]), (-26, cy + 38 + wave[4])]
    if style == "wraith":
        tail = [(24, cy + 20), (18, cy + 46 + wave[0]), (8, cy + 34), (-2, cy + 52 + wave[2]), (-12, cy + 36),
                (-24, cy + 48 + wave[4])]
    hood = style == "wraith"
    pts = [(-28, cy + 30), (-30, cy - 4), (-22, cy - 28), (0, cy - 38 - (10 if hood else 0)), (20, cy - 28),
           (28, cy)] + tail
    s.blob(pts, s.lit(P["body"], -28, cy - 40, 28, cy + 40, 0.3), opacity=0.92 if not hood else None)
    if hood:
        s.blob([(-24, cy - 2), (-18, cy - 22), (0, cy - 26), (14, cy - 14), (10, cy + 8), (-12, cy + 10)],
               "#07040e", stroke="none")
    else:
        s.ellipse(-12, cy - 20, 8, 5, "#ffffff", stroke="none", opacity=0.4, r=-25)
    for side, k in ((-1, 0), (1, 1)):
        ax = -24 if side < 0 else -12
        s.limb([(ax + 10, cy + 4), (ax - 6, cy - 2 + wave[k] * 0.6), (ax - 16, cy - 10 + wave[k])],
               darken(P["body"], 0.15), 7)
        if hood or lvl >= 3:
            for d in (-5, 0, 5):
                s.line([(ax - 16, cy - 10 + wave[k]), (ax - 24, cy - 14 + wave[k] + d)], P["horn"], 2.6)
    eyes(s, P, [(-14, cy - 8), (2, cy - 9)], 5)
    if not hood:
        s.ellipse(-6, cy + 6, 5, 7, OUTLINE, stroke="none")
    if lvl >= 4:
        horns(s, P, -4, cy - 32, 0.9)
    return (-2, cy - 40)


def spider(s, P, lvl, ph):
    a = math.sin(ph * TAU)
    shade(s, 52)
    by = -34 - 2 * abs(math.cos(ph * TAU))
    for side in (0, 1):
        for k in range(4):
            x0 = -14 + k * 9
            sign = 1 if (k + side) % 2 == 0 else -1
            reach = (-46 + k * 30) * (0.8 if side == 0 else 1)
            knee = (x0 + reach * 0.5, by - 26 - k * 2 + a * sign * 5)
            foot = (x0 + reach + a * sign * 8, -2)
            c = darken(P["dark"], 0.35) if side == 0 else P["dark"]
            s.limb([(x0, by), knee, foot], c, 5.5)
    s.ellipse(22, by - 10, 30, 24, s.lit(P["body"], -4, by - 34, 50, by + 14, 0.3))
    s.path(f"M10 {by - 18} L22 {by - 4} L34 {by - 18} L22 {by - 30} Z", P["mark"], sw=2)
    if lvl >= 3:
        spikes(s, P, [(12, by - 32, -20), (26, by - 34, 5), (40, by - 28, 30), (48, by - 16, 60)], n=lvl // 2 + 1,
               h=10)
    s.ellipse(-16, by - 2, 19, 16, s.lit(P["body"], -34, by - 18, 2, by + 14, 0.3))
    eyes(s, P, [(-26, by - 6), (-16, by - 9), (-21, by + 1)], 3.6)
    s.limb([(-30, by + 8), (-34, by + 16)], "#ffffff", 3)
    s.limb([(-22, by + 10), (-24, by + 18)], "#ffffff", 3)
    return (-14, by - 20)


def mushroom(s, P, lvl, ph):
    hop = -10 * max(0.0, math.sin(ph * TAU))
    sq = 1 + 0.06 * math.cos(ph * TAU * 2)
    shade(s, 30)
    for lx in (-9, 9):
        s.ellipse(lx, -4 + hop * 0.3, 9, 5, darken(P["light"], 0.3))
    s.path(smooth_d([(-16, -6 + hop), (-18, -34 + hop), (-14, -52 + hop), (14, -52 + hop), (18, -34 + hop),
                     (16, -6 + hop)]), s.lit(P["light"], -18, -52, 18, -6, 0.25))
    eyes(s, P, [(-10, -34 + hop), (3, -35 + hop)], 4.6)
    s.path(f"M-10 {-22 + hop} Q-4 {-18 + hop} 2 {-22 + hop}", "none", sw=2.4)
    cy = -56 + hop
    s.path(smooth_d([(-44 * sq, cy + 6), (-38 * sq, cy - 20), (-16, cy - 40 / sq), (16, cy - 40 / sq),
                     (38 * sq, cy - 20), (44 * sq, cy + 6), (0, cy + 12)]), s.lit(P["body"], -40, cy - 40, 40, cy + 8, 0.3))
    for x, y, r in ((-24, cy - 14, 6), (0, cy - 28, 7), (22, cy - 12, 6), (-8, cy - 6, 4)):
        s.ellipse(x, y, r, r * 0.8, P["mark"], sw=2)
    if lvl >= 3:
        spikes(s, P, [(-30, cy - 24, -40), (30, cy - 24, 40), (0, cy - 40, 0)], n=lvl // 2 + 1, h=11)
    return (0, cy - 40)


def golem(s, P, lvl, ph):
    a = math.sin(ph * TAU)
    bob = -3 * abs(math.cos(ph * TAU))
    shade(s, 44)
    for lx, sign in ((10, 1), (-12, -1)):
        sw = a * sign * 8
        s.poly([(lx - 9 + sw * 0.3, -30), (lx + 9 + sw * 0.3, -30), (lx + 10 + sw, -2), (lx - 10 + sw, -2)],
               s.lit(darken(P["body"], 0.2 if sign > 0 else 0), lx - 10, -30, lx + 10, 0, 0.3))
    ty = -58 + bob
    s.poly([(-30, ty - 26), (10, ty - 32), (32, ty - 16), (28, ty + 26), (-26, ty + 28), (-34, ty)],
           s.lit(P["body"], -30, ty - 32, 32, ty + 28, 0.35))
    for (x1, y1), (x2, y2) in (((-20, ty - 14), (-6, ty + 2)), ((8, ty - 20), (18, ty + 10))):
        s.line([(x1, y1), ((x1 + x2) / 2 + 4, (y1 + y2) / 2), (x2, y2)], P["mark"], 3, opacity=0.9)
    s.poly([(20, ty - 16), (38, ty - 8 + a * 4), (40, ty + 26), (24, ty + 24)], darken(P["body"], 0.25))
    s.poly([(-24, ty - 16), (-46, ty - 6 - a * 4), (-48, ty + 24), (-30, ty + 26)], s.lit(P["body"], -48, ty - 16, -24, ty + 26))
    hy = ty - 30
    s.poly([(-22, hy - 12), (6, hy - 16), (14, hy + 4), (-18, hy + 8)], s.lit(lighten(P["body"], 0.1), -22, hy - 16, 14, hy + 8))
    eyes(s, P, [(-14, hy - 3), (0, hy - 4)], 4.4)
    if lvl >= 3:
        spikes(s, P, [(-26, ty - 24, -50), (28, ty - 18, 50), (8, ty - 30, 15)], n=lvl // 2 + 1, h=12)
    return (-4, hy - 16)


def gargoyle(s, P, lvl, ph):
    up = math.cos(ph * TAU)
    cy = -62 + 4 * math.sin(ph * TAU)
    shade(s, 34)
    for side, dk in ((1, 0.25), (-1, 0.0)):
        tip = cy - 40 - 16 * up
        pts = [(6 * side, cy - 14), (30 * side, tip), (54 * side, tip + 12), (44 * side, cy + 2 - 8 * up),
               (34 * side, cy - 4), (24 * side, cy + 8), (8 * side, cy + 4)]
        s.blob(pts, s.lit(darken(P["dark"], dk), 8 * side, tip, 50 * side, cy + 8, 0.3))
    for lx in (-10, 10):
        s.limb([(lx, cy + 20), (lx - 4, cy + 34), (lx - 2, cy + 44)], darken(P["body"], 0.15), 9)
    s.limb([(20, cy + 18), (36, cy + 30), (44, cy + 22)], P["body"], 6)
    s.blob([(-20, cy + 24), (-22, cy - 2), (-8, cy - 16), (14, cy - 14), (22, cy + 6), (14, cy + 28)],
           s.lit(P["body"], -22, cy - 16, 22, cy + 28, 0.3))
    hy = cy - 22
    s.blob([(-28, hy + 6), (-24, hy - 8), (-6, hy - 16), (10, hy - 10), (12, hy + 6), (-4, hy + 14), (-22, hy + 14)],
           s.lit(P["body"], -28, hy - 16, 12, hy + 14, 0.3))
    horns(s, P, -6, hy - 12, 1.0)
    eyes(s, P, [(-18, hy - 1), (-4, hy - 2)], 4.4)
    s.poly([(-24, hy + 9), (-21, hy + 15), (-18, hy + 9), (-15, hy + 15), (-12, hy + 9)], "#ffffff", sw=1.2)
    if lvl >= 3:
        spikes(s, P, [(14, cy - 12, 40), (20, cy, 70), (18, cy + 14, 100)], n=lvl // 2 + 1, h=9)
    return (-6, hy - 30)
