#!/usr/bin/env python3
"""Writes assets/stages.json from a few numbers per stage, so the difficulty curve is tuned by
numbers: python3 scripts/stages.py [OUT]. Deterministic: the same table gives the same file.

Every stage faces +X from its stand point (0, height, 0) over water whose surface is at y = 0.
Per stage the table gives:
  height   the stand point above the water (m)
  ahead    the goal's centre ahead of the stand point (m)
  water    the goal water's width, x and z (m)
  ring     the ring's radius: half the distance between its two marks (m)
  missions Flip, Center and Accuracy targets ("F2 C5 A6")
  gap      map-specific: how close the solid scenery comes to the goal (m)
A stage marked challenge gets a pool 12.5 deep, for the success sink.
"""

import json
import math
import sys

UP_FORCE = 2.0      # settings.json, gameSettings.upForce
JUMP_FORCE = 15.0   # settings.json, gameSettings.jumpForce
CHALLENGE_DEPTH = 12.5
POOL_DEPTH = 3.5
SEA_DEPTH = 14.0    # under the goal of a sea map: a well in the sea bed
SHALLOWS = 2.0      # the sea around the goal, over a bed that ends a miss
WALL = 1.0          # pool walls (m)
FIRST_CONTACT_RISE = 1.2

# One map a row: its gravity and the builder of its scenery.
MAPS = [
    ("pool", -9.81),
    ("cliff", -9.0),
    ("mast", -10.5),
    ("rocks", -8.5),
    ("moon", -5.0),
]

# key: (height, ahead, water, ring, missions, gap, challenge)
# The first two stages keep the tutorial's and the first mission's layout.
STAGES = [
    # map 0, the pool: a tower beside a walled pool
    (7.0, 8.0, 6.4, 2.2, "", 0, False),
    (7.1, 8.3, 5.87, 1.94, "F1", 0, False),
    (7.2, 8.5, 5.2, 2.45, "F1", 0, False),
    (7.4, 8.8, 4.84, 2.27, "F1", 0, False),
    (7.6, 9.2, 6.01, 2.85, "F1", 0, False),
    (7.8, 9.6, 6.0, 2.85, "F2", 0, False),
    (8.0, 10.0, 6.0, 2.85, "F2", 0, False),
    (8.2, 10.4, 5.45, 2.58, "F2", 0, False),
    (8.4, 10.8, 5.8, 2.75, "F2", 0, False),
    (8.8, 11.6, 4.2, 1.95, "F2", 0, True),
    (8.6, 11.2, 5.25, 2.48, "F2", 0, False),
    (8.8, 11.6, 5.2, 2.45, "F2", 0, False),
    # map 1, the cliff: sea all round the goal, rocks at the cliff's foot
    (7.4, 7.0, 2.18, 0.94, "F1", 3.0, False),
    (7.6, 7.4, 2.37, 1.04, "F1", 2.8, False),
    (7.8, 7.8, 2.75, 1.23, "F1", 2.6, False),
    (7.0, 7.6, 7.61, 1.59, "F1 C3", 3.0, False),
    (7.2, 8.2, 7.4, 3.3, "F1 C7", 2.4, False),
    (7.4, 8.6, 8.34, 3.77, "F2 C7", 2.2, False),
    (7.6, 9.0, 8.45, 3.83, "F2 C7", 2.0, False),
    (7.8, 9.4, 7.6, 3.4, "F2 C7", 1.8, False),
    (8.0, 9.8, 8.27, 3.73, "F2 C7", 1.6, False),
    (8.4, 10.6, 8.32, 3.76, "F3 C8", 1.2, True),
    (8.2, 10.2, 8.23, 3.71, "F2 C7", 1.4, False),
    (8.4, 10.6, 8.44, 3.82, "F2 C7", 1.2, False),
    # map 2, the mast: the diver on the mast of a ship, the goal off its bow
    (9.0, 9.0, 7.92, 3.56, "F1 C8", 2.0, False),
    (9.2, 9.3, 8.29, 3.74, "F1 C8", 1.9, False),
    (9.4, 9.6, 8.6, 3.9, "F2 C8", 1.8, False),
    (9.6, 9.9, 7.49, 3.34, "F2 C7", 1.7, False),
    (9.8, 10.2, 8.59, 3.89, "F2 C8", 1.6, False),
    (10.0, 10.5, 8.98, 4.09, "F2 C8", 1.5, False),
    (9.0, 9.0, 7.6, 1.13, "F1 C3 A5", 2.0, False),
    (10.2, 10.8, 8.45, 3.83, "F2 C7 A5", 1.4, False),
    (10.4, 11.1, 8.86, 4.03, "F2 C8 A5", 1.3, False),
    (10.8, 11.6, 8.46, 3.83, "F2 C8 A6", 1.2, True),
    (10.6, 11.4, 8.56, 3.88, "F2 C7 A6", 1.2, False),
    (10.8, 11.7, 9.0, 4.1, "F2 C7 A6", 1.1, False),
    # map 3, the ring over rocks: a rock pool in the sea
    (7.5, 8.0, 9.64, 4.42, "F2 C8 A5", 1.4, False),
    (7.7, 8.3, 9.38, 4.29, "F2 C8 A6", 1.3, False),
    (7.9, 8.6, 8.06, 3.63, "F2 C8 A5", 1.2, False),
    (8.1, 8.9, 7.27, 3.24, "F2 C7 A6", 1.1, False),
    (8.3, 9.2, 7.84, 3.52, "F2 C8 A6", 1.0, False),
    (8.5, 9.5, 9.97, 4.58, "F3 C9 A6", 0.9, False),
    (8.7, 9.8, 9.97, 4.58, "F3 C9 A6", 0.8, False),
    (8.9, 10.1, 9.67, 4.44, "F3 C9 A6", 0.7, False),
    (9.1, 10.4, 9.38, 4.29, "F3 C9 A6", 0.6, False),
    (9.3, 10.8, 8.72, 3.96, "F3 C9 A8", 0.5, True),
    (9.3, 10.7, 9.5, 4.35, "F3 C9 A6", 0.5, False),
    (9.5, 11.0, 9.5, 4.35, "F3 C9 A6", 0.4, False),
    # map 4, the moon: low gravity, a crater pool past a spire of rock
    (6.0, 6.0, 7.21, 3.21, "F2 C7 A6", 2.0, False),
    (6.0, 6.3, 8.85, 4.02, "F2 C7 A6", 1.9, False),
    (6.0, 6.6, 9.89, 4.55, "F3 C9 A6", 1.8, False),
    (6.0, 6.9, 7.62, 3.41, "F3 C8 A7", 1.7, False),
    (6.0, 7.2, 9.8, 4.5, "F3 C9 A6", 1.6, False),
    (6.0, 7.5, 10.94, 5.07, "F3 C9 A6", 1.5, False),
    (6.2, 7.8, 8.22, 3.71, "F3 C8 A7", 1.4, False),
    (6.4, 8.1, 8.04, 3.62, "F3 C8 A7", 1.3, False),
    (6.6, 7.6, 9.34, 2.78, "F3 C6 A7", 1.2, False),
    (6.8, 8.0, 9.2, 4.2, "F4 C9 A8", 1.0, True),
    (6.8, 7.9, 8.82, 4.01, "F4 C8 A6", 1.1, False),
    (7.0, 8.2, 8.66, 3.93, "F4 C8 A7", 1.0, False),
]
STAGES_PER_MAP = 12

MISSION_NAMES = {"F": "Flip", "C": "Center", "A": "Accuracy"}


def r(value):
    return round(value + 0.0, 2) + 0.0


def v(x, y, z):
    return [r(x), r(y), r(z)]


def box(center, size, kind=None):
    entry = {"center": v(*center), "size": v(*size)}
    if kind:
        entry["kind"] = kind
    return entry


def launch_height(power, height, gravity, ahead):
    """The flight's height over the water at `ahead` m, launched at `power` from `height`."""
    length = math.sqrt(UP_FORCE * UP_FORCE + 1.0)
    speed = JUMP_FORCE * power
    vx, vy = speed / length, speed * UP_FORCE / length
    t = ahead / vx
    return height + vy * t + 0.5 * gravity * t * t


def power_to(height, ahead, gravity):
    """The launch model's power that lands `ahead` m out, `height` m below (the stage's own)."""
    length = math.sqrt(UP_FORCE * UP_FORCE + 1.0)
    c, s = 1.0 / length, UP_FORCE / length
    squared = gravity * ahead * ahead / (-2.0 * (c * c * height + c * s * ahead))
    return math.sqrt(squared) / JUMP_FORCE


def sea_bed(ahead, water, near, far=80.0, side=30.0):
    """The sea bed SHALLOWS under the surface, with the goal's well sunk through it: a diver
    who splashes down beside the goal ends on the bed, never drifting into the well."""
    half = water / 2.0
    top, bottom = -SHALLOWS, -SEA_DEPTH - 1.0
    mid, tall = (top + bottom) / 2, top - bottom
    return [
        box(((near + ahead - half) / 2, mid, 0), (ahead - half - near, tall, 2 * side), "Rock"),
        box((ahead + half + far / 2, mid, 0), (far, tall, 2 * side), "Rock"),
        box((ahead, mid, half + (side - half) / 2), (water, tall, side - half), "Rock"),
        box((ahead, mid, -half - (side - half) / 2), (water, tall, side - half), "Rock"),
    ]


def sea_around(ahead, water, near, far=80.0, side=30.0, depth=SHALLOWS):
    """Splash water on four sides of the goal, from x = `near` to `far` past it."""
    half = water / 2.0
    boxes = []
    if ahead - half > near:
        boxes.append(box(((near + ahead - half) / 2, 0, 0), (ahead - half - near, depth, 2 * side)))
    boxes.append(box((ahead + half + far / 2, 0, 0), (far, depth, 2 * side)))
    for sign in (-1, 1):
        boxes.append(box((ahead, 0, sign * (half + (side - half) / 2)), (water, depth, side - half)))
    return boxes


def pool_walls(ahead, water, bottom, top=0.3):
    half = water / 2.0
    mid, tall = (bottom + top) / 2, top - bottom
    return [
        box((ahead - half - WALL / 2, mid, 0), (WALL, tall, water + 2 * WALL)),
        box((ahead + half + WALL / 2, mid, 0), (WALL, tall, water + 2 * WALL)),
        box((ahead, mid, half + WALL / 2), (water, tall, WALL)),
        box((ahead, mid, -half - WALL / 2), (water, tall, WALL)),
    ]


def tower(height, bottom, kind=None, x=-4.0, width=3.0):
    top = height - 1.0
    return box((x, (top + bottom) / 2, 0), (width, top - bottom, width), kind)


def ground(ahead, top, span=(60.0, 30.0), kind=None):
    return box((ahead, top - 0.5, 0), (span[0], 1.0, span[1]), kind)


def pool_stage(s):
    """A tower beside a walled pool on a lawn; a challenge pool is a deep well on a plinth."""
    depth = s["depth"]
    floor = -depth
    scenery = [tower(s["height"], floor), ground(s["ahead"], floor)]
    walls = pool_walls(s["ahead"], s["water"], floor)
    if s["challenge"]:
        # The well's walls are wide slabs: the deck around a deep pool.
        half = s["water"] / 2
        deck = 4.0
        mid, tall = (floor + 0.3) / 2, 0.3 - floor
        a, w = s["ahead"], s["water"]
        walls = [
            box((a - half - deck / 2, mid, 0), (deck, tall, w + 2 * deck)),
            box((a + half + deck / 2, mid, 0), (deck, tall, w + 2 * deck)),
            box((a, mid, half + deck / 2), (w, tall, deck)),
            box((a, mid, -half - deck / 2), (w, tall, deck)),
        ]
    return scenery + walls, []


def beside(x, size, ahead, water, gap):
    """How far off the flight's line a rock `size` m across at `x` stands, `gap` m clear of the
    flight and of the goal's water when it is level with it."""
    level = abs(x - ahead) < (water + size) / 2
    return (water / 2 if level else 0.0) + gap + size / 2


def cliff_stage(s):
    """A cliff over the sea; rocks stand out of the water beside the flight, `gap` m off it."""
    a, w, h = s["ahead"], s["water"], s["height"]
    bed = -SEA_DEPTH
    cliff = box((-7.0, (h - 1.0 + bed) / 2, 0), (9.0, h - 1.0 - bed, 24.0), "Rock")
    near = -2.5
    scenery = [cliff]
    for x, z, size, rise in ((a * 0.35, 1.0, 1.8, 2.0), (a * 0.7, -1.2, 1.4, 1.2), (a + w / 2 + 1.5, 1.4, 2.0, 2.6)):
        side = beside(x, size, a, w, s["gap"])
        scenery.append(box((x, (rise + bed) / 2, math.copysign(side, z)), (size, rise - bed, size), "Rock"))
    return scenery + sea_bed(a, w, near), sea_around(a, w, near)


def mast_stage(s):
    """The diver on a mast; the ship's bow ends `gap` m short of the goal; a spar below him."""
    a, w, h = s["ahead"], s["water"], s["height"]
    deck = 1.2
    bow = a - w / 2 - s["gap"]
    stern = -14.0
    hull = box(((stern + bow) / 2, (deck - 3.0) / 2, 0), (bow - stern, deck + 3.0, 5.0), "Ship")
    mast = box((-4.0, (h - 1.3 + deck) / 2, 0), (0.6, h - 1.3 - deck, 0.6), "Mast")
    nest = box((-4.0, h - 1.15, 0), (1.8, 0.3, 1.8), "Ship")
    spar = box((-4.0, h - 4.0, 0), (0.35, 0.35, 7.0), "Mast")
    scenery = [mast, nest, spar, hull] + sea_bed(a, w, bow)
    return scenery, sea_around(a, w, bow)


def rocks_stage(s):
    """A rock pillar to stand on and a ring of rocks round the goal, `gap` m from its water."""
    a, w, h = s["ahead"], s["water"], s["height"]
    bed = -SEA_DEPTH
    g = s["gap"]
    half = w / 2
    pillar = tower(h, bed, "Rock", width=3.4)
    rocks = []
    # Near and far rocks across the flight; side rocks along it; each stands 1 to 2 m out of the sea.
    for x, size_x, rise in ((a - half - g - 1.0, 2.0, 1.6), (a + half + g + 1.2, 2.4, 2.2)):
        rocks.append(box((x, (rise + bed) / 2, 0), (size_x, rise - bed, w + 2 * g + 1.0), "Rock"))
    for sign in (-1, 1):
        rocks.append(box((a, (1.2 + bed) / 2, sign * (half + g + 0.9)), (w * 0.9, 1.2 - bed, 1.8), "Rock"))
    scenery = [pillar] + rocks + sea_bed(a, w, -2.3)
    # The sea: in the gaps between the goal and its rocks, and outside the rocks.
    splash = []
    inner = half + g
    if g > 0.05:
        for sign in (-1, 1):
            splash.append(box((a + sign * (half + g / 2), 0, 0), (g, SHALLOWS, w)))
            splash.append(box((a, 0, sign * (half + g / 2)), (w + 2 * g, SHALLOWS, g)))
    splash.append(box(((-2.3 + a - inner - 2.0) / 2, 0, 0), (a - inner - 2.0 + 2.3, SHALLOWS, 30.0)))
    splash.append(box((a + inner + 2.4 + 20.0, 0, 0), (40.0, SHALLOWS, 30.0)))
    return scenery, splash


def moon_stage(s):
    """A tower on the moon, a crater pool, a spire of rock to fly over `gap` m under the flight."""
    a, w, h = s["ahead"], s["water"], s["height"]
    depth = s["depth"]
    floor = -depth
    # Wide: a full-power launch under the moon's gravity flies some 40 m.
    scenery = [tower(h, floor), ground(a, floor, (240.0, 120.0))]
    scenery += pool_walls(a, w, floor) if not s["challenge"] else pool_stage(s)[0][2:]
    # Spires of rock beside the flight, `gap` m off its line, the nearer one as tall as the flight is high.
    spire_x = (a - w / 2) * 0.5
    low = power_to(h, a - w / 2, s["gravity"])
    top = max(0.8, min(launch_height(low, h, s["gravity"], spire_x) - 0.5, h - 1.5))
    scenery.append(box((spire_x, (top + floor) / 2, beside(spire_x, 1.2, a, w, s["gap"])), (1.2, top - floor, 1.2), "Rock"))
    far_x = spire_x + 1.5
    scenery.append(box((far_x, (top * 0.6 + floor) / 2, -beside(far_x, 1.6, a, w + 2 * WALL, s["gap"])), (1.6, top * 0.6 - floor, 1.6), "Rock"))
    return scenery, []


BUILDERS = {"pool": pool_stage, "cliff": cliff_stage, "mast": mast_stage, "rocks": rocks_stage, "moon": moon_stage}


def missions_of(text):
    return [{"type": MISSION_NAMES[word[0]], "target": int(word[1:])} for word in text.split()]


def stage(key, row, map_name, gravity):
    height, ahead, water, ring, missions, gap, challenge = row
    sea = map_name in ("cliff", "mast", "rocks")
    depth = SEA_DEPTH if sea else (CHALLENGE_DEPTH if challenge else POOL_DEPTH)
    s = {"height": height, "ahead": ahead, "water": water, "gap": gap, "challenge": challenge,
         "depth": depth, "gravity": gravity}
    scenery, splash = BUILDERS[map_name](s)
    board_drop = (2.0, 1.5) if challenge else (3.0, 3.0)
    entry = {
        "key": key,
        "standPoint": v(0, height, 0),
        "yaw": 90.0,
        "boardParent": v(0, height - board_drop[0], -board_drop[1]),
        "challenge": challenge,
        "goal": {
            "center": v(ahead, 0, 0),
            "size": v(water, depth, water),
            "minRoundPos": v(ahead - ring, 0, 0),
            "maxRoundPos": v(ahead + ring, 0, 0),
        },
        "firstContact": [box((ahead, FIRST_CONTACT_RISE / 2, 0), (water + 2.0, FIRST_CONTACT_RISE, water + 2.0))],
        "scenery": scenery,
    }
    if splash:
        entry["splash"] = splash
    entry["missions"] = missions_of(missions)
    return entry


def catalogue():
    maps = []
    for idx, (name, gravity) in enumerate(MAPS):
        rows = STAGES[idx * STAGES_PER_MAP:(idx + 1) * STAGES_PER_MAP]
        stages = [stage(idx * STAGES_PER_MAP + i, row, name, gravity) for i, row in enumerate(rows)]
        maps.append({"idx": idx, "gravity": gravity, "stages": stages})
    return {"maps": maps}


INLINE = {"center", "size", "kind", "type", "target"}


def layout(value, depth=0):
    """JSON as the file has always been laid out: two spaces a level, a vector, a box and a
    mission each on one line."""
    pad, inner = "  " * depth, "  " * (depth + 1)
    if isinstance(value, dict) and not set(value) <= INLINE:
        fields = [inner + json.dumps(k) + ": " + layout(v, depth + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(fields) + "\n" + pad + "}"
    if isinstance(value, list) and value and isinstance(value[0], (dict, list)):
        return "[\n" + ",\n".join(inner + layout(v, depth + 1) for v in value) + "\n" + pad + "]"
    return json.dumps(value)


def write(path):
    with open(path, "w") as out:
        out.write(layout(catalogue()) + "\n")


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else "assets/stages.json")
