#!/usr/bin/env python3
"""Writes assets/flags/*.svg: one flag per language code, 3:2, rounded corners.

The flags are drawn here from their official layouts, simplified for a
30-pixel button icon. "en" shows the flag of the United Kingdom, the flag
most readers connect with the English language; "uk" is Ukrainian.
"""
import math
import pathlib

W, H, R = 60, 40, 3
OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "flags"


def stripes(colours):
    """Horizontal stripes of equal height inside the rounded flag."""
    n = len(colours)
    h = H / n
    parts = []
    for i, c in enumerate(colours):
        y0, y1 = i * h, (i + 1) * h
        if i == 0:
            d = f"M0 {y1}V{R}A{R} {R} 0 0 1 {R} 0H{W-R}A{R} {R} 0 0 1 {W} {R}V{y1}z"
        elif i == n - 1:
            d = f"M0 {y0}H{W}V{H-R}A{R} {R} 0 0 1 {W-R} {H}H{R}A{R} {R} 0 0 1 0 {H-R}z"
        else:
            d = f"M0 {y0}H{W}V{y1}H0z"
        parts.append(f'<path d="{d}" fill="{c}"/>')
    return parts


def star(cx, cy, r, rotation=0.0):
    pts = []
    for k in range(10):
        rad = r if k % 2 == 0 else r * 0.382
        a = math.radians(-90 + rotation + k * 36)
        pts.append(f"{cx + rad * math.cos(a):.2f},{cy + rad * math.sin(a):.2f}")
    return f'<polygon points="{" ".join(pts)}" fill="#ffde00"/>'


def outline():
    return (f'<rect x="0.5" y="0.5" width="{W-1}" height="{H-1}" rx="{R-0.5}" fill="none" '
            f'stroke="#171a24" stroke-opacity="0.14"/>')


def flag(name, body):
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="90" height="60" viewBox="0 0 {W} {H}">']
    svg += ["  " + b for b in body]
    svg += ["  " + outline(), "</svg>", ""]
    (OUT / f"{name}.svg").write_text("\n".join(svg))


def slovakia():
    body = stripes(["#ffffff", "#0b4ea2", "#ee1c25"])
    # The coat of arms: a red shield, white double cross on three blue hills.
    body.append('<path d="M13 8.5h16v12c0 6.2-3.6 9.6-8 11.5-4.4-1.9-8-5.3-8-11.5z" '
                'fill="#ee1c25" stroke="#ffffff" stroke-width="1.6"/>')
    body.append('<path d="M21 11.5v14M17.2 15.5h7.6M16.2 19.5h9.6" stroke="#ffffff" '
                'stroke-width="1.8" fill="none"/>')
    body.append('<path d="M14.6 26.5c1.2-2 2.6-2.8 3.8-2.2.8-1.6 4.4-1.6 5.2 0 1.2-.6 2.6.2 3.8 2.2'
                '-1.5 2.2-3.4 3.6-6.4 4.9-3-1.3-4.9-2.7-6.4-4.9z" fill="#0b4ea2"/>')
    return body


def united_kingdom():
    return [
        f'<rect width="{W}" height="{H}" rx="{R}" fill="#012169"/>',
        f'<path d="M1 1L{W-1} {H-1}M{W-1} 1L1 {H-1}" stroke="#ffffff" stroke-width="8"/>',
        f'<path d="M1 1L{W-1} {H-1}M{W-1} 1L1 {H-1}" stroke="#c8102e" stroke-width="2.6"/>',
        f'<path d="M{W/2} 0V{H}M0 {H/2}H{W}" stroke="#ffffff" stroke-width="12"/>',
        f'<path d="M{W/2} 0V{H}M0 {H/2}H{W}" stroke="#c8102e" stroke-width="7"/>',
    ]


def china():
    body = [f'<rect width="{W}" height="{H}" rx="{R}" fill="#ee1c25"/>', star(10, 10, 6)]
    for (x, y) in [(20, 4), (24, 8), (24, 14), (20, 18)]:
        rot = math.degrees(math.atan2(10 - y, 10 - x)) + 90
        body.append(star(x, y, 2, rot))
    return body


OUT.mkdir(parents=True, exist_ok=True)
flag("sk", slovakia())
flag("en", united_kingdom())
flag("hu", stripes(["#ce2939", "#ffffff", "#477050"]))
flag("de", stripes(["#000000", "#dd0000", "#ffce00"]))
flag("uk", stripes(["#0057b7", "#ffd700"]))
flag("ru", stripes(["#ffffff", "#0039a6", "#d52b1e"]))
flag("zh", china())
