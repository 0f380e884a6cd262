#!/usr/bin/env python3
"""Writes the erase-mode scene's levels: assets/Level_2_<N>.json and their art under
assets/Sprites/LevelsDelete/Level_2_<N>/.

usage: make_erase_levels.py

Every level is a card with three or four pictures (two on the first easy ones); the quest says
which to rub away and the others are to be spared. On half of the levels or more there are two to
rub, and one stroke must rub both (the brush judges one stroke at a time), so rubbing each picture
in turn never finds the answer. The authored solution rubs the targets in one zig-zag stroke that
hops from one to the next without entering the selection area of a picture to spare; two variants
rub them up and down, and round and round. Run tools/format_json.py after it.
"""
import json
import math
import os
import sys

import scale_level
from erase_levels_late import LATE

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INK = "#2F2B3A"
SIZE = 220  # picture size in pixels (2.2 world units), before the growth below
GROWTH = 1.125  # what the written level is grown by, about the template root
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
             5: [(70, 70), (150, 70), (110, 110), (70, 150), (150, 150)],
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


def legs(pairs, width=6):
    """Insect legs: (x1, y1, x2, y2) on the left, mirrored to the right."""
    d = " ".join(f"M{x1},{y1} L{x2},{y2} M{220 - x1},{y1} L{220 - x2},{y2}" for x1, y1, x2, y2 in pairs)
    return f'<path d="{d}" fill="none" {stroke(width)}/>'


def antennae():
    return (f'<path d="M98,46 Q88,20 70,16 M122,46 Q132,20 150,16" fill="none" {stroke(5)}/>'
            f'<circle cx="70" cy="16" r="6" fill="{INK}"/><circle cx="150" cy="16" r="6" fill="{INK}"/>')


def ladybird():
    spots = "".join(f'<circle cx="{x}" cy="{y}" r="12" fill="{INK}"/>'
                    for x, y in [(80, 108), (140, 108), (74, 148), (146, 148), (92, 182), (128, 182)])
    return (legs([(60, 100, 26, 84), (50, 136, 18, 138), (62, 172, 30, 194)]) + antennae()
            + f'<circle cx="110" cy="64" r="30" fill="{INK}"/>'
            + f'<circle cx="110" cy="136" r="70" fill="#E63946" {stroke()}/>'
            + f'<path d="M110,70 L110,204" fill="none" {stroke(5)}/>' + spots)


def bee():
    return (legs([(80, 150, 62, 186), (100, 160, 94, 196)], 5)
            + f'<ellipse cx="86" cy="70" rx="34" ry="46" fill="#D7F0FF" {stroke(4)} transform="rotate(-25 86 70)"/>'
            + f'<ellipse cx="134" cy="70" rx="34" ry="46" fill="#D7F0FF" {stroke(4)} transform="rotate(25 134 70)"/>'
            + '<clipPath id="body"><ellipse cx="118" cy="128" rx="78" ry="50"/></clipPath>'
            + '<g clip-path="url(#body)"><rect x="0" y="0" width="220" height="220" fill="#FFD166"/>'
            + f'<rect x="96" y="60" width="22" height="140" fill="{INK}"/>'
            + f'<rect x="140" y="60" width="22" height="140" fill="{INK}"/></g>'
            + f'<ellipse cx="118" cy="128" rx="78" ry="50" fill="none" {stroke()}/>'
            + f'<path d="M196,128 L214,128" fill="none" {stroke(6)}/>'
            + f'<circle cx="52" cy="120" r="24" fill="{INK}"/><circle cx="44" cy="114" r="6" fill="#FFFFFF"/>'
            + f'<path d="M44,98 Q34,70 20,66 M56,96 Q58,68 48,56" fill="none" {stroke(4)}/>')


def butterfly(color="#9B5DE5"):
    wings = (f'<path d="M108,100 C70,30 16,30 22,80 C26,112 70,118 108,108 Z" fill="{color}" {stroke()}/>'
             f'<path d="M108,112 C66,116 36,150 56,180 C74,204 100,170 108,126 Z" fill="{color}" {stroke()}/>')
    dots = '<circle cx="56" cy="74" r="12" fill="#FFD166"/><circle cx="74" cy="154" r="9" fill="#FFD166"/>'
    mirrored = f'<g transform="translate(220,0) scale(-1,1)">{wings}{dots}</g>'
    return (wings + dots + mirrored
            + f'<ellipse cx="110" cy="118" rx="12" ry="56" fill="{INK}"/>'
            + f'<path d="M106,66 Q92,32 78,28 M114,66 Q128,32 142,28" fill="none" {stroke(4)}/>')


def spider():
    left = [(78, 96, 30, 52), (72, 112, 14, 100), (72, 130, 14, 152), (80, 144, 36, 196)]
    knees = " ".join(f"M{x1},{y1} Q{(x1 + x2) / 2 - 10},{min(y1, y2) - 16} {x2},{y2} "
                     f"M{220 - x1},{y1} Q{220 - (x1 + x2) / 2 + 10},{min(y1, y2) - 16} {220 - x2},{y2}"
                     for x1, y1, x2, y2 in left)
    return (f'<path d="{knees}" fill="none" {stroke(7)}/>'
            + f'<ellipse cx="110" cy="146" rx="50" ry="54" fill="#5E548E" {stroke()}/>'
            + f'<circle cx="110" cy="86" r="34" fill="#5E548E" {stroke()}/>'
            + '<circle cx="98" cy="80" r="9" fill="#FFFFFF"/><circle cx="122" cy="80" r="9" fill="#FFFFFF"/>'
            + f'<circle cx="99" cy="82" r="4" fill="{INK}"/><circle cx="123" cy="82" r="4" fill="{INK}"/>')


def pencil(length, color="#FFD166"):
    """A pencil lying at a slant, `length` px from its tip to its end: worn ones are short."""
    body = max(length - 70, 10)
    return (f'<g transform="rotate(-45 110 110) translate({110 - length / 2},0)">'
            f'<rect x="{70}" y="90" width="{body}" height="40" fill="{color}" {stroke()}/>'
            f'<rect x="{70 + body}" y="90" width="24" height="40" fill="#ADB5BD" {stroke(4)}/>'
            f'<rect x="{94 + body}" y="90" width="18" height="40" rx="8" fill="#FF8FAB" {stroke()}/>'
            f'<polygon points="70,90 22,110 70,130" fill="#F4D6B0" {stroke()}/>'
            f'<polygon points="36,104 22,110 36,116" fill="{INK}"/>'
            f'</g>')


def shaped_bit(kind, cx, cy, r, color):
    if kind == "star":
        return f'<polygon points="{star_points(cx, cy, r, r * 0.45)}" fill="{color}" {stroke()}/>'
    if kind == "circle":
        return f'<circle cx="{cx}" cy="{cy}" r="{r * 0.8}" fill="{color}" {stroke()}/>'
    if kind == "triangle":
        return f'<polygon points="{cx},{cy - r} {cx + r * 0.9},{cy + r * 0.7} {cx - r * 0.9},{cy + r * 0.7}" fill="{color}" {stroke()}/>'
    return f'<rect x="{cx - r * 0.7}" y="{cy - r * 0.7}" width="{r * 1.4}" height="{r * 1.4}" fill="{color}" {stroke()}/>'


def padlock(hole="star"):
    return (f'<path d="M62,104 L62,70 C62,20 158,20 158,70 L158,104" fill="none" stroke="{INK}" stroke-width="26" stroke-linecap="round"/>'
            f'<path d="M62,104 L62,70 C62,20 158,20 158,70 L158,104" fill="none" stroke="#ADB5BD" stroke-width="14" stroke-linecap="round"/>'
            f'<rect x="32" y="98" width="156" height="110" rx="18" fill="#F4A261" {stroke()}/>'
            + shaped_bit(hole, 110, 150, 30, INK))


def key(bit, color="#FFD166"):
    """A key whose end is a shape: the lock with the same hole is the one it opens."""
    return (f'<circle cx="62" cy="62" r="40" fill="{color}" {stroke()}/>'
            f'<circle cx="62" cy="62" r="14" fill="#FFFFFF" {stroke(4)}/>'
            f'<path d="M88,88 L150,150" fill="none" stroke="{INK}" stroke-width="24" stroke-linecap="round"/>'
            f'<path d="M88,88 L150,150" fill="none" stroke="{color}" stroke-width="12" stroke-linecap="round"/>'
            + shaped_bit(bit, 168, 168, 36, color))


def elephant():
    """Drawn small on purpose: the riddle is about the real animal, not the picture."""
    return (f'<g transform="translate(52,66) scale(0.56)">'
            f'<path d="M204,112 C222,120 224,140 214,150" fill="none" {stroke(8)}/>'
            f'<rect x="80" y="136" width="30" height="58" rx="8" fill="#9AA5B1" {stroke(8)}/>'
            f'<rect x="164" y="136" width="30" height="58" rx="8" fill="#9AA5B1" {stroke(8)}/>'
            f'<ellipse cx="138" cy="118" rx="72" ry="56" fill="#9AA5B1" {stroke(8)}/>'
            f'<ellipse cx="100" cy="96" rx="36" ry="48" fill="#C9CED6" {stroke(8)}/>'
            f'<circle cx="56" cy="92" r="36" fill="#9AA5B1" {stroke(8)}/>'
            f'<path d="M30,110 C14,140 16,176 34,190 C46,198 54,186 44,178 C32,166 38,140 50,124 Z" fill="#9AA5B1" {stroke(8)}/>'
            f'<path d="M58,124 C66,136 78,136 84,128" fill="#FFFFFF" {stroke(6)}/>'
            f'<circle cx="46" cy="84" r="7" fill="{INK}"/>'
            f'</g>')


def big_mouse():
    return (f'<path d="M184,168 C214,160 214,120 196,100" fill="none" {stroke(6)}/>'
            f'<ellipse cx="128" cy="142" rx="72" ry="58" fill="#C9ADA7" {stroke()}/>'
            f'<circle cx="60" cy="108" r="42" fill="#C9ADA7" {stroke()}/>'
            f'<circle cx="54" cy="54" r="26" fill="#FFC8DD" {stroke()}/>'
            f'<circle cx="96" cy="66" r="24" fill="#FFC8DD" {stroke()}/>'
            f'<circle cx="48" cy="102" r="8" fill="{INK}"/>'
            f'<circle cx="22" cy="118" r="8" fill="#EF476F" {stroke(3)}/>'
            f'<path d="M30,128 L8,136 M32,120 L6,114" fill="none" {stroke(3)}/>')


def hen():
    return (f'<path d="M76,190 L76,206 M120,190 L120,206" fill="none" stroke="#F4A261" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M30,120 C30,70 80,60 120,90 C140,60 190,60 200,80 C190,110 180,190 100,192 C56,192 30,160 30,120 Z" fill="#FFFFFF" {stroke()}/>'
            f'<circle cx="62" cy="70" r="36" fill="#FFFFFF" {stroke()}/>'
            f'<path d="M46,34 C50,18 62,20 62,34 C66,18 80,22 76,38 Z" fill="#E63946" {stroke(4)}/>'
            f'<polygon points="28,70 8,80 28,88" fill="#FFB703" {stroke(4)}/>'
            f'<path d="M34,92 C28,108 42,112 44,96 Z" fill="#E63946" {stroke(3)}/>'
            f'<circle cx="54" cy="64" r="6" fill="{INK}"/>'
            f'<path d="M96,130 C120,150 150,146 166,120" fill="none" {stroke(4)}/>')


def frog():
    return (f'<ellipse cx="110" cy="150" rx="76" ry="50" fill="#52B788" {stroke()}/>'
            f'<circle cx="72" cy="94" r="28" fill="#52B788" {stroke()}/>'
            f'<circle cx="148" cy="94" r="28" fill="#52B788" {stroke()}/>'
            f'<circle cx="72" cy="92" r="14" fill="#FFFFFF" {stroke(3)}/><circle cx="74" cy="94" r="7" fill="{INK}"/>'
            f'<circle cx="148" cy="92" r="14" fill="#FFFFFF" {stroke(3)}/><circle cx="146" cy="94" r="7" fill="{INK}"/>'
            f'<path d="M70,150 Q110,178 150,150" fill="none" {stroke(5)}/>'
            f'<path d="M40,196 L20,204 M180,196 L200,204" fill="none" {stroke(6)}/>')


def person(hat=False, glasses=False, shirt="#4EA8DE"):
    parts = [f'<path d="M30,214 C30,160 190,160 190,214 Z" fill="{shirt}" {stroke()}/>',
             f'<circle cx="110" cy="110" r="62" fill="#F4D6B0" {stroke()}/>',
             f'<path d="M48,104 C48,50 172,50 172,104 C150,80 80,80 48,104 Z" fill="#8D5524" {stroke(4)}/>',
             f'<path d="M86,146 Q110,162 134,146" fill="none" {stroke(5)}/>']
    if glasses:
        parts.append(f'<circle cx="86" cy="114" r="20" fill="#BDE0FE" {stroke(5)}/>'
                     f'<circle cx="134" cy="114" r="20" fill="#BDE0FE" {stroke(5)}/>'
                     f'<path d="M106,112 L114,112" fill="none" {stroke(5)}/>')
    parts.append(f'<circle cx="86" cy="114" r="7" fill="{INK}"/><circle cx="134" cy="114" r="7" fill="{INK}"/>')
    if hat:
        parts.append(f'<rect x="30" y="62" width="160" height="18" rx="9" fill="{INK}"/>'
                     f'<path d="M64,66 L70,14 L150,14 L156,66 Z" fill="{INK}"/>'
                     f'<rect x="66" y="46" width="88" height="12" fill="#E63946"/>')
    return "".join(parts)


PIPS = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
        4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
        6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}


def domino(top, bottom):
    dots = "".join(f'<circle cx="{110 + 24 * x}" cy="{cy + 24 * y}" r="9" fill="{INK}"/>'
                   for cy, n in ((62, top), (158, bottom)) for x, y in PIPS[n])
    return (f'<rect x="52" y="8" width="116" height="204" rx="16" fill="#F8F9FA" {stroke()}/>'
            f'<path d="M66,110 L154,110" fill="none" {stroke(5)}/>' + dots)


def tower(centres, colors=("#EF476F", "#FFD166", "#4EA8DE", "#52B788")):
    """Blocks 60 x 40 from the ground up, each centred where the list says."""
    blocks = "".join(f'<rect x="{cx - 30}" y="{168 - 40 * i}" width="60" height="40" rx="4" fill="{colors[i % len(colors)]}" {stroke()}/>'
                     for i, cx in enumerate(centres))
    return f'<path d="M10,210 L210,210" fill="none" {stroke(6)}/>' + blocks


def quad(points, color):
    return f'<polygon points="{" ".join(f"{x:.1f},{y:.1f}" for x, y in points)}" fill="{color}" {stroke()}/>'


def rhombus(side, angle, turn, color):
    """A four-sided shape with equal sides, `angle` degrees at one corner, turned by `turn`."""
    a, t = math.radians(angle), math.radians(turn)
    u = (side * math.cos(t), side * math.sin(t))
    v = (side * math.cos(t + a), side * math.sin(t + a))
    corners = [(0, 0), u, (u[0] + v[0], u[1] + v[1]), v]
    cx, cy = (u[0] + v[0]) / 2, (u[1] + v[1]) / 2
    return quad([(110 + x - cx, 110 + y - cy) for x, y in corners], color)


def paint_tin(color):
    return (f'<path d="M40,84 L40,190 C40,210 180,210 180,190 L180,84 Z" fill="#DDE1E6" {stroke()}/>'
            f'<ellipse cx="110" cy="84" rx="70" ry="20" fill="{color}" {stroke()}/>'
            f'<path d="M56,96 C56,120 72,120 72,100 M100,103 C100,140 118,140 118,104 M150,99 C150,118 164,118 164,94" '
            f'fill="{color}" {stroke(4)}/>'
            f'<path d="M46,84 C46,40 174,40 174,84" fill="none" {stroke(6)}/>')


def with_shadow(body, toward_sun=False):
    """A thing in the sun (upper left) with its shadow on the ground: the shadow falls away from
    the sun, except on the one picture that is wrong."""
    rays = "".join(
        f'<line x1="{34 + 22 * math.cos(math.radians(a)):.1f}" y1="{34 + 22 * math.sin(math.radians(a)):.1f}" '
        f'x2="{34 + 32 * math.cos(math.radians(a)):.1f}" y2="{34 + 32 * math.sin(math.radians(a)):.1f}" {stroke(5)}/>'
        for a in range(0, 360, 45))
    sun_small = rays + f'<circle cx="34" cy="34" r="16" fill="#FFD166" {stroke(4)}/>'
    dx = -50 if toward_sun else 50
    shadow = f'<ellipse cx="{110 + dx}" cy="197" rx="54" ry="13" fill="{INK}" opacity="0.45"/>'
    ground = f'<path d="M8,196 L212,196" fill="none" {stroke(5)}/>'
    return (ground + shadow + sun_small
            + f'<g transform="translate(110,196) scale(0.66) translate(-110,-206)">{body}</g>')


# --- the levels ------------------------------------------------------------------------------------
# quest, card colour, difficulty (1 easy ... 5 hard), the picture a careless player rubs first
# (index into the pictures), pictures [(art, target?)] in layout order.
LEVELS = [
    ("Rub away the rain clouds", "#CDEAF7", 1, 1, [(cloud(), True), (sun(), False), (cloud(), True)]),
    ("Erase the odd one out", "#FDE2E4", 1, 0, [(heart(), False), (heart(), False), (star("#4EA8DE"), True), (heart(), False)]),
    ("Erase the biggest star", "#E2ECE9", 1, 2, [(star(scale=0.6), False), (star(scale=1.0), True), (star(scale=0.8), False)]),
    ("Erase every fish swimming to the right", "#D7F0FF", 2, 0, [(fish(), False), (fish(flip=True), True), (fish(), False), (fish(flip=True), True)]),
    ("Erase the sad faces", "#FFF1D6", 1, 0, [(face(), False), (face(False), True), (face(False), True), (face(), False)]),
    ("Chase the ghosts out of the garden", "#DDE5B6", 2, 0, [(round_tree(), False), (ghost(), True), (house(), False), (ghost(), True)]),
    ("Erase the bombs before they go off", "#F1E4F3", 2, 1, [(bomb(), True), (gift(), False), (gift("#4EA8DE"), False), (bomb(), True)]),
    ("Erase what would sink", "#CDEAF7", 3, 0, [(balloon(), False), (rock(), True), (balloon("#FFD166"), False), (rock(), True)]),
    ("It is night: erase what is wrong", "#C8C6E8", 2, 0, [(moon(), False), (sun(), True)]),
    ("Erase the triangle", "#E9ECEF", 1, 2, [(shape("square", "#FFD166"), False), (shape("circle", "#EF476F"), False), (shape("hexagon", "#52B788"), False), (shape("triangle", "#4EA8DE"), True)]),
    ("Erase the darkest square", "#F8EDEB", 2, 1, [(shape("square", "#ADE8F4"), False), (shape("square", "#48CAE4"), False), (shape("square", "#0077B6"), True), (shape("square", "#90E0EF"), False)]),
    ("Erase the odd numbers", "#E2ECE9", 3, 3, [(die(2), False), (die(5), True), (die(3), True), (die(6), False)]),
    ("Erase the poisonous mushrooms", "#E9F5DB", 2, 0, [(mushroom(), False), (mushroom(True), True), (mushroom(True), True), (mushroom(), False)]),
    ("Erase the leaves that fell in autumn", "#FFF3B0", 2, 0, [(leaf(), False), (leaf("#F4A261"), True), (leaf(), False), (leaf("#F4A261"), True)]),
    ("Erase the candles that are not lit", "#FDE2E4", 2, 0, [(candle(), False), (candle(), False), (candle(False), True), (candle(False), True)]),
    ("Erase the wilted flowers", "#E2F0CB", 2, 1, [(flower(True), True), (flower(), False), (flower(True), True), (flower(), False)]),
    ("Erase the drops that are not water", "#D7F0FF", 3, 0, [(drop(), False), (drop("#3D405B"), True), (drop(), False), (drop("#3D405B"), True)]),
    ("Erase the cats that are awake", "#F1E4F3", 3, 0, [(cat(), False), (cat(True), True), (cat(True), True), (cat(), False)]),
    ("Erase the houses with no door", "#E9ECEF", 3, 0, [(house(), False), (house(False, "#FFD166"), True), (house(color="#B8E0D2"), False), (house(False, "#90E0EF"), True)]),
    ("Erase the trees that are not pines", "#E9F5DB", 3, 0, [(pine(), False), (round_tree(), True), (round_tree(), True), (pine(), False)]),
    # Legs: a spider has eight, so it is no insect.
    ("Three insects and an impostor. Rub out the impostor!", "#FFF3B0", 3, 1,
     [(ladybird(), False), (butterfly(), False), (spider(), True), (bee(), False)]),
    # The pencil that wrote the most is the one worn shortest, not the long new one.
    ("Rub out the pencil that has done the most writing", "#D7F0FF", 4, 0,
     [(pencil(196, "#4EA8DE"), False), (pencil(150, "#EF476F"), False), (pencil(172, "#52B788"), False), (pencil(96), True)]),
    ("Only one key fits this lock. Rub it out!", "#F1E4F3", 2, 3,
     [(padlock("star"), False), (key("circle"), False), (key("star", "#90E0EF"), True), (key("triangle", "#F4A261"), False)]),
    # The elephant is drawn smallest: the riddle asks about the animals, not the pictures.
    ("Rub out the animal that is really the biggest", "#E2F0CB", 4, 0,
     [(big_mouse(), False), (hen(), False), (frog(), False), (elephant(), True)]),
    ("The thief wore a hat and glasses. Catch the thief!", "#FDE2E4", 4, 0,
     [(person(hat=True), False), (person(glasses=True, shirt="#52B788"), False), (person(shirt="#FFD166"), False), (person(True, True, "#EF476F"), True)]),
    ("Mix blue and yellow paint. Rub out the colour you get", "#CDEAF7", 2, 1,
     [(paint_tin("#F4A261"), False), (paint_tin("#9B5DE5"), False), (paint_tin("#52B788"), True), (paint_tin("#8D5524"), False)]),
    # The sun stands upper left in every picture, so every shadow must fall to the right.
    ("One shadow is impossible. Rub it out!", "#FFF1D6", 3, 0,
     [(with_shadow(pine()), False), (with_shadow(house()), False), (with_shadow(round_tree(), toward_sun=True), True),
      (with_shadow(flower()), False)]),
    ("Every domino adds up to seven except two. Rub those two out!", "#E2ECE9", 5, 0,
     [(domino(3, 4), False), (domino(2, 5), False), (domino(4, 2), True), (domino(1, 5), True)]),
    # The zigzag tower looks shaky but balances; the neat lean has its weight past its foot.
    ("One tower is about to topple. Knock it down first!", "#FFF1D6", 4, 1,
     [(tower([110, 110, 110, 110]), False), (tower([100, 126, 96, 122]), False), (tower([80, 104, 128, 152]), True)]),
    # A square turned on its corner is still a square; the flattened diamond is not.
    ("Only one of these is a square", "#E9ECEF", 5, 1,
     [(quad([(30, 60), (190, 60), (190, 160), (30, 160)], "#FFD166"), False), (rhombus(112, 72, -36, "#EF476F"), False),
      (rhombus(120, 90, 45, "#52B788"), True), (quad([(60, 60), (200, 60), (160, 160), (20, 160)], "#4EA8DE"), False)]),
]

# Where one picture is the answer, rubbing each picture in turn finds it; the quest, not the
# picture's size, points to it, which the template says (LevelSolution.carelessOk).
ONE_ANSWER = {
    1: "the quest asks for the odd one out: the only star among hearts",
    2: "the quest asks for the biggest star; every picture is a tile of the same size",
    8: "the quest says it is night: the sun is what is wrong",
    9: "the quest names the shape",
    10: "the quest asks for the darkest of four blues",
    20: "the quest asks for the impostor among insects: the eight-legged spider",
    21: "the quest asks for the pencil worn shortest by writing",
    22: "the quest asks for the key whose end matches the keyhole",
    23: "the quest asks for the animal that is really the biggest, whatever its picture's size",
    24: "the quest describes the thief: hat and glasses",
    25: "the quest asks for the colour blue and yellow make",
    26: "the quest asks for the shadow that falls towards the sun",
    28: "the quest asks for the tower whose weight is past its foot",
    29: "the quest asks for the square, whichever way it is turned",
} | {n: level["one_answer"] for n, level in LATE.items() if "one_answer" in level}
LEVELS += [(level["quest"], level["colour"], level["difficulty"], level["decoy"], level["pictures"])
           for _, level in sorted(LATE.items())]

# Each level's trick family (tools/level_families.py) and its idea in one line.
TRICKS = {
    0: ('remove the cause', 'the rain clouds make the rain'),
    1: ('odd one out', 'one picture is not like the others'),
    2: ('spare the decoy', 'only the biggest star, not the bright small one'),
    3: ('a rule to apply', 'every fish facing right, whatever its colour'),
    4: ('remove two things', 'both sad faces, in one stroke'),
    5: ('a rule to apply', 'the ghosts go, the garden stays'),
    6: ('remove the cause', 'the bombs with lit fuses'),
    7: ('a riddle in the quest', 'what sinks: the heavy things, not the boat or the duck'),
    8: ('odd one out', 'a sun in the night sky is wrong'),
    9: ('spare the decoy', 'the one triangle among the other shapes'),
    10: ('odd one out', 'the darkest square of the shades'),
    11: ('a rule to apply', 'the odd numbers, not the even'),
    12: ('remove two things', 'both spotted red mushrooms are the poisonous ones'),
    13: ('reveal what is behind', 'the brown fallen leaves, not the green on the tree'),
    14: ('remove two things', 'the candles without a flame'),
    15: ('a rule to apply', 'the drooping flowers'),
    16: ('spare the decoy', 'the drops of paint or oil, not the water'),
    17: ('remove two things', 'the cats with open eyes'),
    18: ('a rule to apply', 'the houses without a door'),
    19: ('remove two things', 'the round trees, not the pines'),
    20: ('odd one out', 'the spider has eight legs; insects have six'),
    21: ('spare the decoy', 'the shortest pencil has done the most writing'),
    22: ('odd one out', "the key whose bit matches the lock's keyhole"),
    23: ('spare the decoy', 'the elephant drawn small is still the biggest animal'),
    24: ('a rule to apply', 'hat and glasses together: the thief'),
    25: ('a riddle in the quest', 'blue and yellow make green'),
    26: ('odd one out', 'the shadow that falls toward the lamp'),
    27: ('remove two things', 'the two dominoes whose dots do not add up to seven'),
    28: ('remove the cause', 'the leaning tower that will topple'),
    29: ('spare the decoy', 'the square among rectangles and diamonds'),
} | {n: (level["family"], level["trick"]) for n, level in LATE.items()}

# A stroke lasts this long per picture it rubs: short enough for a quick suite, slow enough for
# the brush.
SOLUTION_SECONDS = 3
TARGET_SECONDS = 1.6  # per picture, when one stroke rubs two
CARELESS_SECONDS = 1.4
CARD_HALF = 3.8  # a straight stroke runs across the whole card, this far each side of its centre


def zigzag(cx, cy):
    """One stroke over a picture, inside its selection area: five passes, 0.4 units apart."""
    points = []
    for i, y in enumerate([0.8, 0.4, 0.0, -0.4, -0.8]):
        xs = [-0.95, 0.95] if i % 2 == 0 else [0.95, -0.95]
        for x in (xs[0], 0.0, xs[1]):
            points.append([round(cx + x, 2), round(cy + y + ROOT_Y, 2)])
    return points


def up_and_down(cx, cy):
    """The same rub in columns: five passes up and down, 0.4 units apart."""
    return [[y, x] for x, y in zigzag(cy + ROOT_Y, cx - ROOT_Y)]


def round_and_round(cx, cy):
    """Rings from the rim inwards, eight points each, about the picture's centre."""
    return [[round(cx + r * math.cos(math.radians(a)), 2), round(cy + ROOT_Y + r * math.sin(math.radians(a)), 2)]
            for r in (0.95, 0.6, 0.25) for a in range(90, 450, 45)]


SELECT_HALF = SIZE / 200 + 0.26  # half the side of a picture's selection area
BRUSH_LAG = 0.15  # how far the trailing brush may cut a corner of the finger's path


def hop_is_clear(a, b, spares):
    """The straight hop from a to b (world) keeps out of every spared picture's selection area."""
    steps = max(1, int(math.dist(a, b) / 0.05))
    for k in range(steps + 1):
        x, y = a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps
        if any(abs(x - sx) < SELECT_HALF + BRUSH_LAG and abs(y - ROOT_Y - sy) < SELECT_HALF + BRUSH_LAG
               for sx, sy in spares):
            return False
    return True


def one_stroke(rub, targets, spares, n):
    """One stroke rubbing every target in turn: the hops between them keep clear of the spares."""
    points = []
    middle = [0.0, ROOT_Y]  # the gap between the pictures' selection areas
    for at in targets:
        part = rub(*at)
        if points and not hop_is_clear(points[-1], part[0], spares):
            assert hop_is_clear(points[-1], middle, spares) and hop_is_clear(middle, part[0], spares), \
                f"Level_2_{n}: no hop between two targets keeps clear of the spares"
            points.append(middle)
        points += part
    seconds = SOLUTION_SECONDS if len(targets) == 1 else TARGET_SECONDS * len(targets)
    return {"points": points, "duration": seconds}


def straight_across(target, spare):
    """A straight line over the whole card through the centres of the target and a picture to
    spare: its band spoils the spared picture, so it can never win."""
    (tx, ty), (sx, sy) = target, spare
    length = math.hypot(sx - tx, sy - ty)
    dx, dy = (sx - tx) / length, (sy - ty) / length
    # From card edge to card edge: the stretch of the line inside the card's square.
    t0, t1 = -math.inf, math.inf
    for p, d in ((tx, dx), (ty, dy)):
        if abs(d) > 1e-9:
            a, b = sorted(((-CARD_HALF - p) / d, (CARD_HALF - p) / d))
            t0, t1 = max(t0, a), min(t1, b)
    steps = 16
    return [[round(tx + dx * (t0 + (t1 - t0) * i / steps), 2), round(ty + dy * (t0 + (t1 - t0) * i / steps) + ROOT_Y, 2)]
            for i in range(steps + 1)]


def careless_strokes(layout, targets, decoy):
    """The straight stroke across the card, then rubbing only the picture a player guesses first;
    where two are to go, rubbing only one of them."""
    target = layout[targets[0]]
    spares = [p for i, p in enumerate(layout) if i not in targets]
    # A spare in the target's row if there is one (a sweep along the row), else the nearest.
    spare = min(spares, key=lambda p: (abs(p[1] - target[1]) > 1e-9, math.dist(p, target)))
    strokes = [{"points": straight_across(target, spare), "duration": CARELESS_SECONDS},
               {"points": zigzag(*layout[decoy]), "duration": SOLUTION_SECONDS}]
    if len(targets) > 1:
        strokes.append({"points": zigzag(*target), "duration": SOLUTION_SECONDS})
    return strokes


def card(color, extra=""):
    return svg(f'<rect x="4" y="4" width="792" height="792" rx="44" fill="{color}" stroke="{INK}" stroke-width="8"/>'
               + extra, 800)


WIN_IDLE = "Animations/EraseWinIdle"


def win_clip(n):
    return f"Animations/EraseWin_2_{n}"


def win_scene(n, win, layout, pictures):
    """The scene the pictures are swapped for at the win (LevelControl.CallWin): the spared
    pictures again and sprites of its own, moved by the root's animator once "isWin" is set."""
    children = [{"name": f"Picture{i + 1}", "position": list(layout[i]), "components": [
        {"type": "SpriteRenderer", "sprite": f"Sprites/LevelsDelete/Level_2_{n}/Picture{i + 1}", "sortingOrder": 2}]}
        for i in win["show"]]
    children += [{"name": name, "position": list(where), "components": [
        {"type": "SpriteRenderer", "sprite": f"Sprites/LevelsDelete/Level_2_{n}/{name}", "sortingOrder": 3}]}
        for name, _, where in win["sprites"]]
    return {"name": "Win", "active": False, "children": children}


def level_document(n, quest, difficulty, decoy, pictures):
    layout = LAYOUTS[len(pictures)]
    targets = [i for i, (_, target) in enumerate(pictures) if target]
    assert targets and decoy not in targets, f"Level_2_{n}: a target, a spare as the decoy"
    assert (len(targets) == 1) == (n in ONE_ANSWER), f"Level_2_{n}: say why one picture is the answer"
    at = [layout[i] for i in targets]
    spares = [p for i, p in enumerate(layout) if i not in targets]
    content = []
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
        content.append({"name": name, "position": [x, y], "components": components})
    late = LATE.get(n, {})
    win = late.get("win")
    control = {"type": "LevelControl", "_contentObj": "Content", "_questEN": quest}
    animator = []
    if win:
        control |= {"_winObj": "Win", "_anim": "."}
        animator = [{"type": "Animator", "defaultState": "Idle", "states": {"Idle": WIN_IDLE, "Win": win_clip(n)},
                     "transitions": [{"from": "Idle", "to": "Win", "parameter": "isWin", "value": True}]}]
    return {
        "name": f"Level_2_{n}",
        "components": [
            control,
            {"type": "LevelSolution", "strokes": [one_stroke(zigzag, at, spares, n)],
             "variants": [one_stroke(up_and_down, at, spares, n), one_stroke(round_and_round, at, spares, n)],
             "wrong": careless_strokes(layout, targets, decoy), "difficulty": difficulty,
             "family": TRICKS[n][0], "trick": TRICKS[n][1]}
            | ({"carelessOk": {"each_alone": ONE_ANSWER[n]}} if len(targets) == 1 else {}),
        ] + animator,
        "children": [
            {"name": "Card", "components": [
                {"type": "SpriteRenderer", "sprite": f"Sprites/LevelsDelete/Level_2_{n}/Card", "sortingOrder": 0}]},
            {"name": "Content", "children": content},
        ] + ([win_scene(n, win, layout, pictures)] if win else []),
    }


def write_win(n, win, art):
    for name, body, _ in win["sprites"]:
        with open(os.path.join(art, f"{name}.svg"), "w") as f:
            f.write(svg(body))
    clip = {"length": win["length"], "loop": win["loop"], "curves": win["curves"]}
    with open(os.path.join(ROOT, "assets", win_clip(n) + ".json"), "w") as f:
        json.dump(clip, f, indent=2)
    with open(os.path.join(ROOT, "assets", WIN_IDLE + ".json"), "w") as f:
        json.dump({"length": 1.0, "loop": True, "curves": []}, f, indent=2)


def main():
    for n, (quest, colour, difficulty, decoy, pictures) in enumerate(LEVELS):
        write_level(n, quest, colour, difficulty, decoy, pictures)
        # The tables are laid out on the 800 px card; the scene shows the card 1.125x larger,
        # drawn at that size so it stays sharp.
        if scale_level.main([f"Level_2_{n}", str(GROWTH), "--centre", "0", "0", "--svg-factor", str(GROWTH)]):
            sys.exit(f"make_erase_levels: Level_2_{n} could not be grown")
    print(f"make_erase_levels: {len(LEVELS)} levels written")


def write_level(n, quest, colour, difficulty, decoy, pictures):
        art = os.path.join(ROOT, "assets", "Sprites", "LevelsDelete", f"Level_2_{n}")
        os.makedirs(art, exist_ok=True)
        late = LATE.get(n, {})
        with open(os.path.join(art, "Card.svg"), "w") as f:
            f.write(card(colour, late["card"]() if "card" in late else ""))
        for i, (body, _) in enumerate(pictures):
            with open(os.path.join(art, f"Picture{i + 1}.svg"), "w") as f:
                f.write(svg(body))
        if "win" in late:
            write_win(n, late["win"], art)
        with open(os.path.join(ROOT, "assets", f"Level_2_{n}.json"), "w") as f:
            json.dump(level_document(n, quest, difficulty, decoy, pictures), f, indent=2)


if __name__ == "__main__":
    main()
