"""Drawing kit for the world art: an SVG builder limited to what the game's rasteriser reads, colour helpers
and shared shapes (glows, panels, buttons, gems, coins, stars)."""

import math

from svgcolour import darken, hexc, lighten, mix, rgb  # noqa: F401 (the kit re-exports them)

OUTLINE = "#0a0714"
NIGHT = "#0f0b1e"
DUSK = "#1c1535"
VIOLET_DEEP = "#2a2050"
NAVY = "#161a3a"
CYAN = "#00f3ff"
LIME = "#00ff83"
MAGENTA = "#ff33d1"
VIOLET = "#af8aff"
GOLD = "#ffd23f"
GEM = "#3de0ff"
RED = "#ff4a86"


def f(v):
    """Numbers written short: two decimals at most, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def rrect_d(x, y, w, h, r):
    """A rounded rectangle as a path, for shapes that need stroking with gradients."""
    r = min(r, w / 2, h / 2)
    return (f"M{f(x + r)} {f(y)} H{f(x + w - r)} A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)} "
            f"V{f(y + h - r)} A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)} H{f(x + r)} "
            f"A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)} V{f(y + r)} A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)} Z")


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def circle_points(cx, cy, r, n=24, rot=0):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)), cy + r * math.sin(math.radians(rot + i * 360 / n)))
            for i in range(n)]


class Svg:
    """One SVG document of W×H units; gradients get ids unique within the file."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, kind):
        self._n += 1
        return f"{kind}{self._n}"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            extra = f' stop-opacity="{f(op)}"' if op != 1 else ""
            out.append(f'<stop offset="{f(off)}" stop-color="{col}"{extra}/>')
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops):
        gid = self._id("l")
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
                         f'x2="{f(x2)}" y2="{f(y2)}">{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._id("r")
        focus = "" if fx is None else f' fx="{f(fx)}" fy="{f(fy)}"'
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" '
                         f'r="{f(r)}"{focus}>{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _attrs(attrs):
        out = []
        for k, v in attrs.items():
            if v is None:
                continue
            k = k.rstrip("_").replace("_", "-")
            out.append(f'{k}="{f(v) if isinstance(v, (int, float)) else v}"')
        return (" " + " ".join(out)) if out else ""

    def add(self, text):
        self.body.append(text)

    def el(self, tag, **attrs):
        self.body.append(f"<{tag}{self._attrs(attrs)}/>")

    def rect(self, x, y, w, h, rx=0, **a):
        if rx:
            a["rx"] = rx
        self.el("rect", x=x, y=y, width=w, height=h, **a)

    def circle(self, cx, cy, r, **a):
        self.el("circle", cx=cx, cy=cy, r=r, **a)

    def ellipse(self, cx, cy, rx, ry, **a):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **a)

    def path(self, d, **a):
        self.el("path", d=d, **a)

    def poly(self, points, **a):
        self.el("polygon", points=pts(points), **a)

    def line(self, x1, y1, x2, y2, **a):
        self.el("line", x1=x1, y1=y1, x2=x2, y2=y2, **a)

    def open(self, transform):
        self.body.append(f'<g transform="{transform}">')

    def close(self):
        self.body.append("</g>")

    def render(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(self.w)}" height="{f(self.h)}" '
                f'viewBox="0 0 {f(self.w)} {f(self.h)}">{defs}' + "\n".join(self.body) + "</svg>\n")


# ---- shared shapes -------------------------------------------------------------------------------------------

def glow(s, cx, cy, r, color, opacity=0.6, ry=None):
    """A soft round glow: a radial gradient that fades to nothing at its rim."""
    fill = s.rad(cx, cy, r, [(0, color, opacity), (0.45, color, opacity * 0.45), (1, color, 0)])
    if ry is None:
        s.circle(cx, cy, r, fill=fill)
    else:
        s.open(f"translate({f(cx)} {f(cy)}) scale(1 {f(ry / r)}) translate({f(-cx)} {f(-cy)})")
        s.circle(cx, cy, r, fill=fill)
        s.close()


def panel(s, x, y, w, h, r=28, accent=VIOLET, top="#232a5c", bottom="#11142e", border=3):
    """The dark navy panel of the interface: outline, a lit rim in the accent colour, a soft inner sheen."""
    s.rect(x, y, w, h, r, fill=OUTLINE)
    s.rect(x + border, y + border, w - 2 * border, h - 2 * border, r - border,
           fill=s.lin(0, y, 0, y + h, [(0, lighten(accent, 0.1)), (0.5, accent), (1, darken(accent, 0.45))]))
    inset = border + 5
    s.rect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, max(4, r - inset),
           fill=s.lin(0, y, 0, y + h, [(0, top), (1, bottom)]))
    s.rect(x + inset + 6, y + inset + 6, w - 2 * inset - 12, min(60, h * 0.22), max(4, r - inset - 4),
           fill="#ffffff", opacity=0.05)


def button(s, x, y, w, h, color, r=None):
    """A chunky button base: dark outline, a darker lip below and a glossy face."""
    r = h * 0.3 if r is None else r
    s.rect(x, y, w, h, r, fill=OUTLINE)
    s.rect(x + 3, y + 3, w - 6, h - 6, r - 3, fill=darken(color, 0.45))
    s.rect(x + 3, y + 3, w - 6, h - 12, r - 3,
           fill=s.lin(0, y, 0, y + h, [(0, lighten(color, 0.35)), (0.55, color), (1, darken(color, 0.2))]))
    s.rect(x + 10, y + 8, w - 20, (h - 12) * 0.36, (h - 12) * 0.18, fill="#ffffff", opacity=0.28)


def gem_shape(s, cx, cy, size, color=GEM, outline=3):
    """A faceted brilliant seen from the side: table on top, crown facets, a pointed pavilion."""
    w, h = size, size * 0.86
    top = cy - h * 0.42
    girdle = cy - h * 0.12
    bottom = cy + h * 0.5
    outer = [(cx - w * 0.27, top), (cx + w * 0.27, top), (cx + w * 0.5, girdle), (cx, bottom), (cx - w * 0.5, girdle)]
    s.poly(outer, fill=OUTLINE, stroke=OUTLINE, stroke_width=outline * 2, stroke_linejoin="round")
    light, dark = lighten(color, 0.55), darken(color, 0.45)
    s.poly([(cx - w * 0.27, top), (cx + w * 0.27, top), (cx + w * 0.5, girdle), (cx - w * 0.5, girdle)],
           fill=s.lin(cx - w / 2, top, cx + w / 2, girdle, [(0, light), (1, color)]))
    s.poly([(cx - w * 0.27, top), (cx - w * 0.1, girdle), (cx - w * 0.5, girdle)], fill=lighten(color, 0.75))
    s.poly([(cx + w * 0.27, top), (cx + w * 0.1, girdle), (cx + w * 0.5, girdle)], fill=mix(color, dark, 0.3))
    s.poly([(cx - w * 0.5, girdle), (cx - w * 0.1, girdle), (cx, bottom)], fill=color)
    s.poly([(cx - w * 0.1, girdle), (cx + w * 0.1, girdle), (cx, bottom)], fill=lighten(color, 0.3))
    s.poly([(cx + w * 0.1, girdle), (cx + w * 0.5, girdle), (cx, bottom)], fill=dark)
    s.poly([(cx - w * 0.2, top + h * 0.05), (cx - w * 0.05, top + h * 0.05), (cx - w * 0.17, girdle - h * 0.03)],
           fill="#ffffff", opacity=0.8)


def coin_shape(s, cx, cy, r, squash=1.0, color=GOLD):
    """A gold coin, squashed horizontally by `squash` (1 face on, near 0 edge on) for the spin."""
    rx = max(r * abs(squash), r * 0.12)
    edge = darken(color, 0.45)
    s.ellipse(cx, cy, rx + 2.5, r + 2.5, fill=OUTLINE)
    if abs(squash) < 0.98:
        s.ellipse(cx + (2 if squash >= 0 else -2), cy, rx, r, fill=edge)
    s.ellipse(cx, cy, rx, r, fill=s.lin(cx - rx, cy - r, cx + rx, cy + r,
                                         [(0, lighten(color, 0.55)), (0.5, color), (1, darken(color, 0.25))]))
    s.ellipse(cx, cy, rx * 0.72, r * 0.72, fill="none", stroke=darken(color, 0.3), stroke_width=2)
    if abs(squash) > 0.35:
        k = abs(squash)
        s.path(poly_d([(cx - rx * 0.12, cy - r * 0.38), (cx + rx * 0.12, cy - r * 0.38), (cx + rx * 0.12, cy + r * 0.38),
                       (cx - rx * 0.12, cy + r * 0.38)]), fill=darken(color, 0.3), opacity=min(1, k))
    s.ellipse(cx - rx * 0.35, cy - r * 0.4, rx * 0.25, r * 0.14, fill="#ffffff", opacity=0.7)


def die_face(s, cx, cy, size, value, rot=0, body="#f4f1ff", pip=OUTLINE, shade="#b9b2d9"):
    """A rounded white die seen face on, with its pips."""
    s.open(f"rotate({f(rot)} {f(cx)} {f(cy)})")
    h = size / 2
    s.rect(cx - h - 3, cy - h - 3, size + 6, size + 6, size * 0.22, fill=OUTLINE)
    s.rect(cx - h, cy - h, size, size, size * 0.2,
           fill=s.lin(cx - h, cy - h, cx + h, cy + h, [(0, "#ffffff"), (0.6, body), (1, shade)]))
    s.rect(cx - h + size * 0.08, cy - h + size * 0.06, size * 0.6, size * 0.16, size * 0.08, fill="#ffffff", opacity=0.7)
    q = size * 0.27
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
             5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}
    for dx, dy in spots[value]:
        s.circle(cx + dx * q, cy + dy * q, size * 0.09, fill=pip)
    s.close()


def rays(s, cx, cy, r_in, r_out, n, color, opacity, width_deg, rot=0):
    """Light rays around a point: long thin wedges that fade outward."""
    fill = s.rad(cx, cy, r_out, [(0, color, opacity), (r_in / r_out, color, opacity), (1, color, 0)])
    for i in range(n):
        a = math.radians(rot + i * 360 / n)
        da = math.radians(width_deg / 2)
        p = [(cx + r_in * math.cos(a - da * 0.3), cy + r_in * math.sin(a - da * 0.3)),
             (cx + r_out * math.cos(a - da), cy + r_out * math.sin(a - da)),
             (cx + r_out * math.cos(a + da), cy + r_out * math.sin(a + da)),
             (cx + r_in * math.cos(a + da * 0.3), cy + r_in * math.sin(a + da * 0.3))]
        s.poly(p, fill=fill)


def check_mark(s, cx, cy, size, color=LIME):
    d = poly_d([(cx - size * 0.32, cy + size * 0.02), (cx - size * 0.08, cy + size * 0.26),
                (cx + size * 0.34, cy - size * 0.24)], closed=False)
    s.path(d, fill="none", stroke=OUTLINE, stroke_width=size * 0.3, stroke_linecap="round", stroke_linejoin="round")
    s.path(d, fill="none", stroke=color, stroke_width=size * 0.18, stroke_linecap="round", stroke_linejoin="round")
