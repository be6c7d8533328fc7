"""Effects: the impact burst, spinning coin, faceted gem, the stretchable line, the shot head, the gold-rush slash,
the radial burst and the double-cast lettering plate with its glow."""

import math

from svgkit_world import (Svg, OUTLINE, GOLD, GEM, CYAN, glow, lighten, darken, coin_shape, gem_shape, rays,
                          star_points, poly_d, rrect_d)
from svgkit_world_letters import lettering


def boom(frame):
    """Impact burst in six frames: a white-hot flash, a ring thrown outward, sparks, fading smoke."""
    s = Svg(120, 120)
    t = frame / 5
    c = 60
    glow(s, c, c, 20 + 40 * t, "#ffe7a8", 0.9 * (1 - t))
    if frame < 5:
        r = 12 + 44 * t
        s.circle(c, c, r, fill="none", stroke="#ffffff", stroke_width=max(2, 12 * (1 - t)), opacity=1 - t * 0.8)
        s.circle(c, c, r, fill="none", stroke="#ffd23f", stroke_width=max(2, 5 * (1 - t)), opacity=1 - t * 0.7)
    if frame < 3:
        core = 26 * (1 - frame / 3) + 6
        s.poly(star_points(c, c, core * 1.5, core * 0.55, 8, rot=frame * 12), fill="#ffffff", stroke="#ffd23f", stroke_width=3)
    for i in range(8):
        a = math.radians(i * 45 + 20)
        d0, d1 = 14 + 40 * t, 22 + 46 * t
        if frame < 5:
            s.line(c + d0 * math.cos(a), c + d0 * math.sin(a), c + d1 * math.cos(a), c + d1 * math.sin(a),
                   stroke="#fff2b0", stroke_width=max(2, 6 * (1 - t)), stroke_linecap="round", opacity=1 - t)
    if frame >= 2:
        for i in range(5):
            a = math.radians(i * 72 + 40)
            d = 20 + 26 * t
            s.circle(c + d * math.cos(a), c + d * math.sin(a), 6 + 8 * t, fill="#b9a8e8", opacity=0.35 * (1 - t) + 0.05)
    return s


def coin(frame):
    s = Svg(44, 44)
    squash = math.cos(frame * math.pi / 6 * 1.0)
    glow(s, 22, 22, 22, GOLD, 0.35)
    coin_shape(s, 22, 22, 17, squash)
    return s


def gem(frame):
    s = Svg(48, 48)
    glow(s, 24, 26, 24, GEM, 0.35)
    gem_shape(s, 24, 26, 38)
    if frame > 0:
        t = [0, 1, 0.6, 0.2][frame]
        s.poly(star_points(16, 17, 14 * t + 3, 2.5, 4), fill="#ffffff", opacity=min(1, 0.4 + t))
    return s


def line():
    s = Svg(100, 8)
    s.rect(0, 0, 100, 8, 4, fill=s.lin(0, 0, 100, 0, [(0, "#ffffff", 0), (0.15, "#ffffff", 0.9), (0.85, "#ffffff", 0.9),
                                                     (1, "#ffffff", 0)]))
    s.rect(4, 2.5, 92, 3, 1.5, fill="#ffffff")
    return s


def shot():
    s = Svg(40, 40)
    glow(s, 20, 20, 20, "#ffffff", 0.85)
    glow(s, 20, 20, 13, "#ffffff", 0.6)
    s.circle(20, 20, 10, fill=s.rad(18, 18, 10, [(0, "#ffffff"), (0.6, "#ffffff"), (1, "#e6eeff")]))
    s.ellipse(20, 14, 4, 8, fill="#ffffff")
    s.circle(17, 17, 3.5, fill="#ffffff")
    return s


def slash(frame):
    """A golden diagonal cut from lower left to upper right, thrown in two frames and fading in three."""
    s = Svg(360, 360)
    grow = min(1, (frame + 1) / 2)
    fade = 1 if frame < 2 else 1 - (frame - 1) / 4
    x0, y0, x1, y1 = 40, 320, 320, 40
    xe, ye = x0 + (x1 - x0) * grow, y0 + (y1 - y0) * grow
    width = 46 * (1 if frame < 3 else 1 - (frame - 2) * 0.25)
    mx, my = (x0 + xe) / 2, (y0 + ye) / 2
    nx, ny = 0.7071, 0.7071
    glow(s, mx, my, 160 * grow, GOLD, 0.5 * fade)
    blade = [(x0, y0), (mx + nx * width * 0.5, my + ny * width * 0.5), (xe, ye), (mx - nx * width * 0.5, my - ny * width * 0.5)]
    s.poly(blade, fill=GOLD, opacity=0.85 * fade)
    thin = [(x0, y0), (mx + nx * width * 0.18, my + ny * width * 0.18), (xe, ye), (mx - nx * width * 0.22, my - ny * width * 0.22)]
    s.poly(thin, fill="#fffbe0", opacity=fade)
    for k in range(5):
        t = 0.2 + k * 0.15
        px, py = x0 + (xe - x0) * t, y0 + (ye - y0) * t
        off = 40 + 30 * frame
        s.poly(star_points(px + off * nx * (1 if k % 2 else -1), py + off * ny * (1 if k % 2 else -1), 9, 2.5, 4),
               fill="#fff2a0", opacity=fade * 0.9)
    return s


def burst():
    """The burst behind the double-cast plate: two ray bursts 22 degrees apart, each at half opacity, in one
    picture so that the effect draws it once. The glow they share is the two half glows laid over each other."""
    s = Svg(400, 400)
    glow(s, 200, 200, 200, "#ffffff", 1 - (1 - 0.35 * 0.5) ** 2)
    for turn in (0, 22):
        rays(s, 200, 200, 30, 200, 14, "#ffffff", 0.8 * 0.5, 9, rot=turn)
        rays(s, 200, 200, 20, 160, 14, "#ffffff", 0.5 * 0.5, 4, rot=turn + 360 / 28)
    return s


def _plate(s, top, bottom, accent):
    s.path(rrect_d(6, top, 248, bottom - top, 18), fill=OUTLINE)
    s.path(rrect_d(10, top + 4, 240, bottom - top - 8, 15),
           fill=s.lin(0, top, 0, bottom, [(0, "#2c2a6a"), (1, "#120f33")]), stroke=accent, stroke_width=3)


def double_piece(word, upper):
    """One half of the double-cast plate: the upper carries DOUBLE, the lower CAST; drawn on one spot they join."""
    s = Svg(260, 120)
    if upper:
        _plate(s, 4, 64, CYAN)
        lettering(s, word, 130, 34, 40, fill_top="#ffffff", fill_bottom="#7ff8ff", glow_color=CYAN)
    else:
        _plate(s, 66, 116, "#ff33d1")
        lettering(s, word, 130, 91, 34, fill_top="#ffe0fa", fill_bottom="#ff5ad8", glow_color="#ff33d1")
    return s


def double_glow():
    s = Svg(260, 120)
    glow(s, 130, 60, 130, "#7ff8ff", 0.8, ry=60)
    return s


def boss_aura():
    """The boss's aura, drawn behind it with its feet on the ellipse: a crimson pool of light on the floor, a
    dark-red haze behind the body and tongues of shadow-fire rising from the rim."""
    s = Svg(400, 300)
    cx, fy = 200, 250
    glow(s, cx, fy - 110, 190, "#ff2a4a", 0.28, ry=150)
    glow(s, cx, fy - 90, 150, "#7a1aff", 0.22, ry=120)
    glow(s, cx, fy, 190, "#ff3a5a", 0.55, ry=34)
    s.ellipse(cx, fy, 150, 24, fill="none", stroke="#ff5a78", stroke_width=3, opacity=0.55)
    s.ellipse(cx, fy, 118, 17, fill="none", stroke="#ffd0d8", stroke_width=2, opacity=0.35)
    for i, (dx, h, w) in enumerate(((-132, 70, 18), (-96, 110, 22), (-52, 84, 16), (52, 92, 18), (98, 118, 22),
                                    (134, 66, 16))):
        x = cx + dx
        base = fy - 8 + abs(dx) * 0.06
        d = (f"M{x - w:.1f} {base:.1f} Q{x - w * 0.6:.1f} {base - h * 0.55:.1f} {x + (3 if i % 2 else -3):.1f} "
             f"{base - h:.1f} Q{x + w * 0.5:.1f} {base - h * 0.5:.1f} {x + w:.1f} {base:.1f} Z")
        s.path(d, fill=s.lin(0, base - h, 0, base, [(0, "#ff8aa0", 0), (0.6, "#ff3a5a", 0.25), (1, "#ff2a4a", 0.5)]))
    return s


def boss_bar():
    """The frame of the boss's health bar: a dark plate with a crimson rim, the crown badge at its left and the
    sunken track (from x 52 to 288, y 15 to 33) that the game fills."""
    s = Svg(300, 48)
    s.rect(2, 6, 296, 38, 19, fill=OUTLINE, opacity=0.6)
    s.rect(2, 3, 296, 40, 20, fill=s.lin(0, 3, 0, 43, [(0, "#3a1530"), (1, "#1a0818")]), stroke=OUTLINE,
           stroke_width=3)
    s.rect(4.5, 5.5, 291, 35, 17.5, fill="none", stroke=s.lin(0, 0, 300, 0, [(0, "#ffd23f"), (0.3, "#ff4a6a"),
                                                                            (1, "#a0203a")]), stroke_width=2.5)
    s.rect(50, 13, 240, 22, 8, fill="#0b0510", stroke="#000000", stroke_width=2)
    s.rect(52, 15, 236, 6, 3, fill="#ffffff", opacity=0.06)
    # The crown badge, overlapping the left end.
    s.circle(24, 23, 21, fill=OUTLINE)
    s.circle(24, 23, 18, fill=s.lin(0, 5, 0, 41, [(0, "#ff6a84"), (1, "#8a1030")]), stroke="#ffd23f", stroke_width=2.5)
    crown = [(12, 30), (12, 17), (18, 23), (24, 13), (30, 23), (36, 17), (36, 30)]
    s.poly(crown, fill=s.lin(0, 13, 0, 30, [(0, "#fff4b0"), (1, "#f0a020")]), stroke=OUTLINE, stroke_width=2,
           stroke_linejoin="round")
    for x, y in ((12, 17), (24, 13), (36, 17)):
        s.circle(x, y, 2.2, fill="#ffffff")
    return s


def vignette():
    """A red glow at the edges, clear in the middle: stretched over the field when the Shadow falls."""
    s = Svg(400, 400)
    g = s.rad(200, 200, 283, [(0, "#ff1a3a", 0), (0.5, "#ff1a3a", 0), (0.78, "#ff2040", 0.35), (1, "#a0001a", 0.9)])
    s.rect(0, 0, 400, 400, fill=g)
    return s


def build(g):
    g.sprite("spr_fx_boom", [boom(i) for i in range(6)], fps=30)
    g.sprite("spr_fx_coin", [coin(i) for i in range(6)], fps=14)
    g.sprite("spr_fx_gem", [gem(i) for i in range(4)], fps=8)
    g.sprite("spr_fx_line", [line()])
    g.sprite("spr_fx_shot", [shot()], space="screen")
    g.sprite("spr_fx_slash", [slash(i) for i in range(5)], fps=24, space="screen")
    g.sprite("spr_fx_burst", [burst()], space="screen")
    g.sprite("spr_fx_double_1", [double_piece("DOUBLE", True)], space="screen")
    g.sprite("spr_fx_double_2", [double_piece("CAST", False)], space="screen")
    g.sprite("spr_fx_double_glow", [double_glow()], space="screen")
    g.sprite("spr_fx_boss_aura", [boss_aura()], origin=(200, 250))
    g.sprite("spr_fx_boss_bar", [boss_bar()])
    g.sprite("spr_fx_vignette", [vignette()])
