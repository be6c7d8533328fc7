"""The Shadow's rig: one body of parts (legs, torso, arms, head) posed by a handful of angles, the look's
outfit and weapon hung on it, and the idle, attack and death poses of every attack style."""

import math

import chars_outfits as outfit
import chars_weapons as arms
from svgkit_characters import OUTLINE, SHADOW_BODY, darken, keyframes, lighten, mix, rot, smooth_d, tf

HIP_Y = -36  # the pelvis above the feet
SHOULDER_F, SHOULDER_B = (6, -31), (-4, -32)
UPPER, FORE = 16, 15
THIGH, SHIN = 19, 17
HEAD_AT = (3, -58)

# Angles: limbs 0 = hanging down, positive swings forward (towards the enemies); weapons 0 = pointing up,
# positive turns forward. `lean` tips the upper body forward about the pelvis; `r` turns the whole fighter
# about the feet (the fall).
REST = dict(px=0, py=0, r=0, bob=0, lean=0, ht=0, fa=20, fe=45, ba=-12, be=25, w=40, wb=0,
            lf=12, lfk=0, lb=-12, lbk=0, cape=0, glow=0, draw=0)


def _dir(a, n):
    r = math.radians(a)
    return math.sin(r) * n, math.cos(r) * n


def _arm(shoulder, a, e):
    ex, ey = _dir(a, UPPER)
    elbow = (shoulder[0] + ex, shoulder[1] + ey)
    hx, hy = _dir(a + e, FORE)
    return elbow, (elbow[0] + hx, elbow[1] + hy)


def _leg(s, hip, a, k, boot):
    tx, ty = _dir(a, THIGH)
    knee = (hip[0] + tx, hip[1] + ty)
    sx, sy = _dir(a + k, SHIN)
    foot = (knee[0] + sx, knee[1] + sy)
    s.limb([hip, knee, foot], SHADOW_BODY, 11)
    s.open(tf(foot[0], foot[1], a + k))
    s.path(smooth_d([(-5, -6), (5, -7), (11, -2), (11, 3), (-6, 3)]), s.lit(boot, -5, -7, 11, 3))
    s.close()


def _draw_arm(s, L, shoulder, a, e, sleeve):
    elbow, hand = _arm(shoulder, a, e)
    s.limb([shoulder, elbow], sleeve, 10)
    s.limb([elbow, hand], SHADOW_BODY, 9)
    bx, by = elbow[0] + (hand[0] - elbow[0]) * 0.55, elbow[1] + (hand[1] - elbow[1]) * 0.55
    s.line([(bx, by), (elbow[0] + (hand[0] - elbow[0]) * 0.8, elbow[1] + (hand[1] - elbow[1]) * 0.8)],
           L["trim"], 9.5, cap="butt")
    return hand


def _hand(s, hand):
    s.circle(hand[0], hand[1], 5.5, s.lit(SHADOW_BODY, hand[0] - 5, hand[1] - 5, hand[0] + 5, hand[1] + 5))


def draw(s, L, P, ox, oy, scale=1.0, bust=False):
    """The fighter in look L and pose P, feet at (ox, oy) in the document; a bust leaves out the legs."""
    s.open(tf(ox + P["px"] * scale, oy + P["py"] * scale, P["r"], scale))
    upper = tf(0, HIP_Y + P["bob"], P["lean"])
    sleeve = mix(L["main"], SHADOW_BODY, 0.35)
    boot = darken(L["cloth"], 0.35) if L["cloth"] != L["main"] else darken(L["main"], 0.5)
    s.open(upper)
    outfit.cape(s, L, P)
    _, hb = _arm(SHOULDER_B, P["ba"], P["be"])
    behind = L["style"] != "bow" and not L.get("shield")
    if behind:
        _draw_arm(s, L, SHOULDER_B, P["ba"], P["be"], darken(sleeve, 0.25))
        _hand(s, hb)
    s.close()
    if not bust:
        _leg(s, (-4, HIP_Y), P["lb"], P["lbk"], darken(boot, 0.2))
        _leg(s, (5, HIP_Y), P["lf"], P["lfk"], boot)
    s.open(upper)
    outfit.torso(s, L, P)
    s.open(tf(HEAD_AT[0], HEAD_AT[1], P["ht"]))
    outfit.head(s, L, P)
    s.close()
    if not behind:
        if L.get("shield"):
            _draw_arm(s, L, SHOULDER_B, P["ba"], P["be"], darken(sleeve, 0.15))
            s.open(tf(hb[0] + 4, hb[1], P["wb"]))
            arms.shield(s, L)
            s.close()
    _weapon_and_front_arm(s, L, P, sleeve, hb, behind)
    s.close()
    s.close()


def _weapon_and_front_arm(s, L, P, sleeve, hb, behind):
    ef, hf = _arm(SHOULDER_F, P["fa"], P["fe"])
    w = P["w"]
    if L["style"] == "bow":
        s.open(tf(hf[0], hf[1], w))
        arms.bow(s, L, P["glow"])
        s.close()
        t1, t2 = (rot(x, y, w) for x, y in arms.bow_tips())
        nock = hb if P["draw"] > 0.05 else (hf[0] - 4, hf[1])
        s.line([(hf[0] + t1[0], hf[1] + t1[1]), nock, (hf[0] + t2[0], hf[1] + t2[1])], "#eaf6ff", 1.8)
        if P["draw"] > 0.05:
            s.line([hb, (hf[0] + 16, hf[1])], "#f0e6d0", 2.6)
            s.poly([(hf[0] + 22, hf[1]), (hf[0] + 13, hf[1] - 4), (hf[0] + 13, hf[1] + 4)], "#cfe8ff", sw=1.6)
        _draw_arm(s, L, SHOULDER_B, P["ba"], P["be"], sleeve)
        _hand(s, hb)
    else:
        s.open(tf(hf[0], hf[1], w))
        arms.WEAPONS[L["weapon"]](s, L, P["glow"])
        s.close()
    outfit.pauldron(s, L)
    _draw_arm(s, L, SHOULDER_F, P["fa"], P["fe"], sleeve)
    _hand(s, hf)
    _effects(s, L, P, hf)


def _effects(s, L, P, hand):
    """The impact marks of the hit frame: a swing trail, a thrust flash, a muzzle or spell flash."""
    hit = P.get("fx", 0)
    if hit <= 0:
        return
    style = L["style"]
    if style == "slash":
        c = arms.TRAILS[L["weapon"]]
        sx, sy = SHOULDER_F
        r_out, r_in = (82, 58) if L["weapon"] in ("scythe", "gold_staff", "axe") else (74, 54)
        a0, a1 = -35, P["w"] + 18
        outer = [(sx + r_out * math.sin(math.radians(a)), sy - r_out * math.cos(math.radians(a)))
                 for a in _steps(a0, a1, 9)]
        inner = [(sx + (r_in + (r_out - r_in) * 0.5 * abs(1 - 2 * i / 8)) * math.sin(math.radians(a)),
                  sy - (r_in + (r_out - r_in) * 0.5 * abs(1 - 2 * i / 8)) * math.cos(math.radians(a)))
                 for i, a in enumerate(_steps(a0, a1, 9))]
        d = smooth_d(outer + inner[::-1])
        s.path(d, c, stroke="none", opacity=0.55 * hit)
        s.path(smooth_d(outer[1:] + [(x * 0.5 + ox * 0.5, y * 0.5 + oy * 0.5)
                                     for (x, y), (ox, oy) in zip(inner[::-1][:-1], outer[::-1][1:])]),
               "#ffffff", stroke="none", opacity=0.7 * hit)
    else:
        tip = arms.TIPS[L["weapon"]]
        tx, ty = rot(tip[0], tip[1], P["w"])
        cx, cy = hand[0] + tx, hand[1] + ty
        color = L["accent"] if style == "cast" and L["weapon"] == "staff" else L["eye"]
        if style == "thrust":
            color = "#fff0c0"
            for dy in (-8, 0, 8):
                s.line([(cx - 60, cy + dy), (cx - 22, cy + dy)], "#ffffff", 3, opacity=0.6 * hit)
        s.glow(cx, cy, 30 * hit, color, 0.9)
        s.poly(_burst(cx, cy, 20 * hit, 5 * hit), "#ffffff", stroke="none", opacity=0.95)


def _steps(a, b, n):
    return [a + (b - a) * i / (n - 1) for i in range(n)]


def _burst(cx, cy, ro, ri):
    return [(cx + (ro if i % 2 == 0 else ri) * math.cos(math.radians(i * 45)),
             cy + (ro if i % 2 == 0 else ri) * math.sin(math.radians(i * 45))) for i in range(8)]


# The key poses of each attack style: rest, wind-up, impact and follow-through (changes from REST).
STYLES = {
    "slash": dict(rest={}, wind=dict(lean=-7, bob=1, ht=-6, fa=165, fe=20, w=-50, ba=30, be=20, lf=18, lb=-22,
                                     cape=4),
                  hit=dict(lean=12, bob=3, ht=6, fa=98, fe=-5, w=128, ba=-40, be=30, lf=34, lb=-30, cape=-2),
                  follow=dict(lean=10, bob=3, ht=4, fa=60, fe=0, w=160, ba=-30, lf=30, lb=-26, cape=6)),
    "thrust": dict(rest=dict(fa=15, fe=60, w=12, ba=40, be=40),
                   wind=dict(lean=-6, fa=-25, fe=115, w=90, ba=50, be=30, lb=-20, cape=4),
                   hit=dict(lean=8, bob=2, fa=80, fe=4, w=92, ba=30, be=50, lf=36, lb=-30, cape=-2),
                   follow=dict(lean=10, bob=2, fa=78, fe=10, w=92, ba=35, be=45, lf=30, lb=-26, cape=5)),
    "cast": dict(rest=dict(fa=18, fe=40, w=8),
                 wind=dict(lean=-8, ht=-8, fa=150, fe=10, w=-8, ba=-40, be=20, lb=-18, cape=4, glow=1),
                 hit=dict(lean=10, bob=2, ht=4, fa=96, fe=-2, w=78, ba=-30, be=10, lf=28, lb=-24, cape=-2, glow=1),
                 follow=dict(lean=8, bob=2, fa=86, fe=4, w=84, ba=-20, lf=24, lb=-20, cape=5, glow=0.4)),
    "bow": dict(rest=dict(fa=28, fe=28, w=12, ba=-10, be=30),
                wind=dict(lean=-4, ht=2, fa=88, fe=2, w=2, ba=-84, be=168, lf=18, lb=-18, draw=1, cape=2),
                hit=dict(lean=-2, ht=0, fa=90, fe=0, w=0, ba=-70, be=60, lf=18, lb=-18, draw=0, cape=-3),
                follow=dict(lean=0, fa=86, fe=4, w=4, ba=-40, be=40, lf=16, lb=-16, cape=3)),
    "gun": dict(rest=dict(fa=12, fe=30, w=150, ba=-10, be=20),
                wind=dict(lean=2, fa=88, fe=2, w=90, ba=20, be=60, lf=20, lb=-18),
                hit=dict(lean=-5, ht=-4, fa=98, fe=-4, w=66, ba=15, be=60, lf=20, lb=-18, cape=-2),
                follow=dict(lean=-2, fa=92, fe=0, w=80, ba=18, be=60, lf=20, lb=-18, cape=2)),
}


def _pose(changes, base=None):
    p = dict(REST if base is None else base)
    p.update(changes)
    return p


def rest_pose(L):
    return _pose(STYLES[L["style"]]["rest"])


def idle_poses(L):
    out = []
    for i in range(4):
        t = math.sin(i * math.pi / 2)
        b = 1.4 * (1 - math.cos(i * math.pi / 2))
        p = rest_pose(L)
        p.update(bob=b, fa=p["fa"] - b, w=p["w"] + t * 2, cape=2 * t, ht=-t * 1.5, glow=0.3 + 0.15 * t)
        out.append(p)
    return out


def attack_poses(L):
    """Seven frames: wind-up to the look's hit frame, the impact on it, then follow-through and recovery."""
    h = L["hit"]
    st = STYLES[L["style"]]
    rest = rest_pose(L)
    wind, hit, follow = _pose(st["wind"], rest), _pose(st["hit"], rest), _pose(st["follow"], rest)
    keys = {h: hit, min(6, h + 1): follow if h < 6 else hit}
    if h >= 1:
        keys[h - 1] = wind
    if h >= 2:
        keys[0] = {k: (rest[k] + wind[k]) / 2 for k in rest}
    if h + 1 < 6:
        keys[6] = {k: rest[k] * 0.7 + follow[k] * 0.3 for k in rest}
    frames = keyframes(keys, 7)
    if L["style"] == "bow":
        for i in range(h):
            frames[i]["draw"] = 0.4 + 0.6 * (i + 1) / h
    for i, p in enumerate(frames):
        p["fx"] = 1.0 if i == h else (0.45 if i == h + 1 and L["style"] == "slash" else 0)
        if L["style"] == "cast" and i < h:
            p["glow"] = 0.3 + 0.7 * (i + 1) / h
    return frames


def death_poses(L):
    """The fall: struck back, knees giving, the body tipping over and settling, eased over eight frames so the
    defeat reads before the screen goes dark."""
    rest = rest_pose(L)
    keys = {
        0: _pose(dict(lean=-16, ht=-16, px=-4, bob=2, fa=-20, fe=30, w=rest["w"] + 40, ba=-45, lf=14, lb=-24,
                      cape=6), rest),
        2: _pose(dict(lean=-10, ht=-22, px=-8, bob=10, fa=-30, fe=50, w=rest["w"] + 70, ba=-60, lf=55, lfk=-80,
                      lb=30, lbk=-75, cape=8), rest),
        4: _pose(dict(r=-45, lean=-8, ht=-20, px=6, py=-14, bob=6, fa=-60, fe=40, w=rest["w"] + 100, ba=-80,
                      lf=30, lfk=-40, lb=0, lbk=-30, cape=10), rest),
        6: _pose(dict(r=-80, lean=-4, ht=-10, px=46, py=-18, fa=140, fe=10, w=10, ba=-110, be=10, lf=-5,
                      lfk=-10, lb=-15, lbk=-5, cape=4), rest),
        7: _pose(dict(r=-90, lean=0, ht=-4, px=58, py=-20, fa=150, fe=10, w=-4, ba=-130, be=10, lf=-12,
                      lfk=0, lb=-18, lbk=0, cape=0), rest),
    }
    frames = keyframes(keys, 8)
    for p in frames:
        p["glow"] = 0
        p["fx"] = 0
    return frames


__all__ = ["draw", "idle_poses", "attack_poses", "death_poses", "rest_pose", "OUTLINE", "lighten"]
