#!/usr/bin/env python3
"""Writes docs/performance.md from the measurements of scripts/bench-report: every figure beside its reference
from the same run, as a ratio, and the goal it is held to. Figures whose benchmark failed its own check (a
frozen game, an empty frame) are shown as failed, never as numbers."""
import argparse
import json
import os
import platform

UNIT = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
TOUR_FRAMES = 3000  # bench/data/tour.txt's last touch is at frame 3060


def load(base):
    out = {"bench": {}, "errors": {}, "memory": {}, "web": None, "context": {}}
    path = base + "-bench.json"
    if os.path.exists(path):
        data = json.load(open(path))
        out["context"] = data.get("context", {})
        for b in data.get("benchmarks", []):
            name = b.get("run_name", b["name"]).split("/")[0]
            if b.get("error_occurred"):
                out["errors"][name] = b.get("error_message", "failed")
                continue
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            out["bench"][name] = b
    for key, suffix in (("memory", "-memory.json"), ("web", "-web.json")):
        if os.path.exists(base + suffix):
            out[key] = json.load(open(base + suffix))
    return out


def seconds(run, name):
    b = run["bench"].get(name)
    return None if b is None else b["real_time"] * UNIT[b.get("time_unit", "ns")]


def counter(run, name, key):
    b = run["bench"].get(name)
    return None if b is None else b.get(key)


def ms(v):
    return "—" if v is None else f"{v * 1e3:.2f} ms"


def us(v):
    return "—" if v is None else f"{v * 1e6:.1f} µs"


def ns(v):
    return "—" if v is None else f"{v * 1e9:.0f} ns"


def mb(kb):
    return "—" if kb is None else f"{kb / 1024:.0f} MB"


def rate(v):
    return "—" if v is None else f"{v / 1e3:.0f}k frames/s"


def ratio(a, b, digits=2):
    if a is None or b is None or b == 0:
        return None
    return a / b


def fmt_ratio(r, digits=2):
    return "—" if r is None else f"{r:.{digits}f}×"


def figures(run):
    """Each figure of one tree: (name, value text, reference text, ratio, goal test on (value, ratio), goal text,
    the benchmark names it rests on)."""
    copy = seconds(run, "BM_FullScreenCopy")
    idle = seconds(run, "BM_SoftwareIdleFrame")
    attack = seconds(run, "BM_SoftwareHeaviestAttack")
    shots = counter(run, "BM_SoftwareHeaviestAttack", "shots")
    fight = counter(run, "BM_AutoPlayFrames", "frames/s")
    minute = seconds(run, "BM_HeadlessMinute")
    save = seconds(run, "BM_SaveEncodeDecodeMode2")
    zlib = seconds(run, "BM_ZlibDeflateInflate")
    smart = seconds(run, "BM_Smart")
    snprintf = seconds(run, "BM_Snprintf")
    worst = seconds(run, "BM_WorstFrameUpdateAndNullDraw")
    mem = run["memory"] or {}
    tour, bare = mem.get("tour_kb"), mem.get("bare_kb")
    textures = counter(run, "BM_ArtSetTextures", "art_set_bytes")
    budget = counter(run, "BM_ArtSetTextures", "budget_bytes")
    rows = [
        ("Idle play frame, software, 1080×2340", ms(idle), f"one full-screen copy: {ms(copy)}", ratio(idle, copy),
         lambda v, r: v is not None and v <= 0.006, "≤ 6 ms", ["BM_SoftwareIdleFrame", "BM_FullScreenCopy"], idle),
        (f"Heaviest real attack frame ({shots:.0f} shots in flight)" if shots else "Heaviest real attack frame",
         ms(attack), f"one full-screen copy: {ms(copy)}", ratio(attack, copy),
         lambda v, r: v is not None and v <= 0.012, "≤ 12 ms", ["BM_SoftwareHeaviestAttack", "BM_FullScreenCopy"],
         attack),
        ("Live auto-play fight from floor 40, headless", rate(fight), "real time: 60 frames/s",
         ratio(fight, 60.0, 0), lambda v, r: v is not None and v >= 600e3, "≥ 600k frames/s",
         ["BM_AutoPlayFrames"], fight),
        ("A whole headless minute of play from the mid-game save", ms(minute), "the minute: 60 s",
         ratio(60.0, minute) if minute else None, None, "", ["BM_HeadlessMinute"], minute),
        ("Save encode + decode, mode 2", us(save), f"zlib deflate + inflate of the same body: {us(zlib)}",
         ratio(save, zlib), lambda v, r: r is not None and r <= 2.0, "≤ 2×",
         ["BM_SaveEncodeDecodeMode2", "BM_ZlibDeflateInflate"], save),
        ("Windowed tour of every tab, peak resident", mb(tour),
         f"a bare SDL window ({mem.get('renderer') or '?'}): {mb(bare)}", ratio(tour, bare),
         lambda v, r: r is not None and r <= 1.3, "≤ 1.3×", [], tour),
        ("Textures of the whole art set at 1080×2340, and the budget they are kept within",
         "—" if textures is None else f"{textures / 2**20:.0f} MiB",
         "the texture budget: " + ("192 MiB, a fixed constant" if not budget else f"{budget / 2**20:.0f} MiB"),
         ratio(budget or 192 * 2**20, textures), None, "", ["BM_ArtSetTextures"], textures),
        ("A short number text (FormatATK_Smart)", ns(smart), f"snprintf \"%.3g\": {ns(snprintf)}",
         ratio(smart, snprintf), None, "", ["BM_Smart", "BM_Snprintf"], smart),
        ("Made-up worst field (3200 shots), update only", ms(worst), "", None, None, "",
         ["BM_WorstFrameUpdateAndNullDraw"], worst),
    ]
    web = run.get("web") or {}
    if web.get("heap_top_bytes"):
        memory = web.get("wasm_memory_bytes")
        rows.append(("Web build, the heap's high-water mark in its browser test", f"{web['heap_top_bytes'] / 2**20:.0f} MiB",
                     "the wasm memory: " + ("—" if not memory else f"{memory / 2**20:.0f} MiB"),
                     ratio(web["heap_top_bytes"], memory) if memory else None, None, "", [], web["heap_top_bytes"]))
    return rows


def cell(run, row):
    name, value, ref, r, goal, goal_text, benches, raw = row
    failed = [run["errors"][b] for b in benches if b in run["errors"]]
    mem = run["memory"] or {}
    if name.startswith("Windowed tour") and (mem.get("tour_frames") or 0) < TOUR_FRAMES:
        failed.append(f"the tour ended after {mem.get('tour_frames')} frames")
    if failed:
        return "failed: " + "; ".join(failed), "", ""
    met = "" if goal is None else ("met" if goal(raw, r) else "missed")
    return value, fmt_ratio(r, 0 if r is not None and r >= 100 else 2), met


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--after", required=True)
    ap.add_argument("--after-rev", default="")
    ap.add_argument("--before")
    ap.add_argument("--before-rev", default="")
    a = ap.parse_args()
    after = load(a.after)
    before = load(a.before) if a.before else None
    ctx = after["context"]
    lines = [
        "# Performance",
        "",
        "Written by `scripts/bench-report`" + (f" (`--before {a.before_rev}`)" if before else "") +
        ": every figure beside its reference, both measured in the same run on the same machine, and their ratio.",
        "Benchmarks are medians of three repetitions. Each one checks inside itself that its work happened (floors"
        " cleared and attacks launched, a frame that drew its pixels, a save that loaded back); one that failed its"
        " check shows as failed.",
        "",
        f"Machine: {ctx.get('num_cpus', '?')} CPUs at {ctx.get('mhz_per_cpu', '?')} MHz, load average "
        f"{', '.join(f'{x:.1f}' for x in ctx.get('load_avg', [])) or '?'} at the start; {platform.system()} "
        f"{platform.release()}.",
        "",
    ]
    if before:
        lines += [f"| Figure | Reference (same run) | Before ({a.before_rev}) | Ratio | After ({a.after_rev}) | Ratio | "
                  "Goal | |", "|---|---|---|---|---|---|---|---|"]
        for rb, ra in zip(figures(before), figures(after)):
            vb, rtb, _ = cell(before, rb)
            va, rta, met = cell(after, ra)
            ref = ra[2] if ra[2] == rb[2] else f"after: {ra[2]}; before: {rb[2]}"
            lines.append(f"| {ra[0]} | {ref} | {vb} | {rtb} | {va} | {rta} | {ra[5]} | {met} |")
    else:
        lines += [f"| Figure ({a.after_rev}) | Value | Reference (same run) | Ratio | Goal | |",
                  "|---|---|---|---|---|---|"]
        for r in figures(after):
            v, rt, met = cell(after, r)
            lines.append(f"| {r[0]} | {v} | {r[2]} | {rt} | {r[5]} | {met} |")
    lines += [
        "",
        "How each figure is taken:",
        "",
        "- Frames are played and drawn whole (cleared, world, screen layer, top layer) by SDL's software renderer "
        "into a 1080×2340 surface, one after another as in play; the copy is one blended full-screen texture. The "
        "idle frames are a mid-game fight on floor 40 that nobody touches; the attack frame is the one with the most "
        "shots in flight in 200000 frames of auto-play, played to again and timed alone.",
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
    print("\n".join(lines))


if __name__ == "__main__":
    main()
