"""The thirteen fighter looks: outfit parts, palette, weapon, attack style and hit frame of every character and
skin, all worn over the one Shadow body."""

# Attack styles: slash (blade or staff swung down), thrust (spear), cast (staff or wand fires), bow, gun.
LOOKS = {
    "knight": dict(title="DUNGEON KNIGHT", hit=1, style="slash", weapon="sword", head="knight_helm",
                   torso="armour", cape="cape", eye="#8ff8ff",
                   main="#8d9bb8", trim="#dfe6f5", accent="#e8384f", cloth="#2f55c8", tile="#3a63d8"),
    "wizard": dict(title="DARK WIZARD", hit=2, style="cast", weapon="staff", head="wizard_hat",
                   torso="robe", cape="long", eye="#d8b4ff",
                   main="#5a2e9e", trim="#ffd23f", accent="#ff5ce1", cloth="#3b1d72", tile="#7a3fd0"),
    "archer": dict(title="WINTER ARCHER", hit=3, style="bow", weapon="bow", head="fur_hood",
                   torso="tunic", cape="short", eye="#9fe8ff",
                   main="#3fa7c9", trim="#f2f8ff", accent="#5ce0ff", cloth="#dff1ff", tile="#2aa6c8"),
    "axe": dict(title="AXE WARRIOR", hit=3, style="slash", weapon="axe", head="horn_helm",
                torso="tunic", cape="fur", eye="#ffb04a",
                main="#b5452c", trim="#c9c2b4", accent="#ffcf5a", cloth="#6e4a2e", tile="#c8502e"),
    "skin1": dict(title="SPACE KNIGHT", hit=3, style="slash", weapon="beam_sword", head="dome",
                  torso="armour", cape="none", eye="#4ff6ff",
                  main="#e8eefc", trim="#4ff6ff", accent="#3a5cff", cloth="#2a3a8a", tile="#2fb8e0"),
    "skin2": dict(title="WILD COWBOY", hit=2, style="gun", weapon="gun", head="cowboy_hat",
                  torso="poncho", cape="none", eye="#ffc86b",
                  main="#b87a3c", trim="#e8c27a", accent="#e0333f", cloth="#7a4a26", tile="#c98a3a"),
    "skin3": dict(title="SPARTAN", hit=3, style="thrust", weapon="spear", head="crest_helm",
                  torso="armour", cape="cape", eye="#ffe27a", shield=True,
                  main="#c8913a", trim="#f0c970", accent="#d8262f", cloth="#b01e2a", tile="#c23a2a"),
    "skin4": dict(title="PINK WITCH", hit=5, style="cast", weapon="wand", head="witch_hat",
                  torso="robe", cape="short", eye="#ff9be6",
                  main="#ff5cb8", trim="#ffe27a", accent="#ffffff", cloth="#c2338c", tile="#ff5cb8"),
    "skin5": dict(title="THE REAPER", hit=2, style="slash", weapon="scythe", head="reaper_hood",
                  torso="robe", cape="tatter", eye="#ff3a4a",
                  main="#2a2438", trim="#b9c0d4", accent="#ff3a4a", cloth="#1a1626", tile="#5a2a5e"),
    "skin6": dict(title="MONKEY KING", hit=2, style="slash", weapon="gold_staff", head="circlet",
                  torso="armour", cape="sash", eye="#ffe040",
                  main="#e0a420", trim="#fff0a0", accent="#d8262f", cloth="#c2262c", tile="#e0a420"),
    "skin7": dict(title="PIRATE", hit=1, style="slash", weapon="cutlass", head="tricorn",
                  torso="coat", cape="coat", eye="#ffe04a", patch=True,
                  main="#b3242e", trim="#ffd23f", accent="#f4f0e6", cloth="#7d1820", tile="#2a7aa8"),
    "skin8": dict(title="DARK KNIGHT", hit=4, style="slash", weapon="dark_sword", head="spike_helm",
                  torso="armour", cape="tatter", eye="#ff2a3a",
                  main="#2b2233", trim="#ff2a55", accent="#a01a4a", cloth="#3a1030", tile="#6a1a4a"),
    "skin9": dict(title="EXORCIST", hit=4, style="slash", weapon="talisman_blade", head="gat",
                  torso="robe", cape="long", eye="#6dffb0",
                  main="#eef0f6", trim="#d8262f", accent="#ffe27a", cloth="#c9cde0", tile="#3fae7e"),
}

ORDER = ["knight", "wizard", "archer", "axe"] + [f"skin{i}" for i in range(1, 10)]
CHARACTERS = ["knight", "wizard", "archer", "axe"]
STREAK_LOOKS = ["wizard", "archer", "skin2", "skin4"]

# The glow colour of each look's streak: bright core, coloured rim.
STREAKS = {
    "wizard": ("#f3e6ff", "#b45cff"),
    "archer": ("#f2fdff", "#4fd8ff"),
    "skin2": ("#fff8d8", "#ffb020"),
    "skin4": ("#fff0fa", "#ff4fc0"),
    "pierce": ("#ffffff", "#ff4a86"),
}
