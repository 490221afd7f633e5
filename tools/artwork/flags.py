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


def rounded_outline(steps=12):
    """The flag's rounded rectangle as a convex polygon, clockwise."""
    pts = []
    for cx, cy, start in [(W - R, R, -90), (W - R, H - R, 0), (R, H - R, 90), (R, R, 180)]:
        for k in range(steps + 1):
            a = math.radians(start + 90 * k / steps)
            pts.append((cx + R * math.cos(a), cy + R * math.sin(a)))
    return pts


def clip(polygon, window):
    """Sutherland-Hodgman: the part of a polygon inside a convex clockwise window."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross_point(p, q, a, b):
        d1 = (q[0] - p[0], q[1] - p[1])
        d2 = (b[0] - a[0], b[1] - a[1])
        t = ((a[0] - p[0]) * d2[1] - (a[1] - p[1]) * d2[0]) / (d1[0] * d2[1] - d1[1] * d2[0])
        return (p[0] + t * d1[0], p[1] + t * d1[1])

    out = polygon
    for i, a in enumerate(window):
        b = window[(i + 1) % len(window)]
        points, out = out, []
        for j, p in enumerate(points):
            q = points[(j + 1) % len(points)]
            if inside(q, a, b):
                if not inside(p, a, b):
                    out.append(cross_point(p, q, a, b))
                out.append(q)
            elif inside(p, a, b):
                out.append(cross_point(p, q, a, b))
    return out


def shape(polygon, colour):
    """A polygon cut to the flag's rounded rectangle."""
    points = clip(polygon, rounded_outline())
    d = "M" + "L".join(f"{x:.2f} {y:.2f}" for x, y in points) + "z"
    return f'<path d="{d}" fill="{colour}"/>'


def band(start, end, near, far, past_start=10):
    """The strip beside the line from start to end, between the offsets near
    and far along its normal (x, y) -> (y, -x); the end runs past the flag,
    the start by past_start."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = uy, -ux
    s = (start[0] - ux * past_start, start[1] - uy * past_start)
    e = (end[0] + ux * 10, end[1] + uy * 10)
    return [(s[0] + nx * near, s[1] + ny * near), (e[0] + nx * near, e[1] + ny * near),
            (e[0] + nx * far, e[1] + ny * far), (s[0] + nx * far, s[1] + ny * far)]


def united_kingdom():
    """The Union Flag in its official proportions, scaled to 3:2: a white
    saltire of a fifth of the height, the red saltire counterchanged (on each
    arm beside the centre line, the broad white above it in the hoist's upper
    quarter), the white-edged red cross over them."""
    unit = H / 30
    centre = (W / 2, H / 2)
    body = [shape([(0, 0), (W, 0), (W, H), (0, H)], "#012169")]
    for start, end in [((0, 0), (W, H)), ((W, 0), (0, H))]:
        body.append(shape(band(start, end, -3 * unit, 3 * unit), "#ffffff"))
    # Each red arm runs from the centre to its corner, on the side the arm's
    # normal (x, y) -> (y, -x) points to: the same turn for all four arms.
    for corner in [(0, 0), (W, 0), (W, H), (0, H)]:
        body.append(shape(band(centre, corner, 0, 2 * unit, past_start=0), "#c8102e"))
    body.append(shape(band((W / 2, -1), (W / 2, H + 1), -5 * unit, 5 * unit), "#ffffff"))
    body.append(shape(band((-1, H / 2), (W + 1, H / 2), -5 * unit, 5 * unit), "#ffffff"))
    body.append(shape(band((W / 2, -1), (W / 2, H + 1), -3 * unit, 3 * unit), "#c8102e"))
    body.append(shape(band((-1, H / 2), (W + 1, H / 2), -3 * unit, 3 * unit), "#c8102e"))
    return body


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
