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
def letters():
    """TILVORA as round strokes; returns (paths, width). Cap height 64."""
    top, base, sw = 12, 76, 18
    GAP = 41  # wide tracking: the letters fill most of the 8:1 box
    x = 14
    paths = []
    o_ring = None

    def add(d):
        paths.append(d)

    add(f"M{x} {top}H{x+56}M{x+28} {top}V{base}"); x += 56 + GAP          # T
    add(f"M{x} {top}V{base}"); x += GAP                               # I
    add(f"M{x} {top}V{base}H{x+46}"); x += 46 + GAP                       # L
    add(f"M{x} {top}L{x+30} {base}L{x+60} {top}"); x += 60 + GAP          # V
    o_ring = (x + 32, (top + base) / 2, 32, 32); x += 64 + GAP            # O
    add(f"M{x} {base}V{top}H{x+28}a17 17 0 0 1 0 34H{x}M{x+26} {top+34}L{x+50} {base}")
    x += 50 + GAP                                                          # R
    add(f"M{x} {base}L{x+31} {top}L{x+62} {base}M{x+13} {top+42}H{x+49}"); x += 62  # A
    return paths, o_ring, x + 14, sw


def wordmark(colour, ring_colour):
    paths, (cx, cy, rx, ry), width, sw = letters()
    stroke = (f'fill="none" stroke="{colour}" stroke-width="{sw}" stroke-linecap="round" '
              'stroke-linejoin="round"')
    body = [f'<path d="{"".join(paths)}" {stroke}/>',
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx - 1}" ry="{ry - 1}" fill="none" '
            f'stroke="{ring_colour}" stroke-width="{sw}"/>']
    return body, width


body, width = wordmark(INK, AQUA)
height = 88
# Close to 8:1: the letters stand centred in a box of height 88.
box = 8 * height
pad = (box - width) / 2
write("wordmark.svg", box, height, f"{-pad:.1f} 0 {box} {height}", body)
body, _ = wordmark("#ffffff", "#ffffff")
write("wordmark-white.svg", box, height, f"{-pad:.1f} 0 {box} {height}", body)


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


def pattern(fill, motif, edge):
    body = [f'<rect x="0.75" y="0.75" width="{PW-1.5}" height="{PH-1.5}" rx="16" '
            f'fill="{fill}" stroke="{edge}" stroke-width="1.5"/>']
    for cy in range(B, PH - B, CELL):
        for cx in range(B, PW - B, CELL):
            body.append(f'<circle cx="{cx+10}" cy="{cy+10}" r="2.6" fill="{motif}"/>')
            body.append(f'<path d="M{cx+26} {cy+21.5}v9M{cx+21.5} {cy+26}h9" stroke="{motif}" '
                        'stroke-width="2.4" stroke-linecap="round"/>')
    return body


for name, colours in PATTERNS.items():
    write(f"pattern-{name}.svg", PW, PH, f"0 0 {PW} {PH}", pattern(*colours))


# --- level textures -------------------------------------------------------
TW, TH = 360, 216
TIERS = {
    "silver": ("#f3f5f8", "#dde2ea", "#c9d0db"),
    "gold": ("#fdf3d6", "#f3dc9c", "#e2bd5e"),
    "platina": ("#eef1f4", "#d3dae1", "#aebbc6"),
    "diamond": ("#eafafd", "#c9eff8", "#8fdcec"),
}


def tier(name, light, mid, deep):
    body = [
        '<defs>',
        f'  <linearGradient id="face" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{mid}"/>'
        f'<stop offset="1" stop-color="{light}"/></linearGradient>',
        '  <linearGradient id="sheen" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
        '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.55"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>',
        '</defs>',
        f'<rect x="0.75" y="0.75" width="{TW-1.5}" height="{TH-1.5}" rx="17.25" fill="url(#face)" '
        f'stroke="{deep}" stroke-opacity="0.7" stroke-width="1.5"/>',
        # Two soft diagonal sheens, kept inside the card's outline.
        f'<path d="M150 2H205L95 214H40z" fill="url(#sheen)" opacity="0.8"/>',
        f'<path d="M232 2H252L142 214H122z" fill="url(#sheen)" opacity="0.6"/>',
    ]
    if name == "diamond":
        # Facets in the top right corner.
        body += [
            f'<path d="M292 30l26-16 26 16-26 34z" fill="#ffffff" opacity="0.55" stroke="{deep}" '
            'stroke-width="1.4" stroke-linejoin="round"/>',
            f'<path d="M292 30h52M318 14l-9 16 9 34 9-34z" fill="none" stroke="{deep}" '
            'stroke-width="1.2" stroke-linejoin="round"/>',
        ]
    else:
        body += [f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.7"/>'
                 for x, y, r in [(318, 34, 5), (300, 58, 2.5), (336, 62, 3)]]
    return body


for name, colours in TIERS.items():
    write(f"tier-{name}.svg", TW, TH, f"0 0 {TW} {TH}", tier(name, *colours))


# --- member card face -----------------------------------------------------
CW, CH = 680, 500


def card_face():
    dots = []
    for i, (x, y, r, o) in enumerate([(70, 80, 26, 0.10), (610, 70, 40, 0.10), (600, 430, 60, 0.12),
                                       (90, 420, 34, 0.12), (560, 230, 12, 0.18),
                                       (130, 250, 9, 0.18)]):
        dots.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="{o}"/>')
    return [
        '<defs>',
        '  <linearGradient id="face" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#0c8f9b"/><stop offset="0.42" stop-color="#18c2c8"/>'
        '<stop offset="0.62" stop-color="#2de8de"/><stop offset="1" stop-color="#a5f5ef"/>'
        '</linearGradient>',
        '</defs>',
        f'<rect width="{CW}" height="{CH}" rx="36" fill="url(#face)"/>',
        *dots,
        # Soft rings, like bubbles rising from the bottom edge.
        '<circle cx="600" cy="440" r="70" fill="none" stroke="#ffffff" stroke-opacity="0.3" '
        'stroke-width="10"/>',
        '<circle cx="470" cy="470" r="26" fill="none" stroke="#ffffff" stroke-opacity="0.3" '
        'stroke-width="8"/>',
    ]


write("member-card-background.svg", CW, CH, f"0 0 {CW} {CH}", card_face())
