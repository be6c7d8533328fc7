"""The tutorial's art: the guide who speaks, the speech box, the pointing hand, the marker of the guided drag and
the chevron beside NEXT."""

from svgkit_world import Svg, OUTLINE, CYAN, VIOLET, GOLD, glow, panel, lighten, star_points

# The hand's fingertip: the sprite's origin, so the game places the tip on what it points at.
HAND_TIP = (40, 6)


def guide():
    """The mentor: a hooded figure in violet robes with smiling eyes, holding up a lantern of cyan fire."""
    s = Svg(220, 260)
    glow(s, 150, 80, 90, CYAN, 0.4)
    robe = s.lin(0, 40, 0, 260, [(0, "#6a4ab8"), (1, "#2a1a5a")])
    s.path("M30 258 Q40 150 70 110 Q110 70 150 110 Q178 150 190 258 Z", fill=robe, stroke=OUTLINE, stroke_width=5,
           stroke_linejoin="round")
    s.path("M62 124 Q60 50 110 36 Q160 50 158 124 Q110 146 62 124 Z", fill="#4a2f90", stroke=OUTLINE, stroke_width=5,
           stroke_linejoin="round")
    s.path("M78 120 Q80 70 110 62 Q140 70 142 120 Q110 132 78 120 Z", fill="#0c0818")
    # Eyes curved like a smile, so the guide reads as a friend and not as another shadow.
    for x in (97, 123):
        glow(s, x, 98, 14, CYAN, 0.7)
        s.path(f"M{x - 8} 101 Q{x} 89 {x + 8} 101", fill="none", stroke="#e8ffff", stroke_width=4.5,
               stroke_linecap="round")
    # A gold clasp where the hood meets the robe.
    s.path("M84 132 Q110 146 136 132", fill="none", stroke=OUTLINE, stroke_width=9, stroke_linecap="round")
    s.path("M84 132 Q110 146 136 132", fill="none", stroke=GOLD, stroke_width=4.5, stroke_linecap="round")
    s.circle(110, 141, 8, fill=GOLD, stroke=OUTLINE, stroke_width=3)
    s.path("M150 160 Q168 130 160 100", fill="none", stroke=OUTLINE, stroke_width=16, stroke_linecap="round")
    s.path("M150 160 Q168 130 160 100", fill="none", stroke="#5a3ea8", stroke_width=9, stroke_linecap="round")
    s.line(160, 96, 160, 70, stroke=OUTLINE, stroke_width=4)
    s.path("M146 40 L174 40 L178 70 L142 70 Z", fill="#3a2a4a", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    s.rect(148, 44, 24, 22, 4, fill=s.rad(160, 55, 14, [(0, "#ffffff"), (0.5, "#9ffcff"), (1, CYAN)]))
    s.path("M142 40 L160 26 L178 40 Z", fill="#3a2a4a", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    s.path("M70 200 Q110 214 150 200", fill="none", stroke=GOLD, stroke_width=5, opacity=0.8)
    s.poly(star_points(110, 230, 12, 5), fill=GOLD, stroke=OUTLINE, stroke_width=2.5)
    return s


def speech_box():
    s = Svg(640, 260)
    panel(s, 2, 2, 636, 256, r=32, accent=VIOLET, top="#1e2350", bottom="#0e1030", border=4)
    for x in (30, 610):
        s.poly(star_points(x, 30, 9, 3.5, 4), fill=lighten(VIOLET, 0.4))
    return s


def pointing_hand():
    """A white glove pointing up, its fingertip at HAND_TIP; a dark rim keeps it clear on light and dark art."""
    s = Svg(110, 110)
    glow(s, 40, 24, 30, "#ffffff", 0.5)
    d = ("M30 20 Q30 8 40 8 Q50 8 50 20 L50 52 L58 50 Q68 48 72 56 L80 54 Q90 54 92 62 L96 62 Q106 64 104 76 "
         "L100 94 Q96 104 84 104 L52 104 Q44 104 40 96 L24 70 Q20 60 28 58 Q34 58 38 64 L30 56 Z")
    s.path(d, fill=OUTLINE, stroke=OUTLINE, stroke_width=9, stroke_linejoin="round")
    s.path(d, fill=s.lin(0, 8, 0, 104, [(0, "#ffffff"), (1, "#d8d0f0")]))
    for x, y in ((58, 52), (74, 56), (90, 64)):
        s.line(x, y + 2, x, y + 14, stroke="#9a90c0", stroke_width=3, stroke_linecap="round")
    s.rect(48, 92, 40, 12, 5, fill=CYAN, stroke=OUTLINE, stroke_width=3)
    return s


def pool_marker():
    s = Svg(150, 170)
    for r, op in ((70, 0.15), (64, 0.3)):
        s.rect(75 - r, 85 - r * 1.12, r * 2, r * 2.24, r * 0.4, fill="none", stroke=CYAN, stroke_width=12, opacity=op)
    s.rect(15, 18, 120, 134, 26, fill="none", stroke=OUTLINE, stroke_width=10)
    s.rect(15, 18, 120, 134, 26, fill="none", stroke="#9ffcff", stroke_width=5)
    for x, y, a in ((75, 6, 180), (75, 164, 0)):
        s.poly([(x - 10, y + (6 if a else -6)), (x + 10, y + (6 if a else -6)), (x, y + (-6 if a else 6))], fill="#9ffcff",
               stroke=OUTLINE, stroke_width=2.5)
    return s


def next_chevron():
    """The small arrow after NEXT, in the label's yellow-green."""
    s = Svg(24, 28)
    s.poly([(5, 4), (21, 14), (5, 24)], fill="#e8ff53", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    return s


def build_tutorial(g):
    g.sprite("spr_tut_guide", [guide()])
    g.sprite("spr_tut_box", [speech_box()])
    g.sprite("spr_tut_hand", [pointing_hand()], origin=HAND_TIP)
    g.sprite("spr_tut_marker", [pool_marker()])
    g.sprite("spr_tut_next", [next_chevron()])
