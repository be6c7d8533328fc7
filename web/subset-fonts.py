#!/usr/bin/python3
"""Copies the game's assets for the browser with every font cut down to the characters the game can show:
all of printable ASCII, and every other character of the text tables, the asset manifests and the game's
sources (number units and signs live there). The desktop keeps the whole fonts; the browser downloads a
fraction of them.

    web/subset-fonts.py ASSETS_IN ASSETS_OUT SOURCE_ROOT
"""
import logging
import pathlib
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def shown_characters(root: pathlib.Path) -> set:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars.update("\u00a0")
    files = list((root / "assets").rglob("*.csv")) + list((root / "assets").rglob("*.json"))
    files += [p for p in (root / "src").rglob("*") if p.suffix in (".cpp", ".h")]
    for path in files:
        chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) >= 0x80)
    return chars


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    src, dst, root = (pathlib.Path(a) for a in sys.argv[1:])
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    if dst.exists():
        shutil.rmtree(dst)
    shutil.copytree(src, dst)
    chars = shown_characters(root)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    for font_path in sorted((dst / "fonts").glob("*")):
        if font_path.suffix.lower() not in (".ttf", ".otf"):
            continue
        font = TTFont(str(font_path))
        cmap = font.getBestCmap()
        wanted = [c for c in chars if ord(c) in cmap]
        sub = subset.Subsetter(options)
        sub.populate(unicodes=[ord(c) for c in wanted])
        sub.subset(font)
        font.save(str(font_path))
        # Every character the whole font drew, the cut one still draws.
        kept = TTFont(str(font_path)).getBestCmap()
        missing = [c for c in wanted if ord(c) not in kept]
        if missing:
            print(f"{font_path.name}: lost {''.join(missing)}", file=sys.stderr)
            return 1
        before = (src / "fonts" / font_path.name).stat().st_size
        print(f"{font_path.name}: {len(wanted)} characters, {before // 1024} KB -> {font_path.stat().st_size // 1024} KB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
