"""The home tab's buttons: attack, reroll, discard, hand table, the auto switch and the multiplier badges."""
import math

from svgkit_ui import (GOLD, OUTLINE, Svg, circle, ellipse, glossy_plate, glow, group, lettering, outlined, path,
                       poly, rect, round_button, round_rect_path, star_points, stroke, pts_path)


def _sword(svg, length=70, blade="#f4f6ff", edge="#a9b0d6", hilt=GOLD):
    """A sword pointing up along the y axis, its pommel at (0, 0); wrap it in a transform to place it."""
    out = []
    blade_pts = [(-7, -14), (-7, -length + 14), (0, -length), (7, -length + 14), (7, -14)]
    g = svg.linear(-7, 0, 7, 0, [(0, blade), (0.5, "#ffffff"), (1, edge)])
    out.append(path(pts_path(blade_pts), fill=g, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"))
    out.append(stroke("M0 -18 L0 %s" % (-length + 16), edge, 2))
    out.append(outlined(round_rect_path(-17, -17, 34, 8, 4), hilt, 3))
    out.append(outlined(round_rect_path(-4, -10, 8, 12, 3), "#7a4a12", 2.5))
    out.append(circle(0, 4, 5.5, fill=hilt, stroke=OUTLINE, stroke_width=2.5))
    return out


def attack():
    svg = Svg(363, 107)
    svg.add(glossy_plate(svg, 4, 4, 355, 96, 34, "#ff8a6a", "#ff2d55", "#b0103a", "#6e0622"))
    cx, cy = 181.5, 47
    # A burst behind crossed swords.
    svg.add(glow(svg, cx, cy, 52, "#fff2a0", 0.7))
    burst = star_points(cx, cy, 40, 24, 10, -90)
    svg.add(path(pts_path(burst), fill=svg.radial(cx, cy, 40, [(0, "#fff6c0"), (0.6, GOLD), (1, "#ff9a1a")]),
                 stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"))
    svg.add(group(_sword(svg, 84), transform="translate(%s %s) rotate(42)" % (cx - 34, cy + 36)))
    svg.add(group(_sword(svg, 84), transform="translate(%s %s) rotate(-42)" % (cx + 34, cy + 36)))
    # Chevrons leading the eye to the icon, shrinking outward.
    for side in (-1, 1):
        for k in range(3):
            x = cx + side * (76 + k * 27)
            s = 1 - k * 0.18
            pts = [(x + side * 9 * s, cy - 15 * s), (x - side * 5 * s, cy), (x + side * 9 * s, cy + 15 * s)]
            svg.add(stroke(pts_path(pts, False), OUTLINE, 10 * s + 1))
            svg.add(stroke(pts_path(pts, False), "#ffe9b0", 5.5 * s))
    return svg


def _arrow_arc(svg, cx, cy, r, a0, a1, colour, width):
    """An arc with an arrow head at its end (angles in degrees, clockwise)."""
    pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
           for a in [a0 + (a1 - a0) * k / 12 for k in range(13)]]
    end = math.radians(a1)
    tx, ty = -math.sin(end), math.cos(end)  # direction of travel
    nx, ny = math.cos(end), math.sin(end)
    ex, ey = pts[-1]
    head = [(ex + tx * 14, ey + ty * 14), (ex + nx * 13, ey + ny * 13), (ex - nx * 13, ey - ny * 13)]
    out = [stroke(pts_path(pts, False), OUTLINE, width + 6), poly(head, fill=OUTLINE, stroke=OUTLINE,
                                                                   stroke_width=6, stroke_linejoin="round"),
           stroke(pts_path(pts, False), colour, width), poly(head, fill=colour)]
    return out


def reroll():
    svg = Svg(124, 124)
    svg.add(round_button(svg, 62, 60, 56, "#8ff0ff", "#1fa2ff", "#0a55c8", "#06327a"))
    svg.add(_arrow_arc(svg, 62, 57, 28, 200, 330, "#ffffff", 8))
    svg.add(_arrow_arc(svg, 62, 57, 28, 20, 150, "#ffffff", 8))
    return svg


def discard():
    svg = Svg(124, 124)
    svg.add(round_button(svg, 62, 60, 56, "#ff9aa6", "#e0314f", "#8f1030", "#560920"))
    cx, cy = 62, 60
    body = svg.linear(cx - 20, 0, cx + 20, 0, [(0, "#ffffff"), (1, "#d8d4ea")])
    svg.add(outlined("M%s %s L%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        cx - 21, cy - 14, cx + 21, cy - 14, cx + 17, cy + 24, cx + 16.5, cy + 28, cx + 12, cy + 28,
        cx - 12, cy + 28, cx - 16.5, cy + 28, cx - 17, cy + 24), body, 3.5))
    for dx in (-9, 0, 9):
        svg.add(stroke("M%s %s L%s %s" % (cx + dx, cy - 6, cx + dx * 0.85, cy + 20), "#9a2440", 3.5))
    svg.add(outlined(round_rect_path(cx - 27, cy - 25, 54, 9, 4), "#ffffff", 3.5))
    svg.add(outlined(round_rect_path(cx - 9, cy - 32, 18, 9, 3), "#ffffff", 3))
    return svg


def jokbo():
    svg = Svg(100, 100)
    svg.add(glossy_plate(svg, 5, 5, 90, 88, 24, "#d4b4ff", "#8a4dff", "#5420c0", "#33107a"))
    paper = svg.linear(30, 20, 70, 75, [(0, "#fffaf0"), (1, "#e6dcc4")])
    svg.add(outlined("M30 24 L70 24 L70 72 Q70 78 64 78 L30 78 Z", paper, 3))
    svg.add(outlined(round_rect_path(25, 18, 50, 11, 5.5), "#f3e7c9", 3))
    svg.add(outlined(round_rect_path(23, 72, 48, 11, 5.5), "#f3e7c9", 3))
    colours = ["#769aff", "#00f3ff", "#00ff83", "#ff4a86"]
    for k, c in enumerate(colours):
        y = 37 + k * 9
        svg.add(rect(35, y - 3, 7, 6, 1.5, fill=c, stroke=OUTLINE, stroke_width=1.5))
        svg.add(stroke("M47 %s L64 %s" % (y, y), "#6b5a8a", 3))
    return svg


def auto_base():
    svg = Svg(100, 100)
    svg.add(glossy_plate(svg, 5, 5, 90, 88, 24, "#4a3d8f", "#2a2158", "#1a1438", "#0f0b22"))
    cx, cy = 50, 38
    svg.add(_arrow_arc(svg, cx, cy, 19, -60, 215, "#3de0ff", 6))
    svg.add(poly([(cx - 6, cy - 10), (cx + 10, cy), (cx - 6, cy + 10)], fill="#ffffff", stroke=OUTLINE,
                 stroke_width=2.5, stroke_linejoin="round"))
    return svg


def auto_overlay(on):
    svg = Svg(100, 100)
    top, bottom, edge = ("#7dffb0", "#12c45c", "#085e2a") if on else ("#8a8fa8", "#4a4e66", "#24263a")
    g = svg.linear(0, 66, 0, 92, [(0, top), (1, bottom)])
    svg.add(outlined(round_rect_path(14, 65, 72, 27, 13.5), g, 3))
    svg.add(path(round_rect_path(19, 67.5, 62, 9, 4.5), fill="#ffffff", opacity=0.35))
    word = "ON" if on else "OFF"
    svg.add(lettering(word, 50, 70.5, 16.5, "#ffffff", edge, weight=1.25, outline_w=0.55))
    if on:
        svg.add(path(round_rect_path(5, 5, 90, 88, 24), fill="none", stroke="#7dffb0", stroke_width=3, opacity=0.8))
    return svg


def mult_badge(double):
    svg = Svg(150, 70)
    edge, fill_top, fill_bottom, tail = (("#00ffff", "#0d5f70", "#063240", "#0a8f9a") if double else
                                         ("#ffd23f", "#3a2470", "#1c1238", "#b8860f"))
    # Swallowtail ends behind the banner.
    for side in (-1, 1):
        x = 75 + side * 60
        pts = [(x, 18), (x + side * 14, 18), (x + side * 6, 35), (x + side * 14, 52), (x, 52)]
        svg.add(path(pts_path(pts), fill=tail, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"))
    g = svg.linear(0, 8, 0, 62, [(0, fill_top), (1, fill_bottom)])
    svg.add(path(round_rect_path(12, 8, 126, 54, 18), fill=OUTLINE))
    svg.add(path(round_rect_path(14, 10, 122, 50, 16), fill=g, stroke=edge, stroke_width=3))
    svg.add(path(round_rect_path(20, 14, 110, 14, 7), fill="#ffffff", opacity=0.16))
    for x in (24, 126):
        svg.add(poly([(x, 28), (x + 5, 35), (x, 42), (x - 5, 35)], fill=edge))
    return svg


def build(folder):
    folder.one("spr_ui_btn_attack", "btn_attack.svg", attack())
    folder.one("spr_ui_btn_reroll", "btn_reroll.svg", reroll())
    folder.one("spr_ui_btn_discard", "btn_discard.svg", discard())
    folder.one("spr_ui_btn_jokbo", "btn_jokbo.svg", jokbo())
    folder.one("spr_ui_auto", "auto.svg", auto_base())
    folder.one("spr_ui_auto_on", "auto_on.svg", auto_overlay(True))
    folder.one("spr_ui_auto_off", "auto_off.svg", auto_overlay(False))
    folder.one("spr_ui_mult_badge", "mult_badge.svg", mult_badge(False))
    folder.one("spr_ui_mult_badge_double", "mult_badge_double.svg", mult_badge(True))
