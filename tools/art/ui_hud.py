"""The HUD (currencies, health, combat values, top-row buttons, badges), the bottom bar and the tab panel."""
import math

from svgkit_ui import (GEM, GOLD, NAVY_3, OUTLINE, Svg, circle, ellipse, glossy_plate, glow, group, lettering,
                       outlined, path, poly, rect, round_rect_path, star_points, stroke, pts_path)
from ui_buttons import _sword
from ui_play import WIDE

LIGHT = "#f2f3f8"   # tab icons are drawn near-white; the game tints them by multiplying
SHADE = "#b4b8cc"


def coin_icon(svg, cx, cy, r):
    rim = svg.linear(cx - r, cy - r, cx + r, cy + r, [(0, "#fff3a6"), (0.5, GOLD), (1, "#c07a0e")])
    face = svg.linear(cx + r, cy + r, cx - r, cy - r, [(0, "#ffe46a"), (1, "#e69a16")])
    out = [circle(cx, cy, r, fill=rim, stroke=OUTLINE, stroke_width=3),
           circle(cx, cy, r * 0.72, fill=face, stroke="#a8650a", stroke_width=2)]
    out.append(poly([(cx, cy - r * 0.42), (cx + r * 0.3, cy), (cx, cy + r * 0.42), (cx - r * 0.3, cy)],
                    fill="#fff6c8", stroke="#a8650a", stroke_width=1.5))
    out.append(path("M%s %s A%s %s 0 0 1 %s %s" % (cx - r * 0.62, cy - r * 0.3, r * 0.7, r * 0.7, cx - r * 0.05,
                                                    cy - r * 0.68), fill="none", stroke="#ffffff",
                    stroke_width=2.5, stroke_linecap="round", opacity=0.8))
    return out


def coin():
    svg = Svg(56, 56)
    svg.add(coin_icon(svg, 28, 28, 24))
    return svg


def gem_icon(svg, cx, cy, r):
    top = cy - r * 0.55
    girdle = cy - r * 0.12
    tip = cy + r * 0.9
    w = r
    outline = [(cx - w * 0.55, top), (cx + w * 0.55, top), (cx + w, girdle), (cx, tip), (cx - w, girdle)]
    body = svg.linear(cx - w, top, cx + w, tip, [(0, "#b8f6ff"), (0.5, GEM), (1, "#0a7fb8")])
    out = [path(pts_path(outline), fill=body, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")]
    out.append(poly([(cx - w * 0.55, top), (cx - w * 0.2, girdle), (cx - w, girdle)], fill="#e6fdff", opacity=0.8))
    out.append(poly([(cx - w * 0.2, girdle), (cx + w * 0.2, girdle), (cx, top)], fill="#ffffff", opacity=0.55))
    out.append(poly([(cx + w * 0.55, top), (cx + w, girdle), (cx + w * 0.2, girdle)], fill="#21b8e8", opacity=0.7))
    out.append(poly([(cx - w * 0.2, girdle), (cx + w * 0.2, girdle), (cx, tip)], fill="#7ff0ff", opacity=0.6))
    out.append(poly([(cx + w * 0.2, girdle), (cx + w, girdle), (cx, tip)], fill="#0b6ea6", opacity=0.55))
    out.append(stroke(pts_path([(cx - w, girdle), (cx + w, girdle)], False), "#0a5a8a", 1.5, opacity=0.7))
    out.append(poly(star_points(cx - w * 0.5, top + 3, 6, 1.5, 4), fill="#ffffff"))
    return out


def gem():
    svg = Svg(56, 56)
    svg.add(gem_icon(svg, 28, 28, 25))
    return svg


def hp_back():
    svg = Svg(440, 40)
    svg.add(path(round_rect_path(1.5, 1.5, 437, 37, 18.5), fill="#07050f", stroke=OUTLINE, stroke_width=3))
    inner = svg.linear(0, 4, 0, 36, [(0, "#1a1030"), (1, "#2b1a3e")])
    svg.add(path(round_rect_path(5, 5, 430, 30, 15), fill=inner))
    svg.add(path(round_rect_path(5, 5, 430, 10, 5), fill="#000000", opacity=0.35))
    svg.add(path(round_rect_path(1.5, 1.5, 437, 37, 18.5), fill="none", stroke="#4b3f8a", stroke_width=1.5,
                 opacity=0.8))
    return svg


def hp_fill():
    svg = Svg(440, 40)
    g = svg.linear(0, 5, 0, 35, [(0, "#ff9ab8"), (0.45, "#ff3d6e"), (1, "#c0103e")])
    svg.add(path(round_rect_path(5, 5, 430, 30, 15), fill=g))
    shine = svg.linear(0, 6, 0, 18, [(0, "#ffffff", 0.6), (1, "#ffffff", 0)])
    svg.add(path(round_rect_path(12, 7, 416, 10, 5), fill=shine))
    return svg


def atk_icon(svg, cx, cy, size):
    k = size / 44.0
    return [group(_sword(svg, 52), transform="translate(%s %s) rotate(45) scale(%s)" % (cx - 14 * k, cy + 14 * k, k))]


def shield_icon(svg, cx, cy, size, face="#6f9bff", deep="#2a4fc8"):
    k = size / 44.0
    w, h = 17 * k, 20 * k
    d = "M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        cx, cy - h, cx + w, cy - h * 0.6, cx + w, cy + h * 0.2, cx + w * 0.6, cy + h * 0.55,
        cx + w * 0.3, cy + h * 0.85, cx, cy + h, cx - w * 0.3, cy + h * 0.85, cx - w * 0.6, cy + h * 0.55,
        cx - w, cy + h * 0.2, cx - w, cy - h * 0.6)
    g = svg.linear(cx - w, cy - h, cx + w, cy + h, [(0, "#d7e4ff"), (0.4, face), (1, deep)])
    out = [outlined(d, g, 3)]
    out.append(stroke("M%s %s L%s %s" % (cx, cy - h * 0.7, cx, cy + h * 0.75), "#ffffff", 2.5 * k, opacity=0.6))
    out.append(stroke("M%s %s L%s %s" % (cx - w * 0.65, cy - h * 0.1, cx + w * 0.65, cy - h * 0.1), "#ffffff",
                      2.5 * k, opacity=0.6))
    return out


def atk():
    svg = Svg(44, 44)
    svg.add(atk_icon(svg, 22, 22, 44))
    return svg


def def_():
    svg = Svg(44, 44)
    svg.add(shield_icon(svg, 22, 22, 44))
    return svg


def _top_plate(svg):
    return glossy_plate(svg, 5, 5, 66, 64, 18, "#4a3d8f", "#2a2158", "#1a1438", "#0f0b22", gloss=0.3)


def top_quest():
    svg = Svg(76, 76)
    svg.add(_top_plate(svg))
    paper = svg.linear(22, 16, 54, 56, [(0, "#fffaf0"), (1, "#e0d2b0")])
    svg.add(outlined("M24 20 L52 20 L52 52 Q52 57 47 57 L24 57 Z", paper, 2.5))
    svg.add(outlined(round_rect_path(20, 15, 36, 9, 4.5), "#f1e2bd", 2.5))
    svg.add(stroke("M29 39 L36 46 L49 30", OUTLINE, 8))
    svg.add(stroke("M29 39 L36 46 L49 30", "#22d36a", 4.5))
    return svg


def top_attend():
    svg = Svg(76, 76)
    svg.add(_top_plate(svg))
    page = svg.linear(18, 20, 58, 58, [(0, "#ffffff"), (1, "#d6d2ea")])
    svg.add(outlined(round_rect_path(17, 20, 42, 38, 7), page, 2.5))
    svg.add(path(round_rect_path(18.5, 21.5, 39, 11, 5.5, 5.5, 0, 0), fill="#ff4a86"))
    for x in (27, 49):
        svg.add(outlined(round_rect_path(x - 3, 14, 6, 13, 3), "#dcd8ee", 2))
    for r in range(2):
        for c in range(3):
            svg.add(rect(23 + c * 11, 37 + r * 9, 7, 6, 1.5, fill="#6b5a9a" if (r, c) != (1, 2) else GOLD))
    return svg


def gear_path(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 90.0 / teeth)
        r = r_out if i % 4 in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts_path(pts)


def top_option():
    svg = Svg(76, 76)
    svg.add(_top_plate(svg))
    g = svg.linear(18, 14, 58, 58, [(0, "#ffffff"), (1, "#a9acc8")])
    svg.add(outlined(gear_path(38, 36, 22, 16, 8), g, 2.5))
    svg.add(circle(38, 36, 8, fill="#2a2158", stroke=OUTLINE, stroke_width=2.5))
    return svg


def new_badge():
    svg = Svg(52, 28)
    g = svg.linear(0, 2, 0, 26, [(0, "#ff7a8a"), (1, "#d0102e")])
    svg.add(outlined(round_rect_path(2, 2, 48, 24, 12), g, 2.5))
    svg.add(path(round_rect_path(6, 4, 40, 7, 3.5), fill="#ffffff", opacity=0.35))
    svg.add(lettering("NEW", 26, 7.5, 13, "#ffffff", "#7a0618", weight=1.3, outline_w=0.45, spacing=0.9))
    return svg


def counter_back():
    svg = Svg(190, 52)
    g = svg.linear(0, 3, 0, 49, [(0, "#1a1433"), (1, "#0b0818")])
    svg.add(path(round_rect_path(2, 3, 186, 46, 23), fill=g, stroke=OUTLINE, stroke_width=2.5, opacity=0.88))
    svg.add(path(round_rect_path(3.5, 4.5, 183, 43, 21.5), fill="none", stroke="#4b3f8a", stroke_width=1.5,
                 opacity=0.8))
    svg.add(path(round_rect_path(14, 6, 162, 10, 5), fill="#ffffff", opacity=0.07))
    return svg


def bottom_bar(w=WIDE):
    svg = Svg(w, 160)
    c = w / 2
    svg.add(path(round_rect_path(0, 0, w, 160, 36, 36, 0, 0), fill=OUTLINE))
    g = svg.linear(0, 3, 0, 160, [(0, "#221a45"), (0.5, "#151031"), (1, "#0b0818")])
    svg.add(path(round_rect_path(0, 3, w, 157, 34, 34, 0, 0), fill=g))
    rim = svg.linear(c - 400, 0, c + 400, 0, [(0, "#7b4dff", 0.15), (0.5, "#9f8bff"), (1, "#7b4dff", 0.15)])
    svg.add(stroke(f"M8 36 A30 30 0 0 1 36 5 L{w - 36} 5 A30 30 0 0 1 {w - 8} 36", rim, 3))
    for k in range(4):
        x = c - 180 + k * 120
        sep = svg.linear(0, 25, 0, 135, [(0, "#4b3f8a", 0), (0.5, "#4b3f8a", 0.9), (1, "#4b3f8a", 0)])
        svg.add(rect(x - 1, 25, 2, 110, fill=sep))
    return svg


def bottom_light():
    svg = Svg(120, 120)
    svg.add(glow(svg, 60, 60, 60, "#8f7bff", 0.55))
    svg.add(glow(svg, 60, 60, 42, "#bfe9ff", 0.5))
    svg.add(circle(60, 60, 46, fill="none", stroke="#bfe9ff", stroke_width=2.5, opacity=0.45))
    return svg


def bottom_check():
    svg = Svg(30, 30)
    pts = [(5, 9), (15, 20), (25, 9)]
    svg.add(stroke(pts_path(pts, False), OUTLINE, 10))
    svg.add(stroke(pts_path(pts, False), GOLD, 5.5))
    return svg


def _tab(draw):
    svg = Svg(84, 84)
    svg.add(draw(svg))
    return svg


def tab_character(svg):
    hood = svg.linear(20, 10, 64, 76, [(0, LIGHT), (1, SHADE)])
    out = [outlined("M42 8 Q64 12 66 40 L70 74 L14 74 L18 40 Q20 12 42 8 Z", hood, 3)]
    out.append(path("M42 22 Q56 24 56 42 Q56 56 42 58 Q28 56 28 42 Q28 24 42 22 Z", fill="#4a4e66"))
    out.append(ellipse(36, 42, 3.5, 2.5, fill="#ffffff"))
    out.append(ellipse(48, 42, 3.5, 2.5, fill="#ffffff"))
    return out


def tab_upgrade(svg):
    g = svg.linear(20, 8, 64, 76, [(0, LIGHT), (1, SHADE)])
    out = [outlined("M42 8 L70 38 L54 38 L54 60 L30 60 L30 38 L14 38 Z", g, 3)]
    out.append(outlined(round_rect_path(30, 64, 24, 6, 3), g, 2.5))
    out.append(outlined(round_rect_path(30, 72, 24, 6, 3), g, 2.5))
    return out


def tab_home(svg):
    g = svg.linear(14, 14, 70, 70, [(0, LIGHT), (1, SHADE)])
    out = [path(round_rect_path(13, 15, 58, 58, 14), fill="#6b6f88", stroke=OUTLINE, stroke_width=3),
           path(round_rect_path(14.5, 14, 55, 53, 12.5), fill=g)]
    for x, y in [(28, 27), (56, 27), (42, 41), (28, 55), (56, 55)]:
        out.append(circle(x, y, 5.5, fill="#2a2d40"))
    return out


def tab_shop(svg):
    g = svg.linear(16, 20, 68, 76, [(0, LIGHT), (1, SHADE)])
    out = [stroke("M30 32 L30 24 Q30 12 42 12 Q54 12 54 24 L54 32", OUTLINE, 9),
           stroke("M30 32 L30 24 Q30 12 42 12 Q54 12 54 24 L54 32", SHADE, 4.5)]
    out.append(outlined("M16 30 L68 30 L64 72 Q63 76 59 76 L25 76 Q21 76 20 72 Z", g, 3))
    out.append(outlined("M42 42 L50 50 L42 62 L34 50 Z", "#9aa0ba", 2.5))
    return out


def tab_explore(svg):
    g = svg.linear(12, 12, 72, 72, [(0, LIGHT), (1, SHADE)])
    out = [circle(42, 42, 31, fill=g, stroke=OUTLINE, stroke_width=3),
           circle(42, 42, 24, fill="none", stroke="#8a8fa8", stroke_width=2.5)]
    out.append(poly([(42, 16), (49, 42), (42, 68), (35, 42)], fill="#5a5f78", stroke=OUTLINE, stroke_width=2))
    out.append(poly([(42, 16), (49, 42), (35, 42)], fill="#ffffff"))
    out.append(circle(42, 42, 4, fill=OUTLINE))
    return out


def panel(w=WIDE):
    svg = Svg(w, 960)
    svg.add(path(round_rect_path(0, 0, w, 960, 44, 44, 0, 0), fill=OUTLINE))
    g = svg.linear(0, 3, 0, 960, [(0, "#221a45"), (0.2, "#181233"), (1, "#0d0a1c")])
    svg.add(path(round_rect_path(0, 3, w, 957, 42, 42, 0, 0), fill=g))
    rim = svg.linear(w / 2 - 400, 0, w / 2 + 400, 0, [(0, "#7b4dff", 0.15), (0.5, "#9f8bff"), (1, "#7b4dff", 0.15)])
    svg.add(stroke(f"M8 44 A38 38 0 0 1 46 5 L{w - 46} 5 A38 38 0 0 1 {w - 8} 44", rim, 3))
    svg.add(path(round_rect_path(14, 16, w - 28, 944, 32, 32, 0, 0), fill="none", stroke="#31285e", stroke_width=2))
    band = svg.linear(0, 5, 0, 60, [(0, "#9f8bff", 0.16), (1, "#9f8bff", 0)])
    svg.add(path(round_rect_path(4, 6, w - 8, 54, 40, 40, 0, 0), fill=band))
    return svg


def build(folder):
    folder.one("spr_ui_coin", "coin.svg", coin())
    folder.one("spr_ui_gem", "gem.svg", gem())
    folder.one("spr_ui_hp_back", "hp_back.svg", hp_back())
    folder.one("spr_ui_hp_fill", "hp_fill.svg", hp_fill(), origin=(0, 20))
    folder.one("spr_ui_atk", "atk.svg", atk())
    folder.one("spr_ui_def", "def.svg", def_())
    folder.one("spr_ui_top_quest", "top_quest.svg", top_quest())
    folder.one("spr_ui_top_attend", "top_attend.svg", top_attend())
    folder.one("spr_ui_top_option", "top_option.svg", top_option())
    folder.one("spr_ui_new", "new.svg", new_badge())
    folder.one("spr_ui_counter_back", "counter_back.svg", counter_back())
    folder.one("spr_ui_bottom_bar", "bottom_bar.svg", bottom_bar())
    folder.one("spr_ui_bottom_light", "bottom_light.svg", bottom_light())
    folder.one("spr_ui_bottom_check", "bottom_check.svg", bottom_check())
    for name, draw in [("character", tab_character), ("upgrade", tab_upgrade), ("home", tab_home),
                       ("shop", tab_shop), ("explore", tab_explore)]:
        folder.one("spr_ui_tab_" + name, "tab_%s.svg" % name, _tab(draw))
    folder.one("spr_ui_panel", "panel.svg", panel(), origin=(WIDE / 2, 0))
