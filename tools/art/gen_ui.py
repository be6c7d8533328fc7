#!/usr/bin/env python3
"""Writes the play screen's UI art: assets/art/dice/, assets/art/ui/ and assets/art/upgrade/ with their manifests.

Run from anywhere: python3 tools/art/gen_ui.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ui_dice  # noqa: E402
import ui_buttons  # noqa: E402
import ui_hud  # noqa: E402
import ui_play  # noqa: E402
import ui_upgrade  # noqa: E402
from svgkit_ui import Folder  # noqa: E402

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")


def dice():
    f = Folder(ART, "dice", "dice")
    for v in range(1, 7):
        f.one("spr_dice_face_%d" % v, "face_%d.svg" % v, ui_dice.face(v))
    for v in range(1, 7):
        f.one("spr_dice_gold_%d" % v, "gold_%d.svg" % v, ui_dice.face(v, golden=True))
    f.one("spr_dice_joker", "joker.svg", ui_dice.joker())
    f.one("spr_dice_gold_joker", "gold_joker.svg", ui_dice.joker(golden=True))
    f.sprite("spr_dice_roll", [("roll_%d.svg" % i, ui_dice.roll_frame(i)) for i in range(8)])
    f.write_manifest()


def ui():
    f = Folder(ART, "ui", "ui")
    ui_play.build(f)
    ui_buttons.build(f)
    ui_hud.build(f)
    f.write_manifest()


def upgrade():
    f = Folder(ART, "upgrade", "upgrade")
    ui_upgrade.build(f)
    f.write_manifest()


def main():
    dice()
    ui()
    upgrade()


if __name__ == "__main__":
    main()
