"""Writes the world art of Shadowroll: backgrounds, effects, pop-ups, title, shop, explore and tutorial pictures,
each folder with its manifest. Run from anywhere: python3 tools/art/gen_world.py"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ART = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "art"))

import importlib  # noqa: E402


class Group:
    """One art folder: its sprites in manifest order and the SVG files they use."""

    def __init__(self, folder, space):
        self.folder, self.space = folder, space
        self.sprites = []
        self.files = {}

    def sprite(self, name, frames, origin=None, fps=None, space=None, stem=None, subject=None):
        """Adds a sprite drawn by one or more Svg frames; the origin defaults to the centre. `subject` (x, y, w, h)
        is where the picture's figure stands, which the screens must leave uncovered."""
        w, h = frames[0].w, frames[0].h
        for fr in frames:
            assert (fr.w, fr.h) == (w, h), name
        stem = stem or name.replace("spr_", "", 1)
        names = [f"{stem}.svg"] if len(frames) == 1 else [f"{stem}_{i}.svg" for i in range(len(frames))]
        for file, fr in zip(names, frames):
            assert file not in self.files, file
            self.files[file] = fr.render()
        entry = {"name": name, "frames": names, "origin": list(origin or (w / 2, h / 2)), "size": [w, h]}
        if fps:
            entry["fps"] = fps
        if space and space != self.space:
            entry["space"] = space  # a hint for readers: this sprite is drawn in the other layer
        if subject:
            entry["subject"] = list(subject)
        entry["origin"] = [int(v) if float(v).is_integer() else v for v in entry["origin"]]
        self.sprites.append(entry)

    def write(self):
        out = os.path.join(ART, self.folder)
        os.makedirs(out, exist_ok=True)
        for old in os.listdir(out):
            if old.endswith(".svg") and old not in self.files:
                os.remove(os.path.join(out, old))
        for file, text in self.files.items():
            with open(os.path.join(out, file), "w") as fh:
                fh.write(text)
        manifest = {"group": self.folder, "space": self.space, "sprites": self.sprites}
        with open(os.path.join(out, "manifest.json"), "w") as fh:
            fh.write(json.dumps(manifest, indent=1) + "\n")
        return len(self.sprites), len(self.files)


def main():
    only = set(sys.argv[1:])
    groups = [
        (Group("backgrounds", "world"), "world_backgrounds", "build"),
        (Group("effects", "world"), "world_effects", "build"),
        (Group("popups", "screen"), "world_popups", "build"),
        (Group("title", "screen"), "world_screens", "build_title"),
        (Group("shop", "screen"), "world_screens", "build_shop"),
        (Group("explore", "screen"), "world_explore", "build_explore"),
        (Group("tutorial", "screen"), "world_tutorial", "build_tutorial"),
    ]
    for group, module, func in groups:
        if only and group.folder not in only:
            continue
        getattr(importlib.import_module(module), func)(group)
        sprites, files = group.write()
        print(f"{group.folder}: {sprites} sprites, {files} files")


if __name__ == "__main__":
    main()
