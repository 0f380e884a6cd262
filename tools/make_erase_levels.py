#!/usr/bin/env python3
"""Writes the erase-mode scene's levels: assets/Level_2_<N>.json and their art under
assets/Sprites/LevelsDelete/Level_2_<N>/.

usage: make_erase_levels.py

Every level is a card with two to four pictures; exactly one is the picture to rub away (the
quest says which) and the others are to be spared. The authored solution rubs the target in one
zig-zag stroke that never leaves the target's selection area. Run tools/format_json.py after it.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INK = "#2F2B3A"
SIZE = 220  # picture size in pixels (2.2 world units)
ROOT_Y = 0.8  # where the scene places a level template

# Picture centres (template-local world units) for two, three and four pictures.
LAYOUTS = {
    2: [(-1.8, 0.0), (1.8, 0.0)],
    3: [(-1.8, 1.8), (1.8, 1.8), (0.0, -1.8)],
    4: [(-1.8, 1.8), (1.8, 1.8), (-1.8, -1.8), (1.8, -1.8)],
}
# Hint clips change only the tint, which the hint marker resets when the player touches again.
HINTS = ["Animations/EraseHintGlow", "Animations/EraseHintBlink", "Animations/EraseHintFlash"]


def svg(body, size=SIZE):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">\n{body}\n</svg>\n')


def stroke(width=5):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


# --- pictures, each drawn in a 220 x 220 box -----------------------------------------------------
def star_points(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def star(color="#FFD166", scale=1.0):
    return f'<polygon points="{star_points(110, 114, 96 * scale, 42 * scale)}" fill="{color}" {stroke()}/>'


def heart(color="#EF476F"):
    return (f'<path d="M110,190 C40,140 18,100 30,70 C44,34 92,34 110,72 C128,34 176,34 190,70 '
            f'C202,100 180,140 110,190 Z" fill="{color}" {stroke()}/>')


def cloud(color="#9AA5B1"):
    return (f'<path d="M52,160 C22,160 16,118 44,108 C40,74 80,58 100,80 C112,48 168,52 170,94 '
            f'C204,96 206,160 170,160 Z" fill="{color}" {stroke()}/>'
            + ('<path d="M70,178 L62,198 M110,178 L102,198 M150,178 L142,198" stroke="#4EA8DE" '
               'stroke-width="7" stroke-linecap="round"/>' if color == "#9AA5B1" else ""))


def sun():
    rays = "".join(
        f'<line x1="{110 + 70 * math.cos(math.radians(a)):.1f}" y1="{110 + 70 * math.sin(math.radians(a)):.1f}" '
        f'x2="{110 + 96 * math.cos(math.radians(a)):.1f}" y2="{110 + 96 * math.sin(math.radians(a)):.1f}" {stroke(9)} />'
        for a in range(0, 360, 45))
    return rays + f'<circle cx="110" cy="110" r="56" fill="#FFD166" {stroke()}/>'


def moon():
    return (f'<path d="M140,30 A82,82 0 1,0 180,160 A66,66 0 1,1 140,30 Z" fill="#F6E7A1" {stroke()}/>')


def fish(color="#4EA8DE", flip=False):
    body = (f'<path d="M40,110 C70,60 140,60 170,110 C140,160 70,160 40,110 Z" fill="{color}" {stroke()}/>'
            f'<path d="M168,110 L206,78 L206,142 Z" fill="{color}" {stroke()}/>'
            f'<circle cx="72" cy="102" r="8" fill="{INK}"/>')
    if flip:
        return f'<g transform="translate(220,0) scale(-1,1)">{body}</g>'
    return body


def face(happy=True, color="#FFD166"):
    mouth = ("M70,128 Q110,168 150,128" if happy else "M70,152 Q110,118 150,152")
    return (f'<circle cx="110" cy="110" r="92" fill="{color}" {stroke()}/>'
            f'<circle cx="80" cy="88" r="10" fill="{INK}"/><circle cx="140" cy="88" r="10" fill="{INK}"/>'
            f'<path d="{mouth}" fill="none" {stroke(8)}/>')


def ghost():
    return (f'<path d="M40,200 L40,100 C40,40 180,40 180,100 L180,200 L157,180 L133,200 L110,180 '
            f'L87,200 L63,180 Z" fill="#F8F9FA" {stroke()}/>'
            f'<ellipse cx="86" cy="100" rx="10" ry="16" fill="{INK}"/>'
            f'<ellipse cx="134" cy="100" rx="10" ry="16" fill="{INK}"/>')


def house(door=True, color="#F4A261"):
    d = f'<rect x="94" y="140" width="34" height="56" rx="4" fill="#8D5524" {stroke()}/>' if door else ""
    return (f'<rect x="40" y="100" width="140" height="96" fill="{color}" {stroke()}/>'
            f'<polygon points="26,104 110,30 194,104" fill="#E76F51" {stroke()}/>'
            f'<rect x="54" y="118" width="30" height="28" fill="#BDE0FE" {stroke(4)}/>' + d)


def pine():
    return (f'<rect x="98" y="168" width="24" height="38" fill="#8D5524" {stroke()}/>'
            f'<polygon points="110,18 172,104 48,104" fill="#2A9D8F" {stroke()}/>'
            f'<polygon points="110,58 186,172 34,172" fill="#2A9D8F" {stroke()}/>')


def round_tree():
    return (f'<rect x="98" y="140" width="24" height="66" fill="#8D5524" {stroke()}/>'
            f'<circle cx="110" cy="94" r="74" fill="#52B788" {stroke()}/>')


def gift(color="#EF476F"):
    return (f'<rect x="36" y="86" width="148" height="112" fill="{color}" {stroke()}/>'
            f'<rect x="28" y="62" width="164" height="34" fill="{color}" {stroke()}/>'
            f'<rect x="100" y="62" width="20" height="136" fill="#FFD166" {stroke(4)}/>'
            f'<path d="M110,62 C80,20 50,40 78,62 M110,62 C140,20 170,40 142,62" fill="none" {stroke(6)}/>')


def bomb():
    return (f'<circle cx="100" cy="124" r="76" fill="#3D405B" {stroke()}/>'
            f'<rect x="122" y="40" width="34" height="30" fill="#6C757D" {stroke()} transform="rotate(35 139 55)"/>'
            f'<path d="M150,42 Q170,20 186,30" fill="none" {stroke(5)}/>'
            f'<polygon points="{star_points(190, 26, 18, 8)}" fill="#FF9F1C" stroke="#E76F51" stroke-width="3"/>'
            f'<circle cx="74" cy="98" r="14" fill="#8D99AE"/>')


def balloon(color="#EF476F"):
    return (f'<path d="M110,170 Q100,190 116,212" fill="none" {stroke(4)}/>'
            f'<ellipse cx="110" cy="88" rx="66" ry="80" fill="{color}" {stroke()}/>'
            f'<polygon points="100,170 120,170 110,158" fill="{color}" {stroke(4)}/>'
            f'<ellipse cx="86" cy="60" rx="12" ry="20" fill="#FFFFFF" opacity="0.6"/>')


def rock():
    return (f'<path d="M30,170 L52,96 L104,58 L160,74 L194,130 L180,176 Z" fill="#8D99AE" {stroke()}/>'
            f'<path d="M70,120 L100,104 M128,140 L150,120" fill="none" {stroke(4)}/>')


def shape(kind, color):
    if kind == "square":
        return f'<rect x="34" y="34" width="152" height="152" rx="10" fill="{color}" {stroke()}/>'
    if kind == "circle":
        return f'<circle cx="110" cy="110" r="84" fill="{color}" {stroke()}/>'
    if kind == "triangle":
        return f'<polygon points="110,24 196,186 24,186" fill="{color}" {stroke()}/>'
    pts = " ".join(f"{110 + 88 * math.cos(math.radians(60 * i)):.1f},{110 + 88 * math.sin(math.radians(60 * i)):.1f}"
                   for i in range(6))
    return f'<polygon points="{pts}" fill="{color}" {stroke()}/>'


def die(n):
    spots = {2: [(70, 70), (150, 150)], 3: [(70, 70), (110, 110), (150, 150)],
             4: [(70, 70), (150, 70), (70, 150), (150, 150)],
             6: [(70, 64), (150, 64), (70, 110), (150, 110), (70, 156), (150, 156)]}[n]
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="15" fill="{INK}"/>' for x, y in spots)
    return f'<rect x="24" y="24" width="172" height="172" rx="30" fill="#F8F9FA" {stroke()}/>' + dots


def mushroom(poison=False):
    cap = "#E63946" if poison else "#B08968"
    dots = ('<circle cx="80" cy="74" r="12" fill="#FFFFFF"/><circle cx="128" cy="60" r="10" fill="#FFFFFF"/>'
            '<circle cx="152" cy="96" r="9" fill="#FFFFFF"/>') if poison else ""
    return (f'<path d="M84,120 L80,196 L140,196 L136,120 Z" fill="#FFF1D6" {stroke()}/>'
            f'<path d="M22,124 C22,40 198,40 198,124 Z" fill="{cap}" {stroke()}/>' + dots)


def leaf(color="#52B788"):
    return (f'<path d="M40,180 C30,90 100,30 190,30 C190,120 130,190 40,180 Z" fill="{color}" {stroke()}/>'
            f'<path d="M40,180 C90,130 130,90 170,50" fill="none" {stroke(4)}/>')


def candle(lit=True):
    flame = (f'<path d="M110,24 C130,52 132,70 110,82 C88,70 90,52 110,24 Z" fill="#FF9F1C" {stroke(4)}/>'
             if lit else '<path d="M110,60 Q118,40 108,24" fill="none" stroke="#ADB5BD" stroke-width="6" stroke-linecap="round"/>')
    return (f'<rect x="82" y="88" width="56" height="112" rx="6" fill="#F1FAEE" {stroke()}/>'
            f'<line x1="110" y1="88" x2="110" y2="70" {stroke(5)}/>' + flame)


def flower(wilted=False):
    if wilted:
        return (f'<path d="M110,204 C110,120 120,90 160,96" fill="none" stroke="#6B705C" stroke-width="8" stroke-linecap="round"/>'
                + "".join(f'<circle cx="{160 + 24 * math.cos(math.radians(a)):.1f}" cy="{120 + 24 * math.sin(math.radians(a)):.1f}" r="16" fill="#A5A58D" {stroke(4)}/>'
                          for a in range(30, 360, 60))
                + f'<circle cx="160" cy="120" r="14" fill="#CB997E" {stroke(4)}/>')
    petals = "".join(f'<circle cx="{110 + 34 * math.cos(math.radians(a)):.1f}" cy="{76 + 34 * math.sin(math.radians(a)):.1f}" r="24" fill="#FF8FAB" {stroke(4)}/>'
                     for a in range(0, 360, 60))
    return (f'<path d="M110,204 L110,100" fill="none" stroke="#2D6A4F" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M110,160 C140,150 150,130 160,126 C150,154 130,164 110,166 Z" fill="#52B788" {stroke(4)}/>'
            + petals + f'<circle cx="110" cy="76" r="20" fill="#FFD166" {stroke(4)}/>')


def drop(color="#4EA8DE"):
    return (f'<path d="M110,20 C150,80 178,112 178,142 C178,182 146,204 110,204 C74,204 42,182 42,142 '
            f'C42,112 70,80 110,20 Z" fill="{color}" {stroke()}/>'
            f'<ellipse cx="84" cy="140" rx="10" ry="20" fill="#FFFFFF" opacity="0.5"/>')


def cat(awake=False):
    eyes = ('<circle cx="82" cy="116" r="12" fill="#2F2B3A"/><circle cx="138" cy="116" r="12" fill="#2F2B3A"/>'
            '<circle cx="86" cy="112" r="4" fill="#FFFFFF"/><circle cx="142" cy="112" r="4" fill="#FFFFFF"/>'
            if awake else
            f'<path d="M68,116 Q82,126 96,116 M124,116 Q138,126 152,116" fill="none" {stroke(6)}/>')
    return (f'<polygon points="40,90 52,24 100,66" fill="#F4A261" {stroke()}/>'
            f'<polygon points="180,90 168,24 120,66" fill="#F4A261" {stroke()}/>'
            f'<ellipse cx="110" cy="126" rx="80" ry="70" fill="#F4A261" {stroke()}/>' + eyes +
            f'<path d="M102,144 L118,144 L110,154 Z" fill="#E76F51"/>'
            f'<path d="M110,154 Q100,166 90,160 M110,154 Q120,166 130,160" fill="none" {stroke(4)}/>')


# --- the levels ------------------------------------------------------------------------------------
# quest, card colour, pictures [(art, target?)] in layout order.
LEVELS = [
    ("Rub away the rain cloud", "#CDEAF7", [(cloud(), True), (sun(), False)]),
    ("Erase the odd one out", "#FDE2E4", [(heart(), False), (heart(), False), (star("#4EA8DE"), True), (heart(), False)]),
    ("Erase the biggest star", "#E2ECE9", [(star(scale=0.6), False), (star(scale=1.0), True), (star(scale=0.8), False)]),
    ("Erase the fish swimming the other way", "#D7F0FF", [(fish(), False), (fish(), False), (fish(), False), (fish(flip=True), True)]),
    ("Erase the sad face", "#FFF1D6", [(face(), False), (face(False), True), (face(), False), (face(), False)]),
    ("Chase the ghost out of the garden", "#DDE5B6", [(round_tree(), False), (house(), False), (ghost(), True)]),
    ("Erase the bomb before it goes off", "#F1E4F3", [(gift(), False), (gift("#4EA8DE"), False), (gift("#52B788"), False), (bomb(), True)]),
    ("Erase what would sink", "#CDEAF7", [(balloon(), False), (rock(), True), (balloon("#FFD166"), False), (balloon("#52B788"), False)]),
    ("It is night: erase what is wrong", "#C8C6E8", [(moon(), False), (sun(), True)]),
    ("Erase the triangle", "#E9ECEF", [(shape("square", "#FFD166"), False), (shape("circle", "#EF476F"), False), (shape("hexagon", "#52B788"), False), (shape("triangle", "#4EA8DE"), True)]),
    ("Erase the darkest square", "#F8EDEB", [(shape("square", "#ADE8F4"), False), (shape("square", "#48CAE4"), False), (shape("square", "#0077B6"), True), (shape("square", "#90E0EF"), False)]),
    ("Erase the odd number", "#E2ECE9", [(die(2), False), (die(4), False), (die(3), True), (die(6), False)]),
    ("Erase the poisonous mushroom", "#E9F5DB", [(mushroom(), False), (mushroom(True), True), (mushroom(), False)]),
    ("Erase the leaf that fell in autumn", "#FFF3B0", [(leaf(), False), (leaf(), False), (leaf(), False), (leaf("#F4A261"), True)]),
    ("Erase the candle that is not lit", "#FDE2E4", [(candle(), False), (candle(), False), (candle(False), True), (candle(), False)]),
    ("Erase the wilted flower", "#E2F0CB", [(flower(), False), (flower(True), True), (flower(), False)]),
    ("Erase the drop that is not water", "#D7F0FF", [(drop(), False), (drop(), False), (drop("#3D405B"), True), (drop(), False)]),
    ("Erase the cat that is awake", "#F1E4F3", [(cat(), False), (cat(True), True), (cat(), False), (cat(), False)]),
    ("Erase the house with no door", "#E9ECEF", [(house(), False), (house(color="#FFD166"), False), (house(False, "#90E0EF"), True), (house(color="#B8E0D2"), False)]),
    ("Erase the tree that is not a pine", "#E9F5DB", [(pine(), False), (round_tree(), True), (pine(), False)]),
]


def zigzag(cx, cy):
    """One stroke over a picture, inside its selection area: five passes, 0.4 units apart."""
    points = []
    for i, y in enumerate([0.8, 0.4, 0.0, -0.4, -0.8]):
        xs = [-0.95, 0.95] if i % 2 == 0 else [0.95, -0.95]
        for x in (xs[0], 0.0, xs[1]):
            points.append([round(cx + x, 2), round(cy + y + ROOT_Y, 2)])
    return points


def card(color):
    return svg(f'<rect x="4" y="4" width="792" height="792" rx="44" fill="{color}" stroke="{INK}" stroke-width="8"/>', 800)


def level_document(n, quest, pictures):
    layout = LAYOUTS[len(pictures)]
    content = []
    strokes = []
    for i, ((_, target), (x, y)) in enumerate(zip(pictures, layout)):
        name = f"Picture{i + 1}"
        components = [
            {"type": "SpriteRenderer", "sprite": f"Sprites/LevelsDelete/Level_2_{n}/{name}", "sortingOrder": 2},
            {"type": "BoxCollider2D", "size": [SIZE / 100, SIZE / 100], "isTrigger": True},
            {"type": "ObjectEraser", "_isAccept": target, "_ratio": 0.5 if target else 0.3,
             "_transform": f"Content/{name}"},
        ]
        if target:
            components += [
                {"type": "HintObject"},
                {"type": "Animator", "enabled": False, "defaultState": "Hint",
                 "states": {"Hint": HINTS[n % len(HINTS)]}},
            ]
            strokes.append({"points": zigzag(x, y), "duration": 3})
        content.append({"name": name, "position": [x, y], "components": components})
    return {
        "name": f"Level_2_{n}",
        "components": [
            {"type": "LevelControl", "_contentObj": "Content", "_questEN": quest},
            {"type": "LevelSolution", "strokes": strokes},
        ],
        "children": [
            {"name": "Card", "components": [
                {"type": "SpriteRenderer", "sprite": f"Sprites/LevelsDelete/Level_2_{n}/Card", "sortingOrder": 0}]},
            {"name": "Content", "children": content},
        ],
    }


def main():
    for n, (quest, colour, pictures) in enumerate(LEVELS):
        art = os.path.join(ROOT, "assets", "Sprites", "LevelsDelete", f"Level_2_{n}")
        os.makedirs(art, exist_ok=True)
        with open(os.path.join(art, "Card.svg"), "w") as f:
            f.write(card(colour))
        for i, (body, _) in enumerate(pictures):
            with open(os.path.join(art, f"Picture{i + 1}.svg"), "w") as f:
                f.write(svg(body))
        with open(os.path.join(ROOT, "assets", f"Level_2_{n}.json"), "w") as f:
            json.dump(level_document(n, quest, pictures), f, indent=2)
    print(f"make_erase_levels: {len(LEVELS)} levels written")


if __name__ == "__main__":
    main()
