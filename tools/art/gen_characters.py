"""Writes the fighters' animations, streaks and aura (assets/art/characters), the enemies (assets/art/enemies)
and the character tab's portraits, icons and pictures (assets/art/portraits), each folder with its manifest.
Run from the repo root: python3 tools/art/gen_characters.py"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import chars_fighter as rig  # noqa: E402
import chars_enemies  # noqa: E402
import chars_screens  # noqa: E402
from chars_looks import LOOKS, ORDER, STREAKS  # noqa: E402
from svgkit_characters import Svg, lighten, smooth_d, sprite_entry  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
FIGHTER = (220, 220, 110, 205)
FIGHTER_SCALE = 1.1  # the body fills the frame with room for the widest swing
FPS = {"idle": 6, "atk": 14, "death": 9}


def write_folder(folder, group, space, sprites):
    """Writes every frame of every sprite and the folder's manifest; removes frames no longer made."""
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    made = set()
    entries = []
    for entry, docs in sprites:
        for name, doc in zip(entry["frames"], docs):
            with open(os.path.join(path, name), "w") as out:
                out.write(doc.text())
            made.add(name)
        entries.append(entry)
    for old in os.listdir(path):
        if old.endswith(".svg") and old not in made:
            os.remove(os.path.join(path, old))
    with open(os.path.join(path, "manifest.json"), "w") as out:
        json.dump({"group": group, "space": space, "sprites": entries}, out, indent=1)
        out.write("\n")
    return len(entries), len(made)


def fighter_sprites():
    w, h, ox, oy = FIGHTER
    out = []
    for look in ORDER:
        L = LOOKS[look]
        for anim, poses in (("idle", rig.idle_poses(L)), ("atk", rig.attack_poses(L)),
                            ("death", rig.death_poses(L))):
            docs = []
            for p in poses:
                s = Svg(w, h)
                if anim == "death":
                    s.ellipse(ox - 10 + p["px"] * 0.6, oy, 34 + abs(p["r"]) * 0.5, 6, "#000000", stroke="none",
                              opacity=0.35)
                else:
                    s.ellipse(ox + 2, oy, 30, 6, "#000000", stroke="none", opacity=0.35)
                rig.draw(s, L, p, ox, oy, FIGHTER_SCALE)
                docs.append(s)
            names = [f"ch_{look}_{anim}_{i}.svg" for i in range(len(docs))]
            out.append((sprite_entry(f"spr_ch_{look}_{anim}", names, (w, h), (ox, oy), FPS[anim], True), docs))
    return out


def streak(core, rim):
    """A short horizontal beam, soft-edged and bright; the game stretches it ten times its length."""
    s = Svg(60, 24)
    s.rect(0, 0, 60, 24, s.lin(0, 0, 0, 24, [(0, rim, 0), (0.3, rim, 0.55), (0.5, rim, 0.9), (0.7, rim, 0.55),
                                            (1, rim, 0)]), stroke="none")
    s.path(smooth_d([(2, 12), (10, 8.5), (50, 8.5), (58, 12), (50, 15.5), (10, 15.5)]),
           s.lin(0, 0, 60, 0, [(0, core, 0.5), (0.15, core), (0.85, core), (1, core, 0.5)]), stroke="none")
    s.rect(6, 10.6, 48, 2.8, "#ffffff", rx=1.4, stroke="none")
    return s


def aura_frame(i):
    """Skin 8's dark flame behind the fighter: violet-red tongues licking upward, four frames of a loop."""
    s = Svg(260, 260)
    cx, base = 130, 215
    s.ellipse(cx, base - 70, 92, 120, s.rad(cx, base - 70, 120, [(0, "#ff2a55", 0.5), (0.55, "#7a1a6a", 0.35),
                                                                  (1, "#2a0a30", 0)]), stroke="none")
    for layer, (color, width, height, alpha) in enumerate((("#3a0a3a", 74, 190, 0.85), ("#8a1a5a", 58, 160, 0.8),
                                                           ("#ff2a55", 40, 120, 0.7))):
        pts = []
        n = 7
        for k in range(n):
            a = k / (n - 1)
            x = cx - width + 2 * width * a
            flick = math.sin(i * math.pi / 2 + k * 1.9 + layer) * 14
            tip = base - height * (0.55 + 0.45 * math.sin(math.pi * a)) + flick
            pts.append((x, tip))
            if k < n - 1:
                pts.append((x + width / (n - 1), tip + 34 + layer * 4))
        pts += [(cx + width, base - 10), (cx + width * 0.6, base + 6), (cx - width * 0.6, base + 6),
                (cx - width, base - 10)]
        s.path(smooth_d(pts), color, stroke="none", opacity=alpha)
    s.ellipse(cx, base - 4, 70, 10, lighten("#ff2a55", 0.2), stroke="none", opacity=0.35)
    return s


def character_folder():
    sprites = fighter_sprites()
    for look, (core, rim) in STREAKS.items():
        name = f"ch_streak_{look}.svg"
        sprites.append((sprite_entry(f"spr_ch_streak_{look}", [name], (60, 24), (0, 12)), [streak(core, rim)]))
    aura = [aura_frame(i) for i in range(4)]
    sprites.append((sprite_entry("spr_ch_aura", [f"ch_aura_{i}.svg" for i in range(4)], (260, 260), (130, 215),
                                 8), aura))
    return sprites


FOLDERS = {
    "characters": ("world", character_folder),
    "enemies": ("world", lambda: chars_enemies.sprites()),
    "portraits": ("screen", lambda: chars_screens.sprites()),
}


def main():
    """With folder names as arguments only those are written."""
    report = []
    for folder, (space, make) in FOLDERS.items():
        if len(sys.argv) < 2 or folder in sys.argv[1:]:
            report.append((folder,) + write_folder(folder, folder, space, make()))
    for folder, n_sprites, n_files in report:
        print(f"{folder}: {n_sprites} sprites, {n_files} frames")


if __name__ == "__main__":
    main()
