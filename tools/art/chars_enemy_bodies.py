"""Enemy bodies built from parts: walkers on two legs, beasts on four, fliers, floaters, slimes, spiders,
mushrooms and golems. Each draws facing left with its feet at the origin, at walk phase `ph` (0..1), in a
palette P and a menace level `lvl` (1..6) that adds spikes, armour and horns as the blocks get harder."""

import math

from svgkit_characters import OUTLINE, darken, lighten, smooth_d

TAU = math.tau


def eyes(s, P, pts, r=4.2):
    for x, y in pts:
        s.eye(x, y, r * 0.85, r, P["eye"], halo=2.6)


def spikes(s, P, base, n=3, h=12, lean=0.0):
    """A row of spikes along the points of `base` (each (x, y, angle))."""
    for x, y, a in base[:n]:
        a = math.radians(a + lean)
        tx, ty = x + math.sin(a) * h, y - math.cos(a) * h
        nx, ny = math.cos(a) * 4.5, math.sin(a) * 4.5
        s.poly([(x - nx, y - ny), (tx, ty), (x + nx, y + ny)], s.lit(P["horn"], tx - 4, ty, x + 4, y, 0.3), sw=2.2)


def horns(s, P, x, y, size=1.0):
    for dx, flip in ((-7, -1), (7, 1)):
        bx = x + dx * size
        s.path(smooth_d([(bx - 4 * size, y), (bx + 6 * flip * size, y - 10 * size), (bx + 9 * flip * size, y - 22 * size),
                         (bx + 2 * flip * size, y - 12 * size), (bx + 4 * size, y + 1)]),
               s.lit(P["horn"], bx - 6, y - 20 * size, bx + 6, y, 0.35), sw=2.2)


def crown(s, x, y, w=26.0):
    pts = [(x - w / 2, y), (x - w / 2 - 2, y - w * 0.55), (x - w / 4, y - w * 0.3), (x, y - w * 0.7),
           (x + w / 4, y - w * 0.3), (x + w / 2 + 2, y - w * 0.55), (x + w / 2, y)]
    s.poly(pts, s.lin(x - w / 2, y - w * 0.7, x + w / 2, y, [(0, "#fff3a0"), (0.5, "#ffd23f"), (1, "#c08a10")]),
           sw=2.4)
    for gx, c in ((x - w / 4, "#ff4a86"), (x + w / 4, "#3de0ff")):
        s.circle(gx, y - 4, 2.6, c, sw=1.4)
    s.circle(x, y - w * 0.7, 2.8, "#ffffff", sw=1.4)


def shade(s, w=40.0):
    s.ellipse(0, 0, w, 6, "#000000", stroke="none", opacity=0.35)


def slime(s, P, lvl, ph):
    q = math.sin(ph * TAU)
    w, h = 44 * (1 + 0.07 * q), 64 * (1 - 0.07 * q)
    shade(s, w + 4)
    body = [(-w, -4), (-w * 0.96, -h * 0.45), (-w * 0.6, -h * 0.92), (0, -h), (w * 0.6, -h * 0.9),
            (w * 0.98, -h * 0.45), (w, -4), (0, 2)]
    s.blob(body, s.lit(P["body"], -w, -h, w, 0, 0.35))
    s.ellipse(-w * 0.45, -h * 0.7, 9, 6, "#ffffff", stroke="none", opacity=0.55, r=-30)
    if lvl >= 3:
        spikes(s, P, [(-w * 0.3, -h * 0.97, -20), (w * 0.15, -h * 0.98, 5), (w * 0.55, -h * 0.86, 30)], h=12 + lvl)
    eyes(s, P, [(-w * 0.55, -h * 0.5), (-w * 0.12, -h * 0.52)], 5.2)
    s.path(f"M{-w * 0.5} {-h * 0.28} Q{-w * 0.3} {-h * 0.18} {-w * 0.1} {-h * 0.28}", "none", sw=2.6)
    return (-w * 0.15, -h)


def bat(s, P, lvl, ph, body_r=20.0, horn=False):
    up = math.cos(ph * TAU)
    cy = -70 + 6 * math.sin(ph * TAU)
    shade(s, 26)
    for side, dark in ((1, True), (-1, False)):
        tip_y = cy - 34 * up * (0.8 if dark else 1)
        x0 = 8 * side
        pts = [(x0, cy - 6), (x0 + 26 * side, tip_y - 8), (x0 + 52 * side, tip_y + 4), (x0 + 40 * side, cy + 8 - 10 * up),
               (x0 + 28 * side, cy + 2), (x0 + 18 * side, cy + 12), (x0, cy + 6)]
        c = darken(P["dark"], 0.2) if dark else P["dark"]
        s.blob(pts, s.lit(c, x0, tip_y - 8, x0 + 50 * side, cy + 10, 0.3))
    s.circle(0, cy, body_r, s.lit(P["body"], -body_r, cy - body_r, body_r, cy + body_r, 0.3))
    for ex in (-12, 8):
        s.poly([(ex - 6, cy - body_r + 6), (ex - 2, cy - body_r - 14), (ex + 5, cy - body_r + 4)], P["body"])
    if horn or lvl >= 4:
        horns(s, P, -2, cy - body_r + 2, 0.8)
    eyes(s, P, [(-10, cy - 3), (2, cy - 4)], 4.6)
    s.poly([(-9, cy + 8), (-6, cy + 15), (-4, cy + 8)], "#ffffff", sw=1.4)
    if lvl >= 3:
        spikes(s, P, [(12, cy - 14, 50), (17, cy - 2, 80)], h=9)
    return (-2, cy - body_r - 10)


def leg(s, P, lx, by, swing, c, fore, style):
    """A beast's jointed leg: a muscled thigh (a shoulder in front, a haunch behind), a shin bent the way the
    animal's joints bend, and a broad paw; bone dogs show the bare bones with knobbed joints."""
    hip = (lx, by + 2)
    if fore:
        knee = (lx - 2 + swing * 0.45, by + 22)
        ankle = (lx + swing * 0.85, -9)
    else:
        knee = (lx + 8 + swing * 0.4, by + 20)
        ankle = (lx - 2 + swing * 0.8, -12)
    foot = (ankle[0] - 4, -3)
    if style == "bone":
        s.limb([hip, knee, ankle, foot], c, 5)
        for j in (knee, ankle):
            s.circle(j[0], j[1], 4, c, sw=2)
    else:
        w0 = 11 if fore else 14
        s.blob([(hip[0] - w0, hip[1] - 6), (hip[0] + w0, hip[1] - 8), (knee[0] + 5, knee[1]), (knee[0] - 5, knee[1] + 2)],
               s.lit(c, hip[0] - w0, hip[1] - 8, knee[0] + 5, knee[1], 0.25))
        s.limb([knee, ankle, foot], c, 7)
    s.ellipse(foot[0] - 3, foot[1], 8, 4.5, darken(c, 0.15), sw=2.2)
    if style == "flame":
        s.poly([(foot[0] - 10, foot[1] + 1), (foot[0] - 13, foot[1] - 3), (foot[0] - 6, foot[1] - 2)], "#ffffff", sw=1.2)


def quadruped(s, P, lvl, ph, style="fur"):
    """Wolves, bone dogs and hellhounds: a long body on four alternating legs, the head low and forward."""
    a = math.sin(ph * TAU)
    bob = -2 * abs(math.cos(ph * TAU))
    shade(s, 46)
    by = -44 + bob
    legs = [(-24, 1, True), (22, -1, False), (-18, -1, True), (28, 1, False)]
    for i, (lx, sign, fore) in enumerate(legs):
        c = darken(P["body"], 0.3) if i < 2 else P["body"]
        if style == "bone":
            c = darken(P["bone"], 0.25) if i < 2 else P["bone"]
        leg(s, P, lx, by, a * sign * 14, c, fore, style)
    tail = [(34, by - 4), (50, by - 16 + a * 4), (60, by - 30 + a * 6)]
    s.limb(tail, P["flame"] if style == "flame" else P["body"], 8 if style != "bone" else 5)
    if style == "bone":
        s.ellipse(4, by, 30, 12, darken(P["body"], 0.4), opacity=0.9)
        for x in range(-18, 26, 9):
            s.path(f"M{x} {by - 11} Q{x - 3} {by} {x} {by + 11}", "none", stroke=P["bone"], sw=4)
        s.line([(-26, by - 10), (30, by - 10)], P["bone"], 6)
    else:
        s.ellipse(4, by, 36, 18, s.lit(P["body"], -30, by - 18, 36, by + 18, 0.3))
        s.ellipse(4, by + 7, 26, 8, P["belly"], stroke="none", opacity=0.6)
    if style == "flame":
        for k in range(5):
            x = -22 + k * 11
            h = 16 + 6 * math.sin(ph * TAU + k)
            s.poly([(x - 6, by - 12), (x + 3, by - 14 - h), (x + 7, by - 12)], P["flame"], sw=2)
    if lvl >= 3 and style != "flame":
        spikes(s, P, [(-14, by - 16, -10), (2, by - 18, 0), (18, by - 17, 10), (30, by - 12, 25)], n=2 + lvl // 2, h=11)
    hx, hy = -38, by - 14
    s.poly([(hx + 6, hy - 14), (hx + 2, hy - 30), (hx + 14, hy - 16)], P["dark"])
    skull = P["bone"] if style == "bone" else P["body"]
    s.blob([(hx - 20, hy + 4), (hx - 24, hy - 2), (hx - 10, hy - 14), (hx + 8, hy - 16), (hx + 18, hy - 4),
            (hx + 14, hy + 10), (hx - 8, hy + 12)], s.lit(skull, hx - 24, hy - 16, hx + 18, hy + 12, 0.3))
    s.poly([(hx - 21, hy + 5), (hx - 17, hy + 12), (hx - 13, hy + 6), (hx - 9, hy + 12), (hx - 6, hy + 6)],
           "#ffffff", sw=1.4)
    s.poly([(hx + 2, hy - 12), (hx + 8, hy - 30), (hx + 14, hy - 10)], s.lit(P["dark"], hx, hy - 30, hx + 14, hy))
    s.circle(hx - 24, hy - 1, 3.2, OUTLINE, stroke="none")
    eyes(s, P, [(hx - 6, hy - 5)], 4.4)
    if lvl >= 5:
        horns(s, P, hx + 4, hy - 12, 0.8)
    return (hx + 4, hy - 18)


def walker(s, P, lvl, ph, style="goblin"):
    """Goblins, skeletons, zombies, mummies and imps: a stocky two-legged body with a big head."""
    a = math.sin(ph * TAU)
    bob = -2.5 * abs(math.cos(ph * TAU))
    shade(s, 30)
    limb_c = P["bone"] if style == "skeleton" else P["body"]
    lw = 6 if style == "skeleton" else 10
    for lx, sign, c in ((5, 1, darken(limb_c, 0.25)), (-5, -1, limb_c)):
        sw = a * sign * 12
        s.limb([(lx, -34 + bob), (lx + sw * 0.6, -18), (lx + sw, -3)], c, lw)
        s.ellipse(lx + sw - 3, -3, 8, 4, darken(P["dark"], 0.2), sw=2)
    arm_fwd = -16 if style in ("zombie", "mummy") else 0
    s.limb([(8, -58 + bob), (16 - a * 6, -44 + bob), (14 - a * 8, -32 + bob)], darken(limb_c, 0.25), lw - 1)
    ty = -46 + bob
    if style == "skeleton":
        s.rect(-10, ty - 14, 20, 30, darken(P["body"], 0.5), rx=6, opacity=0.9)
        for k in range(4):
            s.line([(-11, ty - 10 + k * 7), (11, ty - 10 + k * 7)], P["bone"], 4)
        s.line([(0, ty - 16), (0, ty + 16)], P["bone"], 5)
    else:
        s.blob([(-15, ty - 14), (0, ty - 18), (15, ty - 12), (16, ty + 10), (0, ty + 16), (-16, ty + 10)],
               s.lit(P["cloth"], -16, ty - 18, 16, ty + 16, 0.3))
        if style == "mummy":
            for k in range(4):
                s.line([(-15, ty - 10 + k * 7), (15, ty - 6 + k * 7)], lighten(P["cloth"], 0.25), 2.5)
        s.rect(-16, ty + 4, 32, 5, P["dark"], rx=2, sw=2)
    if lvl >= 4:
        s.path(smooth_d([(-17, ty - 12), (0, ty - 20), (16, ty - 12), (14, ty), (-15, ty)]),
               s.lit(P["metal"], -16, ty - 20, 16, ty, 0.35))
    hy = -84 + bob
    if style == "skeleton":
        s.blob([(-20, hy + 2), (-18, hy - 16), (0, hy - 24), (18, hy - 14), (18, hy + 6), (6, hy + 12),
                (-12, hy + 12)], s.lit(P["bone"], -20, hy - 24, 18, hy + 12, 0.25))
        for ex in (-10, 4):
            s.circle(ex, hy - 3, 6.4, OUTLINE, stroke="none")
        eyes(s, P, [(-10, hy - 3), (4, hy - 3)], 3.6)
        for k in range(4):
            s.rect(-11 + k * 5, hy + 6, 4, 6, "#ffffff", rx=1, sw=1.4)
    else:
        skin = P["body"]
        if style in ("goblin", "imp"):
            for side in (-1, 1):
                s.poly([(side * 14, hy - 6), (side * 32, hy - 16), (side * 14, hy + 4)], darken(skin, 0.1))
        s.blob([(-22, hy + 2), (-18, hy - 16), (0, hy - 22), (18, hy - 14), (20, hy + 4), (6, hy + 14),
                (-14, hy + 12)], s.lit(skin, -20, hy - 22, 20, hy + 14, 0.3))
        if style == "mummy":
            for k in range(4):
                s.line([(-20, hy - 14 + k * 8), (19, hy - 10 + k * 8)], lighten(skin, 0.25), 2.6)
            eyes(s, P, [(-9, hy - 2)], 5)
        else:
            eyes(s, P, [(-13, hy - 3), (1, hy - 4)], 4.6)
            s.path(f"M-16 {hy + 7} L-4 {hy + 8}", "none", sw=2.6)
            s.poly([(-14, hy + 7), (-12, hy + 12), (-10, hy + 7)], "#ffffff", sw=1.2)
        if style == "imp" or lvl >= 5:
            horns(s, P, 0, hy - 16, 0.9)
    weapon = P.get("weapon", "club")
    hx, hy2 = -12 + a * 4, -40 + bob + arm_fwd * 0.3
    if weapon == "club":
        s.path(f"M{hx - 2} {hy2 + 4} L{hx - 10} {hy2 - 26} L{hx - 3} {hy2 - 32} L{hx + 4} {hy2 + 2} Z",
               s.lit(P["wood"], hx - 10, hy2 - 32, hx + 4, hy2, 0.3))
        if lvl >= 3:
            spikes(s, P, [(hx - 10, hy2 - 24, -80), (hx - 4, hy2 - 32, -10)], h=7)
    elif weapon == "blade":
        s.path(f"M{hx} {hy2} L{hx - 8} {hy2 - 36} L{hx - 2} {hy2 - 38} L{hx + 4} {hy2} Z", s.lit("#dfe6f5", hx - 8, hy2 - 38, hx + 4, hy2))
    elif weapon == "fork":
        s.line([(hx + 4, hy2 + 16), (hx - 8, hy2 - 34)], OUTLINE, 6)
        s.line([(hx + 4, hy2 + 16), (hx - 8, hy2 - 34)], P["metal"], 3)
        s.path(f"M{hx - 18} {hy2 - 36} L{hx - 16} {hy2 - 46} L{hx - 12} {hy2 - 38} L{hx - 8} {hy2 - 48} "
               f"L{hx - 4} {hy2 - 38} L{hx} {hy2 - 44} L{hx - 2} {hy2 - 32} Z", P["metal"], sw=2)
    s.limb([(-6, -58 + bob), (-14 + arm_fwd * 0.5, -48 + bob + arm_fwd * 0.2), (hx, hy2)], limb_c, lw - 1)
    s.circle(hx, hy2, 5, limb_c, sw=2.2)
    return (0, hy - 22)
