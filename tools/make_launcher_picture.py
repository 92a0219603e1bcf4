#!/usr/bin/python3
"""Draws the launcher's background: a river with two bridges and a white sailing yacht (640 x 480).

Writes resources/launcher/background.jpg as a baseline JPEG. Needs Pillow.
"""
import math
import random
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

W, H = 640, 480
HORIZON = 250
random.seed(7)


def lerp(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def sky(draw):
    for y in range(HORIZON):
        draw.line([(0, y), (W, y)], fill=lerp((28, 62, 128), (120, 160, 205), y / HORIZON))
    for cx, cy, s in [(120, 60, 1.0), (420, 40, 1.3), (560, 110, 0.8)]:
        for i in range(9):
            r = int((18 + random.random() * 14) * s)
            x = cx + int((i - 4) * 16 * s) + random.randint(-6, 6)
            y = cy + random.randint(-8, 8)
            draw.ellipse([x - r, y - r * 0.7, x + r, y + r * 0.7], fill=(150, 170, 200))


def banks(draw):
    # far hills and the two banks converging towards the horizon
    draw.polygon([(0, HORIZON), (0, 200), (90, 185), (200, 205), (330, 190), (470, 200), (640, 180), (640, HORIZON)],
                 fill=(96, 128, 92))
    draw.polygon([(0, HORIZON), (250, HORIZON), (0, 420)], fill=(78, 120, 60))
    draw.polygon([(640, HORIZON), (390, HORIZON), (640, 400)], fill=(84, 126, 66))
    for _ in range(40):
        x = random.randint(0, 220)
        y = random.randint(HORIZON - 18, HORIZON + 20)
        if y > HORIZON + (x / 250) * -170 + 170:
            continue
        r = random.randint(8, 16)
        draw.ellipse([x - r, y - r * 1.4, x + r, y + r * 0.4], fill=(46, 92 + random.randint(0, 30), 44))
    for _ in range(40):
        x = random.randint(420, 640)
        y = random.randint(HORIZON - 18, HORIZON + 18)
        r = random.randint(8, 16)
        draw.ellipse([x - r, y - r * 1.4, x + r, y + r * 0.4], fill=(50, 96 + random.randint(0, 30), 46))
    # a few houses on the right bank
    for x in (470, 505, 545, 590):
        draw.rectangle([x, HORIZON - 30, x + 26, HORIZON - 8], fill=(230, 220, 200))
        draw.polygon([(x - 3, HORIZON - 30), (x + 13, HORIZON - 44), (x + 29, HORIZON - 30)], fill=(170, 60, 45))


def river(draw):
    for y in range(HORIZON, H):
        t = (y - HORIZON) / (H - HORIZON)
        draw.line([(0, y), (W, y)], fill=lerp((120, 160, 190), (40, 85, 125), t))
    for _ in range(260):
        y = random.randint(HORIZON + 2, H - 1)
        t = (y - HORIZON) / (H - HORIZON)
        x = random.randint(0, W)
        ln = int(6 + 30 * t)
        draw.line([(x, y), (x + ln, y)], fill=lerp((170, 200, 220), (110, 150, 185), t), width=1)


def bridge(draw, y_deck, x0, x1, arches, height, colour):
    span = (x1 - x0) / arches
    draw.rectangle([x0, y_deck, x1, y_deck + height * 0.18], fill=colour)
    for i in range(arches):
        ax0 = x0 + i * span
        ax1 = ax0 + span
        pier = span * 0.12
        draw.rectangle([ax0, y_deck, ax0 + pier, y_deck + height], fill=colour)
        draw.chord([ax0 + pier, y_deck + height * 0.25, ax1, y_deck + height * 1.6], 180, 360,
                   fill=colour)
    draw.rectangle([x1 - span * 0.12, y_deck, x1, y_deck + height], fill=colour)
    # railing
    draw.line([(x0, y_deck - 3), (x1, y_deck - 3)], fill=lerp(colour, (40, 40, 40), 0.4), width=2)


def yacht(draw, x, y, s):
    # hull
    draw.polygon([(x - 60 * s, y), (x + 70 * s, y), (x + 52 * s, y + 16 * s), (x - 48 * s, y + 16 * s)],
                 fill=(250, 250, 250), outline=(150, 150, 160))
    draw.line([(x - 50 * s, y + 9 * s), (x + 60 * s, y + 9 * s)], fill=(30, 70, 140), width=max(1, int(2 * s)))
    # mast, mainsail, jib
    draw.line([(x, y), (x, y - 120 * s)], fill=(120, 110, 100), width=max(1, int(2 * s)))
    draw.polygon([(x - 3 * s, y - 6 * s), (x - 3 * s, y - 116 * s), (x - 52 * s, y - 8 * s)], fill=(255, 255, 255),
                 outline=(200, 200, 205))
    draw.polygon([(x + 3 * s, y - 112 * s), (x + 3 * s, y - 8 * s), (x + 62 * s, y - 6 * s)], fill=(248, 248, 246),
                 outline=(200, 200, 205))
    # reflection
    for i in range(10):
        yy = y + 18 * s + i * 3 * s
        w = (40 - i * 3) * s
        draw.line([(x - w, yy), (x + w, yy)], fill=(200, 215, 228), width=1)


def main(out):
    img = Image.new("RGB", (W, H))
    draw = ImageDraw.Draw(img)
    sky(draw)
    banks(draw)
    river(draw)
    bridge(draw, HORIZON - 26, 150, 500, 5, 24, (150, 140, 130))
    bridge(draw, HORIZON - 8, 0, 640, 4, 60, (175, 160, 145))
    img = img.filter(ImageFilter.SMOOTH)
    draw = ImageDraw.Draw(img)
    yacht(draw, 482, 450, 0.55)
    img.save(out, "JPEG", quality=85, progressive=False, optimize=False)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent / "resources/launcher/background.jpg"))
