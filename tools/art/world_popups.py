"""Pop-up art: boxes, close and arrow buttons, button bases, page dots, bars, check marks, the rewards pages'
pictures, the attendance board, the options icons, the credits panel, the notice box and the floor banner."""

import math

from svgkit_world import (Svg, OUTLINE, NAVY, CYAN, LIME, MAGENTA, VIOLET, GOLD, GEM, RED, glow, panel, button,
                          lighten, darken, mix, gem_shape, coin_shape, die_face, rays, check_mark, star_points, poly_d)
from svgkit_world_letters import lettering

GREEN, BLUE, DARK = "#22c76a", "#3f7bff", "#3a3f66"


def banner():
    """A wide ribbon in light grey so the game's tints (none, black, cyan) all read."""
    s = Svg(560, 120)
    body = [(60, 22), (500, 22), (540, 60), (500, 98), (60, 98), (20, 60)]
    s.poly([(8, 34), (70, 34), (70, 94), (8, 94), (30, 64)], fill="#8c8c9c", stroke=OUTLINE, stroke_width=3)
    s.poly([(552, 34), (490, 34), (490, 94), (552, 94), (530, 64)], fill="#8c8c9c", stroke=OUTLINE, stroke_width=3)
    s.poly(body, fill=OUTLINE, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round")
    s.poly(body, fill=s.lin(0, 22, 0, 98, [(0, "#ffffff"), (0.5, "#e4e4ee"), (1, "#b8b8c8")]))
    s.poly([(70, 30), (490, 30), (520, 60), (490, 90), (70, 90), (40, 60)], fill="none", stroke="#9c9cb0", stroke_width=3)
    s.rect(80, 34, 400, 14, 7, fill="#ffffff", opacity=0.7)
    return s


def box(w, h, accent=VIOLET):
    s = Svg(w, h)
    panel(s, 2, 2, w - 4, h - 4, r=34, accent=accent)
    s.rect(22, 22, w - 44, h - 44, 20, fill="none", stroke=accent, stroke_width=3, opacity=0.25)
    s.rect(w / 2 - 90, 8, 180, 8, 4, fill=lighten(accent, 0.5), opacity=0.7)
    for cx, cy, sx, sy in ((0, 0, 1, 1), (w, 0, -1, 1), (0, h, 1, -1), (w, h, -1, -1)):
        corner(s, cx, cy, sx, sy, accent)
    # a small crest in the middle of the top rim
    s.poly([(w / 2 - 22, 12), (w / 2, 2), (w / 2 + 22, 12), (w / 2, 26)], fill=OUTLINE)
    s.poly([(w / 2 - 15, 12), (w / 2, 5), (w / 2 + 15, 12), (w / 2, 20)],
           fill=s.lin(0, 5, 0, 20, [(0, "#ffffff"), (0.5, lighten(accent, 0.3)), (1, accent)]))
    return s


def corner(s, cx, cy, sx, sy, accent):
    """A bracket ornament over one corner of a pop-up: a bent bar with a curl at each end and a gem at the bend."""
    p = lambda dx, dy: (cx + sx * dx, cy + sy * dy)
    (ax, ay), (bx, by), (ex, ey) = p(16, 78), p(16, 16), p(78, 16)
    (c1x, c1y), (c2x, c2y) = p(30, 84), p(84, 30)
    d = f"M{c1x:.0f} {c1y:.0f} Q{ax:.0f} {ay + sy * 6:.0f} {ax:.0f} {ay:.0f} L{bx:.0f} {by:.0f} L{ex:.0f} {ey:.0f} Q{ex + sx * 6:.0f} {ey:.0f} {c2x:.0f} {c2y:.0f}"
    s.path(d, fill="none", stroke=OUTLINE, stroke_width=10, stroke_linecap="round", stroke_linejoin="round")
    s.path(d, fill="none", stroke=lighten(accent, 0.35), stroke_width=4.5, stroke_linecap="round", stroke_linejoin="round")
    gx, gy = p(20, 20)
    s.poly([(gx, gy - 13), (gx + 13, gy), (gx, gy + 13), (gx - 13, gy)], fill=OUTLINE, stroke=OUTLINE, stroke_width=4,
           stroke_linejoin="round")
    s.poly([(gx, gy - 10), (gx + 10, gy), (gx, gy + 10), (gx - 10, gy)],
           fill=s.lin(gx - 10, gy - 10, gx + 10, gy + 10, [(0, "#ffffff"), (0.45, lighten(accent, 0.4)), (1, darken(accent, 0.3))]))


def round_button(size, color):
    s = Svg(size, size)
    c, r = size / 2, size / 2 - 4
    s.circle(c, c + 2, r, fill=OUTLINE)
    s.circle(c, c + 2, r - 3, fill=darken(color, 0.45))
    s.circle(c, c, r - 4, fill=s.lin(0, c - r, 0, c + r, [(0, lighten(color, 0.35)), (0.6, color), (1, darken(color, 0.2))]))
    s.ellipse(c, c - r * 0.45, r * 0.55, r * 0.22, fill="#ffffff", opacity=0.3)
    return s, c, r


def close_button():
    s, c, r = round_button(90, "#d8365a")
    k = r * 0.38
    for w, col in ((16, OUTLINE), (9, "#ffffff")):
        s.path(f"M{c - k} {c - k} L{c + k} {c + k} M{c + k} {c - k} L{c - k} {c + k}", stroke=col, stroke_width=w,
               stroke_linecap="round")
    return s


def arrow(left):
    s, c, r = round_button(90, "#5a4ab8")
    k = r * 0.36
    dx = -1 if left else 1
    d = poly_d([(c - dx * k * 0.6, c - k), (c + dx * k * 0.8, c), (c - dx * k * 0.6, c + k)], closed=False)
    s.path(d, fill="none", stroke=OUTLINE, stroke_width=17, stroke_linecap="round", stroke_linejoin="round")
    s.path(d, fill="none", stroke="#ffffff", stroke_width=9, stroke_linecap="round", stroke_linejoin="round")
    return s


def btn(color):
    s = Svg(260, 86)
    button(s, 2, 2, 256, 82, color)
    return s


def dot(on):
    s = Svg(22, 22)
    if on:
        glow(s, 11, 11, 11, CYAN, 0.6)
        s.circle(11, 11, 7, fill="#e8ffff", stroke=OUTLINE, stroke_width=2.5)
    else:
        s.circle(11, 11, 7, fill="#3a3f66", stroke=OUTLINE, stroke_width=2.5)
    return s


def bar(fill):
    s = Svg(420, 30)
    if fill:
        s.rect(0, 3, 420, 24, 12, fill=s.lin(0, 3, 0, 27, [(0, "#b8ffe0"), (0.45, LIME), (1, "#00a860")]))
        s.rect(8, 6, 404, 6, 3, fill="#ffffff", opacity=0.5)
    else:
        s.rect(0, 0, 420, 30, 15, fill=OUTLINE)
        s.rect(3, 3, 414, 24, 12, fill="#141733")
        s.rect(6, 18, 408, 6, 3, fill="#2a2f5a")
    return s


def check():
    s = Svg(64, 64)
    s.circle(32, 32, 29, fill=OUTLINE)
    s.circle(32, 32, 26, fill=s.lin(0, 6, 0, 58, [(0, "#2a8a5a"), (1, "#10462e")]), stroke=LIME, stroke_width=3)
    check_mark(s, 32, 33, 40)
    return s


def claim():
    s = Svg(180, 70)
    button(s, 2, 2, 176, 66, GREEN)
    return s


def chest(s, cx, cy, w, h):
    """An open treasure chest heaped with gold."""
    x, y = cx - w / 2, cy - h * 0.1
    glow(s, cx, cy - h * 0.2, w * 0.7, GOLD, 0.45)
    s.path(f"M{x + 4} {y - h * 0.25} L{x + w - 4} {y - h * 0.25} L{x + w - 14} {y - h * 0.58} L{x + 14} {y - h * 0.58} Z",
           fill="#6a3a22", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    for i in range(16):
        px = cx + (i % 8 - 3.5) * w * 0.1 + (i // 8) * 6
        py = y - h * 0.05 - (i // 8) * 14 - abs(i % 8 - 3.5) * -1.5
        coin_shape(s, px, py, 13, 1.0 if i % 3 else 0.6)
    for px, py in ((cx - w * 0.12, y - h * 0.26), (cx + w * 0.1, y - h * 0.3), (cx, y - h * 0.4)):
        coin_shape(s, px, py, 13)
    gem_shape(s, cx + w * 0.26, y - h * 0.22, 26)
    s.rect(x, y, w, h * 0.5, 8, fill=s.lin(0, y, 0, y + h * 0.5, [(0, "#9a5a30"), (1, "#5a2e18")]), stroke=OUTLINE,
           stroke_width=4)
    s.rect(x, y + h * 0.12, w, h * 0.08, fill=GOLD, stroke=OUTLINE, stroke_width=3)
    s.rect(cx - 13, y + h * 0.06, 26, h * 0.24, 4, fill=GOLD, stroke=OUTLINE, stroke_width=3)
    s.circle(cx, y + h * 0.17, 4, fill=OUTLINE)


def offline():
    s = Svg(200, 160)
    chest(s, 100, 100, 150, 120)
    return s


def quest_icon(kind):
    s = Svg(70, 70)
    s.circle(35, 35, 32, fill=OUTLINE)
    ring = {"monster": LIME, "boss": RED, "dice": CYAN}[kind]
    s.circle(35, 35, 29, fill="#1c1f44", stroke=ring, stroke_width=3)
    if kind == "dice":
        die_face(s, 35, 36, 34, 5, rot=-12)
    else:
        col = "#7ee07a" if kind == "monster" else "#c83a6a"
        if kind == "boss":
            s.poly([(18, 26), (22, 8), (28, 20), (35, 6), (42, 20), (48, 8), (52, 26)], fill=GOLD, stroke=OUTLINE, stroke_width=3)
        s.path("M14 56 Q14 24 35 22 Q56 24 56 56 Z", fill=col, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
        s.ellipse(28, 30, 6, 3, fill="#ffffff", opacity=0.45)
        s.circle(28, 40, 4.5, fill=OUTLINE)
        s.circle(42, 40, 4.5, fill=OUTLINE)
        s.circle(29, 39, 1.6, fill="#ffffff")
        s.circle(43, 39, 1.6, fill="#ffffff")
    return s


def weekly():
    """The tower seen from outside with a ladder of floors and a flag at the top."""
    s = Svg(200, 120)
    glow(s, 100, 60, 90, VIOLET, 0.35, ry=56)
    s.poly([(70, 114), (80, 24), (120, 24), (130, 114)], fill="#2c2458", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    for i, y in enumerate((96, 74, 52)):
        s.rect(92, y - 10, 16, 14, 4, fill=CYAN if i else GOLD, stroke=OUTLINE, stroke_width=2.5)
    s.poly([(74, 26), (100, 4), (126, 26)], fill="#5a3ab0", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    s.line(100, 6, 100, -2, stroke=OUTLINE, stroke_width=3)
    for x in (40, 160):
        s.line(x - 12, 114, x - 12, 30, stroke=OUTLINE, stroke_width=7)
        s.line(x + 12, 114, x + 12, 30, stroke=OUTLINE, stroke_width=7)
        s.line(x - 12, 114, x - 12, 30, stroke="#c89a5a", stroke_width=3)
        s.line(x + 12, 114, x + 12, 30, stroke="#c89a5a", stroke_width=3)
        for y in range(40, 114, 16):
            s.line(x - 12, y, x + 12, y, stroke="#c89a5a", stroke_width=4)
    for x, y in ((40, 30), (160, 30)):
        s.poly(star_points(x, y - 6, 10, 4), fill=GOLD, stroke=OUTLINE, stroke_width=2)
    return s


def att_cell(done, w=160, h=170):
    s = Svg(w, h)
    accent = "#5a5a70" if done else VIOLET
    panel(s, 2, 2, w - 4, h - 4, r=22, accent=accent, top="#3a3a4e" if done else "#262c62",
          bottom="#232330" if done else "#141838")
    cy = h * 0.52
    if done:
        s.circle(w / 2, cy, 32, fill="#2a2a36", stroke="#6a6a80", stroke_width=3)
        check_mark(s, w / 2, cy + 2, 44, color="#9aa0b0")
    else:
        glow(s, w / 2, cy, 44, GEM, 0.45)
        gem_shape(s, w / 2, cy, 56 if w < 300 else 70)
        if w > 300:
            gem_shape(s, w / 2 - 70, cy + 12, 44)
            gem_shape(s, w / 2 + 70, cy + 12, 44)
    return s


def att_select():
    s = Svg(170, 180)
    for k, op in ((10, 0.2), (6, 0.35)):
        s.rect(5, 5, 160, 170, 24, fill="none", stroke=GOLD, stroke_width=k, opacity=op)
    s.rect(5, 5, 160, 170, 24, fill="none", stroke=OUTLINE, stroke_width=7)
    s.rect(5, 5, 160, 170, 24, fill="none", stroke=s.lin(0, 5, 0, 175, [(0, "#fff4b0"), (1, "#f0a020")]), stroke_width=4)
    for x, y in ((12, 12), (158, 12), (12, 168), (158, 168)):
        s.poly(star_points(x, y, 10, 3.5, 4), fill="#fff4b0", stroke=OUTLINE, stroke_width=1.5)
    return s


def att_light():
    s = Svg(260, 260)
    glow(s, 130, 130, 120, "#fff2a0", 0.5)
    rays(s, 130, 130, 20, 130, 12, "#fff6c0", 0.55, 11)
    return s


def day_label(n):
    s = Svg(120, 36)
    lettering(s, f"DAY {n}", 60, 18, 26, fill_top="#ffffff", fill_bottom="#d8c8ff", max_width=112)
    return s


def opt_icon(kind):
    s, c, r = round_button(120, {"bgm": "#5a4ab8", "sfx": "#3f7bff", "haptic": "#b84ab0", "credit": "#2a9a8a",
                                 "erase": "#c83a4a", "motion": "#c9782a", "save": "#3f9f4f",
                                 "battery": "#4a9a3a", "notation": "#3a4a9a"}[kind])
    w = "#ffffff"
    stroke = dict(stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    if kind == "bgm":
        s.path(f"M{c - 6} {c + 18} L{c - 6} {c - 22} L{c + 22} {c - 28} L{c + 22} {c + 12}", fill="none", stroke=OUTLINE,
               stroke_width=11, stroke_linejoin="round")
        s.path(f"M{c - 6} {c + 18} L{c - 6} {c - 22} L{c + 22} {c - 28} L{c + 22} {c + 12}", fill="none", stroke=w,
               stroke_width=5, stroke_linejoin="round")
        s.ellipse(c - 14, c + 20, 11, 8, fill=w, **stroke)
        s.ellipse(c + 14, c + 14, 11, 8, fill=w, **stroke)
    elif kind == "sfx":
        s.poly([(c - 28, c - 10), (c - 14, c - 10), (c + 2, c - 26), (c + 2, c + 26), (c - 14, c + 10), (c - 28, c + 10)], fill=w, **stroke)
        for k in (12, 24):
            s.path(f"M{c + 6 + k * 0.4} {c - k} Q{c + 10 + k} {c} {c + 6 + k * 0.4} {c + k}", fill="none", stroke=OUTLINE, stroke_width=9,
                   stroke_linecap="round")
            s.path(f"M{c + 6 + k * 0.4} {c - k} Q{c + 10 + k} {c} {c + 6 + k * 0.4} {c + k}", fill="none", stroke=w, stroke_width=4,
                   stroke_linecap="round")
    elif kind == "haptic":
        s.rect(c - 16, c - 28, 32, 56, 7, fill=w, **stroke)
        s.rect(c - 10, c - 20, 20, 36, 3, fill="#5a4a8a")
        for side in (-1, 1):
            x = c + side * 26
            s.path(f"M{x} {c - 16} L{x + side * 6} {c - 8} L{x} {c} L{x + side * 6} {c + 8} L{x} {c + 16}", fill="none",
                   stroke=w, stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    elif kind == "motion":
        # A lively wave that settles into a calm line: less movement on screen.
        wave = f"M{c - 32} {c + 2}"
        for k in range(1, 13):
            x = c - 32 + k * 3.5
            amp = 16 * (1 - k / 12)
            wave += f" L{x:.1f} {c + 2 - amp * math.sin(k * math.pi / 2.4):.1f}"
        wave += f" L{c + 30} {c + 2}"
        s.path(wave, fill="none", stroke=OUTLINE, stroke_width=11, stroke_linecap="round", stroke_linejoin="round")
        s.path(wave, fill="none", stroke=w, stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
        s.circle(c + 30, c + 2, 7, fill=w, **stroke)
    elif kind == "battery":
        # A battery half full, with a leaf on it: the screen drawn less often, the same game.
        s.rect(c - 28, c - 16, 50, 34, 6, fill=w, **stroke)
        s.rect(c + 22, c - 7, 8, 16, 2, fill=w, **stroke)
        s.rect(c - 22, c - 10, 20, 22, 2, fill="#4ad04a", stroke=OUTLINE, stroke_width=2)
        leaf = f"M{c + 2} {c + 30} Q{c + 4} {c + 8} {c + 26} {c + 4} Q{c + 26} {c + 26} {c + 2} {c + 30} Z"
        s.path(leaf, fill="#9cf07a", **stroke)
        s.line(c + 4, c + 28, c + 20, c + 10, stroke="#2e7a2a", stroke_width=2, stroke_linecap="round")
    elif kind == "notation":
        # A plain button: the game writes a sample number of the chosen notation over it.
        s.rect(c - 30, c + 18, 60, 4, 2, fill=w, opacity=0.5)
    elif kind == "credit":
        s.poly(star_points(c, c + 2, 30, 13), fill=GOLD, **stroke)
        s.ellipse(c - 8, c - 8, 6, 3, fill="#ffffff", opacity=0.6)
    elif kind == "save":
        # A save disk, its label and shutter, with the arrow that carries it away.
        s.path(f"M{c - 26} {c - 28} L{c + 16} {c - 28} L{c + 26} {c - 18} L{c + 26} {c + 26} L{c - 26} {c + 26} Z",
               fill=w, **stroke)
        s.rect(c - 15, c - 28, 26, 17, 2, fill="#1f5a2a")
        s.rect(c + 2, c - 25, 6, 11, 1, fill=w)
        s.rect(c - 17, c + 2, 34, 20, 3, fill="#eef6e8", stroke="#1f5a2a", stroke_width=2)
        for k in (9, 15):
            s.line(c - 11, c + k, c + 11, c + k, stroke="#9ac8a0", stroke_width=2)
        arrow = f"M{c + 14} {c - 4} L{c + 34} {c - 4} M{c + 27} {c - 12} L{c + 35} {c - 4} L{c + 27} {c + 4}"
        s.path(arrow, fill="none", stroke=OUTLINE, stroke_width=9, stroke_linecap="round", stroke_linejoin="round")
        s.path(arrow, fill="none", stroke="#ffd23f", stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    else:
        s.rect(c - 20, c - 14, 40, 42, 5, fill=w, **stroke)
        s.rect(c - 26, c - 24, 52, 9, 3, fill=w, **stroke)
        s.rect(c - 8, c - 30, 16, 8, 3, fill=w, **stroke)
        for k in (-9, 0, 9):
            s.line(c + k, c - 6, c + k, c + 20, stroke="#c83a4a", stroke_width=4, stroke_linecap="round")
    return s


def opt_off():
    s = Svg(120, 120)
    c = 60
    s.circle(c, c, 55, fill="#000000", opacity=0.45)
    s.circle(c, c, 52, fill="none", stroke=OUTLINE, stroke_width=12)
    s.circle(c, c, 52, fill="none", stroke="#ff3d5a", stroke_width=6)
    s.line(c - 36, c + 36, c + 36, c - 36, stroke=OUTLINE, stroke_width=14, stroke_linecap="round")
    s.line(c - 36, c + 36, c + 36, c - 36, stroke="#ff3d5a", stroke_width=7, stroke_linecap="round")
    s.rect(c - 34, c + 14, 68, 32, 10, fill=OUTLINE)
    lettering(s, "OFF", c, c + 30, 22, fill_top="#ffd0d8", fill_bottom="#ff3d5a", shadow=False)
    return s


def build(g):
    g.sprite("spr_ui_banner", [banner()])
    g.sprite("spr_pop_box", [box(600, 760)])
    g.sprite("spr_pop_box_small", [box(560, 420)])
    g.sprite("spr_pop_close", [close_button()])
    g.sprite("spr_pop_arrow_left", [arrow(True)])
    g.sprite("spr_pop_arrow_right", [arrow(False)])
    for name, col in (("green", GREEN), ("blue", BLUE), ("red", "#d8365a"), ("dark", DARK)):
        g.sprite(f"spr_pop_btn_{name}", [btn(col)])
    g.sprite("spr_pop_dot_on", [dot(True)])
    g.sprite("spr_pop_dot_off", [dot(False)])
    g.sprite("spr_pop_bar_back", [bar(False)])
    g.sprite("spr_pop_bar_fill", [bar(True)], origin=(0, 15))
    g.sprite("spr_pop_check", [check()])
    g.sprite("spr_pop_claim", [claim()])
    g.sprite("spr_pop_offline", [offline()])
    for kind in ("monster", "boss", "dice"):
        g.sprite(f"spr_pop_quest_{kind}", [quest_icon(kind)])
    g.sprite("spr_pop_weekly", [weekly()])
    g.sprite("spr_att_cell", [att_cell(False)])
    g.sprite("spr_att_cell_done", [att_cell(True)])
    g.sprite("spr_att_cell_big", [att_cell(False, 500, 200)])
    g.sprite("spr_att_select", [att_select()])
    g.sprite("spr_att_light", [att_light()])
    for n in range(1, 8):
        g.sprite(f"spr_att_day_{n}", [day_label(n)])
    # 854 tall: a third row of icons (the battery saver, the notation) under the first two.
    g.sprite("spr_opt_panel", [box(547, 854)])
    for kind in ("bgm", "sfx", "haptic", "credit", "erase", "motion", "save", "battery", "notation"):
        g.sprite(f"spr_opt_{kind}", [opt_icon(kind)])
    g.sprite("spr_opt_off", [opt_off()])
    g.sprite("spr_credit_panel", [box(600, 900, accent="#6a9aff")])
    # 640 wide: the review's thanks is wrapped at 580 and keeps inside the box's rims.
    g.sprite("spr_pop_notice", [box(640, 520, accent=CYAN)])
