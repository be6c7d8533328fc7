"""The character tab's pictures in screen units: round-framed portraits of the four characters, tile icons and
full standing pictures of all thirteen looks, and the four characters together for the unlock pop-up."""

import chars_fighter as rig
from chars_looks import CHARACTERS, LOOKS, ORDER
from svgkit_characters import GOLD, OUTLINE, Svg, darken, lighten, sprite_entry


def _pose(L):
    return rig.idle_poses(L)[0]


# How a character's bust is fitted into its round portrait (scale, and shift right and down) so its weapon stays
# inside the rim: the knight's sword and the axe warrior's long axe would otherwise run out of the frame.
PORTRAIT_FIT = {"knight": (0.9, -8, 0), "archer": (0.97, -4, -2), "axe": (0.72, -18, -12)}


# The name plaque across the frame's foot reaches the picture's bottom edge, so the bust's cut, which lies
# below the frame, is always under it.
PLAQUE = (32, 133, 96, 25.5)


def portrait(look):
    """A bust in a round frame; hats may rise over the rim, the plaque hides the cut below."""
    L = LOOKS[look]
    k, dx, dy = PORTRAIT_FIT.get(look, (1, 0, 0))
    s = Svg(160, 160)
    s.circle(80, 80, 72, s.rad(60, 55, 95, [(0, lighten(L["tile"], 0.25)), (0.6, darken(L["tile"], 0.3)),
                                             (1, darken(L["tile"], 0.7))]), stroke="none")
    s.glow(84, 70, 56, L["eye"], 0.35)
    rig.draw(s, L, _pose(L), 76 + dx, 198 + dy, 1.45 * k, bust=True)
    s.circle(80, 80, 72, "none", stroke=OUTLINE, sw=9)
    s.circle(80, 80, 72, "none", stroke=s.lin(20, 20, 140, 140, [(0, lighten(GOLD, 0.4)), (1, darken(GOLD, 0.35))]),
             sw=5)
    px, py, pw, ph = PLAQUE
    s.rect(px, py, pw, ph, s.lin(0, py, 0, py + ph, [(0, lighten(L["tile"], 0.2)), (1, darken(L["tile"], 0.4))]),
           rx=9, sw=2.75)
    s.rect(px + 10, py + 7, pw - 20, 4, "#ffffff", rx=2, stroke="none", opacity=0.35)
    return s


# How much smaller a look's bust is drawn on its tile so tall headgear (plumes, horns, pointed hats) stays inside.
ICON_FIT = {"wizard_hat": 0.76, "witch_hat": 0.84, "horn_helm": 0.84, "knight_helm": 0.86, "crest_helm": 0.86,
            "spike_helm": 0.86, "reaper_hood": 0.9, "circlet": 0.86, "gat": 0.94, "fur_hood": 0.95}


# Looks whose weapon or shield would reach a tile's rounded corner, moved (right, down) to clear it.
ICON_NUDGE = {"axe": (-3, -8), "skin3": (-3, -4), "skin6": (9, 0)}


def icon(look):
    """A head-and-torso crop on a tile of the look's colour, the whole headgear inside the tile."""
    L = LOOKS[look]
    k = ICON_FIT.get(L["head"], 1.0)
    nx, ny = ICON_NUDGE.get(look, (0, 0))
    s = Svg(116, 116)
    # The frame's outer edge is the picture's: whatever the bust reaches past it (a blade, the cut of the torso)
    # lies under the frame or beyond the picture, never in a sliver outside the frame.
    s.rect(2.5, 2.5, 111, 111, s.lin(3, 3, 113, 113, [(0, lighten(L["tile"], 0.2)), (0.6, L["tile"]),
                                                       (1, darken(L["tile"], 0.45))]), rx=18.5, stroke="none")
    s.glow(60, 50, 48, L["eye"], 0.3)
    rig.draw(s, L, _pose(L), 54 + 6 * (1 - k) + nx, 154 - 22 * (1 - k) + ny, 1.15 * k, bust=True)
    s.rect(2.5, 2.5, 111, 111, "none", rx=18.5, stroke=OUTLINE, sw=5)
    s.rect(5.5, 5.5, 105, 105, "none", rx=15.5, stroke=lighten(L["tile"], 0.45), sw=2, opacity=0.8)
    return s


# Standing looks whose weapon would be cut off at the picture's edge, drawn (smaller, moved right) to fit.
FULL_FIT = {"skin5": (0.95, -20)}


def full(look):
    """The look standing, larger, on a soft pool of its colour."""
    L = LOOKS[look]
    k, dx = FULL_FIT.get(look, (1, 0))
    s = Svg(300, 300)
    s.ellipse(150, 286, 90, 14, s.rad(150, 286, 90, [(0, L["tile"], 0.7), (1, L["tile"], 0)]), stroke="none")
    s.ellipse(152, 286, 50, 9, "#000000", stroke="none", opacity=0.35)
    rig.draw(s, L, _pose(L), 136 + dx, 286, 1.6 * k)
    return s


def all_characters():
    s = Svg(420, 220)
    s.ellipse(210, 204, 200, 16, s.rad(210, 204, 200, [(0, "#af8aff", 0.55), (1, "#af8aff", 0)]), stroke="none")
    # 90 apart from x 44, so the axe warrior's axe at the right end stays inside the picture.
    for i, look in enumerate(CHARACTERS):
        L = LOOKS[look]
        x = 44 + i * 90
        s.ellipse(x + 2, 206, 30, 6, "#000000", stroke="none", opacity=0.35)
        rig.draw(s, L, _pose(L), x, 206, 1.25)
    return s


def sprites():
    out = []
    for look in CHARACTERS:
        out.append((sprite_entry(f"spr_portrait_{look}", [f"portrait_{look}.svg"], (160, 160), (80, 80)),
                    [portrait(look)]))
    for look in ORDER:
        out.append((sprite_entry(f"spr_icon_{look}", [f"icon_{look}.svg"], (116, 116), (58, 58)), [icon(look)]))
    for look in ORDER:
        out.append((sprite_entry(f"spr_full_{look}", [f"full_{look}.svg"], (300, 300), (150, 286)), [full(look)]))
    out.append((sprite_entry("spr_all_characters", ["all_characters.svg"], (420, 220), (210, 110)),
                [all_characters()]))
    return out
