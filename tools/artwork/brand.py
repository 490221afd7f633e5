#!/usr/bin/env python3
"""Writes the brand SVGs of assets/: the emblem, the two wordmarks, the
nine-part card patterns, the level textures and the member card face.

Only what Qt's SVG renderer draws is used (no clip paths, masks or filters),
since the app renders these files with it.
"""
import pathlib

ASSETS = pathlib.Path(__file__).resolve().parents[2] / "assets"
INK, AQUA = "#171a24", "#2de8de"


def write(name, width, height, view, body):
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="{view}">']
    svg += ["  " + line for line in body] + ["</svg>", ""]
    (ASSETS / name).write_text("\n".join(svg))


# --- emblem ---------------------------------------------------------------
def emblem():
    return [
        f'<circle cx="22" cy="22" r="13" fill="{INK}"/>',
        f'<circle cx="74" cy="22" r="13" fill="{INK}"/>',
        f'<circle cx="48" cy="52" r="40" fill="{AQUA}"/>',
        f'<ellipse cx="34" cy="47" rx="8" ry="10.5" transform="rotate(28 34 47)" fill="{INK}"/>',
        f'<ellipse cx="62" cy="47" rx="8" ry="10.5" transform="rotate(-28 62 47)" fill="{INK}"/>',
        '<circle cx="35.5" cy="45" r="3" fill="#ffffff"/>',
        '<circle cx="60.5" cy="45" r="3" fill="#ffffff"/>',
        f'<ellipse cx="48" cy="60" rx="5" ry="3.6" fill="{INK}"/>',
        f'<path d="M35 67c7 8.5 19 8.5 26 0" fill="none" stroke="{INK}" stroke-width="5" '
        'stroke-linecap="round"/>',
        '<ellipse cx="27" cy="64" rx="5.5" ry="3.2" fill="#ff8fb3"/>',
        '<ellipse cx="69" cy="64" rx="5.5" ry="3.2" fill="#ff8fb3"/>',
    ]


write("smile.svg", 192, 192, "0 0 96 96", emblem())


# --- wordmark -------------------------------------------------------------
TOP, BASE, STROKE = 12, 76, 18  # cap line, base line and weight of the strokes
# How far a letter's outermost stroke centre keeps from its neighbour, by the
# shape of the facing sides: two stems want the most air, a round side less,
# an open side (the T's bar, the L's foot) or a slanted one the least. The
# sum for a pair is widened by the brand's tracking.
SIDES = {"stem": 21, "round": 13, "open": 12, "slant": 5}
TRACKING = 1.35
# Pairs whose shapes meet at one height only take extra air: the foot of the
# R's leg and the A's left foot face each other on the base line.
PAIR_AIR = {"RA": 14}


def glyph(letter, x):
    """The stroke path of one letter with its left edge at x, its width and
    the shapes of its left and right sides. The O is a ring of its own."""
    t, b = TOP, BASE
    if letter == "T":
        return f"M{x} {t}H{x+56}M{x+28} {t}V{b}", 56, "open", "open"
    if letter == "I":
        return f"M{x} {t}V{b}", 0, "stem", "stem"
    if letter == "L":
        return f"M{x} {t}V{b}H{x+44}", 44, "stem", "open"
    if letter == "V":
        return f"M{x} {t}L{x+31} {b}L{x+62} {t}", 62, "slant", "slant"
    if letter == "O":
        return None, 64, "round", "round"
    if letter == "R":
        # A bowl of a little more than half the height, drawn as one curve
        # that leaves the stem level and comes back level; the leg starts
        # where the bowl closes.
        bowl = t + 37
        return (f"M{x} {b}V{t}H{x+22}C{x+39} {t} {x+47} {t+8} {x+47} {t+18.5}"
                f"C{x+47} {bowl-8} {x+39} {bowl} {x+22} {bowl}H{x}"
                f"M{x+25} {bowl}L{x+49} {b}"), 49, "stem", "slant"
    if letter == "A":
        bar = b - 20
        inset = 31 * (b - bar) / (b - t)
        return (f"M{x} {b}L{x+31} {t}L{x+62} {b}M{x+inset:.1f} {bar}H{x+62-inset:.1f}"), 62, \
            "slant", "slant"
    raise ValueError(letter)


def letters(word="TILVORA"):
    """The word as round strokes: the paths, the O's centre and radius, and
    the extent of the stroke centres."""
    x, paths, ring, previous = 0.0, [], None, None
    for letter in word:
        if previous:
            prev_letter, prev_side = previous
            _, _, left, _ = glyph(letter, 0)
            x += (SIDES[prev_side] + SIDES[left]) * TRACKING + PAIR_AIR.get(prev_letter + letter, 0)
        path, width, _, right = glyph(letter, round(x, 1))
        if path:
            paths.append(path)
        else:
            ring = (round(x + width / 2, 1), (TOP + BASE) / 2, width / 2)
        x += width
        previous = (letter, right)
    return paths, ring, x


def wordmark(colour, ring_colour, ring_opacity=1.0):
    paths, (cx, cy, r), _ = letters()
    stroke = (f'fill="none" stroke="{colour}" stroke-width="{STROKE}" stroke-linecap="round" '
              'stroke-linejoin="round"')
    return [f'<path d="{"".join(paths)}" {stroke}/>',
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{ring_colour}" '
            f'stroke-opacity="{ring_opacity}" stroke-width="{STROKE}"/>']


# The box hugs the letters' strokes, so the space around the wordmark is the
# layout's alone: beside the emblem on the brand row as under it on the
# welcome page.
height = 88
_, _, extent = letters()
box = round(extent + STROKE)
view = f"{(extent - box) / 2:.1f} 0 {box} {height}"
write("wordmark.svg", box, height, view, wordmark(INK, AQUA))
# The white twin is tinted by the app or laid on the card's teal: its O stays
# apart as a translucent ring, which reads as a lighter ring in any tint and
# lets the teal show through on the card.
write("wordmark-white.svg", box, height, view, wordmark("#ffffff", "#ffffff", 0.55))


# --- nine-part patterns ---------------------------------------------------
# 18-pixel borders around a middle of 180 x 108; the motif repeats every 36
# pixels, which divides the middle and the edges, so every part tiles.
PW, PH, B, CELL = 216, 144, 18, 36
PATTERNS = {
    "gray": ("#f4f5f8", "#e2e5eb", "#e3e7ec"),
    "rose": ("#fbe8ed", "#f4cfda", "#efc6d2"),
    "lavender": ("#efeafa", "#ddd2f4", "#d8cdef"),
    "ice": ("#e6f6fb", "#c9e9f3", "#c4e3ee"),
    "mint": ("#e3f7f0", "#c4ecdd", "#bfe6d7"),
    "peach": ("#fdeee4", "#f7d7c3", "#f1cfba"),
}


# A card's ground and its marks stand in groups of their own, the ground as
# "ground" and each mark as "mark-N": a card stretching the picture draws the
# ground alone where a mark would meet its texts (see the kit's StyleBox).
def marks_group(marks):
    return [f'<g id="mark-{n}">{mark}</g>' for n, mark in enumerate(marks)]


def pattern(fill, motif, edge):
    body = [f'<g id="ground"><rect x="0.75" y="0.75" width="{PW-1.5}" height="{PH-1.5}" rx="16" '
            f'fill="{fill}" stroke="{edge}" stroke-width="1.5"/></g>']
    marks = []
    for cy in range(B, PH - B, CELL):
        for cx in range(B, PW - B, CELL):
            marks.append(f'<circle cx="{cx+10}" cy="{cy+10}" r="2.6" fill="{motif}"/>')
            marks.append(f'<path d="M{cx+26} {cy+21.5}v9M{cx+21.5} {cy+26}h9" stroke="{motif}" '
                         'stroke-width="2.4" stroke-linecap="round"/>')
    return body + marks_group(marks)


for name, colours in PATTERNS.items():
    write(f"pattern-{name}.svg", PW, PH, f"0 0 {PW} {PH}", pattern(*colours))


# --- level textures -------------------------------------------------------
# Stretched over the level cards of the home and levels pages, which are
# about 2.4 times as wide as high: drawn at that shape so their marks keep it.
# Each level has its own hue and its own mark, repeated over the right half
# of the card, where no long text runs. Marks stay light
# enough that ink text over them keeps 7:1.
import math

TW, TH = 480, 200
TIERS = {
    # light, middle, edge, mark colour, mark
    "silver": ("#e9eff4", "#cfd9e3", "#a9b6c4", "#99aec1", "star"),
    "gold": ("#fff0c6", "#f1cf78", "#dcb04a", "#cf9e2d", "crown"),
    "platina": ("#e8e8fd", "#cdd0f7", "#a9b1ea", "#96a2e7", "ring"),
    "diamond": ("#dff9fe", "#ade4f1", "#7fd0e2", "#48b9d2", "gem"),
}


def mark(kind, x, y, colour, opacity):
    """One mark, about 18 pixels across, centred at (x, y)."""
    paint = f'fill="none" stroke="{colour}" stroke-width="2.4" stroke-linejoin="round" ' \
            f'stroke-linecap="round" opacity="{opacity:.2f}"'
    if kind == "star":
        pts = []
        for k in range(10):
            r = 9.5 if k % 2 == 0 else 4.2
            a = math.radians(-90 + k * 36)
            pts.append(f"{x + r * math.cos(a):.1f},{y + 0.5 + r * math.sin(a):.1f}")
        return f'<polygon points="{" ".join(pts)}" {paint}/>'
    if kind == "crown":
        return (f'<path d="M{x-9} {y+6}L{x-10} {y-5}L{x-4.5} {y}L{x} {y-8}L{x+4.5} {y}L{x+10} {y-5}'
                f'L{x+9} {y+6}z" {paint}/>')
    if kind == "ring":
        # a ring with a small stone set on top
        return (f'<circle cx="{x}" cy="{y + 2.5}" r="7" {paint}/>'
                f'<path d="M{x} {y-9.5}L{x+3.6} {y-6}L{x} {y-2.5}L{x-3.6} {y-6}z" fill="{colour}" '
                f'opacity="{opacity:.2f}"/>')
    # a cut gem: table, girdle and the point
    return (f'<path d="M{x-5} {y-7}H{x+5}L{x+10} {y-2}L{x} {y+9}L{x-10} {y-2}z'
            f'M{x-10} {y-2}H{x+10}M{x-3} {y-2}L{x} {y+9}L{x+3} {y-2}" {paint}/>')


def tier(name, light, mid, edge, colour, kind):
    body = [
        '<defs>',
        f'  <linearGradient id="face" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="{light}"/><stop offset="0.6" stop-color="{mid}"/>'
        f'<stop offset="1" stop-color="{light}"/></linearGradient>',
        '  <linearGradient id="sheen" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
        '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.6"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>',
        '</defs>',
        '<g id="ground">',
        f'  <rect x="0.75" y="0.75" width="{TW-1.5}" height="{TH-1.5}" rx="17.25" '
        f'fill="url(#face)" stroke="{edge}" stroke-width="1.5"/>',
        # One soft diagonal sheen, kept inside the card's outline.
        f'  <path d="M190 2H250L170 198H110z" fill="url(#sheen)" opacity="0.7"/>',
        '</g>',
    ]
    marks = []
    # The marks: a staggered grid over the right half, fading out towards
    # the middle, so the card's texts on the left stand on the plain face.
    for row, y in enumerate(range(34, TH - 20, 44)):
        for x in range(44 + (row % 2) * 26, TW - 24, 52):
            fade = (x / TW - 0.42) / 0.45
            if fade > 0:
                marks.append(mark(kind, x, y, colour, min(1.0, fade) ** 1.3))
    return body + marks_group(marks)


for name, colours in TIERS.items():
    write(f"tier-{name}.svg", TW, TH, f"0 0 {TW} {TH}", tier(name, *colours))


# --- member card face -----------------------------------------------------
CW, CH = 680, 500


def card_face():
    # The face carries white artwork at the top (the emblem's tile and the
    # white wordmark, down to about 45 % of its height) and ink text below
    # (the member's name, id and caption, from about 55 %). So it is two
    # grounds: deep teal above a gentle curve, where white keeps 4.5:1, and a
    # pale aqua below it, where ink keeps 12:1; a brand-aqua line joins them.
    edge, middle = CH * 0.46, CH * 0.52  # the curve's height at the sides and in the middle
    control = 2 * middle - edge
    return [
        '<defs>',
        '  <linearGradient id="top" x1="0" y1="0" x2="0.3" y2="1">'
        '<stop offset="0" stop-color="#065a66"/><stop offset="1" stop-color="#09717d"/>'
        '</linearGradient>',
        '  <linearGradient id="bottom" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#eafbf9"/><stop offset="1" stop-color="#d3f4f0"/>'
        '</linearGradient>',
        '</defs>',
        f'<rect width="{CW}" height="{CH}" rx="36" fill="url(#bottom)"/>',
        f'<path d="M0 36A36 36 0 0 1 36 0H{CW-36}A36 36 0 0 1 {CW} 36V{edge}'
        f'Q{CW/2} {control} 0 {edge}z" fill="url(#top)"/>',
        f'<path d="M0 {edge}Q{CW/2} {control} {CW} {edge}" fill="none" stroke="{AQUA}" '
        'stroke-width="7"/>',
        # Bubbles: white ones rising in the teal, aqua ones on the pale ground.
        '<circle cx="600" cy="78" r="46" fill="none" stroke="#ffffff" stroke-opacity="0.12" '
        'stroke-width="10"/>',
        '<circle cx="528" cy="150" r="12" fill="#ffffff" fill-opacity="0.10"/>',
        '<circle cx="86" cy="70" r="26" fill="#ffffff" fill-opacity="0.07"/>',
        f'<circle cx="606" cy="420" r="40" fill="{AQUA}" fill-opacity="0.22"/>',
        f'<circle cx="530" cy="458" r="14" fill="none" stroke="{AQUA}" stroke-opacity="0.45" '
        'stroke-width="5"/>',
        f'<circle cx="78" cy="440" r="18" fill="{AQUA}" fill-opacity="0.18"/>',
    ]


write("member-card-background.svg", CW, CH, f"0 0 {CW} {CH}", card_face())
