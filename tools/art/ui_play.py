"""The home tab's dice area: pool boxes, the slot tray and slots, frames, the dice panel and the divider."""
import math

from svgkit_ui import (GOLD, NAVY_0, NAVY_1, NAVY_2, NAVY_3, OUTLINE, Svg, circle, glow, group, outlined, path,
                       poly, rect, round_rect_path, star_points, stroke, pts_path)

POOL_W, POOL_H = 139, 156


# The cool-down gauge's bar (100 x 18) lies at (19.5, 6) in the box; its sunken channel is cut into the rim.
GAUGE_X, GAUGE_Y, GAUGE_W, GAUGE_H = 19.5, 6, 100, 18


def _pool_body(svg, dim=False):
    top, bottom = ("#2c2452", "#181230") if not dim else ("#201b36", "#120e22")
    body = svg.linear(0, 0, 40, POOL_H, [(0, top), (1, bottom)])
    out = [path(round_rect_path(4, 6, 132, 148, 22), fill=OUTLINE, opacity=0.5),
           outlined(round_rect_path(3, 3, 133, 148, 22), body, 3)]
    out.append(path(round_rect_path(7.5, 7.5, 124, 139, 18), fill="none", stroke="#4b3f8a" if not dim else "#332b58",
                    stroke_width=2, opacity=0.9))
    # The socket the die sits in, centred at (69.5, 78), its top lowered under the gauge.
    out.append(path(round_rect_path(14.5, 29, 110, 98, 22), fill="#0d0a1c", opacity=0.85))
    shade = svg.linear(0, 29, 0, 62, [(0, "#000000", 0.55), (1, "#000000", 0)])
    out.append(path(round_rect_path(14.5, 29, 110, 98, 22), fill=shade))
    out.append(path(round_rect_path(14.5, 29, 110, 98, 22), fill="none", stroke="#5a4da0" if not dim else "#2e2750",
                    stroke_width=1.5, opacity=0.55))
    if not dim:
        # The gauge's channel: a dark slot in the rim with a lit lower lip, so the bar sits inside the box.
        gx, gy, gw, gh = GAUGE_X - 4, GAUGE_Y - 3, GAUGE_W + 8, GAUGE_H + 6
        out.append(path(round_rect_path(gx, gy, gw, gh, 8), fill="#07050f", stroke=OUTLINE, stroke_width=2))
        inner = svg.linear(0, gy, 0, gy + gh, [(0, "#000000", 0.7), (0.6, "#000000", 0), (1, "#8f7bff", 0.35)])
        out.append(path(round_rect_path(gx + 1, gy + 1, gw - 2, gh - 2, 7), fill=inner))
        out.append(stroke("M%s %s L%s %s" % (gx + 8, gy + gh + 1.5, gx + gw - 8, gy + gh + 1.5), "#6a5cc8", 1.5,
                          opacity=0.8))
    else:
        # A lit top edge, light from the upper left.
        hl = svg.linear(3, 0, 136, 0, [(0, "#ffffff", 0.35), (0.6, "#ffffff", 0.05), (1, "#ffffff", 0)])
        out.append(stroke("M25 5.5 L114 5.5", hl, 2.5))
    return out


def pool_box():
    svg = Svg(POOL_W, POOL_H)
    svg.add(_pool_body(svg))
    return svg


def pool_flash():
    svg = Svg(POOL_W, POOL_H)
    g = svg.radial(69.5, 78, 96, [(0, "#fff6c0", 0.55), (0.55, GOLD, 0.35), (1, "#ff9a1a", 0.1)])
    svg.add(path(round_rect_path(3, 3, 133, 148, 22), fill=g))
    svg.add(path(round_rect_path(3, 3, 133, 148, 22), fill="none", stroke="#ff9a1a", stroke_width=9, opacity=0.35))
    svg.add(path(round_rect_path(4.5, 4.5, 130, 145, 20), fill="none", stroke=GOLD, stroke_width=4))
    svg.add(path(round_rect_path(7, 7, 125, 140, 17), fill="none", stroke="#fffbe6", stroke_width=1.5, opacity=0.9))
    for x, y, r in [(20, 20, 11), (122, 136, 9), (124, 24, 6)]:
        svg.add(poly(star_points(x, y, r, r * 0.25, 4), fill="#ffffff"))
    return svg


def pool_locked():
    svg = Svg(POOL_W, POOL_H)
    svg.add(_pool_body(svg, dim=True))
    cx, cy = 69.5, 84
    svg.add(stroke("M%s %s L%s %s A22 22 0 0 1 %s %s L%s %s" % (cx - 22, cy - 6, cx - 22, cy - 22, cx + 22,
                                                             cy - 22, cx + 22, cy - 6), OUTLINE, 15))
    svg.add(stroke("M%s %s L%s %s A22 22 0 0 1 %s %s L%s %s" % (cx - 22, cy - 6, cx - 22, cy - 22, cx + 22,
                                                             cy - 22, cx + 22, cy - 6), "#b9b6d6", 8))
    body = svg.linear(cx - 34, cy - 8, cx + 20, cy + 40, [(0, "#ffe587"), (0.5, "#e7b12a"), (1, "#a46c0c")])
    svg.add(outlined(round_rect_path(cx - 34, cy - 10, 68, 52, 12), body, 3.5))
    svg.add(path(round_rect_path(cx - 28, cy - 6, 56, 14, 7), fill="#ffffff", opacity=0.35))
    svg.add(circle(cx, cy + 12, 7, fill=OUTLINE))
    svg.add(rect(cx - 3, cy + 14, 6, 14, 3, fill=OUTLINE))
    return svg


def slot_bar():
    svg = Svg(680, 170)
    body = svg.linear(0, 0, 0, 170, [(0, "#1f1840"), (1, "#0d0a1a")])
    svg.add(path(round_rect_path(4, 8, 672, 160, 36), fill=OUTLINE, opacity=0.55))
    svg.add(outlined(round_rect_path(3, 3, 674, 162, 36), body, 3))
    rim = svg.linear(0, 0, 680, 0, [(0, "#6a4bff", 0.2), (0.3, "#8f7bff"), (0.5, "#3de0ff"), (0.7, "#8f7bff"),
                                     (1, "#6a4bff", 0.2)])
    svg.add(path(round_rect_path(3, 3, 674, 162, 36), fill="none", stroke=rim, stroke_width=3))
    svg.add(path(round_rect_path(12, 12, 656, 144, 28), fill="none", stroke="#2f2760", stroke_width=2))
    # Grooves between the five slots, centred 120 apart.
    for k in range(4):
        x = 340 - 180 + k * 120
        svg.add(stroke("M%s 40 L%s 130" % (x, x), "#2a2254", 3))
        svg.add(circle(x, 85, 4, fill="#3b3178"))
    gl = svg.linear(0, 3, 0, 40, [(0, "#ffffff", 0.14), (1, "#ffffff", 0)])
    svg.add(path(round_rect_path(16, 6, 648, 34, 26, 26, 8, 8), fill=gl))
    return svg


def slot_box():
    svg = Svg(112, 112)
    svg.add(path(round_rect_path(3, 3, 106, 106, 22), fill="#0b0818", stroke=NAVY_3, stroke_width=3))
    shade = svg.linear(0, 3, 0, 45, [(0, "#000000", 0.6), (1, "#000000", 0)])
    svg.add(path(round_rect_path(4.5, 4.5, 103, 103, 21), fill=shade))
    lip = svg.linear(0, 60, 0, 109, [(0, "#6c5cc8", 0), (1, "#6c5cc8", 0.55)])
    svg.add(path(round_rect_path(6, 6, 100, 100, 19), fill="none", stroke=lip, stroke_width=2.5))
    # A faint die outline marks the empty slot.
    svg.add(path(round_rect_path(34, 34, 44, 44, 10), fill="none", stroke="#2c2456", stroke_width=3))
    svg.add(circle(56, 56, 4, fill="#2c2456"))
    return svg


def frame(colour, core):
    svg = Svg(118, 118)
    svg.add(path(round_rect_path(4, 4, 110, 110, 25), fill="none", stroke=colour, stroke_width=8, opacity=0.3))
    svg.add(path(round_rect_path(6, 6, 106, 106, 23), fill="none", stroke=OUTLINE, stroke_width=7))
    svg.add(path(round_rect_path(6, 6, 106, 106, 23), fill="none", stroke=colour, stroke_width=4.5))
    svg.add(path(round_rect_path(6, 6, 106, 106, 23), fill="none", stroke=core, stroke_width=1.5, opacity=0.9))
    return svg


def _perimeter(t, x=7, y=7, w=104, h=104, r=24):
    """A point at fraction t of the way round a rounded square, clockwise from the top-left straight."""
    straight = w - 2 * r
    quarter = math.pi * r / 2
    total = 4 * straight + 4 * quarter
    d = (t % 1.0) * total
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
    starts = [(x + r, y), (x + w, y + r), (x + w - r, y + h), (x, y + h - r)]
    dirs = [(1, 0), (0, 1), (-1, 0), (0, -1)]
    for i in range(4):
        if d <= straight:
            return starts[i][0] + dirs[i][0] * d, starts[i][1] + dirs[i][1] * d
        d -= straight
        if d <= quarter:
            cx, cy, a0 = corners[i]
            a = math.radians(a0 + 90 * d / quarter)
            return cx + r * math.cos(a), cy + r * math.sin(a)
        d -= quarter
    return x + r, y


def slot_active(i):
    """Frame i of 8: two comets of light run round the slot's frame."""
    svg = Svg(118, 118)
    svg.add(path(round_rect_path(7, 7, 104, 104, 24), fill="none", stroke="#bff8ff", stroke_width=5, opacity=0.25))
    for start in (i / 8.0, i / 8.0 + 0.5):
        n = 16
        for k in range(n):
            a, b = start - 0.3 * (n - k) / n, start - 0.3 * (n - k - 1) / n
            p0, p1 = _perimeter(a), _perimeter((a + b) / 2)
            p2 = _perimeter(b)
            f = (k + 1) / n
            svg.add(stroke(pts_path([p0, p1, p2], False), "#bff8ff", 3 + 9 * f, opacity=0.12 + 0.35 * f))
            svg.add(stroke(pts_path([p0, p1, p2], False), "#ffffff", 1 + 3 * f, opacity=0.2 + 0.8 * f))
        hx, hy = _perimeter(start)
        svg.add(glow(svg, hx, hy, 16, "#ffffff", 0.95))
    return svg


# The screen-wide pieces are drawn this wide so they reach both sides of a tablet's screen too (about 1053
# units across); a phone sees their middle 700.
WIDE = 1100


def dice_panel(w=WIDE):
    """w x 1000, drawn with its top centre at (w2, h2 - 190): the tray under the pools, slots and buttons."""
    svg = Svg(w, 1000)
    c = w / 2
    body = svg.linear(0, 0, 0, 1000, [(0, "#1d1638"), (0.35, "#130f28"), (1, "#0a0716")])
    svg.add(path(round_rect_path(0, 4, w, 996, 44, 44, 0, 0), fill=OUTLINE))
    svg.add(path(round_rect_path(0, 7, w, 993, 42, 42, 0, 0), fill=body))
    rim = svg.linear(c - 400, 0, c + 400, 0, [(0, "#7b4dff", 0.1), (0.25, "#8f7bff"), (0.5, "#3de0ff"),
                                              (0.75, "#8f7bff"), (1, "#7b4dff", 0.1)])
    svg.add(stroke(f"M10 44 A38 38 0 0 1 46 8 L{w - 46} 8 A38 38 0 0 1 {w - 10} 44", rim, 3.5))
    glow_band = svg.linear(0, 8, 0, 70, [(0, "#8f7bff", 0.22), (1, "#8f7bff", 0)])
    svg.add(path(round_rect_path(4, 10, w - 8, 60, 40, 40, 0, 0), fill=glow_band))
    # The well of the pools: boxes span w2 - 298 .. w2 + 288 and h2 - 165 .. h2 + 157.
    well = svg.linear(0, 12, 0, 360, [(0, "#0a0818", 0.85), (1, "#0d0a1e", 0.6)])
    svg.add(path(round_rect_path(c - 310, 16, 610, 342, 30), fill=well, stroke="#2d2560", stroke_width=2.5))
    svg.add(path(round_rect_path(c - 306, 20, 602, 334, 27), fill="none", stroke="#000000", stroke_width=2,
                 opacity=0.4))
    # Faint runes down both sides of the well.
    for side in (-1, 1):
        x = c + side * 330
        for k in range(5):
            y = 60 + k * 62
            pts = [(x, y - 12), (x + 8, y), (x, y + 12), (x - 8, y)]
            svg.add(poly(pts, fill="none", stroke="#3a2f6b", stroke_width=2.5))
            svg.add(circle(x, y, 2.5, fill="#4b3f8a"))
    return svg


def attack_panel():
    """640 x 150, centred in the band under the slots while an attack runs: three columns (the hand, the shots
    left, the damage so far) over a sunken progress track from x 40 to 600, y 112 to 130."""
    svg = Svg(640, 150)
    body = svg.linear(0, 0, 0, 150, [(0, "#221a44"), (1, "#0e0a20")])
    svg.add(path(round_rect_path(4, 8, 632, 140, 30), fill=OUTLINE, opacity=0.55))
    svg.add(outlined(round_rect_path(3, 3, 634, 142, 30), body, 3))
    rim = svg.linear(0, 0, 640, 0, [(0, "#6a4bff", 0.25), (0.5, "#3de0ff"), (1, "#6a4bff", 0.25)])
    svg.add(path(round_rect_path(3, 3, 634, 142, 30), fill="none", stroke=rim, stroke_width=2.5))
    gl = svg.linear(0, 3, 0, 50, [(0, "#ffffff", 0.12), (1, "#ffffff", 0)])
    svg.add(path(round_rect_path(6, 6, 628, 44, 27, 27, 0, 0), fill=gl))
    for x in (213, 427):
        svg.add(stroke("M%s 22 L%s 92" % (x, x), "#2f2760", 2.5))
    svg.add(path(round_rect_path(36, 108, 568, 26, 10), fill="#07050f", stroke=OUTLINE, stroke_width=2))
    inner = svg.linear(0, 108, 0, 134, [(0, "#000000", 0.7), (0.6, "#000000", 0), (1, "#8f7bff", 0.35)])
    svg.add(path(round_rect_path(37, 109, 566, 24, 9), fill=inner))
    return svg


def divider():
    svg = Svg(700, 12)
    svg.add(poly([(0, 6), (350, 0), (700, 6), (350, 12)], fill="#ffffff", opacity=0.3))
    svg.add(poly([(10, 6), (350, 2.5), (690, 6), (350, 9.5)], fill="#ffffff"))
    svg.add(poly([(340, 6), (350, 0), (360, 6), (350, 12)], fill="#ffffff"))
    return svg


def build(folder):
    folder.one("spr_ui_pool_box", "pool_box.svg", pool_box(), origin=(0, 0))
    folder.one("spr_ui_pool_flash", "pool_flash.svg", pool_flash(), origin=(0, 0))
    folder.one("spr_ui_pool_locked", "pool_locked.svg", pool_locked(), origin=(0, 0))
    folder.one("spr_ui_slot_bar", "slot_bar.svg", slot_bar())
    folder.one("spr_ui_slot_box", "slot_box.svg", slot_box())
    folder.one("spr_ui_frame_white", "frame_white.svg", frame("#ffffff", "#ffffff"))
    folder.one("spr_ui_frame_red", "frame_red.svg", frame("#ff3b5c", "#ffc2cc"))
    folder.sprite("spr_ui_slot_active", [("slot_active_%d.svg" % i, slot_active(i)) for i in range(8)])
    folder.one("spr_ui_dice_panel", "dice_panel.svg", dice_panel(), origin=(WIDE / 2, 0))
    folder.one("spr_ui_divider", "divider.svg", divider())
    folder.one("spr_ui_attack_panel", "attack_panel.svg", attack_panel())
