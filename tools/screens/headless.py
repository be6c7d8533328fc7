"""Headless runs of the game for pictures and clips: a prepared save, an input script, screenshots by frame."""
import json
import os
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BIN = os.environ.get("SHADOWROLL_BIN", os.path.join(ROOT, "build", "release", "shadowroll"))
# A player past the introduction with today's attendance taken, so play starts at once.
BASE = {"tutorial": True, "attend_claimed": True, "coin": "1850", "gem": 3000}


def write_save(folder, keys):
    """A plain (mode 0) save file: the 64-byte header, then the JSON body."""
    os.makedirs(folder, exist_ok=True)
    header = b"VAULT\0" + b"1.1.2\0" + b"\0" + b"\0" * 51
    with open(os.path.join(folder, "usersavesave.vault"), "wb") as f:
        f.write(header + json.dumps(dict(BASE, **keys)).encode())


def run(work, keys, lines, frames, seed=1, display=(1080, 2340), shots=(), locale=None):
    """Runs the game headless from the title (tapped at frame 5); returns the state dump at the last frame.
    `shots` lists (frame, png path) pairs."""
    save = tempfile.mkdtemp(dir=work)
    write_save(save, keys)
    script = os.path.join(save, "input.txt")
    with open(script, "w") as f:
        f.write("5 down 300 1000\n6 up 300 1000\n" + "\n".join(lines) + "\n")
    dump = os.path.join(save, "dump.json")
    cmd = [BIN, "--headless", "--display", "%dx%d" % display, "--save-dir", save, "--seed", str(seed),
           "--input", script, "--frames", str(frames), "--dump-state", dump]
    if locale:
        cmd += ["--locale", locale]
    for frame, path in shots:
        cmd += ["--screenshot", "%d:%s" % (frame, path)]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    with open(dump) as f:
        return json.load(f)


class Layout:
    """Where the home tab's controls are, in screen-layer units, from a dump's player."""

    def __init__(self, player):
        self.w2 = player["ui_ww"] / 2
        self.h2 = player["ui_hh"] / 2
        self.h3 = player["ui_hh"] / 3

    def pool(self, n):
        return (self.w2 + (n - 1) % 4 * 149 - 298 + 69.5, self.h2 + (-165 if n <= 4 else 1) + 78)

    def slots(self):
        return (self.w2, 2 * self.h3 + 80)

    def attack(self):
        return (self.w2, 2.5 * self.h3 - 26)


def drag(frame, start, end, steps=6, release=True):
    lines = ["%d down %.1f %.1f" % (frame, start[0], start[1])]
    for i in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * i / steps
        y = start[1] + (end[1] - start[1]) * i / steps
        lines.append("%d move %.1f %.1f" % (frame + i, x, y))
    if release:
        lines.append("%d up %.1f %.1f" % (frame + steps + 1, end[0], end[1]))
    return lines


def tap(frame, at):
    return ["%d down %.1f %.1f" % (frame, at[0], at[1]), "%d up %.1f %.1f" % (frame + 3, at[0], at[1])]


def best_five(pools):
    """Five pools to drag for a strong hand: golden dice first, then jokers, then the rest."""
    return sorted(pools, key=lambda n: (pools[n] < 10, pools[n] % 10 != 0))[:5]


def ready_pools(player):
    return {n: player["dice_%d_draw" % n] for n in range(1, 9) if player["dice_%d" % n] == 1}
