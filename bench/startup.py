#!/usr/bin/env python3
"""Start-up to the first frame in a window, for scripts/bench-report: the game (--frames 1) beside a bare SDL
window presenting its first frame (shadowroll_bench_tools bare-first-frame), run after one another repetition by
repetition so a busy machine moves both alike. The art cache is a folder of its own (XDG_CACHE_HOME), emptied
for the cold starts and kept for the warm ones; the art files a warm start writes again are counted. Cold
starts are taken at the default display, whose title art the package ships ready-drawn, and at a 1440x3200
display, which has none and rasterises it. The
graphics driver's own cache of compiled shaders (Mesa keeps it under XDG_CACHE_HOME too) is not the game's: two
untimed starts of each fill it first (the driver keeps some of what the first compiled only after the second),
so a cold start measures the game with its art cache empty on a machine that has drawn with that driver
before, not the driver compiling its shaders for the first time.
usage: startup.py GAME BENCH_TOOLS SAVE_DIR OUT.json [RUNS]"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time


def timed(cmd, env):
    start = time.perf_counter()
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    return time.perf_counter() - start, done.returncode


def kept_art(cache):
    """Each kept art file's identity and time: a file written again has a new one."""
    out = {}
    for folder, _, files in os.walk(cache):
        for f in files:
            if f.endswith(".px"):
                st = os.stat(os.path.join(folder, f))
                out[os.path.join(folder, f)] = (st.st_ino, st.st_mtime_ns)
    return out


def main():
    game, tools, saves, out = sys.argv[1:5]
    runs = int(sys.argv[5]) if len(sys.argv) > 5 else 10
    home = tempfile.mkdtemp(prefix="shadowroll-startup-")
    env = dict(os.environ, XDG_CACHE_HOME=home)
    art = os.path.join(home, "shadowroll", "art")
    game_cmd = [game, "--save-dir", saves, "--frames", "1"]
    bare_cmd = [tools, "bare-first-frame"]
    result = {"cold": [], "warm": [], "bare_cold": [], "bare_warm": [], "failures": 0}
    try:
        for cmd in (game_cmd, bare_cmd, game_cmd, bare_cmd):
            result["failures"] += timed(cmd, env)[1] != 0
        def paired(cmd, key, times, empty_cache):
            """Starts of cmd, each after emptying the art cache if asked, each followed by a bare window's."""
            result.setdefault(key, [])
            result.setdefault("bare_" + key, [])
            for _ in range(times):
                if empty_cache:
                    shutil.rmtree(art, ignore_errors=True)
                t, rc = timed(cmd, env)
                result[key].append(t)
                result["failures"] += rc != 0
                result["bare_" + key].append(timed(bare_cmd, env)[0])

        paired(game_cmd, "cold", 5, True)
        # The package ships the title's art drawn for the default display only: a display of another shape
        # (a 1440x3200 phone) rasterises it on its first start.
        paired(game_cmd + ["--display", "1440x3200"], "cold_other", 5, True)
        shutil.rmtree(art, ignore_errors=True)
        timed(game_cmd, env)
        before = kept_art(art)
        paired(game_cmd, "warm", runs, False)
        after = kept_art(art)
        result["art_files"] = len(after)
        result["rewritten_on_warm_starts"] = sum(1 for k, v in after.items() if before.get(k) != v)
        result["warm_starts"] = runs
    finally:
        shutil.rmtree(home, ignore_errors=True)
    json.dump(result, open(out, "w"))


if __name__ == "__main__":
    main()
