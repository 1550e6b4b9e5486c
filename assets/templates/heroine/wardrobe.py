"""The two wardrobes: the first styling pass (under r_2/) and the travel pass (under r_5/).

Row n of a table is item number n + 1; every list is 8 long unless a comment says otherwise.
"""

# ---- the first pass --------------------------------------------------------------------------------

HAIR = [
    ("long", "#8a5a3b", "#ff7fa8"), ("twintails", "#f2c46d", "#ff6f9f"), ("bob", "#3b2f3f", "#e8475f"),
    ("ponytail", "#c0603a", "#7fd1c7"), ("buns", "#f49ac1", "#ffffff"), ("wavy", "#b79be8", "#ffd166"),
    ("braids", "#7a4b32", "#ff9fc4"), ("curly", "#b8814e", "#6fb7ff"),
]

EARRINGS = [
    dict(kind="stud", colour="#ff8fb8"), dict(kind="hoop", colour="#f2c14e"), dict(kind="drop", colour="#6fb7ff"),
    dict(kind="heart", colour="#ff5c7a"), dict(kind="star", colour="#ffd166"), dict(kind="pearls", colour="#fff4ea"),
    dict(kind="cherries", colour="#e8384f"), dict(kind="flower", colour="#ff9fc4"),
]

HATS = [
    dict(kind="sunhat", colour="#f3d68b", band="#ff7fa8"), dict(kind="beret", colour="#e8475f"),
    dict(kind="cap", colour="#5aa8f0", visor="#3f7fd0"), dict(kind="beanie", colour="#8fdcc2", band="#5fbfa0"),
    dict(kind="pilot", colour="#36507e", band="#ffd166"), dict(kind="bucket", colour="#ffd166", band="#ff9f6e"),
    dict(kind="catears", colour="#c7a6f0", band="#ff9fc4"), dict(kind="sailor", colour="#ffffff", band="#3f6fd0"),
]

TOPS = [
    dict(colour="#ff8fb8", sleeve=0.3, neck="round", motif="heart", motif_colour="#ffffff"),
    dict(colour="#ffffff", sleeve=1.0, neck="round", print="stripes", print_colour="#3f6fd0", print_size=16, cuff="#3f6fd0"),
    dict(colour="#fff4f8", sleeve=0.22, puff=True, neck="collar", trim="#ffc1d9", motif="buttons", motif_colour="#ff8fb8"),
    dict(colour="#b99cf0", sleeve=1.0, neck="hood", trim="#ffffff", motif="pocket", hem=490, cuff="#a184e0"),
    dict(colour="#ffffff", sleeve=0.3, neck="sailor", trim="#3f6fd0", trim2="#ffffff", hem_trim="#3f6fd0"),
    dict(colour="#8fdcc2", sleeve=1.0, neck="turtle", print="dots", print_colour="#ffffff", cuff="#6fc4a8", hem=488),
    dict(colour="#ffd166", strap=True, neck="square", motif="flower", motif_colour="#ff8fb8", hem=476),
    dict(colour="#ff9f80", sleeve=0.5, neck="collar", trim="#ffffff", motif="star", motif_colour="#ffe08a"),
]

BOTTOMS = [
    dict(cut="aline", colour="#6f9fe0", hem=540, flare=26, motif="buttons", motif_y=470, motif_colour="#ffd166"),
    dict(cut="pleated", colour="#e8475f", hem=548, flare=34, print="checks", print_colour="#ffffff", print_size=20),
    dict(cut="trousers", colour="#5b86c9", cuff="#8fb2e8"),
    dict(cut="tutu", colour="#ffa6c9", hem=556, flare=46),
    dict(cut="shorts", colour="#ffd166", cuff="#ffffff", hem=520),
    dict(cut="skirt", colour="#b99cf0", hem=584, flare=44, print="dots", print_colour="#ffffff"),
    dict(cut="leggings", colour="#7fd8c4", print="stars", print_colour="#ffffff", print_size=22),
    dict(cut="flares", colour="#ff9f80", print="flowers", print_colour="#fff4f8", print_size=26),
]

SCARVES = [
    dict(kind="knit", colour="#e8475f", print="stripes", print_colour="#ffffff", print_size=14, fringe="#ffffff"),
    dict(kind="bandana", colour="#5aa8f0", print="dots", print_colour="#ffffff", print_size=12),
    dict(kind="bow", colour="#ff8fb8"),
    dict(kind="long", colour="#a184e0", print="zigzag", print_colour="#ffd166", print_size=16),
    dict(kind="fluffy", colour="#ffffff", line="#c99ab4"),
    dict(kind="tie", colour="#36507e", print="stripes", print_colour="#e8475f", print_size=10),
    dict(kind="knit", colour="#8fdcc2", print="checks", print_colour="#ffffff", print_size=12),
    dict(kind="bandana", colour="#ffd166", print="hearts", print_colour="#ff7f9e", print_size=14),
]

SHOES = [
    dict(cut="sneakers", colour="#ff8fb8", sole="#ffffff"), dict(cut="maryjanes", colour="#e8475f", trim="#ffd166"),
    dict(cut="boots", colour="#a0673f", sole="#6b4430"), dict(cut="sandals", colour="#ff9f80", trim="#ffd166"),
    dict(cut="flats", colour="#6fb7ff", trim="#ffffff"), dict(cut="rainboots", colour="#ffd166", trim="#fff3b0"),
    dict(cut="hightops", colour="#a184e0", sole="#ffffff", trim="#ffffff"), dict(cut="loafers", colour="#5a3a44", trim="#f2c14e"),
]

# ---- the travel pass -------------------------------------------------------------------------------

# Style 1 is her own hair (the first wardrobe's style 1) with a holiday clip: the travel screens
# start her with it, so she is the same girl as before the trip. Style 8 has no back hair: the
# screens hide that part for it.
TRAVEL_HAIR = [
    (HAIR[0][0], HAIR[0][1], "#ff9f6e"), ("twintails", "#7fd8c4", "#ffffff"), ("ponytail", "#4a3228", "#ff7fa8"),
    ("braids", "#f2d28b", "#8fdcc2"), ("wavy", "#e9b96a", "#b99cf0"), ("buns", "#c7a6f0", "#ffd166"),
    ("bob", "#ff9fc4", "#ffffff"), ("pixie", "#e0703f", "#ffd166"),
]
# Number 0 of the travel makeup screen: her hair let down, in her own colour.
TRAVEL_HAIR_NATURAL = ("natural", HAIR[0][1], "#ffffff")

BRACELETS = [
    dict(kind="bangle", colour="#f2c14e"), dict(kind="beads", colour="#ff8fb8",
                                                beads=["#ff8fb8", "#ffd166", "#8fdcc2", "#6fb7ff", "#c7a6f0"]),
    dict(kind="charm", colour="#ff5c7a"), dict(kind="watch", colour="#ff9fc4"),
    dict(kind="flower", colour="#ffb3d1"), dict(kind="cuff", colour="#d8dde8", gem="#6fb7ff"),
    dict(kind="ribbon", colour="#5aa8f0"), dict(kind="pearls", colour="#fff4ea"),
]

TRAVEL_EARRINGS = [
    dict(kind="shell", colour="#ffc4b0"), dict(kind="star", colour="#ff9f6e"), dict(kind="hoop", colour="#d8dde8"),
    dict(kind="moon", colour="#ffe08a"), dict(kind="flower", colour="#e8384f", centre="#ffd166"),
    dict(kind="drop", colour="#5fd0d0"), dict(kind="heart", colour="#c7a6f0"), dict(kind="pearls", colour="#ffe9f2"),
]

NECKLACES = [
    dict(kind="pearls", colour="#fff4ea", depth=350), dict(kind="heart", colour="#ff5c8a", depth=356),
    dict(kind="star", colour="#ffd166", depth=358), dict(kind="shell", colour="#ffb09a", depth=354),
    dict(kind="beads", colour="#ff8fb8", depth=340, beads=["#6fb7ff", "#ffd166", "#ff8fb8", "#8fdcc2"]),
    dict(kind="lei", colour="#ff8fb8", depth=352, beads=["#ff8fb8", "#ffd166", "#ffffff", "#c7a6f0"]),
    dict(kind="choker", colour="#5a3a6a", gem="#ff7fa8"), dict(kind="plane", colour="#6fb7ff", depth=358),
]

DRESSES = [
    dict(colour="#ffd166", strap=True, neck="square", hem=560, flare=44, print="flowers", print_colour="#ffffff", print_size=24,
         belt="#ff9f6e"),
    dict(colour="#ffa6c9", sleeve=0.2, puff=True, neck="round", hem=650, flare=64, tiers=3, hem_trim="#ffffff",
         print="stars", print_colour="#fff4f8", print_size=26, back_extra=36, motif="bow", motif_colour="#ff6f9f", motif_y=414),
    dict(colour="#5fd0d0", strap=True, neck="v", hem=680, flare=56, print="stripes", print_colour="#e8fbff", print_size=20,
         back_extra=26, back_bow="#ff9f6e"),
    dict(colour="#6f9fe0", strap=True, neck="square", hem=540, flare=30, motif="pocket", motif_y=350, belt="#ffd166"),
    dict(colour="#e8475f", sleeve=0.22, neck="collar", trim="#ffffff", hem=566, flare=46, print="dots", print_colour="#ffffff"),
    dict(colour="#c7a6f0", sleeve=1.0, neck="turtle", hem=530, flare=16, cuff="#ae8ae0", motif="heart", motif_colour="#ff9fc4",
         motif_y=372),
    dict(colour="#36507e", sleeve=0.3, neck="v", hem=640, flare=60, print="stars", print_colour="#ffe08a", print_size=28,
         back_extra=30, belt="#ffe08a"),
    dict(colour="#8fdcc2", sleeve=0.22, puff=True, neck="collar", trim="#ffffff", hem=560, flare=44, print="checks",
         print_colour="#ffffff", print_size=18, belt="#ff8fb8"),
]
DRESS_BACKS = (2, 3, 7)

TRAVEL_TOPS = [
    dict(colour="#ff8fb8", sleeve=1.0, neck="hood", back="hood", trim="#ffffff", motif="pocket", hem=488, cuff="#f07aa6"),
    dict(colour="#ffffff", sleeve=0.5, neck="collar", back="collar", trim="#bfe3ff", print="vstripes", print_colour="#bfe3ff",
         print_size=14, motif="buttons", motif_colour="#6fb7ff"),
    dict(colour="#ffffff", sleeve=0.3, neck="sailor", back="sailor", trim="#e8475f", trim2="#ffffff", hem_trim="#e8475f"),
    dict(colour="#ffc4b0", sleeve=0.22, puff=True, neck="collar", back="ruffle", trim="#ffffff", motif="bow",
         motif_colour="#ff7fa8", motif_y=340),
    dict(colour="#fff0a0", sleeve=0.3, neck="round", motif="plane", motif_colour="#6fb7ff"),
    dict(colour="#5fd0d0", sleeve=0.5, neck="v", back="tail", hem=520, flare=12, print="flowers", print_colour="#ffffff",
         print_size=26),
    dict(colour="#ff9f80", strap=True, neck="square", print="stripes", print_colour="#ffffff", print_size=14, hem=470),
    dict(colour="#c7a6f0", sleeve=1.0, neck="turtle", motif="heart", motif_colour="#ffffff", cuff="#ae8ae0"),
]
TOP_BACKS = (1, 2, 3, 4, 6)

TRAVEL_BOTTOMS = [
    dict(cut="trousers", colour="#4f78b8", cuff="#8fb2e8"),
    dict(cut="shorts", colour="#7fb2e8", cuff="#ffffff", hem=516),
    dict(cut="pleated", colour="#36507e", hem=548, flare=32),
    dict(cut="leggings", colour="#5a3a6a", print="stars", print_colour="#ffd166", print_size=22),
    dict(cut="aline", colour="#ffb3d1", hem=546, flare=28, print="flowers", print_colour="#ffffff", print_size=22),
    dict(cut="flares", colour="#fff4f8", print="dots", print_colour="#ff9fc4", print_size=16),
    dict(cut="tutu", colour="#c7a6f0", hem=556, flare=46),
    dict(cut="skirt", colour="#ff9f6e", hem=560, flare=36, print="checks", print_colour="#ffffff", print_size=20),
]

# The travel top is cut to a band of columns under coats 1, 2, 4, 5, 7 and 8: those have sleeves
# and fronts that cover everything outside the band; coats 3 and 6 are a vest and a cape.
COATS = [
    dict(colour="#6f9fe0", hem=486, gap=30, buttons="#ffd166", pockets=True, cuff="#5b86c9"),
    dict(colour="#d9b98a", hem=600, gap=26, flare=18, buttons="#8a6a4a", pockets=True, lining="#b8956a"),
    dict(colour="#ffd166", sleeve=0, hem=470, gap=26, lapel=False, print="checks", print_colour="#ffb347", print_size=16,
         buttons="#ffffff"),
    dict(colour="#ffe14d", hem=566, gap=20, flare=14, hood=True, buttons="#5aa8f0", lining="#ffd0a0"),
    dict(colour="#ff8fb8", hem=476, gap=34, cuff="#ffffff", motif=None, fur=None, buttons=None, lapel="#ffffff"),
    dict(colour="#e8475f", cape=True, hem=500, flare=8, button="#ffe08a", print="dots", print_colour="#ffffff", print_size=20),
    dict(colour="#36507e", hem=506, gap=28, buttons="#ffd166", lapel="#2a4068", pockets=True),
    dict(colour="#c7a6f0", hem=660, gap=24, flare=22, fur="#ffffff", buttons="#ffffff", lining="#a184e0"),
]

HEAD_ORNAMENTS = [
    dict(kind="flowercrown", colour="#ff8fb8", flowers=["#ff8fb8", "#ffd166", "#ffffff", "#c7a6f0"]),
    dict(kind="bigbow", colour="#ff5c8a", print="dots", print_colour="#ffffff", print_size=14),
    dict(kind="tiara", colour="#ffe08a", gem="#ff7fa8"),
    dict(kind="hibiscus", colour="#ff5c7a"),
    dict(kind="starclips", colour="#ff7fc0"),
    dict(kind="headband", colour="#6fb7ff", gem="#ffffff"),
    dict(kind="sunnies", colour="#ff9f6e"),
    dict(kind="bunny", colour="#ffffff", inner="#ffc1d9"),
]

GLASSES = [  # four pairs
    dict(kind="round", colour="#ff7fa8"), dict(kind="heart", colour="#e8384f", tint="#ff9fb0"),
    dict(kind="star", colour="#a184e0", tint="#ffe08a"), dict(kind="cateye", colour="#2e8f8f", tint="#8fe0e0"),
]

TRAVEL_SHOES = [
    dict(cut="sandals", colour="#5fd0d0", trim="#ff9f6e"), dict(cut="sneakers", colour="#ffffff", sole="#6fb7ff", trim="#6fb7ff"),
    dict(cut="flats", colour="#ff8fb8", trim="#ffffff"), dict(cut="boots", colour="#e8d3b0", sole="#a0673f"),
    dict(cut="hightops", colour="#e8475f", sole="#ffffff", trim="#ffffff"), dict(cut="maryjanes", colour="#c7a6f0", trim="#ffffff"),
    dict(cut="loafers", colour="#a0673f", trim="#ffd166"), dict(cut="rainboots", colour="#ff8fb8", trim="#ffe0ee"),
]

# ---- makeup: the second set has its own colour tables in the same kinds ---------------------------

# How far each colour list of the travel makeup is turned: holiday colours first for the paints;
# lenses are not turned, so lens 1 (what she starts with) is her own eye colour on both screens.
TRAVEL_TURNS = dict(lenses=0, shadows=3, liners=4, brows=2, blushes=5, lipsticks=6)


def travel_palette(colours, kind):
    """The travel set's makeup: the same finishes, the colour list of `kind` turned by its places."""
    shift = TRAVEL_TURNS[kind]
    return colours[shift:] + colours[:shift]
