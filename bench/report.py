#!/usr/bin/env python3
"""Writes docs/performance.md from the measurements of scripts/bench-report: every figure beside its reference,
measured in the same run (the software frames beside a memcpy of the frame and a blended copy in the same
iterations, the start-ups beside a bare window run after each of them), with the spread (min, median, max) of
the repetitions, and the goal it is held to, met or missed (with the reason, where the profile gives one).
Figures whose benchmark failed its own check (a frozen game, an empty frame) are shown as failed, never as
numbers. The hand-kept sections at the end of the old file ("## Battery saver", "## The web build") are kept as they stand."""
import argparse
import json
import os
import platform
import re
import statistics

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
TOUR_FRAMES = 3000  # bench/data/tour.txt's last touch is at frame 3060
# Sections measured by other means and kept by hand at the end of the file, as they stand.
HAND_KEPT_SECTIONS = ("## Battery saver", "## The web build")


def short_name(name):
    """BM_X/300/min_time:1.000/manual_time -> BM_X/300"""
    parts = [p for p in name.split("/") if not re.match(r"(min_time|iterations|repeats|manual_time|real_time)", p)]
    return "/".join(parts)


def load(base):
    out = {"runs": {}, "errors": {}, "memory": {}, "web": None, "startup": None, "context": {}}
    path = base + "-bench.json"
    if os.path.exists(path):
        data = json.load(open(path))
        out["context"] = data.get("context", {})
        for b in data.get("benchmarks", []):
            name = short_name(b.get("run_name", b["name"]))
            if b.get("error_occurred"):
                out["errors"][name] = b.get("error_message", "failed")
                continue
            if b.get("run_type") == "aggregate":
                continue
            out["runs"].setdefault(name, []).append(b)
    for key, suffix in (("memory", "-memory.json"), ("web", "-web.json"), ("startup", "-startup.json")):
        if os.path.exists(base + suffix):
            try:
                out[key] = json.load(open(base + suffix))
            except ValueError:
                pass
    return out


class Spread:
    """min, median and max of the repetitions of one figure."""

    def __init__(self, values):
        values = [v for v in values if v is not None]
        self.ok = bool(values)
        self.lo = min(values) if values else None
        self.mid = statistics.median(values) if values else None
        self.hi = max(values) if values else None

    def text(self, fmt):
        if not self.ok:
            return "—"
        if self.lo == self.hi:
            return fmt(self.mid)
        return f"{fmt(self.mid)} ({fmt(self.lo)}–{fmt(self.hi)})"


def times(run, name):
    return Spread([b["real_time"] * UNIT[b.get("time_unit", "ns")] for b in run["runs"].get(name, [])])


def counter(run, name, key):
    return Spread([b.get(key) for b in run["runs"].get(name, [])])


def ms(v):
    return f"{v * 1e3:.2f} ms"


def us(v):
    return f"{v * 1e6:.1f} µs"


def ns(v):
    return f"{v * 1e9:.0f} ns"


def x(v):
    return f"{v:.0f}×" if v >= 100 else f"{v:.2f}×"


def count(v):
    return f"{v:.0f}"


def kfps(v):
    return f"{v / 1e3:.0f}k frames/s"


def mb(kb):
    return "—" if kb is None else f"{kb / 1024:.0f} MB"


class Row:
    def __init__(self, name, value, ref, ratio, goal_text="", met=None, why="", benches=()):
        self.name, self.value, self.ref, self.ratio = name, value, ref, ratio
        self.goal_text, self.met, self.why, self.benches = goal_text, met, why, list(benches)


def frame_row(run, name, bench, goal_text, goal, why):
    t = times(run, bench)
    cp = counter(run, bench, "memcpy_ms")
    bl = counter(run, bench, "blended_copy_ms")
    r = counter(run, bench, "x_memcpy")
    rb = counter(run, bench, "x_blended_copy")
    ref = (f"memcpy of the frame {cp.text(lambda v: f'{v:.2f} ms')}; blended copy through SDL "
           f"{bl.text(lambda v: f'{v:.2f} ms')} ({rb.text(x)} of it)")
    met = None if not t.ok else goal(t, r)
    return Row(name, t.text(ms), ref, r.text(x) + " the memcpy" if r.ok else "—", goal_text, met,
               why if met is False else "", [bench])


def figures(run):
    shots = counter(run, "BM_SoftwareFrame_HeaviestRealAttack", "shots")
    rows = [
        frame_row(run, "Software frame, idle fight on floor 40 (real play), 1080×2340", "BM_SoftwareFrame_IdleFight",
                  "≤ 8× the memcpy", lambda t, r: r.ok and r.mid <= 8,
                  "the layers (background, panels, dice, bars) each blend or copy much of the frame"),
        frame_row(run, f"Software frame, heaviest real attack ({shots.mid:.0f} shots in flight, real play)"
                  if shots.ok else "Software frame, heaviest real attack (real play)",
                  "BM_SoftwareFrame_HeaviestRealAttack", "≤ 6 ms", lambda t, r: t.mid <= 0.006,
                  "it is the idle frame and a few shots: see the idle frame"),
        frame_row(run, "Software frame, 300 shots in flight (made-up field)", "BM_SoftwareFrame_MadeUpField/300",
                  "≤ 6 ms", lambda t, r: t.mid <= 0.006,
                  "with its trails and heads left out the field's frame alone (idle frame, numbers in the air, "
                  "bursts) already takes about 7 ms here; the 300 half-resolution ribbons and heads add the rest"),
        frame_row(run, "Software frame, 3200 shots in flight (made-up field)", "BM_SoftwareFrame_MadeUpField/3200",
                  "≤ 16.7 ms", lambda t, r: t.mid <= 0.0167,
                  "the frame without trails or heads is about 11 ms; the ribbons add about 29 M light-layer "
                  "pixels and 67,000 pieces set up, the heads 3200 turned pictures: on one core that does not "
                  "fit a 60th of a second without drawing fewer pixels"),
    ]
    for n in (300, 3200):
        d = counter(run, f"BM_GpuPathDraws_MadeUpField/{n}", "draws_per_frame")
        rows.append(Row(f"Draws per frame on the GPU path, {n} shots in flight (made-up field, 30 enemies all "
                        "flashing)", d.text(count), "", "", "≤ 100", (d.mid <= 100) if d.ok else None,
                        "" if not d.ok or d.mid <= 100 else "sprites of different textures drawn in turn",
                        [f"BM_GpuPathDraws_MadeUpField/{n}"]))
    st = run.get("startup") or {}
    if st.get("warm"):
        w, b = Spread(st["warm"]), Spread(st["bare_warm"])
        r = Spread([a / c for a, c in zip(st["warm"], st["bare_warm"])])
        rows.append(Row("Warm start to the first frame in a window (Xvfb)", w.text(ms),
                        f"a bare SDL window's first frame: {b.text(ms)}", r.text(x), "≤ 2×", r.mid <= 2,
                        "the art of the title and the ui (textures made in the GL driver), the fonts' glyphs "
                        "and starting SDL, GL and the sound take the rest" if r.mid > 2 else ""))
        c, bc = Spread(st["cold"]), Spread(st["bare_cold"])
        rc = Spread([a / d for a, d in zip(st["cold"], st["bare_cold"])])
        rows.append(Row("Cold start (empty art cache) to the first frame in a window (Xvfb), default display "
                        "1080×2340" + (" (its title art shipped ready-drawn)" if st.get("cold_other") else ""),
                        c.text(ms), f"a bare SDL window's first frame: {bc.text(ms)}", rc.text(x), "≤ 350 ms",
                        c.mid <= 0.35,
                        "every picture of the title and the ui is rasterised before the first frame" if c.mid > 0.35
                        else ""))
        if st.get("cold_other"):
            o, bo = Spread(st["cold_other"]), Spread(st["bare_cold_other"])
            ro = Spread([a / d for a, d in zip(st["cold_other"], st["bare_cold_other"])])
            rows.append(Row("Cold start (empty art cache) to the first frame, a 1440×3200 display (no art shipped "
                            "for it)", o.text(ms), f"a bare SDL window's first frame: {bo.text(ms)}", ro.text(x),
                            "≤ 350 ms", o.mid <= 0.35,
                            "the title's backdrop is rasterised whole, wider than the screen shows, before the "
                            "first frame" if o.mid > 0.35 else ""))
        rows.append(Row(f"Art files written again over {st.get('warm_starts')} warm starts", str(
            st.get("rewritten_on_warm_starts")), f"art files kept: {st.get('art_files')}", "", "0",
            st.get("rewritten_on_warm_starts") == 0, "a picture not kept at the size asked for"))
    fight = counter(run, "BM_AutoPlayFrames", "frames/s")
    rows.append(Row("Live auto-play fight from floor 40, headless", fight.text(kfps), "real time: 60 frames/s",
                    Spread([v / 60 for v in [b.get("frames/s") for b in run["runs"].get("BM_AutoPlayFrames", [])]
                            if v]).text(x), "≥ 600k frames/s", (fight.mid >= 600e3) if fight.ok else None,
                    "the shots' flight and the dice" if fight.ok and fight.mid < 600e3 else "",
                    ["BM_AutoPlayFrames"]))
    minute = times(run, "BM_HeadlessMinute")
    rows.append(Row("A whole headless minute of play from the mid-game save", minute.text(ms), "the minute: 60 s",
                    Spread([60.0 / v for v in [b["real_time"] * UNIT[b.get("time_unit", "ns")]
                                                for b in run["runs"].get("BM_HeadlessMinute", [])]]).text(x),
                    benches=["BM_HeadlessMinute"]))
    save, zl = times(run, "BM_SaveEncodeDecodeMode2"), times(run, "BM_ZlibDeflateInflate")
    rs = Spread([a / b for a, b in zip([s["real_time"] for s in run["runs"].get("BM_SaveEncodeDecodeMode2", [])],
                                       [z["real_time"] for z in run["runs"].get("BM_ZlibDeflateInflate", [])])])
    rows.append(Row("Save encode + decode, mode 2", save.text(us),
                    f"zlib deflate + inflate of the same body: {zl.text(us)}", rs.text(x), "≤ 2×",
                    (rs.mid <= 2) if rs.ok else None, "the JSON text of the body" if rs.ok and rs.mid > 2 else "",
                    ["BM_SaveEncodeDecodeMode2", "BM_ZlibDeflateInflate"]))
    mem = run["memory"] or {}
    tour, bare = mem.get("tour_kb"), mem.get("bare_kb")
    failed_tour = (mem.get("tour_frames") or 0) < TOUR_FRAMES
    rows.append(Row("Windowed tour of every tab, peak resident", mb(tour) if not failed_tour else
                    f"failed: the tour ended after {mem.get('tour_frames')} frames",
                    f"a bare SDL window ({mem.get('renderer') or '?'}): {mb(bare)}",
                    x(tour / bare) if tour and bare and not failed_tour else "—", "≤ 1.3×",
                    (tour / bare <= 1.3) if tour and bare and not failed_tour else None,
                    "the textures of the screens visited are kept within their budget" if tour and bare and
                    tour / bare > 1.3 else ""))
    textures = counter(run, "BM_ArtSetTextures", "art_set_bytes")
    budget = counter(run, "BM_ArtSetTextures", "budget_bytes")
    rows.append(Row("Textures of the whole art set at 1080×2340, and the budget they are kept within",
                    textures.text(lambda v: f"{v / 2**20:.0f} MiB"),
                    "the texture budget: " + budget.text(lambda v: f"{v / 2**20:.0f} MiB"),
                    x(budget.mid / textures.mid) if budget.ok and textures.ok and textures.mid else "—",
                    benches=["BM_ArtSetTextures"]))
    smart, snp = times(run, "BM_Smart"), times(run, "BM_Snprintf")
    rows.append(Row("A short number text (FormatATK_Smart)", smart.text(ns), f"snprintf \"%.3g\": {snp.text(ns)}",
                    x(smart.mid / snp.mid) if smart.ok and snp.ok else "—", benches=["BM_Smart", "BM_Snprintf"]))
    upd = times(run, "BM_MadeUpField3200_UpdateOnly")
    rows.append(Row("Made-up field of 3200 shots, one frame's update only (nothing drawn)", upd.text(ms), "", "",
                    benches=["BM_MadeUpField3200_UpdateOnly"]))
    tr = times(run, "BM_MadeUpField3200_TrailsOnlySoftware")
    rows.append(Row("Made-up field of 3200 shots, its ribbons alone drawn in software", tr.text(ms), "", "",
                    benches=["BM_MadeUpField3200_TrailsOnlySoftware"]))
    cp, bl = times(run, "BM_FullScreenMemcpy"), times(run, "BM_FullScreenBlendedCopy")
    rows.append(Row("The floor alone: a memcpy of a 1080×2340 frame", cp.text(ms),
                    f"a blended full-screen copy through SDL alone: {bl.text(ms)}",
                    x(bl.mid / cp.mid) if cp.ok and bl.ok else "—",
                    benches=["BM_FullScreenMemcpy", "BM_FullScreenBlendedCopy"]))
    web = run.get("web") or {}
    if web.get("heap_top_bytes"):
        memory = web.get("wasm_memory_bytes")
        rows.append(Row("Web build, the heap's high-water mark in its browser test",
                        f"{web['heap_top_bytes'] / 2**20:.0f} MiB",
                        "the wasm memory: " + ("—" if not memory else f"{memory / 2**20:.0f} MiB"),
                        x(web["heap_top_bytes"] / memory) if memory else "—"))
    return rows


def cell(run, row):
    failed = [run["errors"][b] for b in row.benches if b in run["errors"]]
    if failed and all("does not count" in f for f in failed):
        return "not counted (the canvas of this revision counts no draws)", "", ""
    if failed:
        return "failed: " + "; ".join(failed), "", ""
    met = "" if row.met is None else ("met" if row.met else "missed" + (f": {row.why}" if row.why else ""))
    return row.value, row.ratio, met


def hand_kept_sections(path):
    """The hand-kept sections at the end of the old file: from the first of their headings on."""
    if not os.path.exists(path):
        return None
    text = "\n" + open(path).read()
    found = [at for at in (text.find("\n" + h + "\n") for h in HAND_KEPT_SECTIONS) if at >= 0]
    return None if not found else text[min(found):].lstrip("\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--after", required=True)
    ap.add_argument("--after-rev", default="")
    ap.add_argument("--before")
    ap.add_argument("--before-rev", default="")
    ap.add_argument("--keep-from", help="the old docs/performance.md, whose hand-kept sections are kept")
    ap.add_argument("--note", default="", help="a line on the machine's state (other work running on it)")
    a = ap.parse_args()
    after = load(a.after)
    before = load(a.before) if a.before else None
    ctx = after["context"]
    lines = [
        "# Performance",
        "",
        "Written by `scripts/bench-report`" + (f" (`--before {a.before_rev}`)" if before else "") +
        ": every figure beside its reference, measured in the same run on the same machine. The software frames are "
        "timed iteration by iteration beside a memcpy of the frame (the floor) and a blended full-screen copy "
        "through SDL; each start-up is run after a bare SDL window's, start by start. Figures are the median of "
        "the repetitions with their spread (min–max) in brackets; ratios are taken per repetition.",
        "Each benchmark checks inside itself that its work happened (floors cleared and attacks launched, a frame "
        "that drew its pixels and its shots, copies that copied, a save that loaded back); one that failed its "
        "check shows as failed.",
        "",
        f"Machine: {ctx.get('num_cpus', '?')} CPUs at {ctx.get('mhz_per_cpu', '?')} MHz, load average "
        f"{', '.join(f'{v:.1f}' for v in ctx.get('load_avg', [])) or '?'} at the start; {platform.system()} "
        f"{platform.release()}." + (f" {a.note}" if a.note else ""),
        "",
    ]
    if before:
        lines += [f"| Figure | Before ({a.before_rev}) | Ratio | After ({a.after_rev}) | Ratio | Reference (after, same "
                  "run) | Goal | |", "|---|---|---|---|---|---|---|---|"]
        for rb, ra in zip(figures(before), figures(after)):
            vb, rtb, _ = cell(before, rb)
            va, rta, met = cell(after, ra)
            lines.append(f"| {ra.name} | {vb} | {rtb} | {va} | {rta} | {ra.ref} | {ra.goal_text} | {met} |")
    else:
        lines += [f"| Figure ({a.after_rev}) | Value | Reference (same run) | Ratio | Goal | |",
                  "|---|---|---|---|---|---|"]
        for r in figures(after):
            v, rt, met = cell(after, r)
            lines.append(f"| {r.name} | {v} | {r.ref} | {rt} | {r.goal_text} | {met} |")
    lines += [
        "",
        "How each figure is taken:",
        "",
        "- Software frames are played and drawn whole (cleared, world, screen layer, top layer) by the canvas's own "
        "pixel code straight into a 1080×2340 surface, recorded and then drawn a band of rows at a time. The idle "
        "frames are a mid-game fight on floor 40 that nobody touches; the real attack is the frame with the most "
        "shots in flight in 200000 frames of auto-play, played to again and timed alone (real play launches one "
        "shot every few frames and most land within a second, so it never has hundreds in flight). The made-up "
        "fields put 300 or 3200 shots in flight with full 22-point trails over 30 enemies, a sixteenth of them "
        "landing every frame, a number in the air for every tenth; each timed frame is played from the same field.",
        "- Draws per frame are the copies, geometry and fills the canvas hands to SDL on the GPU path, counted on a "
        "canvas drawing as on a GPU (the same count as tests/sdl/canvas_draws_test.cpp holds to 100).",
        "- Start-ups: the game with `--frames 1` under Xvfb against `shadowroll_bench_tools bare-first-frame` (the "
        "same window, hints and renderer, one frame presented), one after the other; warm starts keep the art cache "
        "of the cold starts before them, in a cache folder of their own.",
        "- The live fight and the minute start from a mid-game save on floor 40 with auto-play on; the review "
        "prompt is answered \"no\" whenever it opens. Saves go to /dev/shm, so the disk's sync is not counted.",
        "- The save is a mid-game record with three keys changed between saves (gold, a quest counter, the time "
        "stamp); zlib runs with the same settings on the same JSON body, a fresh stream each way.",
        "- Memory is the peak resident size (`/usr/bin/time`) under Xvfb of the game playing `bench/data/tour.txt` "
        "through xdotool, and of `shadowroll_bench_tools bare-window` opening the same window and renderer.",
    ]
    if (after.get("web") or {}).get("heap_top_bytes"):
        lines.append("- The web build's heap is the high-water mark its browser test (`scripts/web --test`, headless "
                     "Chromium as a phone) reads after a 100-shot attack.")
    else:
        lines.append("- No web heap was measured: the tree has no web build, or its browser test failed.")
    web = hand_kept_sections(a.keep_from) if a.keep_from else None
    text = "\n".join(lines) + "\n"
    if web:
        text += "\n" + web
    print(text, end="")


if __name__ == "__main__":
    main()
