"""Explore tab and gold-rush art (destination cards, lock, enter button, the vault backdrop, the gold golem, the
timing bar and pointer, the PERFECT / GOOD / MISS plates, the attack button, the reward box)."""

import math
import random

from svgkit_world import (Svg, OUTLINE, LIME, MAGENTA, GOLD, GEM, glow, panel, button, darken, mix, gem_shape,
                          coin_shape, rays, poly_d)
from svgkit_world_letters import lettering, plate_lettering, gold_lettering
from world_backgrounds import crystal
import world_wide


# Where the gold card's golem stands (its arms and feet included), in card units.
GOLD_CARD_GOLEM = (362, 100, 136, 126)


def dest_card(kind):
    s = Svg(600, 300)
    gold = kind == "gold"
    accent = GOLD if gold else GEM
    panel(s, 2, 2, 596, 296, r=28, accent=accent, top="#3a2a18" if gold else "#142a50", bottom="#140c08" if gold else "#080c20")
    rng = random.Random(5 if gold else 6)
    # The light around each destination's subject fades out inside the card's border.
    if gold:
        glow(s, 420, 190, 170, GOLD, 0.45, ry=102)
        rays(s, 420, 190, 40, 102, 14, "#fff0a0", 0.2, 6)
        for i in range(22):
            coin_shape(s, 330 + rng.uniform(0, 190), 250 - rng.uniform(0, 40) - abs(i % 7 - 3) * 6, 16, rng.choice((1, 0.7, 0.4)))
        golem(s, 430, 170, 0.45, 0)
    else:
        glow(s, 430, 180, 160, GEM, 0.4, ry=112)
        for x, h, col, lean in ((340, 150, "#3de0ff", -20), (400, 220, "#af8aff", 4), (470, 170, "#3de0ff", 18), (530, 110, "#ff33d1", 26)):
            crystal(s, x, 280, 56, h, col, lean)
    s.rect(14, 14, 572, 272, 22, fill=s.lin(14, 0, 600, 0, [(0, "#000000", 0.55), (0.55, "#000000", 0), (1, "#000000", 0)]))
    return s


def lock():
    s = Svg(120, 140)
    s.path("M30 66 L30 44 A30 30 0 0 1 90 44 L90 66", fill="none", stroke=OUTLINE, stroke_width=20)
    s.path("M30 66 L30 44 A30 30 0 0 1 90 44 L90 66", fill="none", stroke="#b8bcd0", stroke_width=11)
    s.rect(12, 60, 96, 74, 14, fill=OUTLINE)
    s.rect(16, 64, 88, 66, 11, fill=s.lin(0, 64, 0, 130, [(0, "#ffe27a"), (0.5, GOLD), (1, "#b07810")]))
    s.rect(22, 70, 76, 12, 6, fill="#ffffff", opacity=0.4)
    s.circle(60, 94, 10, fill=OUTLINE)
    s.poly([(54, 96), (66, 96), (68, 116), (52, 116)], fill=OUTLINE)
    return s


def enter_button():
    s = Svg(247, 139)
    glow(s, 123, 70, 120, LIME, 0.3, ry=66)
    button(s, 14, 24, 219, 92, "#22c76a")
    return s


def gold_back():
    s = Svg(800, 1503)
    rng = random.Random(21)
    s.rect(0, 0, 800, 1503, fill=s.lin(0, 0, 0, 1503, [(0, "#120a06"), (0.45, "#3a2410"), (0.75, "#2a1808"), (1, "#0a0604")]))
    glow(s, 400, 560, 520, GOLD, 0.35)
    rays(s, 400, 560, 60, 760, 20, "#ffe080", 0.12, 6)
    for x in (90, 710):
        s.rect(x - 50, 0, 100, 1503, fill="#2a1a0c", stroke=OUTLINE, stroke_width=6)
        s.rect(x - 30, 0, 14, 1503, fill="#ffd890", opacity=0.12)
    for i in range(70):
        y = 1000 + rng.uniform(0, 260)
        coin_shape(s, rng.uniform(0, 800), y, 16 + (y - 1000) / 30, rng.choice((1, 0.7, 0.4)))
    for i in range(8):
        gem_shape(s, rng.uniform(40, 760), 1060 + rng.uniform(0, 200), rng.uniform(30, 44), rng.choice((GEM, MAGENTA, LIME)))
    for i in range(40):
        glow(s, rng.uniform(0, 800), rng.uniform(100, 1100), rng.uniform(4, 9), "#ffe890", 0.8)
    return s


def golem(s, cx, cy, k, frame):
    """A golem of stacked gold bars with a coin heart; frame 1 squashes it a little for the idle bounce."""
    sq = 1 if frame == 0 else 0.95
    s.open(f"translate({cx:.1f} {cy:.1f}) scale({k:.3f} {k * sq:.3f})")
    gold = s.lin(-120, -140, 120, 140, [(0, "#fff2a0"), (0.45, GOLD), (1, "#a86a10")])
    for d in ("M-70 120 L-90 40 L-50 40 L-30 120 Z", "M70 120 L90 40 L50 40 L30 120 Z"):
        s.path(d, fill=gold, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round")
    s.path("M-100 50 L-120 -60 L-70 -90 L70 -90 L120 -60 L100 50 Q0 80 -100 50 Z", fill=gold, stroke=OUTLINE, stroke_width=7,
           stroke_linejoin="round")
    lift = 0 if frame == 0 else 8
    for side in (-1, 1):
        golem_arm(s, side, lift, gold)
    s.path("M-60 -90 L-50 -150 L50 -150 L60 -90 Z", fill=gold, stroke=OUTLINE, stroke_width=7, stroke_linejoin="round")
    for x in (-22, 22):
        glow(s, x, -118, 20, "#ff5a3a", 0.8)
        s.rect(x - 10, -124, 20, 12, 4, fill="#fff0e0", stroke=OUTLINE, stroke_width=3)
    s.rect(-80, -70, 60, 22, 6, fill="#ffffff", opacity=0.3)
    for y in (-30, 10):
        s.line(-96, y, 96, y, stroke="#a86a10", stroke_width=5, opacity=0.7)
    glow(s, 0, -20, 50, "#ffffff", 0.4)
    s.poly([(-30, -150), (-20, -178), (-6, -158), (6, -182), (18, -158), (32, -176), (30, -150)], fill=GEM, stroke=OUTLINE,
           stroke_width=4, stroke_linejoin="round")
    s.close()
    coin_shape(s, cx, cy - 20 * k, 26 * k)


def ingot(s, a, b, w, fill):
    """A gold bar laid from point a to point b, `w` thick, with a lit top face."""
    (x0, y0), (x1, y1) = a, b
    L = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / L * w / 2, (x1 - x0) / L * w / 2
    s.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], fill=fill, stroke=OUTLINE,
           stroke_width=6, stroke_linejoin="round")
    s.poly([(x0 + nx * 0.7, y0 + ny * 0.7), (x1 + nx * 0.7, y1 + ny * 0.7), (x1 + nx * 0.25, y1 + ny * 0.25),
            (x0 + nx * 0.25, y0 + ny * 0.25)], fill="#fff6c0", opacity=0.35)


def golem_arm(s, side, lift, gold):
    """An arm of two gold bars hinged on a coin at the elbow, ending in a heavy block fist with knuckles."""
    shoulder, elbow, wrist = (side * 100, -66), (side * 126, -10 - lift), (side * 120, 52 - lift * 2)
    s.circle(shoulder[0], shoulder[1], 24, fill=gold, stroke=OUTLINE, stroke_width=6)
    ingot(s, shoulder, elbow, 36, gold)
    ingot(s, elbow, wrist, 32, gold)
    coin_shape(s, elbow[0], elbow[1], 16)
    fx, fy = wrist
    s.rect(fx - 26, fy - 6, 52, 46, 13, fill=gold, stroke=OUTLINE, stroke_width=6)
    for k in (-13, 0, 13):
        s.line(fx + k, fy + 8, fx + k, fy + 30, stroke="#a86a10", stroke_width=4, stroke_linecap="round")
    s.rect(fx - 19, fy, 26, 8, 4, fill="#ffffff", opacity=0.35)


def gold_enemy(frame):
    s = Svg(300, 300)
    glow(s, 150, 160, 150, GOLD, 0.35)
    s.ellipse(150, 280, 100, 14, fill="#000000", opacity=0.35)
    golem(s, 150, 168, 0.92, frame)
    return s


def gold_bar():
    s = Svg(520, 60)
    s.rect(4, 8, 512, 44, 22, fill=OUTLINE)
    s.rect(8, 12, 504, 36, 18, fill=s.lin(0, 12, 0, 48, [(0, "#2a1e10"), (1, "#140c06")]))
    s.rect(16, 34, 488, 8, 4, fill="#3a2a14")
    for x in range(40, 500, 40):
        s.rect(x - 1.5, 16, 3, 8, fill="#6a4a20")
    s.rect(8, 12, 504, 36, 18, fill="none", stroke=GOLD, stroke_width=3)
    return s


def gold_pointer():
    s = Svg(40, 50)
    glow(s, 20, 22, 20, "#ffffff", 0.5)
    s.poly([(4, 6), (36, 6), (20, 44)], fill="#ffffff", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    s.poly([(10, 10), (22, 10), (16, 24)], fill=GOLD, opacity=0.6)
    return s


def result_plate(word, color):
    s = Svg(300, 90)
    plate_lettering(s, word, 150, 45, 58, color, max_width=280)
    return s


def gold_atk():
    s = Svg(240, 240)
    glow(s, 120, 120, 120, GOLD, 0.5)
    s.circle(120, 124, 98, fill=OUTLINE)
    s.circle(120, 124, 94, fill="#a06010")
    s.circle(120, 118, 92, fill=s.lin(0, 30, 0, 210, [(0, "#fff2a0"), (0.5, GOLD), (1, "#c07a10")]))
    s.circle(120, 118, 74, fill=s.lin(0, 44, 0, 192, [(0, "#ffcb3a"), (1, "#fff0a0")]), stroke="#b07010", stroke_width=4)
    blade = "M72 162 L150 84 L168 70 L160 92 L84 170 Z"
    s.path(blade, fill="#ffffff", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    s.path("M70 140 L96 166", stroke=OUTLINE, stroke_width=14, stroke_linecap="round")
    s.path("M70 140 L96 166", stroke="#7a3a10", stroke_width=7, stroke_linecap="round")
    s.path("M64 172 L78 158", stroke=OUTLINE, stroke_width=12, stroke_linecap="round")
    s.ellipse(92, 70, 34, 14, fill="#ffffff", opacity=0.45)
    return s


def reward_box():
    s = Svg(360, 110)
    panel(s, 2, 2, 356, 106, r=30, accent=GOLD, top="#3a2a14", bottom="#1a1008")
    coin_shape(s, 52, 55, 26)
    return s


def build_explore(g):
    g.sprite("spr_exp_gold_card", [dest_card("gold")], subject=GOLD_CARD_GOLEM)
    g.sprite("spr_exp_cave_card", [dest_card("cave")])
    g.sprite("spr_exp_lock", [lock()])
    g.sprite("spr_exp_enter", [enter_button()])
    g.sprite("spr_gold_back", [world_wide.gold_wide(gold_back())], origin=(world_wide.WIDE / 2, 0))
    g.sprite("spr_gold_enemy", [gold_enemy(0), gold_enemy(1)], fps=3)
    g.sprite("spr_gold_bar", [gold_bar()])
    g.sprite("spr_gold_pointer", [gold_pointer()])
    g.sprite("spr_gold_perfect", [result_plate("PERFECT!", "#00ff83")])
    g.sprite("spr_gold_good", [result_plate("GOOD", "#ffd23f")])
    g.sprite("spr_gold_miss", [result_plate("MISS", "#ff4a86")])
    g.sprite("spr_gold_atk", [gold_atk()])
    g.sprite("spr_gold_reward_box", [reward_box()])
