"""Pictures of the erase-mode levels 30 to 39, each drawn in a 220 x 220 box in the house style
(flat fills, a dark ink outline, round joins), for tools/make_erase_levels.py."""
import math

INK = "#2F2B3A"


def stroke(width=5):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def web():
    """A spider web strung across the box: eight spokes and four rings, its spider in the middle."""
    spokes = "".join(f'M110,110 L{110 + 100 * math.cos(math.radians(a)):.1f},{110 + 100 * math.sin(math.radians(a)):.1f} '
                     for a in range(0, 360, 45))
    rings = "".join(
        "M" + " L".join(f"{110 + r * math.cos(math.radians(a)):.1f},{110 + r * math.sin(math.radians(a)):.1f}"
                        for a in range(0, 361, 45)) + " "
        for r in (26, 50, 74, 96))
    return (f'<circle cx="110" cy="110" r="102" fill="#F8F9FA" opacity="0.55"/>'
            f'<path d="{spokes}{rings}" fill="none" stroke="#6C757D" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M96,104 L78,92 M96,114 L76,116 M124,104 L142,92 M124,114 L144,116" fill="none" {stroke(4)}/>'
            f'<ellipse cx="110" cy="110" rx="16" ry="20" fill="{INK}"/>')


def bee_flying():
    return (f'<ellipse cx="84" cy="62" rx="30" ry="40" fill="#D7F0FF" {stroke(4)} transform="rotate(-30 84 62)"/>'
            f'<ellipse cx="132" cy="62" rx="30" ry="40" fill="#D7F0FF" {stroke(4)} transform="rotate(30 132 62)"/>'
            '<clipPath id="b"><ellipse cx="110" cy="126" rx="72" ry="48"/></clipPath>'
            '<g clip-path="url(#b)"><rect x="0" y="0" width="220" height="220" fill="#FFD166"/>'
            f'<rect x="88" y="60" width="20" height="140" fill="{INK}"/><rect x="128" y="60" width="20" height="140" fill="{INK}"/></g>'
            f'<ellipse cx="110" cy="126" rx="72" ry="48" fill="none" {stroke()}/>'
            f'<path d="M182,126 L200,130" fill="none" {stroke(6)}/>'
            f'<circle cx="48" cy="118" r="24" fill="{INK}"/><circle cx="42" cy="112" r="6" fill="#FFFFFF"/>'
            f'<path d="M40,100 Q30,74 16,70 M52,96 Q54,70 44,58" fill="none" {stroke(4)}/>')


def daisy():
    petals = "".join(f'<ellipse cx="{110 + 46 * math.cos(math.radians(a)):.1f}" cy="{84 + 46 * math.sin(math.radians(a)):.1f}" '
                     f'rx="26" ry="14" fill="#FFFFFF" {stroke(4)} transform="rotate({a} {110 + 46 * math.cos(math.radians(a)):.1f} '
                     f'{84 + 46 * math.sin(math.radians(a)):.1f})"/>' for a in range(0, 360, 40))
    return (f'<path d="M110,206 L110,120" fill="none" stroke="#2D6A4F" stroke-width="9" stroke-linecap="round"/>'
            f'<path d="M110,176 C80,170 66,150 60,140 C86,140 104,156 110,170 Z" fill="#52B788" {stroke(4)}/>'
            + petals + f'<circle cx="110" cy="84" r="26" fill="#FFD166" {stroke(4)}/>')


def clock(hour, minute):
    """A round wall clock: the short hand for the hour, the long one for the minutes."""
    ticks = "".join(f'<line x1="{110 + 78 * math.cos(math.radians(a)):.1f}" y1="{110 + 78 * math.sin(math.radians(a)):.1f}" '
                    f'x2="{110 + 90 * math.cos(math.radians(a)):.1f}" y2="{110 + 90 * math.sin(math.radians(a)):.1f}" {stroke(6 if a % 90 == 0 else 3)}/>'
                    for a in range(0, 360, 30))
    ha = math.radians((hour % 12 + minute / 60) * 30 - 90)
    ma = math.radians(minute * 6 - 90)
    return (f'<circle cx="110" cy="110" r="100" fill="#FFF1D6" {stroke(7)}/>' + ticks
            + f'<line x1="110" y1="110" x2="{110 + 48 * math.cos(ha):.1f}" y2="{110 + 48 * math.sin(ha):.1f}" {stroke(12)}/>'
            + f'<line x1="110" y1="110" x2="{110 + 74 * math.cos(ma):.1f}" y2="{110 + 74 * math.sin(ma):.1f}" stroke="#E63946" '
              'stroke-width="7" stroke-linecap="round"/>'
            + f'<circle cx="110" cy="110" r="9" fill="{INK}"/>')


def baby(asleep=False):
    eyes = (f'<path d="M80,112 Q90,120 100,112 M120,112 Q130,120 140,112" fill="none" {stroke(5)}/>' if asleep else
            f'<circle cx="90" cy="110" r="9" fill="{INK}"/><circle cx="130" cy="110" r="9" fill="{INK}"/>'
            f'<path d="M76,92 L100,98 M144,92 L120,98" fill="none" {stroke(4)}/>')
    mouth = (f'<path d="M100,140 Q110,146 120,140" fill="none" {stroke(4)}/>' if asleep else
             f'<ellipse cx="110" cy="142" rx="12" ry="9" fill="#E76F51" {stroke(4)}/>')
    return (f'<path d="M20,150 L20,206 M200,150 L200,206" fill="none" stroke="#8D5524" stroke-width="10" stroke-linecap="round"/>'
            f'<rect x="20" y="150" width="180" height="40" rx="10" fill="#BDE0FE" {stroke()}/>'
            f'<circle cx="110" cy="118" r="50" fill="#F4D6B0" {stroke()}/>'
            f'<path d="M90,72 C96,56 120,56 118,72" fill="none" {stroke(4)}/>' + eyes + mouth
            + f'<path d="M40,190 L40,206 M80,190 L80,206 M140,190 L140,206 M180,190 L180,206" fill="none" {stroke(5)}/>')


def zzz():
    return (f'<path d="M60,70 L100,70 L60,110 L100,110 M120,120 L150,120 L120,150 L150,150 '
            f'M160,160 L180,160 L160,180 L180,180" fill="none" stroke="#4EA8DE" stroke-width="9" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def noise_marks(x, y, flip=False):
    s = -1 if flip else 1
    return (f'<path d="M{x},{y - 30} l{s * 18},-10 M{x + s * 4},{y} l{s * 24},0 M{x},{y + 30} l{s * 18},10" '
            f'fill="none" {stroke(6)}/>')


def drum_beaten():
    return (f'<rect x="40" y="96" width="140" height="90" fill="#E63946" {stroke()}/>'
            f'<ellipse cx="110" cy="96" rx="70" ry="22" fill="#F8F9FA" {stroke()}/>'
            f'<ellipse cx="110" cy="186" rx="70" ry="20" fill="#E63946" {stroke()}/>'
            f'<path d="M40,110 L76,180 L110,110 L144,180 L180,110" fill="none" stroke="#FFD166" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M50,24 L96,88 M170,24 L124,88" fill="none" stroke="#8D5524" stroke-width="9" stroke-linecap="round"/>'
            f'<circle cx="96" cy="88" r="9" fill="#FFD166" {stroke(3)}/><circle cx="124" cy="88" r="9" fill="#FFD166" {stroke(3)}/>'
            + noise_marks(24, 96, True) + noise_marks(196, 96))


def alarm_ringing():
    return (f'<path d="M56,186 L40,206 M164,186 L180,206" fill="none" {stroke(8)}/>'
            f'<circle cx="62" cy="52" r="26" fill="#FFD166" {stroke()}/><circle cx="158" cy="52" r="26" fill="#FFD166" {stroke()}/>'
            f'<circle cx="110" cy="126" r="72" fill="#4EA8DE" {stroke()}/>'
            f'<circle cx="110" cy="126" r="56" fill="#FFFFFF" {stroke(4)}/>'
            f'<path d="M110,126 L110,88 M110,126 L136,138" fill="none" {stroke(7)}/>'
            + noise_marks(20, 110, True) + noise_marks(200, 110))


def teddy():
    return (f'<circle cx="62" cy="50" r="24" fill="#B08968" {stroke()}/><circle cx="158" cy="50" r="24" fill="#B08968" {stroke()}/>'
            f'<ellipse cx="110" cy="160" rx="62" ry="52" fill="#B08968" {stroke()}/>'
            f'<ellipse cx="110" cy="166" rx="34" ry="30" fill="#E6CCB2" {stroke(4)}/>'
            f'<circle cx="110" cy="84" r="52" fill="#B08968" {stroke()}/>'
            f'<ellipse cx="110" cy="100" rx="22" ry="16" fill="#E6CCB2" {stroke(4)}/>'
            f'<circle cx="92" cy="74" r="7" fill="{INK}"/><circle cx="128" cy="74" r="7" fill="{INK}"/>'
            f'<circle cx="110" cy="96" r="7" fill="{INK}"/>')


TILE_SHAPES = {
    "circle": lambda cx, cy, c: f'<circle cx="{cx}" cy="{cy}" r="26" fill="{c}" {stroke(4)}/>',
    "square": lambda cx, cy, c: f'<rect x="{cx - 24}" y="{cy - 24}" width="48" height="48" rx="4" fill="{c}" {stroke(4)}/>',
    "triangle": lambda cx, cy, c: f'<polygon points="{cx},{cy - 28} {cx + 28},{cy + 22} {cx - 28},{cy + 22}" fill="{c}" {stroke(4)}/>',
}


def pattern_tile(cells):
    """A card of four shapes in a two by two grid: (shape, colour) each."""
    spots = [(70, 70), (150, 70), (70, 150), (150, 150)]
    return (f'<rect x="14" y="14" width="192" height="192" rx="22" fill="#FFFFFF" {stroke()}/>'
            + "".join(TILE_SHAPES[kind](x, y, colour) for (kind, colour), (x, y) in zip(cells, spots)))


def box(poking=None):
    """A cardboard box with its flaps shut; `poking`: "tail" (a kitten's striped tail with its
    tuft), "sock" (a striped sock, heel and toe) or nothing."""
    extra = ""
    if poking == "tail":
        extra = (f'<path d="M150,84 C160,50 190,50 186,20" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
                 f'<path d="M150,84 C160,50 190,50 186,20" fill="none" stroke="#F4A261" stroke-width="12" stroke-linecap="round"/>'
                 f'<path d="M160,58 l12,-6 M176,42 l10,2" fill="none" stroke="#E76F51" stroke-width="6" stroke-linecap="round"/>')
    elif poking == "sock":
        extra = (f'<path d="M146,86 L146,36 L172,36 L172,66 C196,66 204,80 196,92 L170,92 Z" fill="#F4A261" {stroke(5)}/>'
                 f'<path d="M146,50 L172,50 M146,64 L172,64" fill="none" stroke="#E76F51" stroke-width="6"/>')
    return (extra
            + f'<polygon points="30,92 110,70 190,92 110,114" fill="#D4A373" {stroke()}/>'
            + f'<polygon points="30,92 110,114 110,204 30,182" fill="#C68B59" {stroke()}/>'
            + f'<polygon points="190,92 110,114 110,204 190,182" fill="#B07A4A" {stroke()}/>'
            + f'<path d="M70,103 L70,150" fill="none" stroke="#E9C46A" stroke-width="10"/>')


def cushion():
    return f'<ellipse cx="0" cy="0" rx="92" ry="34" fill="#FF8FAB" {stroke(6)}/>'


def kitten(colour="#F4A261"):
    return (f'<path d="M150,170 C190,160 200,120 186,96" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round"/>'
            f'<path d="M150,170 C190,160 200,120 186,96" fill="none" stroke="{colour}" stroke-width="9" stroke-linecap="round"/>'
            f'<ellipse cx="110" cy="164" rx="56" ry="42" fill="{colour}" {stroke()}/>'
            f'<polygon points="62,92 68,40 102,70" fill="{colour}" {stroke()}/>'
            f'<polygon points="158,92 152,40 118,70" fill="{colour}" {stroke()}/>'
            f'<circle cx="110" cy="100" r="50" fill="{colour}" {stroke()}/>'
            f'<circle cx="92" cy="96" r="9" fill="{INK}"/><circle cx="128" cy="96" r="9" fill="{INK}"/>'
            f'<circle cx="95" cy="93" r="3" fill="#FFFFFF"/><circle cx="131" cy="93" r="3" fill="#FFFFFF"/>'
            f'<path d="M104,112 L116,112 L110,119 Z" fill="#E76F51"/>'
            f'<path d="M110,119 Q102,128 94,124 M110,119 Q118,128 126,124" fill="none" {stroke(4)}/>')


def tap(dripping):
    """A tap over a basin: dripping ones let a drop fall and leave a puddle."""
    drip = (f'<path d="M164,120 C172,134 176,140 176,146 C176,154 152,154 152,146 C152,140 156,134 164,120 Z" fill="#4EA8DE" {stroke(3)}/>'
            f'<ellipse cx="164" cy="196" rx="34" ry="9" fill="#90E0EF" {stroke(3)}/>' if dripping else "")
    return (f'<rect x="20" y="40" width="40" height="44" rx="6" fill="#ADB5BD" {stroke()}/>'
            f'<path d="M56,50 L150,50 C168,50 176,60 176,78 L176,96 L152,96 L152,80 C152,76 150,74 146,74 L56,74 Z" '
            f'fill="#CED4DA" {stroke()}/>'
            f'<rect x="94" y="24" width="26" height="28" fill="#ADB5BD" {stroke(4)}/>'
            f'<rect x="70" y="12" width="74" height="16" rx="8" fill="#E63946" {stroke(4)}/>'
            f'<rect x="148" y="96" width="32" height="12" rx="3" fill="#ADB5BD" {stroke(4)}/>' + drip)


def bucket():
    return (f'<path d="M44,70 L64,200 L156,200 L176,70 Z" fill="#4EA8DE" {stroke()}/>'
            f'<ellipse cx="110" cy="70" rx="66" ry="16" fill="#90E0EF" {stroke()}/>'
            f'<path d="M44,70 C44,10 176,10 176,70" fill="none" {stroke(6)}/>')


def bird_parrot():
    return (f'<path d="M120,180 L108,214 M136,178 L140,212" fill="none" {stroke(6)}/>'
            f'<path d="M96,176 C70,210 50,214 40,210 C60,196 74,170 80,150 Z" fill="#4EA8DE" {stroke()}/>'
            f'<ellipse cx="120" cy="130" rx="52" ry="62" fill="#E63946" {stroke()}/>'
            f'<path d="M92,118 C60,130 50,170 70,186 C96,170 112,150 112,124 Z" fill="#FFD166" {stroke()}/>'
            f'<circle cx="130" cy="64" r="40" fill="#E63946" {stroke()}/>'
            f'<path d="M162,54 C192,58 194,96 168,98 C176,84 172,72 160,72 Z" fill="#F8F9FA" {stroke(4)}/>'
            f'<circle cx="138" cy="54" r="8" fill="{INK}"/>')


def bat():
    wing = (f'<path d="M100,96 C80,60 40,50 10,64 C22,80 22,96 16,112 C34,104 46,110 50,128 C64,114 80,116 92,128 Z" '
            f'fill="#5E548E" {stroke()}/>')
    return (wing + f'<g transform="translate(220,0) scale(-1,1)">{wing}</g>'
            + f'<polygon points="88,70 94,40 108,64" fill="#5E548E" {stroke(4)}/>'
            + f'<polygon points="132,70 126,40 112,64" fill="#5E548E" {stroke(4)}/>'
            + f'<ellipse cx="110" cy="104" rx="28" ry="40" fill="#5E548E" {stroke()}/>'
            + '<circle cx="100" cy="88" r="7" fill="#FFD166"/><circle cx="120" cy="88" r="7" fill="#FFD166"/>'
            + f'<path d="M102,110 L106,118 L110,110 L114,118 L118,110" fill="#FFFFFF" {stroke(3)}/>')


def penguin():
    return (f'<ellipse cx="86" cy="204" rx="22" ry="9" fill="#FF9F1C" {stroke(4)}/>'
            f'<ellipse cx="134" cy="204" rx="22" ry="9" fill="#FF9F1C" {stroke(4)}/>'
            f'<ellipse cx="110" cy="124" rx="66" ry="82" fill="{INK}"/>'
            f'<path d="M48,120 C30,150 34,170 44,176 C56,160 60,140 60,124 Z" fill="{INK}"/>'
            f'<path d="M172,120 C190,150 186,170 176,176 C164,160 160,140 160,124 Z" fill="{INK}"/>'
            f'<ellipse cx="110" cy="140" rx="46" ry="62" fill="#F8F9FA"/>'
            f'<circle cx="92" cy="74" r="8" fill="#FFFFFF"/><circle cx="128" cy="74" r="8" fill="#FFFFFF"/>'
            f'<circle cx="93" cy="75" r="4" fill="{INK}"/><circle cx="127" cy="75" r="4" fill="{INK}"/>'
            f'<polygon points="100,88 120,88 110,104" fill="#FF9F1C" {stroke(3)}/>')


def swallow():
    return (f'<path d="M110,110 C80,70 40,50 12,54 C40,80 60,100 90,122 Z" fill="#264653" {stroke()}/>'
            f'<path d="M110,110 C140,70 180,50 208,54 C180,80 160,100 130,122 Z" fill="#264653" {stroke()}/>'
            f'<path d="M96,150 L78,204 L110,170 L142,204 L124,150 Z" fill="#264653" {stroke()}/>'
            f'<ellipse cx="110" cy="126" rx="28" ry="36" fill="#F8F9FA" {stroke()}/>'
            f'<circle cx="110" cy="86" r="22" fill="#264653" {stroke()}/>'
            f'<path d="M100,100 C104,108 116,108 120,100 Z" fill="#E76F51"/>'
            f'<circle cx="102" cy="82" r="5" fill="#FFFFFF"/><polygon points="108,66 112,54 116,66" fill="#FF9F1C"/>')


def apple(cx, cy):
    return (f'<circle cx="{cx}" cy="{cy}" r="19" fill="#E63946" {stroke(4)}/>'
            f'<path d="M{cx},{cy - 18} l4,-10" fill="none" {stroke(4)}/>')


APPLE_SPOTS = [(70, 92), (110, 86), (150, 92), (90, 62), (130, 62), (110, 36)]


def basket(apples):
    """A wicker basket with a heap of apples, counted from the bottom row up."""
    fruit = "".join(apple(x, y) for x, y in APPLE_SPOTS[:apples])
    return (f'<path d="M30,100 C30,20 190,20 190,100" fill="none" stroke="#8D5524" stroke-width="10" stroke-linecap="round"/>'
            + fruit
            + f'<path d="M22,104 L198,104 L176,204 L44,204 Z" fill="#D4A373" {stroke()}/>'
            + f'<path d="M32,138 L188,138 M38,170 L182,170 M80,104 L86,204 M140,104 L134,204" fill="none" stroke="#8D5524" stroke-width="5"/>')


def stone(shade="#8D99AE", turn=0):
    return (f'<g transform="rotate({turn} 110 110)">'
            f'<path d="M24,150 C18,100 50,60 104,56 C164,52 204,90 198,144 C194,184 150,200 106,198 C60,196 28,184 24,150 Z" '
            f'fill="{shade}" {stroke()}/>'
            f'<path d="M64,110 C78,96 96,92 110,96 M130,150 C146,150 160,140 166,126" fill="none" {stroke(4)}/></g>')


def turtle():
    return (f'<ellipse cx="40" cy="138" rx="26" ry="20" fill="#95D5B2" {stroke()}/>'
            f'<circle cx="32" cy="132" r="5" fill="{INK}"/>'
            f'<ellipse cx="70" cy="172" rx="16" ry="20" fill="#95D5B2" {stroke()}/>'
            f'<ellipse cx="160" cy="172" rx="16" ry="20" fill="#95D5B2" {stroke()}/>'
            f'<path d="M190,150 L210,160 L192,164 Z" fill="#95D5B2" {stroke(4)}/>'
            f'<path d="M50,156 C50,70 190,70 190,156 Z" fill="#2A9D8F" {stroke()}/>'
            f'<path d="M84,156 L96,110 L144,110 L156,156 M96,110 L84,84 M144,110 L156,84" fill="none" {stroke(4)}/>')


def rabbit_with_egg():
    """The decoy: a rabbit holding a painted egg it did not lay."""
    return (f'<ellipse cx="84" cy="40" rx="14" ry="38" fill="#F8F9FA" {stroke()}/>'
            f'<ellipse cx="128" cy="40" rx="14" ry="38" fill="#F8F9FA" {stroke()}/>'
            f'<ellipse cx="84" cy="44" rx="6" ry="24" fill="#FFC8DD"/><ellipse cx="128" cy="44" rx="6" ry="24" fill="#FFC8DD"/>'
            f'<ellipse cx="106" cy="164" rx="58" ry="48" fill="#F8F9FA" {stroke()}/>'
            f'<circle cx="106" cy="98" r="38" fill="#F8F9FA" {stroke()}/>'
            f'<circle cx="92" cy="92" r="6" fill="{INK}"/><circle cx="120" cy="92" r="6" fill="{INK}"/>'
            f'<path d="M100,108 L112,108 L106,114 Z" fill="#FF8FAB"/>'
            f'<ellipse cx="150" cy="160" rx="30" ry="38" fill="#FFD166" {stroke()}/>'
            f'<path d="M122,150 L136,140 L150,152 L164,140 L178,150 M124,172 L178,172" fill="none" stroke="#9B5DE5" stroke-width="6" stroke-linejoin="round"/>'
            f'<ellipse cx="128" cy="176" rx="14" ry="10" fill="#F8F9FA" {stroke(4)}/>')


def cow():
    return (f'<path d="M50,170 L50,206 M86,176 L86,206 M146,176 L146,206 M176,170 L176,206" fill="none" {stroke(10)}/>'
            f'<rect x="40" y="94" width="150" height="86" rx="36" fill="#F8F9FA" {stroke()}/>'
            f'<path d="M90,96 C104,120 130,118 140,96 Z M150,140 C160,130 178,140 176,160 C160,166 150,156 150,140 Z" fill="{INK}"/>'
            f'<path d="M188,110 C206,120 208,150 200,160" fill="none" {stroke(5)}/>'
            f'<polygon points="22,58 34,40 44,62" fill="#E9C46A" {stroke(4)}/><polygon points="82,58 70,40 60,62" fill="#E9C46A" {stroke(4)}/>'
            f'<rect x="20" y="56" width="66" height="70" rx="26" fill="#F8F9FA" {stroke()}/>'
            f'<ellipse cx="53" cy="116" rx="30" ry="18" fill="#FFC8DD" {stroke(4)}/>'
            f'<circle cx="40" cy="84" r="6" fill="{INK}"/><circle cx="66" cy="84" r="6" fill="{INK}"/>')


def snake():
    return (f'<path d="M30,186 C70,206 110,190 110,160 C110,120 40,130 40,96 C40,56 120,50 150,74" fill="none" '
            f'stroke="{INK}" stroke-width="36" stroke-linecap="round"/>'
            f'<path d="M30,186 C70,206 110,190 110,160 C110,120 40,130 40,96 C40,56 120,50 150,74" fill="none" '
            f'stroke="#80B918" stroke-width="24" stroke-linecap="round" stroke-dasharray="18 12"/>'
            f'<ellipse cx="164" cy="80" rx="30" ry="22" fill="#55A630" {stroke()}/>'
            f'<circle cx="172" cy="72" r="6" fill="{INK}"/>'
            f'<path d="M192,84 L208,84 M202,84 L210,76 M202,84 L210,92" fill="none" stroke="#E63946" stroke-width="4" stroke-linecap="round"/>')


def coins():
    """A little heap of gold coins, drawn on the card where a stone hides it."""
    return "".join(f'<ellipse cx="{x}" cy="{y}" rx="26" ry="12" fill="#FFD166" {stroke(4)}/>'
                   for x, y in [(-30, 20), (28, 20), (0, 6), (-16, -8), (16, -8), (0, -22)])


def coin():
    return (f'<circle cx="110" cy="110" r="60" fill="#FFD166" {stroke(7)}/>'
            f'<circle cx="110" cy="110" r="40" fill="none" stroke="#E9A23B" stroke-width="6"/>'
            f'<path d="M98,86 L98,134 M122,86 L122,134" fill="none" stroke="#E9A23B" stroke-width="8" stroke-linecap="round"/>')


def footprints(points):
    """Boot prints along a path (card pixels): alternating left and right, each turned along it."""
    out = []
    for i, ((x0, y0), (x1, y1)) in enumerate(zip(points, points[1:])):
        a = math.degrees(math.atan2(y1 - y0, x1 - x0))
        side = 12 if i % 2 == 0 else -12
        nx, ny = -math.sin(math.radians(a)) * side, math.cos(math.radians(a)) * side
        out.append(f'<g transform="translate({x0 + nx:.1f},{y0 + ny:.1f}) rotate({a + 90:.1f})">'
                   f'<ellipse cx="0" cy="-8" rx="12" ry="17" fill="#6B4F3A" opacity="0.8"/>'
                   f'<ellipse cx="0" cy="17" rx="9" ry="9" fill="#6B4F3A" opacity="0.8"/></g>')
    return "".join(out)
