#!/usr/bin/env python3
"""Writes the SVG sources of the raster artwork in assets/sources/: the
welcome picture, the mascot, the gift pictures, the pattern panda, the
product pictures of the news and the two text-free banner sheets.

The build renders them with Qt's SVG renderer (tools/artwork/artgen.cpp), so
only what it draws is used: no clip paths, masks or filters. The banner
sheets keep every copy slot of the localized banners free: the copy is laid
over them by the app, and painted in by the build for the Slovak sheets.
"""
import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "sources"
INK, AQUA, PINK, GOLD = "#171a24", "#2de8de", "#ff7aa2", "#f7c948"
PAD = "#ffc2d4"  # the pink pads of the paws
LINE = f'stroke="{INK}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'


def write(name, width, height, body, background=None):
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}">']
    if background:
        svg.append(f'  <rect width="{width}" height="{height}" fill="{background}"/>')
    svg += ["  " + line for line in body] + ["</svg>", ""]
    (OUT / f"{name}.svg").write_text("\n".join(svg))


def group(x, y, s, parts, rotate=0):
    return [f'<g transform="translate({x} {y}) rotate({rotate}) scale({s})">', *parts, "</g>"]


# --- pieces -----------------------------------------------------------------
def panda_head():
    return [
        f'<circle cx="-38" cy="-36" r="17" fill="{INK}"/>',
        f'<circle cx="38" cy="-36" r="17" fill="{INK}"/>',
        f'<ellipse cx="0" cy="0" rx="52" ry="47" fill="#ffffff" {LINE}/>',
        f'<ellipse cx="-20" cy="-2" rx="11" ry="14.5" transform="rotate(28 -20 -2)" fill="{INK}"/>',
        f'<ellipse cx="20" cy="-2" rx="11" ry="14.5" transform="rotate(-28 20 -2)" fill="{INK}"/>',
        '<circle cx="-18" cy="-5" r="4.2" fill="#ffffff"/>',
        '<circle cx="18" cy="-5" r="4.2" fill="#ffffff"/>',
        f'<ellipse cx="0" cy="12" rx="6" ry="4.4" fill="{INK}"/>',
        f'<path d="M-9 20c5 6 13 6 18 0" fill="none" {LINE}/>',
        f'<ellipse cx="-33" cy="16" rx="7" ry="4.5" fill="{PINK}" opacity="0.55"/>',
        f'<ellipse cx="33" cy="16" rx="7" ry="4.5" fill="{PINK}" opacity="0.55"/>',
    ]


def panda(arms="wave", legs=True, scarf=AQUA):
    """A sitting panda, head centred at (0, 0); about 145 wide and 195 high
    (x -64 to 80 with the waving paw, y -53 to 142).

    The body is one pear-shaped outline that runs out from under the head,
    the arms grow out of the shoulders over the body's outline, and the
    collar lies inside the neck, so the figure reads as one animal."""
    body = (f'<path d="M-31 34C-46 50-60 76-58 100C-56 122-32 134 0 134S56 122 58 100'
            f'C60 76 46 50 31 34z" fill="#ffffff" {LINE}/>')
    tummy = '<ellipse cx="0" cy="100" rx="30" ry="24" fill="#f1f3f7"/>'
    collar = [f'<path d="M-33 38Q0 60 33 38L34 49Q0 74-34 49z" fill="{scarf}" {LINE}/>',
              f'<circle cx="0" cy="66" r="6.5" fill="{GOLD}" {LINE}/>']
    # The far arm hangs along the body's left side, its outer edge on the
    # outline, its top under the collar.
    hanging = f'<path d="M-37 40C-55 50-64 78-60 98C-57 112-40 112-36 98C-33 86-28 64-16 46z" fill="{INK}"/>'
    parts = [body, tummy]
    if arms == "wave":
        parts += [hanging, *collar]
        parts += panda_head()
        # The near arm rises from the shoulder in front of the body, paw open.
        parts += [f'<path d="M24 58C36 42 48 26 56 8C60-2 76-4 79 8C82 24 70 48 50 70C40 80 24 74 24 58z" '
                  f'fill="{INK}"/>',
                  f'<ellipse cx="67" cy="8" rx="6.5" ry="5.5" fill="{PAD}"/>']
    else:
        # Both arms forward, paws resting on the tummy.
        parts += [f'<path d="M-34 46C-52 56-58 82-46 98C-38 106-24 102-22 92C-20 80-24 64-20 54z" fill="{INK}"/>',
                  f'<path d="M34 46C52 56 58 82 46 98C38 106 24 102 22 92C20 80 24 64 20 54z" fill="{INK}"/>',
                  *collar]
        parts += panda_head()
    if legs:
        for side in (-1, 1):
            parts += [f'<ellipse cx="{side*30}" cy="127" rx="23" ry="15" fill="{INK}"/>',
                      f'<ellipse cx="{side*30}" cy="130" rx="10" ry="6.5" fill="{PAD}"/>']
            parts += [f'<circle cx="{side*30 + dx}" cy="{119 + abs(dx) / 3}" r="3.2" fill="{PAD}"/>'
                      for dx in (-9, 0, 9)]
    return parts


def bag(colour=AQUA, handle=INK):
    """A shopping bag, 80 wide and 90 high, top centre at (0, 0)."""
    return [
        f'<path d="M-20 14v-10a20 20 0 0 1 40 0v10" fill="none" stroke="{handle}" '
        'stroke-width="6" stroke-linecap="round"/>',
        f'<path d="M-40 12h80l6 74a6 6 0 0 1-6 6h-80a6 6 0 0 1-6-6z" fill="{colour}" {LINE}/>',
        f'<circle cx="-14" cy="40" r="4" fill="{INK}"/><circle cx="14" cy="40" r="4" fill="{INK}"/>',
        f'<path d="M-12 54c7 7 17 7 24 0" fill="none" {LINE}/>',
    ]


def gift(box=AQUA, ribbon=PINK, lid=None):
    """A present, 120 wide, bottom at y 100, lid top at y 0."""
    lid = lid or box
    return [
        f'<path d="M0 0c-10-26-44-34-44-12 0 12 20 12 44 12zM0 0c10-26 44-34 44-12 0 12-20 12-44 12z" '
        f'fill="{ribbon}" {LINE}/>',
        f'<rect x="-60" y="0" width="120" height="28" rx="8" fill="{lid}" {LINE}/>',
        f'<path d="M-52 28h104v64a8 8 0 0 1-8 8h-88a8 8 0 0 1-8-8z" fill="{box}" {LINE}/>',
        f'<rect x="-10" y="2" width="20" height="96" fill="{ribbon}"/>',
        f'<path d="M-10 2v96M10 2v96" stroke="{INK}" stroke-width="4"/>',
        f'<path d="M-60 28h120" stroke="{INK}" stroke-width="4"/>',
    ]


def star(x, y, r, colour=GOLD, outline=True):
    pts = []
    for k in range(10):
        rad = r if k % 2 == 0 else r * 0.45
        a = math.radians(-90 + k * 36)
        pts.append(f"{x + rad * math.cos(a):.1f},{y + rad * math.sin(a):.1f}")
    stroke = f' {LINE}' if outline else ''
    return f'<polygon points="{" ".join(pts)}" fill="{colour}"{stroke}/>'


def sparkle(x, y, r, colour="#ffffff"):
    q = r * 0.22
    return (f'<path d="M{x} {y-r}Q{x+q} {y-q} {x+r} {y}Q{x+q} {y+q} {x} {y+r}'
            f'Q{x-q} {y+q} {x-r} {y}Q{x-q} {y-q} {x} {y-r}z" fill="{colour}"/>')


def confetti(items):
    out = []
    for kind, x, y, c, r in items:
        if kind == "dot":
            out.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}"/>')
        elif kind == "ring":
            out.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="{c}" stroke-width="5"/>')
        elif kind == "star":
            out.append(star(x, y, r, c, outline=False))
        elif kind == "sparkle":
            out.append(sparkle(x, y, r, c))
    return out


def coupon(colour=AQUA, percent=None):
    """A ticket 220 x 110 centred at (0, 0), notched on both sides."""
    parts = [
        f'<path d="M-110 -55h220v36a19 19 0 0 0 0 38v36h-220v-36a19 19 0 0 0 0-38z" '
        f'fill="{colour}" {LINE}/>',
        f'<path d="M50 -45v90" stroke="{INK}" stroke-width="4" stroke-dasharray="8 9"/>',
        star(80, 0, 16, "#ffffff"),
    ]
    if percent:
        parts.append(f'<text x="-30" y="18" font-family="Noto Sans" font-weight="bold" '
                     f'font-size="50" text-anchor="middle" fill="{INK}">{percent}</text>')
    return parts


def dumpling(face=True):
    """A squishy dumpling toy, about 260 wide, base centred at (0, 0)."""
    parts = [
        '<ellipse cx="0" cy="6" rx="140" ry="18" fill="#171a24" opacity="0.10"/>',
        f'<path d="M-130 0C-130-70-70-130 0-130S130-70 130 0c0 10-8 14-18 14H-112c-10 0-18-4-18-14z" '
        f'fill="#fff6e8" {LINE}/>',
        f'<path d="M-70-112c6 16 4 30-4 42M-30-128c6 18 6 34 0 48M10-130c4 18 2 34-6 48'
        f'M50-122c0 18-4 32-12 44M86-100c-2 16-8 28-18 38" fill="none" stroke="#e9d3b2" '
        'stroke-width="6" stroke-linecap="round"/>',
    ]
    if face:
        parts += [
            f'<ellipse cx="-34" cy="-40" rx="8" ry="10" fill="{INK}"/>',
            f'<ellipse cx="34" cy="-40" rx="8" ry="10" fill="{INK}"/>',
            '<circle cx="-31" cy="-44" r="3" fill="#ffffff"/><circle cx="37" cy="-44" r="3" fill="#ffffff"/>',
            f'<path d="M-12-24c6 8 18 8 24 0" fill="none" {LINE}/>',
            f'<ellipse cx="-58" cy="-24" rx="12" ry="7" fill="{PINK}" opacity="0.6"/>',
            f'<ellipse cx="58" cy="-24" rx="12" ry="7" fill="{PINK}" opacity="0.6"/>',
        ]
    return parts


def cube(colour, light):
    """A glittering squishy cube drawn in three faces, about 150 wide."""
    s = 70
    top = f"M0 {-s*1.55}L{s*1.2} {-s*0.95}L0 {-s*0.35}L{-s*1.2} {-s*0.95}z"
    left = f"M{-s*1.2} {-s*0.95}L0 {-s*0.35}V{s*0.85}L{-s*1.2} {s*0.25}z"
    right = f"M{s*1.2} {-s*0.95}L0 {-s*0.35}V{s*0.85}L{s*1.2} {s*0.25}z"
    parts = [
        f'<ellipse cx="0" cy="{s*0.9}" rx="{s*1.3}" ry="14" fill="{INK}" opacity="0.10"/>',
        f'<path d="{left}" fill="{colour}" opacity="0.92" {LINE}/>',
        f'<path d="{right}" fill="{colour}" opacity="0.75" {LINE}/>',
        f'<path d="{top}" fill="{light}" {LINE}/>',
    ]
    glitter = [(-50, -10, 5), (-30, 30, 3.5), (-70, 20, 3), (40, 0, 4.5), (60, -30, 3), (30, 40, 3.5),
               (-10, -95, 4), (20, -80, 3), (-40, -70, 3.5), (70, 20, 2.5), (-60, -40, 2.5)]
    parts += [f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.9"/>' for x, y, r in glitter]
    parts += [sparkle(-70, -62, 12), sparkle(52, -52, 9)]
    return parts


# --- rasters ------------------------------------------------------------------
def shop_window(x, y, w, h):
    """A shop window with a shelf of goods, top left corner at (x, y)."""
    shelf = y + h * 0.62
    parts = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="10" fill="#d3f4f1" {LINE}/>',
             f'<path d="M{x + 14} {y + 16}l24 0M{x + 14} {y + 28}l12 0" stroke="#ffffff" '
             'stroke-width="5" stroke-linecap="round"/>']
    goods = [(0.12, 26, 30, PINK), (0.40, 22, 40, GOLD), (0.66, 24, 24, AQUA)]
    for fx, gw, gh, colour in goods:
        gx = x + w * fx
        parts.append(f'<rect x="{gx:.1f}" y="{shelf - gh:.1f}" width="{gw}" height="{gh}" rx="5" '
                     f'fill="{colour}" stroke="{INK}" stroke-width="3"/>')
    parts.append(f'<path d="M{x + 6} {shelf}H{x + w - 6}" stroke="{INK}" stroke-width="4" '
                 'stroke-linecap="round"/>')
    return parts


def welcome_hero():
    body = [
        '<defs><radialGradient id="glow" cx="0.5" cy="0.55" r="0.5">'
        '<stop offset="0" stop-color="#c9f7f3"/><stop offset="1" stop-color="#e4fbf9"/>'
        '</radialGradient></defs>',
        '<ellipse cx="360" cy="280" rx="330" ry="215" fill="url(#glow)"/>',
        '<ellipse cx="360" cy="426" rx="250" ry="22" fill="#171a24" opacity="0.10"/>',
        # The shop: a cream front carrying the sign and the awning, windows
        # on both sides of the door.
        f'<rect x="176" y="74" width="368" height="338" rx="10" fill="#fff4e2" {LINE}/>',
        f'<rect x="306" y="206" width="108" height="206" rx="8" fill="#9fe6e0" {LINE}/>',
        f'<rect x="240" y="26" width="240" height="52" rx="14" fill="{INK}"/>',
    ]
    body += group(360, 55, 0.3, panda_head())
    body += [star(286, 52, 10, GOLD, outline=False), star(434, 52, 10, GOLD, outline=False)]
    body += shop_window(196, 190, 96, 150) + shop_window(428, 190, 96, 150)
    body.append(f'<rect x="150" y="96" width="420" height="34" rx="10" fill="#ffffff" {LINE}/>')
    for i in range(7):
        x = 150 + i * 60
        colour = AQUA if i % 2 == 0 else "#ffffff"
        body.append(f'<path d="M{x} 130h60v20a30 30 0 0 1-60 0z" fill="{colour}" {LINE}/>')
    body += group(205, 322, 1.05, gift(PINK, AQUA, "#ffb3c8"), rotate=-6)
    body += group(522, 318, 1.0, bag(GOLD), rotate=6)
    body += group(360, 246, 1.2, panda("wave"))
    body += group(600, 222, 0.55, coupon(AQUA), rotate=14)
    body += confetti([("star", 110, 130, GOLD, 16), ("sparkle", 640, 110, PINK, 18),
                      ("dot", 642, 340, PINK, 9), ("dot", 92, 300, AQUA, 10),
                      ("ring", 116, 216, "#7fdcd6", 13), ("sparkle", 96, 386, GOLD, 15),
                      ("star", 662, 420, PINK, 12), ("dot", 200, 40, GOLD, 7)])
    write("welcome-hero", 720, 510, body)


def welcome_mascot():
    # The whole panda stands clear of the canvas edge: the dialog shows the
    # picture uncut over the top of its panel.
    body = group(172, 98, 1.3, panda("wave"))
    body += confetti([("sparkle", 56, 44, GOLD, 18), ("dot", 48, 104, AQUA, 9),
                      ("sparkle", 52, 196, PINK, 13)])
    write("welcome-mascot", 380, 300, body)


def gift_box():
    body = ['<circle cx="200" cy="215" r="165" fill="#e4fbf9"/>',
            '<ellipse cx="200" cy="352" rx="130" ry="16" fill="#171a24" opacity="0.10"/>']
    body += group(200, 132, 2.0, gift(AQUA, PINK))
    body += confetti([("star", 80, 90, GOLD, 20), ("sparkle", 330, 80, PINK, 22),
                      ("dot", 345, 240, GOLD, 10), ("sparkle", 60, 260, AQUA, 16)])
    write("gift-box", 400, 400, body)


def gift_foreground():
    body = ['<ellipse cx="210" cy="350" rx="150" ry="16" fill="#171a24" opacity="0.12"/>']
    # The panda peeks out of the opened present.
    body += group(210, 150, 1.05, panda_head())
    body += [f'<path d="M100 196h220v140a12 12 0 0 1-12 12H112a12 12 0 0 1-12-12z" fill="{AQUA}" {LINE}/>',
             f'<rect x="195" y="196" width="30" height="152" fill="{PINK}"/>',
             f'<path d="M195 196v152M225 196v152" stroke="{INK}" stroke-width="4"/>',
             f'<rect x="84" y="182" width="252" height="34" rx="10" fill="#7ff1ea" {LINE}/>',
             f'<rect x="195" y="182" width="30" height="34" fill="{PINK}"/>',
             f'<path d="M195 182v34M225 182v34" stroke="{INK}" stroke-width="4"/>',
             f'<rect x="84" y="182" width="252" height="34" rx="10" fill="none" {LINE}/>']
    # Its paws hold the rim of the box.
    body += [f'<ellipse cx="158" cy="186" rx="20" ry="14" fill="{INK}"/>',
             f'<ellipse cx="262" cy="186" rx="20" ry="14" fill="{INK}"/>']
    body += confetti([("star", 70, 120, GOLD, 18), ("sparkle", 360, 170, GOLD, 16),
                      ("dot", 60, 250, PINK, 9), ("sparkle", 110, 60, AQUA, 14)])
    write("gift-foreground", 420, 374, body)


def panda_shopping():
    # Drawn at four times the 86 x 58 tile of the coupon card's pattern, so it
    # stays sharp on the densest screens.
    tile = group(62, 40, 0.44, panda("hold", legs=True)) + group(134, 50, 0.5, bag(AQUA))
    write("panda-shopping", 344, 232, group(0, 0, 2, tile))


def news_natural():
    body = [
        # item 0: the dumpling on a soft lavender table
        '<defs><linearGradient id="wall0" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#f4eefc"/><stop offset="1" stop-color="#e6dcf7"/></linearGradient>'
        '<linearGradient id="wall1" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#eaf9f7"/><stop offset="1" stop-color="#cdeee9"/></linearGradient></defs>',
        '<rect x="52" y="154" width="922" height="456" rx="28" fill="url(#wall0)"/>',
        '<path d="M52 480h922v102a28 28 0 0 1-28 28H80a28 28 0 0 1-28-28z" fill="#d9cdf1"/>',
        '<circle cx="210" cy="290" r="70" fill="#ffffff" opacity="0.6"/>',
        '<circle cx="830" cy="260" r="44" fill="#ffffff" opacity="0.5"/>',
    ]
    body += group(520, 520, 1.25, dumpling())
    body += group(770, 522, 0.55, dumpling(face=True))
    body += group(270, 522, 0.45, dumpling(face=True))
    body += confetti([("sparkle", 380, 230, "#ffffff", 24), ("star", 900, 370, GOLD, 14),
                      ("dot", 140, 420, PINK, 10)])
    body += [
        '<rect x="52" y="928" width="922" height="400" rx="28" fill="url(#wall1)"/>',
        '<path d="M52 1190h922v110a28 28 0 0 1-28 28H80a28 28 0 0 1-28-28z" fill="#b9e6df"/>',
    ]
    body += group(330, 1200, 0.95, cube("#ff9ec0", "#ffd1e1"))
    body += group(560, 1215, 1.1, cube("#7fd6f5", "#c8efff"))
    body += group(790, 1200, 0.9, cube("#b79cf2", "#e0d3ff"))
    body += confetti([("sparkle", 170, 1000, "#ffffff", 22), ("sparkle", 900, 990, "#ffffff", 18),
                      ("dot", 450, 990, GOLD, 8), ("dot", 680, 1010, PINK, 8)])
    write("news-natural", 1026, 1380, body, background="#ffffff")


# --- banner sheets ------------------------------------------------------------
# The copy is set in the app's own font; "→" comes from the fallback, as in the app.
COPY_FONT = 'font-family="Nunito, Noto Sans" font-weight="900"'
TEXT_COLUMN = 48  # where every left-aligned copy slot of a banner begins


def pill(x, y, w, h, colour=AQUA):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{h/2}" fill="{colour}"/>'


def button_pill(ox, oy, slot, height):
    """The pill under a centred call-to-action slot: it begins at the text
    column and is centred on the slot, so its label keeps clear of both ends
    at any length that fits the slot. It sits a little below the slot's
    middle, as the label's ink does (its descenders outweigh its accents)."""
    x, y, w, h = slot
    centre_x, centre_y = x + w / 2, y + h / 2 + height / 25
    return pill(ox + TEXT_COLUMN, oy + centre_y - height / 2, 2 * (centre_x - TEXT_COLUMN), height)


def news_banners():
    body = []
    banners = [((16, 70, 1224, 548), "#f1ebfa", "#e3d8f7", (88, 401, 336, 74)),
               ((16, 639, 1224, 537), "#e4f7f5", "#c9eee9", (88, 379, 359, 74))]
    for i, ((x, y, w, h), fill, shade, cta) in enumerate(banners):
        body.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="36" fill="{fill}"/>')
        # the picture side: a soft stage on the right half
        body.append(f'<ellipse cx="{x+935}" cy="{y+h*0.5}" rx="265" ry="{h*0.42}" fill="{shade}"/>')
        body.append(f'<ellipse cx="{x+935}" cy="{y+h*0.78}" rx="230" ry="26" fill="#ffffff" opacity="0.7"/>')
        body.append(button_pill(x, y, cta, 64))
        if i == 0:
            body += group(x + 1060, y + 300, 0.62, panda_head(), rotate=14)
            body += group(x + 920, y + 428, 1.25, dumpling())
            body += confetti([("sparkle", x + 700, y + 110, GOLD, 26),
                              ("star", x + 1150, y + 470, GOLD, 18),
                              ("dot", x + 690, y + 430, PINK, 11),
                              ("ring", x + 780, y + 70, "#b9a2ee", 14),
                              ("sparkle", x + 1170, y + 90, "#b9a2ee", 16)])
        else:
            body += group(x + 840, y + 380, 0.9, cube("#ff9ec0", "#ffd1e1"))
            body += group(x + 1040, y + 400, 1.05, cube("#7fd6f5", "#c8efff"))
            body += confetti([("sparkle", x + 700, y + 120, GOLD, 24),
                              ("sparkle", x + 1150, y + 90, "#ff9ec0", 18),
                              ("dot", x + 680, y + 420, GOLD, 10),
                              ("star", x + 1170, y + 470, PINK, 14)])
    write("news-banners", 1254, 1254, body, background="#ffffff")


def rewards_banners():
    body = []
    rows = [
        ((28, 40, 968, 352), "#e4fbf9", "#c4f3ef", "#00b8b9", "−15 %", (71, 266, 151, 51), "welcome", 190),
        ((28, 403, 968, 365), "#fbe8ed", "#f6cfdb", "#f26d95", "−10 %", (71, 292, 151, 51), "bag", 186),
        ((28, 780, 968, 365), "#efeafa", "#ddd2f4", "#9b7ee6", "−15 %", (71, 293, 151, 50), "gift", 190),
        ((28, 1153, 968, 335), "#fdf3d6", "#f5e0a0", "#e0a91c", "−20 %", (71, 264, 151, 50), "star", 174),
    ]
    for (x, y, w, h), fill, shade, accent, percent, cta, art, subtitle in rows:
        body.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="32" fill="{fill}"/>')
        body.append(f'<circle cx="{x+760}" cy="{y+h/2}" r="{h*0.44}" fill="{shade}"/>')
        # The percent: figures only, the same in every language, between the
        # heading slot and the subtitle slot.
        body.append(f'<text x="{x+44}" y="{y+subtitle-16}" {COPY_FONT} '
                    f'font-size="{min(92, subtitle - 96)}" fill="{INK}">{percent}</text>')
        # Slimmer than its slot, so the pill keeps clear of the store line above.
        body.append(button_pill(x, y, cta, 38))
        cx, cy = x + 760, y + h / 2
        if art == "welcome":
            body += group(cx - 40, cy + 20, 1.0, coupon(AQUA), rotate=-8)
            body += group(cx + 110, cy - 30, 0.62, panda("wave"))
        elif art == "bag":
            body += group(cx - 70, cy - 70, 1.35, bag(AQUA), rotate=-6)
            body += group(cx + 80, cy - 40, 1.1, bag(GOLD), rotate=8)
        elif art == "gift":
            body += group(cx + 95, cy - 70, 0.95, panda("hold"))
            body += group(cx - 45, cy - 50, 1.2, gift(AQUA, PINK), rotate=-4)
        else:
            body.append(star(cx, cy - 6, 110, GOLD))
            body += group(cx, cy - 10, 0.55, panda_head())
        body += confetti([("sparkle", x + 560, y + 60, accent, 22), ("dot", x + 930, y + 60, PINK, 9),
                          ("sparkle", x + 930, y + h - 60, GOLD, 18), ("dot", x + 560, y + h - 50, AQUA, 8)])
    write("rewards-banners", 1024, 1536, body, background="#ffffff")


OUT.mkdir(parents=True, exist_ok=True)
welcome_hero()
welcome_mascot()
gift_box()
gift_foreground()
panda_shopping()
news_natural()
news_banners()
rewards_banners()
