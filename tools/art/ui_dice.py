"""Dice faces, golden dice, jokers and the rolling animation (150 x 150 units each)."""
import math

from svgkit_ui import (OUTLINE, Svg, circle, ellipse, group, mix, outlined, path, poly, rect, round_rect_path,
                       star_points, stroke, pts_path)

S = 150
PIP_LAYOUT = {
    1: [(0, 0)],
    2: [(-1, -1), (1, 1)],
    3: [(-1, -1), (0, 0), (1, 1)],
    4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
    5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
    6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
}

WHITE = dict(side="#a9a6c8", top="#ffffff", mid="#f1f0fa", bottom="#d9d7ec", pip_dark="#0f0a20",
             pip_light="#3b3166")
GOLDEN = dict(side="#9a5c06", top="#fff6c2", mid="#ffd23f", bottom="#e79a16", pip_dark="#3e1f02",
              pip_light="#7a4608")
VIOLET = dict(side="#3a1680", top="#d2b4ff", mid="#8e55f0", bottom="#5a2bc2", pip_dark="#1a0840",
              pip_light="#3a1a80")


def _body(svg, pal):
    """The cube: its lower side as a dark lip, the face on top, a soft gloss at the upper left."""
    out = [path(round_rect_path(7, 10, 138, 136, 32), fill=OUTLINE, opacity=0.5),
           outlined(round_rect_path(6, 6, 138, 138, 32), pal["side"], 4)]
    face = svg.linear(20, 8, 120, 132, [(0, pal["top"]), (0.5, pal["mid"]), (1, pal["bottom"])])
    out.append(path(round_rect_path(9, 8, 132, 122, 29), fill=face))
    gl = svg.linear(0, 10, 0, 70, [(0, "#ffffff", 0.75), (1, "#ffffff", 0)])
    out.append(path(round_rect_path(18, 14, 96, 44, 20, 20, 10, 24), fill=gl))
    return out


def _pips(svg, pal, face, cx=75, cy=69, d=34):
    out = []
    r = 18 if face == 1 else 12.5
    for px, py in PIP_LAYOUT[face]:
        x, y = cx + px * d, cy + py * d
        g = svg.linear(x - r, y - r, x + r, y + r, [(0, pal["pip_dark"]), (1, pal["pip_light"])])
        out.append(circle(x, y + 1.5, r, fill="#ffffff", opacity=0.55))  # lit lower rim of the hollow
        out.append(circle(x, y, r, fill=g))
    return out


def _shine(svg):
    """The golden dice's diagonal streak and a sparkle."""
    band = svg.linear(20, 20, 80, 80, [(0, "#ffffff", 0), (0.5, "#ffffff", 0.55), (1, "#ffffff", 0)])
    out = [poly([(34, 10), (62, 10), (10, 62), (10, 34)], fill=band)]
    out.append(poly(star_points(129, 17, 12, 3, 4, -90), fill="#ffffff", opacity=0.95))
    out.append(circle(129, 17, 3.5, fill="#ffffff"))
    return out


def face(value, golden=False):
    svg = Svg(S, S)
    pal = GOLDEN if golden else WHITE
    svg.add(_body(svg, pal), _pips(svg, pal, value))
    if golden:
        svg.add(_shine(svg))
    return svg


def joker(golden=False):
    svg = Svg(S, S)
    pal = GOLDEN if golden else VIOLET
    svg.add(_body(svg, pal))
    cx, cy = 75, 70
    if golden:
        halo = svg.radial(cx, cy, 56, [(0, "#ffffff", 0.9), (0.5, "#fff2a0", 0.35), (1, "#fff2a0", 0)])
        core = svg.linear(cx - 40, cy - 40, cx + 40, cy + 40, [(0, "#f2d9ff"), (0.5, "#b36bff"), (1, "#6a22d6")])
    else:
        halo = svg.radial(cx, cy, 56, [(0, "#ffffff", 0.6), (0.5, "#e7d4ff", 0.25), (1, "#e7d4ff", 0)])
        core = svg.linear(cx - 40, cy - 40, cx + 40, cy + 40, [(0, "#fffbe0"), (0.5, "#ffd23f"), (1, "#f08a10")])
    svg.add(circle(cx, cy, 56, fill=halo))
    if golden:
        # The golden joker wears a crown over a smaller star, so it reads apart from the joker by its shape
        # and not by colour alone.
        sy = cy + 14
        pts = star_points(cx, sy, 33, 14, 5)
        svg.add(path(pts_path(pts), fill=core, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
        inner = star_points(cx - 2, sy - 2, 16, 7, 5)
        svg.add(path(pts_path(inner), fill="#ffffff", opacity=0.45))
        crown = [(cx - 30, cy - 16), (cx - 33, cy - 44), (cx - 15, cy - 30), (cx, cy - 52), (cx + 15, cy - 30),
                 (cx + 33, cy - 44), (cx + 30, cy - 16)]
        band = svg.linear(0, cy - 52, 0, cy - 16, [(0, "#ffffff"), (0.5, "#fff1a8"), (1, "#e08a10")])
        svg.add(path(pts_path(crown), fill=band, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
        for x, y in ((cx - 33, cy - 44), (cx, cy - 52), (cx + 33, cy - 44)):
            svg.add(circle(x, y, 5, fill="#b36bff", stroke=OUTLINE, stroke_width=2.5))
    else:
        pts = star_points(cx, cy + 2, 44, 19, 5)
        svg.add(path(pts_path(pts), fill=core, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
        inner = star_points(cx - 3, cy - 2, 22, 9, 5)
        svg.add(path(pts_path(inner), fill="#ffffff", opacity=0.45))
    for sx, sy, sr in [(118, 26, 11), (30, 112, 8), (120, 108, 6)]:
        svg.add(poly(star_points(sx, sy, sr, sr * 0.25, 4, -90), fill="#ffffff", opacity=0.9))
    if golden:
        svg.add(_shine(svg))
    return svg


def roll_frame(i):
    """Frame i of 8 of a die tumbling a quarter turn forward while it spins a quarter turn: the last frame
    leads back into the first. Pips are smeared along the roll."""
    svg = Svg(S, S)
    theta = math.radians(i * 90.0 / 8)
    side = 90.0
    fh, th = side * math.cos(theta), side * math.sin(theta)
    top_y = 75 - (fh + th) / 2
    x0 = 75 - side / 2
    parts = []
    # Speed arcs on both sides.
    for k, (a0, a1) in enumerate([(200, 250), (20, 70)]):
        r = 68
        pa = [(75 + r * math.cos(math.radians(a)), 75 + r * math.sin(math.radians(a)))
              for a in range(a0, a1 + 1, 10)]
        parts.append(stroke(pts_path(pa, False), "#ffffff", 6, opacity=0.55))
    body = []
    # The whole silhouette, outlined, then the two visible faces.
    body.append(path(round_rect_path(x0, top_y, side, fh + th, 26), fill=WHITE["side"], stroke=OUTLINE,
                     stroke_width=4))
    if th > 2:
        tg = svg.linear(0, top_y, 0, top_y + th, [(0, "#ffffff"), (1, "#e4e2f4")])
        body.append(path(round_rect_path(x0 + 3, top_y + 3, side - 6, max(1, th - 4), min(22, th / 2)),
                         fill=tg))
    if fh > 2:
        fg = svg.linear(0, top_y + th, 0, top_y + th + fh, [(0, "#f7f6fd"), (1, "#c9c6e0")])
        body.append(path(round_rect_path(x0 + 3, top_y + th + 1, side - 6, max(1, fh - 4), min(22, fh / 2)),
                         fill=fg))
    # Smeared pips: each face shows its pips squashed by its tilt and stretched by motion.
    for face_y, face_h, value in [(top_y, th, 5), (top_y + th, fh, 3)]:
        if face_h < 18:
            continue
        cy = face_y + face_h / 2
        k = face_h / side
        for px, py in PIP_LAYOUT[value]:
            x, y = 75 + px * 24, cy + py * 24 * k
            body.append(ellipse(x, y, 8.5, 8.5 * k + 6, fill="#1a1430", opacity=0.35))
            body.append(ellipse(x, y, 6.5, 6.5 * k + 2, fill="#1a1430", opacity=0.7))
    parts.append(group(body, transform="rotate(%.2f 75 75)" % (i * 90.0 / 8)))
    svg.add(parts)
    return svg
