#!/usr/bin/env python3
"""Draws the glyphs and the window icon of the procedures module into resources/procedures/.

Plain Python (zlib only): each picture is a list of filled shapes, sampled 4 x 4 times per pixel.
Run it again after changing a shape and commit the PNGs.
"""
import math
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "resources" / "procedures"
SS = 4  # samples per pixel and axis


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1, a0=0.0, a1=360.0):
    """Annulus between r0 and r1, limited to the angles a0..a1 (degrees, counter-clockwise, y up)."""
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not (r0 * r0 <= d2 <= r1 * r1):
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return (a0 <= a <= a1) if a0 <= a1 else (a >= a0 or a <= a1)
    return inside


def segment(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / ll))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return inside


def rect(x0, y0, x1, y1, r=0.0):
    def inside(x, y):
        if r <= 0:
            return x0 <= x <= x1 and y0 <= y <= y1
        qx = max(x0 + r - x, 0, x - (x1 - r))
        qy = max(y0 + r - y, 0, y - (y1 - r))
        return x0 <= x <= x1 and y0 <= y <= y1 and qx * qx + qy * qy <= r * r
    return inside


def render(w, h, shapes):
    px = [[(0.0, 0.0, 0.0, 0.0)] * w for _ in range(h)]
    for yy in range(h):
        for xx in range(w):
            r = g = b = a = 0.0
            for sy in range(SS):
                for sx in range(SS):
                    x = xx + (sx + 0.5) / SS
                    y = yy + (sy + 0.5) / SS
                    cr = cg = cb = ca = 0.0
                    for fn, col in shapes:
                        if fn(x, y):
                            sa = col[3] / 255.0
                            cr = col[0] * sa + cr * (1 - sa)
                            cg = col[1] * sa + cg * (1 - sa)
                            cb = col[2] * sa + cb * (1 - sa)
                            ca = sa + ca * (1 - sa)
                    r, g, b, a = r + cr, g + cg, b + cb, a + ca
            n = SS * SS
            px[yy][xx] = (r / n, g / n, b / n, a / n)
    return px


def to_rgba_rows(px):
    rows = []
    for row in px:
        out = bytearray()
        for r, g, b, a in row:
            if a > 0:
                out += bytes((round(r / a), round(g / a), round(b / a), round(a * 255)))
            else:
                out += bytes(4)
        rows.append(bytes(out))
    return rows


def write_png(path, rows):
    h, w = len(rows), len(rows[0]) // 4
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def grey_embossed(rows):
    """The disabled picture: every visible pixel as a white dot, shifted by one, under a grey one."""
    h, w = len(rows), len(rows[0]) // 4
    alpha = [[rows[y][4 * x + 3] for x in range(w)] for y in range(h)]
    out = [bytearray(4 * w) for _ in range(h)]
    for y in range(h):
        for x in range(w):
            a_dark = alpha[y][x]
            a_light = alpha[y - 1][x - 1] if x > 0 and y > 0 else 0
            if a_dark:
                out[y][4 * x:4 * x + 4] = bytes((160, 160, 160, a_dark))
            elif a_light:
                out[y][4 * x:4 * x + 4] = bytes((255, 255, 255, a_light))
    return [bytes(r) for r in out]


RED, WHITE, DARK = (200, 30, 30, 255), (255, 255, 255, 255), (60, 60, 60, 255)
BLUE, NAVY, YELLOW = (30, 90, 200, 255), (20, 40, 110, 255), (250, 210, 40, 255)

close_glyph = [
    (circle(8, 8, 7.5), (150, 20, 20, 255)),
    (circle(8, 8, 6.5), RED),
    (segment(5, 5, 11, 11, 2.2), WHITE),
    (segment(11, 5, 5, 11, 2.2), WHITE),
]

bulb_glyph = [
    (circle(8, 6.5, 5.5), (150, 110, 0, 255)),
    (circle(8, 6.5, 4.6), YELLOW),
    (circle(6.6, 5.0, 1.4), (255, 250, 200, 255)),
    (rect(5.5, 10.5, 10.5, 13.5, 1.0), (110, 110, 110, 255)),
    (segment(5.8, 12.0, 10.2, 12.0, 0.8), (200, 200, 200, 255)),
    (rect(6.5, 13.5, 9.5, 15.5, 1.0), DARK),
]

help_glyph = [
    (circle(8, 8, 7.5), NAVY),
    (circle(8, 8, 6.5), BLUE),
    (ring(8, 6.2, 1.6, 3.6, 315, 180), WHITE),
    (segment(9.9, 8.1, 8.0, 9.6, 2.0), WHITE),
    (segment(8.0, 9.0, 8.0, 10.2, 2.0), WHITE),
    (circle(8, 12.6, 1.2), WHITE),
]

# The window icon: a radio mast sending over the water.
icon = [
    (rect(0.5, 0.5, 31.5, 31.5, 5), NAVY),
    (rect(1.5, 1.5, 30.5, 30.5, 4.5), (40, 100, 180, 255)),
    (rect(1.5, 23, 30.5, 30.5, 4.5), (30, 70, 140, 255)),
    (segment(16, 9, 16, 24, 2.0), WHITE),
    (segment(16, 15, 12, 24, 1.5), WHITE),
    (segment(16, 15, 20, 24, 1.5), WHITE),
    (circle(16, 9, 2.0), YELLOW),
    (ring(16, 9, 4.5, 6.0, 120, 240), WHITE),
    (ring(16, 9, 4.5, 6.0, 300, 60), WHITE),
    (ring(16, 9, 8.5, 10.0, 125, 235), WHITE),
    (ring(16, 9, 8.5, 10.0, 305, 55), WHITE),
    (segment(5, 27, 27, 27, 1.2), (170, 200, 240, 255)),
]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write_png(OUT / "BtnClose.png", to_rgba_rows(render(16, 16, close_glyph)))
    write_png(OUT / "BtnHelp.png", to_rgba_rows(render(16, 16, help_glyph)))
    # Two pictures side by side: enabled and disabled.
    bulb = to_rgba_rows(render(16, 16, bulb_glyph))
    write_png(OUT / "BtnLoesung.png", [a + b for a, b in zip(bulb, grey_embossed(bulb))])
    write_png(OUT / "VIZCalls.png", to_rgba_rows(render(32, 32, icon)))


if __name__ == "__main__":
    main()
