"""The upgrade tab: sub-tabs, stat rows and icons, hand cards and hand pictures, relic icons and controls."""
import math

from svgkit_ui import (GEM, GOLD, HAND_COLOURS, OUTLINE, Svg, circle, ellipse, glossy_plate, glow, group, hexc,
                       outlined, path, poly, rect, round_rect_path, star_points, stroke, pts_path, ring_path)
from ui_buttons import _arrow_arc, _sword
from ui_dice import PIP_LAYOUT, GOLDEN, VIOLET, WHITE
from ui_hud import coin_icon, gear_path, shield_icon

GREEN = "#8dff6a"


def subtab(on):
    svg = Svg(232, 80)
    if on:
        g = svg.linear(0, 0, 0, 80, [(0, "#2e2560"), (1, "#221a45")])
        svg.add(path(round_rect_path(2, 4, 228, 76, 20, 20, 0, 0), fill=g, stroke=OUTLINE, stroke_width=2.5))
        svg.add(stroke("M20 6 L212 6", "#9f8bff", 2.5, opacity=0.8))
        svg.add(path(round_rect_path(30, 68, 172, 8, 4), fill=GREEN))
        svg.add(path(round_rect_path(30, 68, 172, 8, 4), fill="none", stroke=GREEN, stroke_width=6, opacity=0.25))
    else:
        g = svg.linear(0, 8, 0, 80, [(0, "#15102c"), (1, "#0e0a1e")])
        svg.add(path(round_rect_path(4, 10, 224, 68, 16, 16, 0, 0), fill=g, stroke=OUTLINE, stroke_width=2.5))
        svg.add(rect(4, 76, 224, 3, fill="#2a2350"))
    return svg


def row(on):
    svg = Svg(640, 110)
    if on:
        g = svg.linear(0, 0, 640, 110, [(0, "#3a2f78"), (0.5, "#2a2158"), (1, "#1f1842")])
        edge, accent = "#7d6cf0", GREEN
    else:
        g = svg.linear(0, 0, 0, 110, [(0, "#1a1432"), (1, "#120e24")])
        edge, accent = "#2c2552", "#3a3360"
    svg.add(path(round_rect_path(3, 6, 634, 102, 22), fill=OUTLINE, opacity=0.5))
    svg.add(path(round_rect_path(3, 3, 634, 102, 22), fill=g, stroke=OUTLINE, stroke_width=3))
    svg.add(path(round_rect_path(6, 6, 628, 96, 19), fill="none", stroke=edge, stroke_width=2))
    svg.add(path(round_rect_path(6, 26, 7, 56, 3.5), fill=accent))
    if on:
        svg.add(path(round_rect_path(14, 8, 612, 22, 11), fill="#ffffff", opacity=0.08))
    # The well the stat icon sits in.
    svg.add(circle(64, 54, 40, fill="#0b0818", opacity=0.55))
    return svg


def up_btn():
    svg = Svg(190, 86)
    svg.add(glossy_plate(svg, 4, 4, 182, 76, 24, "#a6ff8a", "#34c94a", "#138a2c", "#0a5a1a"))
    return svg


def _medallion(svg, rim):
    g = svg.radial(30, 28, 40, [(0, "#3a2f78"), (1, "#141028")])
    return [circle(36, 37, 33, fill=OUTLINE, opacity=0.5), circle(36, 35, 33, fill=g, stroke=OUTLINE,
                                                                   stroke_width=3),
            circle(36, 35, 29.5, fill="none", stroke=rim, stroke_width=2.5)]


def heart_path(cx, cy, s):
    return ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        cx, cy + s * 0.9,
        cx - s * 0.2, cy + s * 0.7, cx - s, cy + s * 0.2, cx - s, cy - s * 0.25,
        cx - s, cy - s * 0.8, cx - s * 0.3, cy - s * 0.95, cx, cy - s * 0.45,
        cx + s * 0.3, cy - s * 0.95, cx + s, cy - s * 0.8, cx + s, cy - s * 0.25,
        cx + s, cy + s * 0.2, cx + s * 0.2, cy + s * 0.7, cx, cy + s * 0.9))


def _heart(svg, cx, cy, s):
    g = svg.linear(cx - s, cy - s, cx + s, cy + s, [(0, "#ffb0c4"), (0.45, "#ff3d6e"), (1, "#b00c38")])
    return [outlined(heart_path(cx, cy, s), g, 3),
            ellipse(cx - s * 0.48, cy - s * 0.38, s * 0.22, s * 0.14, fill="#ffffff", opacity=0.8)]


def stat_icon(kind):
    svg = Svg(72, 72)
    rims = {"atk": "#ff6a7e", "def": "#6f9bff", "hp": "#ff3d6e", "regen": "#22d36a", "crit_dmg": "#ff9a1a",
            "crit_rate": "#ffd23f"}
    svg.add(_medallion(svg, rims[kind]))
    cx, cy = 36, 35
    if kind == "atk":
        svg.add(group(_sword(svg, 50), transform="translate(20 51) rotate(45)"))
    elif kind == "def":
        svg.add(shield_icon(svg, cx, cy, 56))
    elif kind == "hp":
        svg.add(_heart(svg, cx, cy + 1, 19))
    elif kind == "regen":
        svg.add(_heart(svg, cx - 3, cy + 2, 16))
        svg.add(path(pts_path([(47, 14), (53, 14), (53, 22), (61, 22), (61, 28), (53, 28), (53, 36), (47, 36),
                               (47, 28), (39, 28), (39, 22), (47, 22)]), fill="#5dff8a", stroke=OUTLINE,
                     stroke_width=2.5, stroke_linejoin="round"))
    elif kind == "crit_dmg":
        burst = star_points(cx, cy, 24, 11, 8, -90)
        g = svg.radial(cx, cy, 24, [(0, "#fff6c0"), (0.5, "#ff9a1a"), (1, "#e0314f")])
        svg.add(path(pts_path(burst), fill=g, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"))
        svg.add(outlined(round_rect_path(cx - 3.5, cy - 12, 7, 16, 3.5), "#ffffff", 2))
        svg.add(circle(cx, cy + 9, 3.8, fill="#ffffff", stroke=OUTLINE, stroke_width=2))
    else:  # crit_rate: a crosshair
        svg.add(circle(cx, cy, 19, fill="none", stroke=OUTLINE, stroke_width=8))
        svg.add(circle(cx, cy, 19, fill="none", stroke=GOLD, stroke_width=4))
        for dx, dy in [(0, -1), (1, 0), (0, 1), (-1, 0)]:
            d = "M%s %s L%s %s" % (cx + dx * 12, cy + dy * 12, cx + dx * 26, cy + dy * 26)
            svg.add(stroke(d, OUTLINE, 8), stroke(d, "#ffffff", 4))
        svg.add(circle(cx, cy, 5, fill="#ff3d6e", stroke=OUTLINE, stroke_width=2))
    return svg


def card():
    svg = Svg(240, 360)
    svg.add(path(round_rect_path(5, 9, 232, 348, 24), fill=OUTLINE, opacity=0.5))
    border = svg.linear(0, 0, 240, 360, [(0, "#d9d4ff"), (0.3, "#7d6cf0"), (0.7, "#3a2f78"), (1, "#9f8bff")])
    svg.add(path(round_rect_path(3, 3, 234, 352, 24), fill=border, stroke=OUTLINE, stroke_width=3))
    body = svg.linear(0, 10, 0, 350, [(0, "#2a2158"), (0.5, "#1a1438"), (1, "#120e26")])
    svg.add(path(round_rect_path(10, 10, 220, 338, 18), fill=body))
    # The window of the hand picture and the name band under it.
    svg.add(path(round_rect_path(20, 46, 200, 112, 14), fill="#0b0818", stroke="#4b3f8a", stroke_width=2))
    shade = svg.linear(0, 46, 0, 80, [(0, "#000000", 0.5), (1, "#000000", 0)])
    svg.add(path(round_rect_path(20, 46, 200, 112, 14), fill=shade))
    svg.add(path(round_rect_path(20, 166, 200, 36, 18), fill="#0f0b22", opacity=0.8))
    # The cost plate the player presses.
    svg.add(glossy_plate(svg, 22, 286, 196, 56, 18, "#9fd4ff", "#3d7dff", "#1f3fc0", "#12237a", outline_w=2.5,
                         gloss=0.35))
    for x in (28, 212):
        svg.add(poly([(x, 26), (x + 5, 32), (x, 38), (x - 5, 32)], fill="#d9d4ff"))
    svg.add(path(round_rect_path(14, 13, 212, 22, 11), fill="#ffffff", opacity=0.08))
    return svg


def card_light():
    svg = Svg(240, 360)
    g = svg.radial(120, 150, 230, [(0, "#ffffff", 0.95), (0.7, "#ffffff", 0.7), (1, "#ffffff", 0.45)])
    svg.add(path(round_rect_path(3, 3, 234, 352, 24), fill=g))
    svg.add(path(round_rect_path(3, 3, 234, 352, 24), fill="none", stroke="#ffffff", stroke_width=5))
    return svg


def mini_die(svg, cx, cy, size, value, pal=WHITE, opacity=1.0):
    h = size / 2
    face = svg.linear(cx - h, cy - h, cx + h, cy + h, [(0, pal["top"]), (1, pal["bottom"])])
    out = [path(round_rect_path(cx - h, cy - h, size, size, size * 0.22), fill=pal["side"], stroke=OUTLINE,
                stroke_width=2.5),
           path(round_rect_path(cx - h + 1.5, cy - h + 1.2, size - 3, size - 5, size * 0.2), fill=face)]
    d = size * 0.25
    r = size * (0.12 if value == 1 else 0.085)
    for px, py in PIP_LAYOUT[value]:
        out.append(circle(cx + px * d, cy - 1.5 + py * d, r, fill=pal["pip_dark"]))
    return [group(out, opacity=opacity)] if opacity < 1 else out


HAND_DICE = {  # the dice of each example, and how many of them (from the left) form the hand
    1: ([4, 4, 2, 6, 1], 2),
    2: ([2, 2, 5, 5, 3], 4),
    3: ([6, 6, 6, 1, 3], 3),
    4: ([1, 2, 3, 4, 5], 5),
    5: ([3, 3, 3, 5, 5], 5),
    6: ([5, 5, 5, 5, 2], 4),
    7: ([6, 6, 6, 6, 6], 5),
}


def hand_picture(kind):
    svg = Svg(200, 90)
    values, count = HAND_DICE[kind]
    colour = hexc(HAND_COLOURS[kind])
    size, gap = 34, 5
    left = 100 - (5 * size + 4 * gap) / 2
    x_end = left + count * (size + gap) - gap
    g = svg.linear(0, 24, 0, 70, [(0, colour, 0), (1, colour, 0.55)])
    svg.add(path(round_rect_path(left - 5, 24, x_end - left + 10, 48, 12), fill=g))
    svg.add(path(round_rect_path(left - 4, 66, x_end - left + 8, 6, 3), fill=colour))
    for i, v in enumerate(values):
        cx = left + size / 2 + i * (size + gap)
        svg.add(mini_die(svg, cx, 45, size, v, opacity=1.0 if i < count else 0.4))
    return svg


def _die_icon(svg, cx, cy, size, pal, value=None, star=False, tilt=0):
    parts = mini_die(svg, 0, 0, size, value or 1, pal) if value else [
        path(round_rect_path(-size / 2, -size / 2, size, size, size * 0.22), fill=pal["side"], stroke=OUTLINE,
             stroke_width=3),
        path(round_rect_path(-size / 2 + 1.5, -size / 2 + 1.2, size - 3, size - 5, size * 0.2),
             fill=svg.linear(-size / 2, -size / 2, size / 2, size / 2, [(0, pal["top"]), (1, pal["bottom"])]))]
    if star:
        parts.append(path(pts_path(star_points(0, -2, size * 0.32, size * 0.14)), fill="#ffe066" if pal is VIOLET
                          else "#8e55f0", stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round"))
    return [group(parts, transform="translate(%s %s) rotate(%s)" % (cx, cy, tilt))]


def _sparkles(points):
    return [poly(star_points(x, y, r, r * 0.25, 4), fill="#ffffff") for x, y, r in points]


def _zigzag(svg, x, y, w, h, colour):
    """A filled lightning bolt in the box (x, y, w, h): white-hot at the top, its colour below."""
    pts = [(0.62, 0), (0.08, 0.56), (0.42, 0.56), (0.22, 1), (0.92, 0.36), (0.56, 0.36), (0.86, 0)]
    d = pts_path([(x + px * w, y + py * h) for px, py in pts])
    fill = svg.linear(x, y, x + w, y + h, [(0, "#ffffff"), (0.4, colour), (1, hexc([int(colour[i:i + 2], 16) * 0.6
                                                                                   for i in (1, 3, 5)]))])
    return [outlined(d, fill, 3.5)]


def relic(n):
    svg = Svg(110, 110)
    c = 55
    if n == 1:
        svg.add(glow(svg, c, c, 50, GOLD, 0.5))
        svg.add(_die_icon(svg, c, c + 2, 62, GOLDEN, value=5, tilt=-10))
        svg.add(_sparkles([(86, 22, 11), (22, 84, 8)]))
    elif n == 2:
        svg.add(glow(svg, c, c, 50, "#b36bff", 0.5))
        svg.add(_die_icon(svg, c, c + 2, 62, VIOLET, star=True, tilt=10))
        svg.add(_sparkles([(22, 24, 10), (88, 86, 8)]))
    elif n == 3:
        # double cast: two lightning bolts striking side by side, each in its own hand colour
        for bx, by, colour in ((12, 10, "#3de0ff"), (50, 24, "#ff33d1")):
            svg.add(glow(svg, bx + 24, by + 40, 34, colour, 0.6))
            svg.add(_zigzag(svg, bx, by, 48, 76, colour))
        svg.add(_sparkles([(92, 16, 8), (16, 94, 7)]))
    elif n == 4:
        svg.add(coin_icon(svg, 40, 46, 22))
        svg.add(coin_icon(svg, 64, 62, 22))
        d = "M84 16 L84 40 M76 32 L84 41 L92 32"
        svg.add(stroke(d, OUTLINE, 9), stroke(d, "#5dff8a", 5))
    elif n == 5:
        # offline gold: a night disc with a bright crescent and stars, and a stack of coins growing in front
        night = svg.linear(14, 8, 90, 96, [(0, "#3a3a8a"), (1, "#120c36")])
        svg.add(circle(48, 46, 40, fill=night, stroke=OUTLINE, stroke_width=3))
        svg.add(glow(svg, 40, 38, 30, "#fff6c0", 0.5))
        moon = "M44 14 A26 26 0 1 0 72 52 A20 20 0 1 1 44 14 Z"
        svg.add(outlined(moon, svg.linear(20, 14, 70, 64, [(0, "#ffffff"), (1, "#ffd98a")]), 3))
        svg.add(_sparkles([(70, 22, 6), (80, 40, 4), (24, 70, 4)]))
        for k, y in enumerate((92, 82, 72)):
            svg.add(ellipse(78, y, 22, 8, fill="#a8680c", stroke=OUTLINE, stroke_width=3))
            svg.add(ellipse(78, y - 2.5, 19, 5.5, fill=GOLD))
        svg.add(coin_icon(svg, 78, 54, 16))
    elif n == 6:
        frame = "#c08a3e"
        svg.add(outlined(round_rect_path(26, 12, 58, 10, 5), frame, 3))
        svg.add(outlined(round_rect_path(26, 88, 58, 10, 5), frame, 3))
        glass = "M32 22 L78 22 Q78 44 60 55 Q78 66 78 88 L32 88 Q32 66 50 55 Q32 44 32 22 Z"
        svg.add(path(glass, fill="#bff8ff", fill_opacity=0.35, stroke=OUTLINE, stroke_width=3))
        svg.add(path("M38 30 L72 30 Q70 42 55 50 Q40 42 38 30 Z", fill=GOLD))
        svg.add(path("M55 56 L56 78 L70 86 L40 86 L54 78 Z", fill=GOLD))
        svg.add(stroke("M36 26 Q36 42 48 52", "#ffffff", 2.5, opacity=0.7))
    elif n == 7:
        g = svg.linear(14, 10, 80, 80, [(0, "#ffffff"), (1, "#b9bcd6")])
        svg.add(circle(48, 46, 34, fill=g, stroke=OUTLINE, stroke_width=3))
        svg.add(circle(48, 46, 28, fill="none", stroke="#3de0ff", stroke_width=3))
        for k in range(12):
            a = math.radians(k * 30)
            svg.add(circle(48 + 23 * math.cos(a), 46 + 23 * math.sin(a), 1.8, fill="#4a4e66"))
        svg.add(stroke("M48 46 L48 28 M48 46 L60 52", OUTLINE, 4))
        svg.add(_die_icon(svg, 78, 78, 36, WHITE, value=3, tilt=12))
    else:  # 8: dice storage, an extra slot
        for i, (x, y) in enumerate([(18, 18), (58, 18), (18, 58)]):
            svg.add(path(round_rect_path(x, y, 34, 34, 8), fill="#0b0818", stroke="#7d6cf0", stroke_width=3))
            svg.add(_die_icon(svg, x + 17, y + 17, 24, WHITE, value=(2, 4, 6)[i]))
        svg.add(path(round_rect_path(58, 58, 34, 34, 8), fill="#0f3a22", stroke="#5dff8a", stroke_width=3))
        d = "M75 64 L75 86 M64 75 L86 75"
        svg.add(stroke(d, OUTLINE, 9), stroke(d, "#5dff8a", 5))
    return svg


def relic_square():
    svg = Svg(130, 130)
    g = svg.linear(0, 0, 130, 130, [(0, "#3a2f78"), (0.5, "#231c4a"), (1, "#151031")])
    svg.add(path(round_rect_path(4, 8, 122, 120, 24), fill=OUTLINE, opacity=0.5))
    svg.add(path(round_rect_path(3, 3, 124, 122, 24), fill=g, stroke=OUTLINE, stroke_width=3))
    svg.add(path(round_rect_path(7, 7, 116, 114, 20), fill="none", stroke="#5a4da0", stroke_width=2))
    svg.add(path(round_rect_path(12, 10, 106, 28, 14), fill="#ffffff", opacity=0.08))
    return svg


def relic_select():
    svg = Svg(140, 140)
    svg.add(path(round_rect_path(4, 4, 132, 132, 28), fill="none", stroke=GOLD, stroke_width=8, opacity=0.3))
    svg.add(path(round_rect_path(6, 6, 128, 128, 26), fill="none", stroke=OUTLINE, stroke_width=7))
    svg.add(path(round_rect_path(6, 6, 128, 128, 26), fill="none", stroke=GOLD, stroke_width=4))
    for sx, sy in [(1, 1), (-1, 1), (1, -1), (-1, -1)]:
        x, y = 70 - sx * 66, 70 - sy * 66
        d = "M%s %s L%s %s L%s %s" % (x, y + sy * 30, x, y, x + sx * 30, y)
        svg.add(stroke(d, OUTLINE, 9), stroke(d, "#fff6c0", 4.5))
    return svg


def relic_light():
    svg = Svg(130, 130)
    g = svg.radial(65, 65, 90, [(0, "#ffffff", 0.95), (1, "#ffffff", 0.5)])
    svg.add(path(round_rect_path(3, 3, 124, 122, 24), fill=g))
    return svg


def relic_emblem():
    svg = Svg(240, 240)
    c = 120
    svg.add(glow(svg, c, c, 120, "#8f7bff", 0.45))
    svg.add(path(ring_path(c, c, 104, 92), fill="#5a4da0", stroke=OUTLINE, stroke_width=2))
    svg.add(circle(c, c, 98, fill="none", stroke="#bfe9ff", stroke_width=1.5, opacity=0.6))
    for k in range(24):
        a = math.radians(k * 15)
        r0, r1 = (80, 88) if k % 3 else (74, 88)
        svg.add(stroke("M%s %s L%s %s" % (c + r0 * math.cos(a), c + r0 * math.sin(a), c + r1 * math.cos(a),
                                         c + r1 * math.sin(a)), "#9f8bff", 3))
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        x, y = c + 98 * math.cos(a), c + 98 * math.sin(a)
        svg.add(poly([(x, y - 10), (x + 8, y), (x, y + 10), (x - 8, y)], fill=GOLD if k % 2 else GEM,
                     stroke=OUTLINE, stroke_width=2))
    svg.add(path(pts_path(star_points(c, c, 62, 26, 8, -90)), fill="none", stroke="#7d6cf0", stroke_width=3))
    svg.add(path(pts_path(star_points(c, c, 46, 20, 4, -90)),
                 fill=svg.radial(c, c, 46, [(0, "#ffffff"), (0.5, "#bfe9ff"), (1, "#7d6cf0")]), stroke=OUTLINE,
                 stroke_width=3, stroke_linejoin="round"))
    svg.add(circle(c, c, 10, fill="#ffffff"))
    return svg


def relic_btn(maxed):
    svg = Svg(300, 90)
    if maxed:
        svg.add(glossy_plate(svg, 4, 4, 292, 80, 26, "#5a5f78", "#34374c", "#22243a", "#141522", gloss=0.2))
    else:
        svg.add(glossy_plate(svg, 4, 4, 292, 80, 26, "#8fd8ff", "#2f86ff", "#1a4fd0", "#0e2a80"))
    return svg


def build(folder):
    folder.one("spr_up_subtab_on", "subtab_on.svg", subtab(True))
    folder.one("spr_up_subtab_off", "subtab_off.svg", subtab(False))
    folder.one("spr_up_row_on", "row_on.svg", row(True))
    folder.one("spr_up_row_off", "row_off.svg", row(False))
    folder.one("spr_up_btn", "btn.svg", up_btn())
    for kind in ("atk", "def", "hp", "regen", "crit_dmg", "crit_rate"):
        folder.one("spr_up_icon_" + kind, "icon_%s.svg" % kind, stat_icon(kind))
    folder.one("spr_up_card", "card.svg", card())
    folder.one("spr_up_card_light", "card_light.svg", card_light())
    for k in range(1, 8):
        folder.one("spr_hand_%d" % k, "hand_%d.svg" % k, hand_picture(k))
    for n in range(1, 9):
        folder.one("spr_relic_%d" % n, "relic_%d.svg" % n, relic(n))
    folder.one("spr_relic_square", "relic_square.svg", relic_square())
    folder.one("spr_relic_select", "relic_select.svg", relic_select())
    folder.one("spr_relic_light", "relic_light.svg", relic_light())
    folder.one("spr_relic_emblem", "relic_emblem.svg", relic_emblem())
    folder.one("spr_relic_btn", "relic_btn.svg", relic_btn(False))
    folder.one("spr_relic_btn_max", "relic_btn_max.svg", relic_btn(True))
