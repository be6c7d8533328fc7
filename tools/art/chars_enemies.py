"""The 72 enemy looks: three sets (creatures, undead, demons and elementals) of six blocks, each block three
ordinary looks and a crowned or horned boss, made from the bodies and a palette per look. Walk cycles of four
frames, facing left."""

import math

import chars_enemy_bodies as b1
import chars_enemy_bodies2 as b2
import chars_enemy_bodies3 as b3
from svgkit_characters import Svg, darken, lighten, mix, smooth_d, sprite_entry

ORDINARY = (150, 150, 75, 140)
BOSS = (280, 280, 140, 265)
BOSS_SCALE = 1.75
FRAMES, FPS = 4, 8


def pal(body, eye, **over):
    p = dict(body=body, eye=eye, dark=darken(body, 0.35), light=lighten(body, 0.35), belly=lighten(body, 0.3),
             horn="#efe6cf", bone="#e8e0c8", flame="#ff7a1a", cloth=darken(body, 0.25), metal="#8d9bb8",
             wood="#8a5a30", mark=lighten(body, 0.55))
    p.update(over)
    return p


def _imp(s, P, lvl, ph):
    up = math.cos(ph * math.tau)
    # two bat wings on the back, the far one higher and darker, spread apart so both read
    for (rx, ry), (tx, ty), tone in (((2, -64), (34, -124), 0.4), ((10, -58), (60, -96), 0.0)):
        ty -= 8 * up
        c = darken(P["dark"], tone)
        # a bony arm out to the tip, then the membrane scalloped between three fingers back to the shoulder
        ex, ey = rx + (tx - rx) * 0.45 - 4, ry + (ty - ry) * 0.45 - 10
        f1 = (tx - 2, ty + 30)
        f2 = (rx + (tx - rx) * 0.55, ry + 24)
        pts = [(rx, ry), (ex, ey), (tx, ty), (tx + 2, ty + 12), ((tx + f1[0]) / 2 + 6, (ty + f1[1]) / 2 + 8), f1,
               ((f1[0] + f2[0]) / 2 + 2, (f1[1] + f2[1]) / 2 - 4), f2, ((f2[0] + rx) / 2, ry + 12), (rx, ry + 8)]
        s.poly(pts, s.lit(c, rx, ty, tx, ry + 20, 0.3), sw=2.4)
        s.line([(rx, ry), (ex, ey), (tx, ty)], darken(c, 0.45), 3.5)
        s.line([(ex, ey), f1], darken(c, 0.45), 2)
        s.line([(ex, ey), f2], darken(c, 0.45), 2)
    s.limb([(12, -40), (28, -34), (34, -48)], P["dark"], 4)
    s.poly([(34, -48), (30, -58), (40, -52)], P["dark"], sw=2)
    return b1.walker(s, P, lvl, ph, "imp")


BODIES = {
    "slime": b1.slime, "bat": b1.bat, "mushroom": b2.mushroom, "spider": b2.spider,
    "wolf": lambda s, P, l, ph: b1.quadruped(s, P, l, ph, "fur"),
    "goblin": lambda s, P, l, ph: b1.walker(s, P, l, ph, "goblin"),
    "skeleton": b3.skeleton, "zombie": b3.zombie, "mummy": b3.mummy,
    "ghost": lambda s, P, l, ph: b2.floater(s, P, l, ph, "ghost"),
    "wraith": lambda s, P, l, ph: b2.floater(s, P, l, ph, "wraith"),
    "bonedog": lambda s, P, l, ph: b1.quadruped(s, P, l, ph, "bone"),
    "imp": _imp,
    "fire": lambda s, P, l, ph: b2.floater(s, P, l, ph, "fire"),
    "ice": lambda s, P, l, ph: b2.floater(s, P, l, ph, "ice"),
    "golem": b2.golem, "gargoyle": b2.gargoyle,
    "hellhound": lambda s, P, l, ph: b1.quadruped(s, P, l, ph, "flame"),
}

# Each family's three palettes, used in the order its looks appear through the set's blocks.
SETS = {
    1: [("slime", [pal("#4fd86a", "#fff36a"), pal("#3f8cff", "#fff36a"), pal("#c040ff", "#ffe04a")]),
        ("bat", [pal("#7a52b0", "#ff4a4a"), pal("#3e3e66", "#3de0ff"), pal("#a02a44", "#ffe04a")]),
        ("wolf", [pal("#9aa0b4", "#ffe04a"), pal("#7a5a40", "#ff7a1a"), pal("#344470", "#3de0ff")]),
        ("spider", [pal("#4a3460", "#ff3a4a", mark="#ff3a4a"), pal("#2e5040", "#b6ff3a", mark="#b6ff3a"),
                    pal("#6a1e30", "#ffe04a", mark="#ffd23f")]),
        ("goblin", [pal("#6abf4a", "#ffe04a", cloth="#7a4a2a"),
                    pal("#4aa08f", "#ff5a3a", cloth="#4a3a6a", weapon="blade"),
                    pal("#b08a3a", "#ff3ad0", cloth="#3a2a2a", weapon="blade")]),
        ("mushroom", [pal("#e8383f", "#ffe04a", mark="#ffffff", light="#f4e6cc"),
                      pal("#3a7cff", "#ff5ce1", mark="#bfe8ff", light="#e6eef8"),
                      pal("#9a3aff", "#6dffb0", mark="#ffe04a", light="#efe0f8")])],
    2: [("skeleton", [pal("#3a3450", "#3de0ff", weapon="blade"), pal("#4a2a3a", "#ff3a4a", weapon="blade",
                                                                     bone="#ddd4ee"),
                      pal("#2a3a3a", "#6dffb0", weapon="club", bone="#d0e8d8", wood="#6a6a7a")]),
        ("ghost", [pal("#cfe6ff", "#3de0ff", horn="#ffffff"), pal("#b8ffd8", "#00c86a", horn="#ffffff"),
                   pal("#e0c8ff", "#ff33d1", horn="#ffffff")]),
        ("zombie", [pal("#7aa05a", "#ffe04a", cloth="#4a5a8a", weapon="none"),
                    pal("#8a9a8a", "#ff3a4a", cloth="#6a3a3a", weapon="none"),
                    pal("#5a8a7a", "#b6ff3a", cloth="#3a3a4a", weapon="none")]),
        ("mummy", [pal("#d8c8a0", "#3de0ff", cloth="#c8b890", weapon="none"),
                   pal("#b8a888", "#ff7a1a", cloth="#a89878", weapon="none"),
                   pal("#c8b8d8", "#ff33d1", cloth="#b8a8c8", weapon="none")]),
        ("wraith", [pal("#3a2a5a", "#00f3ff", horn="#b8a8ff"), pal("#24403e", "#b6ff3a", horn="#a8ffd8"),
                    pal("#4a1a2a", "#ff3a4a", horn="#ffb8c8")]),
        ("bonedog", [pal("#2a2438", "#ff3a4a"), pal("#1e2a38", "#3de0ff", bone="#d0e0e8"),
                     pal("#302418", "#b6ff3a", bone="#e8d0b0")])],
    3: [("imp", [pal("#e0403a", "#ffe04a", cloth="#3a1a1a", weapon="fork", metal="#c9c2b4"),
                 pal("#9a3ad0", "#ffe04a", cloth="#2a1a3a", weapon="fork", metal="#ffd23f"),
                 pal("#3a3a4a", "#ff3a4a", cloth="#1a1a22", weapon="fork", metal="#ff5a3a")]),
        ("fire", [pal("#ff7a1a", "#3de0ff", dark="#c0201a"), pal("#3a8cff", "#ffe04a", dark="#1a2a9a"),
                  pal("#3adf7a", "#ff33d1", dark="#1a7a3a")]),
        ("ice", [pal("#8fd8ff", "#2a5cff", light="#e8f8ff"), pal("#b8a0ff", "#ff33d1", light="#f0e8ff"),
                 pal("#6ff0d8", "#0a60c0", light="#e0fff8")]),
        ("golem", [pal("#8a8070", "#ff7a1a", mark="#ff7a1a"), pal("#5a6a7a", "#3de0ff", mark="#3de0ff"),
                   pal("#6a4a5a", "#ff33d1", mark="#ff33d1")]),
        ("gargoyle", [pal("#7a7a8a", "#ff3a4a"), pal("#5a5a7a", "#ffe04a"), pal("#5a3a3a", "#ff7a1a")]),
        ("hellhound", [pal("#3a1e1e", "#ffe04a", flame="#ff5a1a"), pal("#1e1e34", "#9fe8ff", flame="#3a8cff"),
                       pal("#34183a", "#ffe04a", flame="#ff33d1")])],
}

# Boss palettes per set: richer and darker than the ordinary looks, each block its own.
BOSS_TINT = {1: ["#ffd23f", "#ff4a86", "#3de0ff", "#00ff83", "#af8aff", "#ff33d1"],
             2: ["#3de0ff", "#00ff83", "#af8aff", "#ff4a86", "#ffd23f", "#ff33d1"],
             3: ["#ff7a1a", "#ff33d1", "#3de0ff", "#ffd23f", "#ff4a86", "#00f3ff"]}


def block_looks(set_no, block):
    """The three ordinary looks of a block: three families, each in the palette for that appearance."""
    fams = SETS[set_no]
    picks = [(block - 1) % 6, (block + 1) % 6, (block + 3) % 6]
    out = []
    for i in picks:
        name, palettes = fams[i]
        appearance = sum(1 for b in range(1, block) if i in ((b - 1) % 6, (b + 1) % 6, (b + 3) % 6))
        out.append((name, palettes[appearance % 3]))
    return out


def boss_look(set_no, block):
    name, palettes = SETS[set_no][(block - 1) % 6]
    base = palettes[(block - 1) // 2 % 3]
    tint = BOSS_TINT[set_no][block - 1]
    P = dict(base)
    P.update(body=mix(base["body"], darken(tint, 0.2), 0.3), dark=darken(mix(base["dark"], tint, 0.25), 0.15),
             horn="#ffe6a0" if set_no != 2 else "#e8e0ff")
    return name, P


def draw_enemy(s, name, P, lvl, ph, ox, oy, scale=1.0, boss=None):
    if lvl >= 5 or boss:
        s.glow(ox, oy - 62 * scale, 70 * scale, P["eye"], 0.35 if not boss else 0.45)
    s.open(f"translate({ox} {oy}) scale({scale})")
    top = BODIES[name](s, P, lvl, ph)
    if boss:
        if boss == "horns" or lvl >= 6:
            b1.horns(s, P, top[0] + 6, top[1] + 10, 1.3)
        if boss == "crown" or lvl >= 6:
            b1.crown(s, top[0], top[1] + 2, 30)
    s.close()


def sprites():
    out = []
    for set_no in (1, 2, 3):
        for block in range(1, 7):
            looks = [(str(i + 1), n, P, False) for i, (n, P) in enumerate(block_looks(set_no, block))]
            looks.append(("boss",) + boss_look(set_no, block) + (True,))
            for tag, name, P, boss in looks:
                w, h, ox, oy = BOSS if boss else ORDINARY
                docs = []
                for i in range(FRAMES):
                    s = Svg(w, h)
                    mark = ("horns" if set_no == 3 else "crown") if boss else None
                    draw_enemy(s, name, P, min(6, block + (1 if boss else 0)), i / FRAMES, ox, oy,
                               BOSS_SCALE if boss else 1.0, mark)
                    docs.append(s)
                base = f"enemy_{set_no}_{block}_{tag}"
                out.append((sprite_entry(f"spr_{base}", [f"{base}_{i}.svg" for i in range(FRAMES)], (w, h), (ox, oy),
                                         FPS, True), docs))
    return out


__all__ = ["sprites", "block_looks", "boss_look", "draw_enemy", "smooth_d"]
