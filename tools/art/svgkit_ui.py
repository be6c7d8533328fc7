"""Shared drawing kit of the UI art generator: an SVG builder, shapes, glossy plates and block lettering.

Only what SDL_image's SVG loader draws is used: paths, rects, circles, ellipses, polygons, groups with
transforms, and gradients in user-space coordinates declared in <defs>.
"""
import json
import math
import os

OUTLINE = "#0a0714"
NAVY_0 = "#0f0b1e"
NAVY_1 = "#1c1535"
NAVY_2 = "#2a2050"
NAVY_3 = "#3a2f6b"
GOLD = "#ffd23f"
GEM = "#3de0ff"

HAND_COLOURS = {
    1: (118, 154, 255),
    2: (175, 138, 255),
    3: (0, 243, 255),
    4: (252, 255, 148),
    5: (0, 255, 131),
    6: (255, 74, 134),
    7: (255, 51, 209),
}


def hexc(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in rgb)


def mix(a, b, t):
    """Blend two '#rrggbb' colours; t = 0 gives a."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return hexc([pa[i] + (pb[i] - pa[i]) * t for i in range(3)])


def num(v):
    if isinstance(v, str):
        return v
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def el(tag, children=None, **attrs):
    parts = []
    for k, v in attrs.items():
        if v is None:
            continue
        parts.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), num(v)))
    head = "<%s %s" % (tag, " ".join(parts)) if parts else "<" + tag
    if children:
        return head + ">" + "".join(children) + "</%s>" % tag
    return head + "/>"


class Svg:
    """One sprite frame: W x H units, viewBox 0 0 W H, gradients with ids unique in the file."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.count = 0

    def _id(self):
        self.count += 1
        return "gr%d" % self.count

    def linear(self, x1, y1, x2, y2, stops):
        gid = self._id()
        self.defs.append(el("linearGradient", _stops(stops), id=gid, gradientUnits="userSpaceOnUse",
                            x1=x1, y1=y1, x2=x2, y2=y2))
        return "url(#%s)" % gid

    def radial(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._id()
        self.defs.append(el("radialGradient", _stops(stops), id=gid, gradientUnits="userSpaceOnUse",
                            cx=cx, cy=cy, r=r, fx=fx, fy=fy))
        return "url(#%s)" % gid

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
                % (num(self.w), num(self.h), num(self.w), num(self.h)))
        defs = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        return head + defs + "".join(self.body) + "</svg>\n"


def _stops(stops):
    out = []
    for s in stops:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else 1
        out.append(el("stop", offset=off, stop_color=col, stop_opacity=op if op != 1 else None))
    return out


# ---- shapes -------------------------------------------------------------------------------------------

def rect(x, y, w, h, r=0, **a):
    return el("rect", x=x, y=y, width=w, height=h, rx=r or None, ry=r or None, **a)


def circle(cx, cy, r, **a):
    return el("circle", cx=cx, cy=cy, r=r, **a)


def ellipse(cx, cy, rx, ry, **a):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **a)


def path(d, **a):
    return el("path", d=d, **a)


def poly(points, **a):
    return el("polygon", points=" ".join("%s,%s" % (num(x), num(y)) for x, y in points), **a)


def group(children, transform=None, **a):
    return el("g", list(children), transform=transform, **a)


def pts_path(points, closed=True):
    d = "M" + " L".join("%s %s" % (num(x), num(y)) for x, y in points)
    return d + (" Z" if closed else "")


def round_rect_path(x, y, w, h, tl, tr=None, br=None, bl=None):
    tr = tl if tr is None else tr
    br = tl if br is None else br
    bl = tl if bl is None else bl
    d = ["M%s %s" % (num(x + tl), num(y)), "L%s %s" % (num(x + w - tr), num(y))]
    if tr:
        d.append("A%s %s 0 0 1 %s %s" % (num(tr), num(tr), num(x + w), num(y + tr)))
    d.append("L%s %s" % (num(x + w), num(y + h - br)))
    if br:
        d.append("A%s %s 0 0 1 %s %s" % (num(br), num(br), num(x + w - br), num(y + h)))
    d.append("L%s %s" % (num(x + bl), num(y + h)))
    if bl:
        d.append("A%s %s 0 0 1 %s %s" % (num(bl), num(bl), num(x), num(y + h - bl)))
    d.append("L%s %s" % (num(x), num(y + tl)))
    if tl:
        d.append("A%s %s 0 0 1 %s %s" % (num(tl), num(tl), num(x + tl), num(y)))
    return " ".join(d) + " Z"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def ring_path(cx, cy, r_out, r_in):
    """An annulus as one path (even-odd by opposite winding)."""
    return ("M%s %s A%s %s 0 1 1 %s %s A%s %s 0 1 1 %s %s Z " % (
        num(cx - r_out), num(cy), num(r_out), num(r_out), num(cx + r_out), num(cy), num(r_out), num(r_out),
        num(cx - r_out), num(cy)) +
        "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %s Z" % (
        num(cx - r_in), num(cy), num(r_in), num(r_in), num(cx + r_in), num(cy), num(r_in), num(r_in),
        num(cx - r_in), num(cy)))


def arc_path(cx, cy, r, a0, a1):
    """An open arc from angle a0 to a1 (degrees, clockwise on screen)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s" % (num(x0), num(y0), num(r), num(r), large, num(x1), num(y1))


def stroke(d, colour, width, **a):
    return path(d, fill="none", stroke=colour, stroke_width=width, stroke_linecap="round",
                stroke_linejoin="round", **a)


def outlined(d, fill, outline_w=3, outline=OUTLINE, **a):
    """A filled shape with the dark outline of the art direction."""
    return path(d, fill=fill, stroke=outline, stroke_width=outline_w, stroke_linejoin="round", **a)


# ---- plates and buttons -------------------------------------------------------------------------------

def glossy_plate(svg, x, y, w, h, r, top, mid, bottom, lip, outline_w=3, gloss=0.42, shadow=True):
    """A raised, glossy plate lit from the upper left: drop shadow, dark lip, gradient face, gloss cap."""
    out = []
    lip_h = max(4, h * 0.07)
    if shadow:
        out.append(path(round_rect_path(x + 1, y + 4, w, h, r), fill=OUTLINE, opacity=0.45))
    out.append(outlined(round_rect_path(x, y, w, h, r), lip, outline_w))
    face = svg.linear(x, y, x + w * 0.25, y + h - lip_h, [(0, top), (0.55, mid), (1, bottom)])
    out.append(path(round_rect_path(x + 1.5, y + 1.5, w - 3, h - lip_h - 1.5, max(0, r - 1.5)), fill=face))
    if gloss > 0:
        gh = (h - lip_h) * 0.46
        g = svg.linear(x, y, x, y + gh, [(0, "#ffffff", gloss), (1, "#ffffff", 0)])
        out.append(path(round_rect_path(x + 5, y + 4, w - 10, gh, max(0, r - 4), max(0, r - 4), 6, 6), fill=g))
    return out


def round_button(svg, cx, cy, r, top, mid, bottom, lip, outline_w=3):
    out = [circle(cx + 1, cy + 4, r, fill=OUTLINE, opacity=0.45),
           circle(cx, cy, r, fill=lip, stroke=OUTLINE, stroke_width=outline_w)]
    face = svg.linear(cx - r * 0.5, cy - r, cx + r * 0.3, cy + r, [(0, top), (0.55, mid), (1, bottom)])
    out.append(circle(cx, cy - r * 0.06, r * 0.92, fill=face))
    g = svg.linear(cx, cy - r, cx, cy, [(0, "#ffffff", 0.5), (1, "#ffffff", 0)])
    out.append(ellipse(cx, cy - r * 0.45, r * 0.7, r * 0.42, fill=g))
    return out


def glow(svg, cx, cy, r, colour, strength=0.8):
    g = svg.radial(cx, cy, r, [(0, colour, strength), (0.45, colour, strength * 0.45), (1, colour, 0)])
    return circle(cx, cy, r, fill=g)


# ---- block lettering ----------------------------------------------------------------------------------
# Strokes on a 4 x 6 grid (x right, y down), drawn with round caps; curves as SVG path commands.
GLYPHS = {
    "A": "M0 6 L0 2 Q0 0 2 0 Q4 0 4 2 L4 6 M0 3.4 L4 3.4",
    "E": "M4 0 L0 0 L0 6 L4 6 M0 3 L3.2 3",
    "F": "M4 0 L0 0 L0 6 M0 3 L3.2 3",
    "M": "M0 6 L0 0 L2 3.2 L4 0 L4 6",
    "N": "M0 6 L0 0 L4 6 L4 0",
    "O": "M2 0 Q4 0 4 2 L4 4 Q4 6 2 6 Q0 6 0 4 L0 2 Q0 0 2 0 Z",
    "W": "M0 0 L0.9 6 L2 2.6 L3.1 6 L4 0",
    "X": "M0 0 L4 6 M4 0 L0 6",
}


def lettering(word, x, y, height, fill, outline=OUTLINE, weight=1.05, outline_w=0.7, spacing=1.25,
              anchor="middle"):
    """A word of stroke letters, `height` units tall with its top at y; x is its centre (or left edge)."""
    scale = height / (6 + weight)
    advance = 4 + weight + spacing
    total = (len(word) * advance - spacing) * scale
    left = x - total / 2 if anchor == "middle" else x
    back, front = [], []
    for i, ch in enumerate(word):
        d = GLYPHS.get(ch)
        if d is None:
            continue
        tx = left + (i * advance + weight / 2) * scale
        ty = y + weight / 2 * scale
        tf = "translate(%s %s) scale(%s)" % (num(tx), num(ty), num(scale))
        back.append(group([stroke(d, outline, weight + 2 * outline_w)], transform=tf))
        front.append(group([stroke(d, fill, weight)], transform=tf))
    return back + front


# ---- output -------------------------------------------------------------------------------------------

class Folder:
    """One art folder: writes the frames and collects the manifest entries in order."""

    def __init__(self, root, folder, group_name):
        self.dir = os.path.join(root, folder)
        self.group = group_name
        self.sprites = []
        os.makedirs(self.dir, exist_ok=True)
        for f in os.listdir(self.dir):
            if f.endswith(".svg"):
                os.remove(os.path.join(self.dir, f))

    def sprite(self, name, frames, origin=None, fps=None):
        """frames: list of (file name, Svg); origin defaults to the centre."""
        w, h = frames[0][1].w, frames[0][1].h
        for fname, svg in frames:
            assert (svg.w, svg.h) == (w, h), name
            with open(os.path.join(self.dir, fname), "w") as f:
                f.write(svg.text())
        entry = {"name": name, "frames": [f for f, _ in frames],
                 "origin": list(origin) if origin else [w / 2, h / 2], "size": [w, h]}
        entry["origin"] = [int(v) if float(v).is_integer() else v for v in entry["origin"]]
        if fps:
            entry["fps"] = fps
        self.sprites.append(entry)

    def one(self, name, fname, svg, origin=None):
        self.sprite(name, [(fname, svg)], origin)

    def write_manifest(self):
        lines = ['{ "group": "%s", "space": "screen",' % self.group, '  "sprites": [']
        for i, s in enumerate(self.sprites):
            lines.append("    " + json.dumps(s) + ("," if i + 1 < len(self.sprites) else ""))
        lines.append("  ] }")
        with open(os.path.join(self.dir, "manifest.json"), "w") as f:
            f.write("\n".join(lines) + "\n")
