"""The erase-mode levels 30 to 39, for tools/make_erase_levels.py: harder riddles (a decoy, a
count, a trail to follow), most with two pictures to rub in one stroke, and five that play a win
of their own: the pictures are swapped for a scene that comes alive (`LevelControl._anim`)."""
from erase_level_art import (alarm_ringing, baby, basket, bat, bee_flying, bird_parrot, box, bucket, clock,
                             coin, coins, cow, cushion, daisy, drum_beaten, footprints, kitten, pattern_tile,
                             penguin, rabbit_with_egg, snake, stone, swallow, tap, teddy, turtle, web, zzz)


def px(x, y):
    """A template position (units) on the 800 px card."""
    return 400 + 100 * x, 400 - 100 * y


def at(body, x, y):
    cx, cy = px(x, y)
    return f'<g transform="translate({cx:.0f},{cy:.0f})">{body}</g>'


def trail(points, step=44):
    """Footprints every `step` px along a polyline of card pixels."""
    import math
    out = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(1, int(math.dist((x0, y0), (x1, y1)) / step))
        out += [(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n) for k in range(n)]
    out.append(points[-1])
    return footprints(out)


def move(path, keys):
    return {"path": path, "property": "localPosition", "keys": [[t, [x, y]] for t, (x, y) in keys]}


def hop(path, x, y, height, period, phase=0, length=2.4):
    """Up and down on the spot, `height` units, one hop per `period` seconds; phase 1 starts up."""
    steps = round(length / (period / 2))
    return move(path, [(round(k * period / 2, 3), (x, y + (height if (k + phase) % 2 else 0))) for k in range(steps + 1)])


def rock(path, degrees, period, length=2.4):
    keys, t, sign = [], 0.0, 1
    while t <= length + 1e-9:
        keys.append([round(t, 3), degrees * sign])
        sign, t = -sign, t + period / 2
    return {"path": path, "property": "localRotation", "keys": keys}


A = [("circle", "#E63946"), ("triangle", "#4EA8DE"), ("square", "#FFD166"), ("circle", "#52B788")]

# Level number -> quest, card colour, difficulty, the picture a careless player rubs first,
# pictures [(art, to rub?)], and: family, trick, extra card art, the win scene (spared pictures shown
# again by index, sprites of its own, the clip).
LATE = {
    30: dict(
        quest="The bee is stuck! Rub out both spider webs so it can reach the daisy",
        colour="#E2F0CB", difficulty=3, decoy=2,
        pictures=[(web(), True), (daisy(), False), (bee_flying(), False), (web(), True)],
        family="remove two things",
        trick="two webs in opposite corners, rubbed in one stroke that skirts the bee and the daisy",
        win=dict(show=[1], sprites=[("Bee", bee_flying(), (-1.8, -1.8))], length=4.0, loop=False,
                 curves=[move("Win/Bee", [(0, (-1.8, -1.8)), (0.6, (-1.1, -0.6)), (1.2, (0.1, -1.0)), (1.8, (0.7, 0.4)),
                                          (2.4, (1.3, 1.0)), (2.8, (1.5, 1.3)), (3.2, (1.3, 1.1)), (3.6, (1.5, 1.3)),
                                          (4.0, (1.4, 1.2))]),
                         {"path": "Win/Bee", "property": "localScale",
                          "keys": [[0, [1, 1]], [1.8, [0.8, 0.8]], [2.4, [0.7, 0.7]], [4.0, [0.7, 0.7]]]}])),
    31: dict(
        quest="Lunch is at noon. Rub out the clock that says it is lunchtime",
        colour="#FFF3B0", difficulty=3, decoy=1,
        pictures=[(clock(6, 0), False), (clock(11, 0), False), (clock(12, 0), True), (clock(12, 30), False)],
        family="spare the decoy",
        trick="eleven o'clock looks like noon at a glance: only both hands straight up is noon",
        one_answer="the quest asks for noon: the only clock with both hands straight up"),
    32: dict(
        quest="The baby cannot sleep. Rub out what keeps the baby awake",
        colour="#F1E4F3", difficulty=3, decoy=0,
        pictures=[(baby(), False), (drum_beaten(), True), (alarm_ringing(), True), (teddy(), False)],
        family="remove the cause",
        trick="the beaten drum and the ringing clock both make noise; the crying baby and the teddy stay",
        win=dict(show=[3], sprites=[("Baby", baby(asleep=True), (-1.8, 1.8)), ("Zzz", zzz(), (-0.9, 2.4))],
                 length=2.4, loop=True,
                 curves=[move("Win/Zzz", [(0, (-1.2, 2.0)), (2.4, (-0.3, 3.0))]),
                         {"path": "Win/Zzz", "property": "color",
                          "keys": [[0, [1, 1, 1, 0]], [0.4, [1, 1, 1, 1]], [1.8, [1, 1, 1, 1]], [2.4, [1, 1, 1, 0]]]},
                         rock("Win/Picture4", 6, 1.2)])),
    33: dict(
        quest="Two of these cards are exactly the same. Rub out the pair",
        colour="#E9ECEF", difficulty=4, decoy=0,
        pictures=[(pattern_tile([A[0], A[1], ("square", "#52B788"), ("circle", "#FFD166")]), False),
                  (pattern_tile(A), True), (pattern_tile(A), True),
                  (pattern_tile([A[0], ("square", "#4EA8DE"), A[2], A[3]]), False)],
        family="remove two things",
        trick="four look-alike cards, two differ in one colour swap or one shape; the matching pair sits diagonally"),
    34: dict(
        quest="Two kittens are hiding in the boxes. Rub away the boxes they hide in",
        colour="#FDE2E4", difficulty=4, decoy=0,
        pictures=[(box("sock"), False), (box("tail"), True), (box(), False), (box("tail"), True)],
        family="reveal what is behind",
        trick="a tail pokes out of two boxes; the striped thing from the third is a sock (heel and toe)",
        card=lambda: "".join(at(cushion(), x, y - 0.8) for x, y in [(-1.8, 1.8), (1.8, 1.8), (-1.8, -1.8), (1.8, -1.8)]),
        win=dict(show=[0, 2], sprites=[("Kitten1", kitten(), (1.8, 1.8)), ("Kitten2", kitten("#ADB5BD"), (1.8, -1.8))],
                 length=2.4, loop=True,
                 curves=[hop("Win/Kitten1", 1.8, 1.8, 0.5, 0.8), hop("Win/Kitten2", 1.8, -1.8, 0.5, 0.8, phase=1)])),
    35: dict(
        quest="Drip, drip, drip! Rub out the taps that leak",
        colour="#D7F0FF", difficulty=4, decoy=3,
        pictures=[(tap(True), True), (tap(False), False), (tap(True), True), (bucket(), False)],
        family="remove the cause",
        trick="the leaking taps are told by their small drops and puddles; the bucket of water is not the cause"),
    36: dict(
        quest="Rub out the bird that cannot fly",
        colour="#CDEAF7", difficulty=4, decoy=1,
        pictures=[(bird_parrot(), False), (bat(), False), (swallow(), False), (penguin(), True)],
        family="spare the decoy",
        trick="the bat is the odd one out but flies; the penguin is the bird that cannot",
        one_answer="the quest asks for the bird that cannot fly: the penguin, not the bat, which is no bird"),
    37: dict(
        quest="Two baskets hold ten apples together. Rub out those two",
        colour="#FFF1D6", difficulty=5, decoy=1,
        pictures=[(basket(3), False), (basket(5), False), (basket(4), True), (basket(6), True)],
        family="a riddle in the quest",
        trick="count the apples: only 4 and 6 make ten; the basket of five tempts as half of ten"),
    38: dict(
        quest="The thief hid gold under the stones his footprints lead to. Find it!",
        colour="#E9F5DB", difficulty=5, decoy=0,
        pictures=[(stone("#8D99AE", 0), False), (stone("#9AA5B1", 20), True), (stone("#ADB5BD", -15), True),
                  (stone("#8D99AE", 40), False)],
        family="reveal what is behind",
        trick="two trails of footprints run in from the card's edges and stop at two stones; the gold is under those",
        card=lambda: (at(coins(), 1.8, 1.8) + at(coins(), -1.8, -1.8)
                      + trail([(400, 24), (400, 170), (452, 214)]) + trail([(400, 776), (400, 630), (348, 586)])),
        win=dict(show=[0, 3], sprites=[("Coin1", coin(), (1.8, 1.8)), ("Coin2", coin(), (-1.8, -1.8))],
                 length=1.6, loop=True,
                 curves=[hop("Win/Coin1", 1.8, 1.8, 0.6, 1.6, length=1.6), hop("Win/Coin2", -1.8, -1.8, 0.6, 1.6, length=1.6),
                         {"path": "Win/Coin1", "property": "localScale",
                          "keys": [[0, [1, 1]], [0.4, [0.1, 1]], [0.8, [1, 1]], [1.2, [0.1, 1]], [1.6, [1, 1]]]},
                         {"path": "Win/Coin2", "property": "localScale",
                          "keys": [[0, [1, 1]], [0.4, [0.1, 1]], [0.8, [1, 1]], [1.2, [0.1, 1]], [1.6, [1, 1]]]}])),
    39: dict(
        quest="Rub out the two animals that lay eggs",
        colour="#FFF3B0", difficulty=5, decoy=1,
        pictures=[(snake(), True), (rabbit_with_egg(), False), (cow(), False), (turtle(), True)],
        family="a rule to apply",
        trick="the rabbit holds a painted egg it did not lay; the snake and the turtle lay theirs",
        win=dict(show=[1, 2], sprites=[], length=2.4, loop=True,
                 curves=[hop("Win/Picture2", 1.8, 1.8, 0.4, 0.6), rock("Win/Picture3", 5, 1.2)])),
}
