"""Frame sequences of the fight's big moments for docs/screens (moments_*.png): the boss's arrival and fight,
the Shadow's fall, a 320-shot attack, the words of both in three languages, the details around them (the
title, the pools' gauges and jokers, the reduce-motion switch, prices out of reach), and the boss and the fall
on four screen shapes. Each picture is a strip of frames side by side. The moments are found
by the game's own state (boss flag, death flag, the attack's end), so the strips follow the game as it changes.
Run through scripts/screenshots, or alone: python3 tools/screens/moments.py"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import headless  # noqa: E402

OUT = os.path.join(headless.ROOT, "docs", "screens")
PHONE = (1080, 2340)
SHAPES = [(1080, 2340), (1080, 1920), (1440, 3200), (1536, 2048)]
STRONG = {"stage": 5, "atk_upg": 8, "hp_max_upg": 40, "def_upg": 20}  # beats the first boss, slowly
WEAK = {"stage": 5}  # falls to it
HEAVY = {"stage": 12, "relic_dice_slot": 5, "relic_gold_dice": 15, "relic_joker_dice": 15, "hp_max_upg": 40,
         "def_upg": 20}


def first_frame(work, keys, lines, test, lo, hi, seed=1, display=PHONE):
    """The first frame in (lo, hi] whose dump passes `test` (which must stay true once it is)."""
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if test(headless.run(work, keys, lines, mid, seed, display)):
            hi = mid
        else:
            lo = mid
    return hi


def boss_frame(work, keys, seed=1, display=PHONE):
    """The frame after the boss's arrival: the first whose run has started a boss track."""
    def boss_music(d):
        return any(name.startswith("mus_boss") for name in d["sounds"])
    return first_frame(work, keys, [], boss_music, 200, 3000, seed, display)


def death_frame(work, keys, seed=1, display=PHONE):
    """The frame of the fatal strike: the first whose run has played the fall's sound."""
    return first_frame(work, keys, [], lambda d: d["sounds"].get("snd_death", 0) > 0, 200, 4000, seed, display)


def heavy_attack(work):
    """A seed and the drags and tap of an attack of five dice with a multiplier near 300 (a straight with four
    golden dice makes 320), and the frame the attack is launched."""
    best = None
    for seed in range(1, 80):
        player = headless.run(work, HEAVY, [], 200, seed)["player"]
        lay = headless.Layout(player)
        pools = headless.ready_pools(player)
        lines, frame = [], 205
        for n in headless.best_five(pools):
            lines += headless.drag(frame, lay.pool(n), lay.slots())
            frame += 12
        shots = headless.run(work, HEAVY, lines, frame + 2, seed)["player"]["multiplier"]
        if best is None or abs(shots - 300) < abs(best[0] - 300):
            best = (shots, seed, lines + headless.tap(frame + 5, lay.attack()), frame + 8)
        if shots == 320:
            break
    return best


def strip(work, name, frames, width=270):
    """Puts the pictures side by side, each `width` wide, and writes docs/screens/moments_<name>.png."""
    small = []
    for i, path in enumerate(frames):
        out = os.path.join(work, "%s_%02d.png" % (name, i))
        subprocess.run(["convert", path, "-resize", "%dx" % width, out], check=True)
        small.append(out)
    target = os.path.join(OUT, "moments_%s.png" % name)
    subprocess.run(["montage"] + small + ["-tile", "%dx1" % len(small), "-geometry", "+4+4", "-background",
                                          "#0f0b1e", "-strip", "-define", "png:compression-level=9", target],
                   check=True)
    print(target)


def shots_of(work, name, keys, lines, frames, seed=1, display=PHONE, locale=None):
    paths = [(f, os.path.join(work, "%s_%d.png" % (name, f))) for f in frames]
    headless.run(work, keys, lines, max(frames) + 1, seed, display, paths, locale)
    return [p for _, p in paths]


def build(work):
    arrive = boss_frame(work, STRONG)
    boss = shots_of(work, "boss", STRONG, [], [arrive - 20, arrive + 1, arrive + 4, arrive + 60, arrive + 240,
                                              arrive + 480])
    strip(work, "boss_fight_1080x2340", boss)

    fall = death_frame(work, WEAK)
    falls = shots_of(work, "fall", WEAK, [], [fall - 10, fall + 1, fall + 12, fall + 40, fall + 110, fall + 150,
                                             fall + 175])
    strip(work, "fall_1080x2340", falls)

    shots, seed, lines, launch = heavy_attack(work)
    end = first_frame(work, HEAVY, lines, lambda d: not d["player"]["attacking"], launch + 10, launch + 3000, seed)
    attack = shots_of(work, "attack", HEAVY, lines, [launch + 6, launch + 60, launch + (end - launch) // 3,
                                                     launch + 2 * (end - launch) // 3, end - 8, end + 2], seed)
    strip(work, "attack_%d_shots_1080x2340" % shots, attack)

    # The fall's words and the attack readout in Korean and Japanese.
    words = []
    for locale in ("ko", "ja"):
        words += shots_of(work, "fall_" + locale, WEAK, [], [fall + 150], locale=locale)
        words += shots_of(work, "attack_" + locale, HEAVY, lines, [launch + (end - launch) // 2], seed,
                          locale=locale)
    strip(work, "words_ko_ja_1080x2340", words)

    # The boss's bar and the fall's cover on every screen shape.
    shapes = []
    for display in SHAPES:
        tag = "%dx%d" % display
        shapes += shots_of(work, "boss_" + tag, STRONG, [], [boss_frame(work, STRONG, 1, display) + 240], 1, display)
        shapes += shots_of(work, "fall_" + tag, WEAK, [], [death_frame(work, WEAK, 1, display) + 150], 1, display)
    strip(work, "screen_shapes", shapes, 220)

    # Around the fight: the title's start line, the pools' gauges and the two jokers, the options' switch, and
    # prices out of reach.
    # The title as a new player sees it (the runner's save and tap would start the game).
    title = os.path.join(work, "title.png")
    subprocess.run([headless.BIN, "--headless", "--frames", "60", "--save-dir", tempfile.mkdtemp(dir=work),
                    "--screenshot", "50:" + title], check=True, stdout=subprocess.DEVNULL)
    jokers = {"relic_dice_slot": 5, "relic_gold_dice": 15, "relic_joker_dice": 15}
    # Seed 1 rolls jokers and golden jokers in five pools; two plain dice dragged out leave their gauges filling.
    player = headless.run(work, jokers, [], 200, 1)["player"]
    lay = headless.Layout(player)
    plain = [n for n, v in sorted(headless.ready_pools(player).items()) if v % 10 != 0][:2]
    drags = []
    for i, n in enumerate(plain):
        drags += headless.drag(205 + 15 * i, lay.pool(n), lay.slots())
    dice = shots_of(work, "dice", jokers, drags, [260], 1)
    options = shots_of(work, "options", {"reduce_motion": True}, headless.tap(200, (player["ui_ww"] - 50, 90)),
                       [215])
    # Prices the player cannot pay: the stats page with little gold, a locked character's gem price.
    w, h = player["ui_ww"], player["ui_hh"]
    poor = {"coin": "120"}
    stats = shots_of(work, "stats", poor, headless.tap(200, (w / 2 - 120, h - 80)), [230])
    locked = headless.tap(200, (w / 2 - 240, h - 80)) + headless.tap(215, (w / 2 - 0.5 * 165, h - 950 + 200))
    character = shots_of(work, "character", poor, locked, [240])
    strip(work, "details_1080x2340", [title] + dice + options + stats + character)


def main():
    if not os.path.exists(headless.BIN):
        sys.exit("no game binary at %s (build it, or set SHADOWROLL_BIN)" % headless.BIN)
    for tool in ("convert", "montage"):
        if shutil.which(tool) is None:
            sys.exit("ImageMagick's %s is needed to put the frames together" % tool)
    os.makedirs(OUT, exist_ok=True)
    work = tempfile.mkdtemp(prefix="shadowroll-moments-")
    try:
        build(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
