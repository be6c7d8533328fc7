"""Bold block lettering as paths: a chamfered stroke alphabet (A-Z, 0-9 and a few signs) drawn as layered strokes
(glow, dark outline, gradient body, shine) so that titles and labels need no font at run time."""

from svgkit_world import OUTLINE, f, lighten, darken

# Glyphs on a grid 8 units tall; each is (advance width, strokes, dots). A stroke is a list of points, closed when
# its first point is repeated at the end. Dots are (x, y) points drawn as squares as wide as a stroke.
C = 1.6  # chamfer of the corners
GLYPHS = {
    "A": (6, [[(0, 8), (0, C), (C, 0), (6 - C, 0), (6, C), (6, 8)], [(0, 4.6), (6, 4.6)]], []),
    "B": (6, [[(0, 0), (6 - C, 0), (6, C), (6, 4 - C), (6 - C, 4), (0, 4)],
              [(6 - C, 4), (6, 4 + C), (6, 8 - C), (6 - C, 8), (0, 8), (0, 0)]], []),
    "C": (6, [[(6, C), (6 - C, 0), (C, 0), (0, C), (0, 8 - C), (C, 8), (6 - C, 8), (6, 8 - C)]], []),
    "D": (6, [[(0, 0), (6 - 2, 0), (6, 2), (6, 6), (6 - 2, 8), (0, 8), (0, 0)]], []),
    "E": (5.5, [[(5.5, 0), (0, 0), (0, 8), (5.5, 8)], [(0, 4), (4.2, 4)]], []),
    "F": (5.5, [[(5.5, 0), (0, 0), (0, 8)], [(0, 4), (4.2, 4)]], []),
    "G": (6, [[(6, C), (6 - C, 0), (C, 0), (0, C), (0, 8 - C), (C, 8), (6 - C, 8), (6, 8 - C), (6, 4.4), (3.4, 4.4)]], []),
    "H": (6, [[(0, 0), (0, 8)], [(6, 0), (6, 8)], [(0, 4), (6, 4)]], []),
    "I": (0, [[(0, 0), (0, 8)]], []),
    "J": (5.5, [[(5.5, 0), (5.5, 8 - C), (5.5 - C, 8), (C, 8), (0, 8 - C)]], []),
    "K": (6, [[(0, 0), (0, 8)], [(6, 0), (2.2, 4), (6, 8)], [(0, 4), (2.2, 4)]], []),
    "L": (5.5, [[(0, 0), (0, 8), (5.5, 8)]], []),
    "M": (7.5, [[(0, 8), (0, 0), (3.75, 4.2), (7.5, 0), (7.5, 8)]], []),
    "N": (6, [[(0, 8), (0, 0), (6, 8), (6, 0)]], []),
    "O": (6, [[(C, 0), (6 - C, 0), (6, C), (6, 8 - C), (6 - C, 8), (C, 8), (0, 8 - C), (0, C), (C, 0)]], []),
    "P": (6, [[(0, 8), (0, 0), (6 - C, 0), (6, C), (6, 4.4 - C), (6 - C, 4.4), (0, 4.4)]], []),
    "Q": (6, [[(C, 0), (6 - C, 0), (6, C), (6, 8 - C), (6 - C, 8), (C, 8), (0, 8 - C), (0, C), (C, 0)],
              [(3.6, 5.6), (6.4, 8.6)]], []),
    "R": (6, [[(0, 8), (0, 0), (6 - C, 0), (6, C), (6, 4.4 - C), (6 - C, 4.4), (0, 4.4)], [(3, 4.4), (6, 8)]], []),
    "S": (6, [[(6, C), (6 - C, 0), (C, 0), (0, C), (0, 4 - C), (C, 4), (6 - C, 4), (6, 4 + C), (6, 8 - C),
               (6 - C, 8), (C, 8), (0, 8 - C)]], []),
    "T": (6, [[(0, 0), (6, 0)], [(3, 0), (3, 8)]], []),
    "U": (6, [[(0, 0), (0, 8 - C), (C, 8), (6 - C, 8), (6, 8 - C), (6, 0)]], []),
    "V": (6.4, [[(0, 0), (3.2, 8), (6.4, 0)]], []),
    "W": (8, [[(0, 0), (2, 8), (4, 2.6), (6, 8), (8, 0)]], []),
    "X": (6, [[(0, 0), (6, 8)], [(6, 0), (0, 8)]], []),
    "Y": (6, [[(0, 0), (3, 4.2), (6, 0)], [(3, 4.2), (3, 8)]], []),
    "Z": (6, [[(0, 0), (6, 0), (0, 8), (6, 8)]], []),
    "0": (5.6, [[(C, 0), (5.6 - C, 0), (5.6, C), (5.6, 8 - C), (5.6 - C, 8), (C, 8), (0, 8 - C), (0, C), (C, 0)]], []),
    "1": (4.4, [[(0.4, 1.8), (2.4, 0), (2.4, 8)], [(0, 8), (4.4, 8)]], []),
    "2": (5.6, [[(0, C), (C, 0), (5.6 - C, 0), (5.6, C), (5.6, 3.2), (0, 8), (5.6, 8)]], []),
    "3": (5.6, [[(0, 0), (5.6, 0), (2.6, 3.6), (5.6 - C, 3.6), (5.6, 3.6 + C), (5.6, 8 - C), (5.6 - C, 8), (C, 8),
                 (0, 8 - C)]], []),
    "4": (5.8, [[(4.4, 8), (4.4, 0), (0, 5.4), (5.8, 5.4)]], []),
    "5": (5.6, [[(5.6, 0), (0, 0), (0, 3.6), (5.6 - C, 3.6), (5.6, 3.6 + C), (5.6, 8 - C), (5.6 - C, 8), (0, 8)]], []),
    "6": (5.6, [[(5.2, 0), (C, 0), (0, C), (0, 8 - C), (C, 8), (5.6 - C, 8), (5.6, 8 - C), (5.6, 3.6 + C),
                 (5.6 - C, 3.6), (0, 3.6)]], []),
    "7": (5.6, [[(0, 0), (5.6, 0), (2, 8)]], []),
    "8": (5.6, [[(C, 0), (5.6 - C, 0), (5.6, C), (5.6, 4 - C), (5.6 - C, 4), (C, 4), (0, 4 - C), (0, C), (C, 0)],
                [(C, 4), (5.6 - C, 4), (5.6, 4 + C), (5.6, 8 - C), (5.6 - C, 8), (C, 8), (0, 8 - C), (0, 4 + C), (C, 4)]],
          []),
    "9": (5.6, [[(0.4, 8), (5.6 - C, 8), (5.6, 8 - C), (5.6, C), (5.6 - C, 0), (C, 0), (0, C), (0, 4.4 - C),
                 (C, 4.4), (5.6, 4.4)]], []),
    "%": (6.4, [[(0, 8), (6.4, 0)]], [(0.6, 1.2), (5.8, 6.8)]),
    "!": (0, [[(0, 0), (0, 5)]], [(0, 8)]),
    ",": (0.6, [[(0.8, 7.4), (0, 9.6)]], []),
    ".": (0, [], [(0, 8)]),
    ":": (0, [], [(0, 2.4), (0, 8)]),
    "-": (4, [[(0, 4.2), (4, 4.2)]], []),
    "+": (5, [[(0, 4.2), (5, 4.2)], [(2.5, 1.7), (2.5, 6.7)]], []),
    "x": (4.4, [[(0, 3.2), (4.4, 8)], [(4.4, 3.2), (0, 8)]], []),
    " ": (2.4, [], []),
}
GAP = 3.2  # space between glyph boxes, in grid units (covers the stroke's overhang on both sides)


def text_width(text, scale, thick=2.6):
    """Width in units of `text` drawn with the given grid scale."""
    total = 0.0
    for i, ch in enumerate(text):
        total += GLYPHS[ch][0] * scale
        if i:
            total += GAP * scale
    return total + thick * scale


def layout(text, x, y, scale, thick=2.6):
    """Strokes and dots of `text`, its box starting at (x, y) top-left (the stroke's edge, not its centre line)."""
    strokes, dots = [], []
    pen = x + thick * scale / 2
    top = y + thick * scale / 2
    for i, ch in enumerate(text):
        adv, ss, ds = GLYPHS[ch]
        if i:
            pen += GAP * scale
        for st in ss:
            strokes.append([(pen + px * scale, top + py * scale) for px, py in st])
        for px, py in ds:
            dots.append((pen + px * scale, top + py * scale))
        pen += adv * scale
    return strokes, dots


def _d(strokes):
    out = []
    for st in strokes:
        closed = len(st) > 2 and st[0] == st[-1]
        body = st[:-1] if closed else st
        out.append("M" + " L".join(f"{f(px)} {f(py)}" for px, py in body) + (" Z" if closed else ""))
    return " ".join(out)


def lettering(s, text, cx, cy, height, fill_top="#ffffff", fill_bottom="#c9c2ff", outline=OUTLINE,
              outline_w=None, glow_color=None, glow_w=None, shine=True, thick=2.6, max_width=None, shadow=True):
    """Draws `text` centred on (cx, cy), `height` units tall from the top to the bottom of the strokes.

    Layers: an optional glow (wide faint strokes), a drop shadow, the dark outline, the gradient body and a thin
    shine along the top of the strokes. Returns the drawn width."""
    scale = height / (8 + thick)
    width = text_width(text, scale, thick)
    if max_width and width > max_width:
        scale *= max_width / width
        width = max_width
    h = (8 + thick) * scale
    x0, y0 = cx - width / 2, cy - h / 2
    strokes, dots = layout(text, x0, y0, scale, thick)
    d = _d(strokes)
    t = thick * scale
    ow = outline_w if outline_w is not None else max(3, t * 0.42)
    common = dict(fill="none", stroke_linejoin="bevel", stroke_linecap="square")

    def layer(width_extra, color, opacity=1, dx=0, dy=0, soft=False):
        if dx or dy:
            s.open(f"translate({f(dx)} {f(dy)})")
        style = dict(common, stroke_linejoin="round", stroke_linecap="round") if soft else common
        if d:
            s.path(d, stroke=color, stroke_width=t + width_extra, opacity=opacity if opacity != 1 else None, **style)
        for px, py in dots:
            half = (t + width_extra) / 2
            s.rect(px - half, py - half, half * 2, half * 2, min(half * 0.3, 3), fill=color,
                   opacity=opacity if opacity != 1 else None)
        if dx or dy:
            s.close()

    if glow_color:
        gw = glow_w if glow_w is not None else t * 1.6
        for k, op in ((1.0, 0.07), (0.8, 0.08), (0.6, 0.1), (0.4, 0.13), (0.2, 0.16)):
            layer(2 * ow + gw * k, glow_color, op, soft=True)
    if shadow:
        layer(2 * ow, outline, 0.55, dx=t * 0.18, dy=t * 0.28)
    layer(2 * ow, outline)
    body = s.lin(0, y0, 0, y0 + h, [(0, fill_top), (0.52, fill_top if fill_top == fill_bottom else
                                                    _mid(fill_top, fill_bottom)), (1, fill_bottom)])
    layer(0, body)
    if shine:
        s.open(f"translate({f(-t * 0.12)} {f(-t * 0.16)})")
        if d:
            s.path(d, stroke="#ffffff", stroke_width=t * 0.22, opacity=0.45, **common)
        s.close()
    return width


def _mid(a, b):
    from svgkit_world import mix
    return mix(a, b, 0.35)


def plate_lettering(s, text, cx, cy, height, color, **kw):
    """Lettering in a neon colour: light top, saturated bottom, a glow of the same colour."""
    return lettering(s, text, cx, cy, height, fill_top=lighten(color, 0.7), fill_bottom=color,
                     glow_color=color, **kw)


def gold_lettering(s, text, cx, cy, height, **kw):
    return lettering(s, text, cx, cy, height, fill_top="#fff6c2", fill_bottom="#f0a020", **kw)


def dark_of(color):
    return darken(color, 0.6)
