#!/usr/bin/python3
"""Draws the launcher's background: a river at dusk with two bridges and a white sailing yacht (640 x 480).

Writes resources/launcher/background.jpg as a baseline JPEG. Needs Pillow.

The launcher writes yellow captions across five bands of the picture and a white notice in its
bottom-right corner, at every window size (the picture is stretched to the window). So the scene is
kept dark wherever a caption can fall: every bright thing (the moon, lit windows, the yacht's sails)
lies outside the caption bands, and the yacht stands at the left, clear of the notice.
tools/measure_launcher_contrast.py checks the result on screenshots.
"""
import random
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

W, H = 640, 480
HORIZON = 212  # between the second and the third caption band
random.seed(11)

# Caption bands as fractions of the height (button rows of the window, text centred in each);
# bright details stay out of them.
BANDS = [(0.115, 0.20), (0.285, 0.37), (0.455, 0.545), (0.625, 0.715), (0.80, 0.885)]


def in_band(y):
    return any(a * H <= y <= b * H for a, b in BANDS)


def lerp(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def sky(draw):
    # blue hour: deep blue above, a muted rose glow low over the hills
    for y in range(HORIZON):
        t = y / HORIZON
        if t < 0.6:
            c = lerp((22, 36, 84), (56, 70, 126), t / 0.6)
        else:
            c = lerp((56, 70, 126), (128, 80, 102), (t - 0.6) / 0.4)
        draw.line([(0, y), (W, y)], fill=c)
    # a few stars and the moon in the free strip at the top
    for _ in range(40):
        x, y = random.randint(0, W), random.randint(2, int(0.10 * H))
        v = random.randint(150, 230)
        draw.point((x, y), fill=(v, v, min(255, v + 20)))
    draw.ellipse([548, 10, 578, 40], fill=(238, 232, 206))
    draw.ellipse([556, 8, 584, 36], fill=(24, 38, 86))  # crescent
    # thin dark clouds
    for cx, cy, s in [(150, 118, 1.0), (430, 150, 1.2), (300, 60, 0.8)]:
        for i in range(7):
            r = int((14 + random.random() * 10) * s)
            x = cx + int((i - 3) * 18 * s) + random.randint(-5, 5)
            y = cy + random.randint(-4, 4)
            draw.ellipse([x - r * 1.6, y - r * 0.35, x + r * 1.6, y + r * 0.35], fill=(74, 76, 116))


def banks(draw):
    # far hills, then the two banks with trees
    draw.polygon([(0, HORIZON), (0, 176), (90, 166), (200, 182), (330, 170), (470, 178), (640, 160), (640, HORIZON)],
                 fill=(44, 56, 66))
    draw.polygon([(0, HORIZON), (240, HORIZON), (0, 380)], fill=(26, 46, 32))
    draw.polygon([(640, HORIZON), (400, HORIZON), (640, 360)], fill=(28, 48, 34))
    for _ in range(45):
        x = random.randint(0, 210)
        y = random.randint(HORIZON - 16, HORIZON + 14)
        r = random.randint(8, 15)
        draw.ellipse([x - r, y - r * 1.4, x + r, y + r * 0.4], fill=(20, 40 + random.randint(0, 18), 28))
    for _ in range(45):
        x = random.randint(430, 640)
        y = random.randint(HORIZON - 16, HORIZON + 12)
        r = random.randint(8, 15)
        draw.ellipse([x - r, y - r * 1.4, x + r, y + r * 0.4], fill=(22, 42 + random.randint(0, 18), 30))
    # houses on the right bank, their windows lit only where no caption falls
    for x in (466, 502, 542, 588):
        top = HORIZON - 36
        draw.rectangle([x, top, x + 26, HORIZON - 12], fill=(70, 62, 66))
        draw.polygon([(x - 3, top), (x + 13, top - 13), (x + 29, top)], fill=(78, 36, 38))
        for wx in (x + 5, x + 16):
            wy = top + 6
            if not in_band(wy) and not in_band(wy + 5):
                draw.rectangle([wx, wy, wx + 5, wy + 5], fill=(236, 190, 100))


def river(draw):
    for y in range(HORIZON, H):
        t = (y - HORIZON) / (H - HORIZON)
        draw.line([(0, y), (W, y)], fill=lerp((80, 76, 116), (20, 40, 74), t ** 0.7))
    for _ in range(300):
        y = random.randint(HORIZON + 2, H - 1)
        t = (y - HORIZON) / (H - HORIZON)
        x = random.randint(0, W)
        ln = int(6 + 30 * t)
        draw.line([(x, y), (x + ln, y)], fill=lerp((110, 100, 136), (52, 80, 116), t), width=1)


def bridge(draw, y_deck, x0, x1, arches, height, colour):
    span = (x1 - x0) / arches
    draw.rectangle([x0, y_deck, x1, y_deck + height * 0.18], fill=colour)
    for i in range(arches):
        ax0 = x0 + i * span
        ax1 = ax0 + span
        pier = span * 0.12
        draw.rectangle([ax0, y_deck, ax0 + pier, y_deck + height], fill=colour)
        draw.chord([ax0 + pier, y_deck + height * 0.25, ax1, y_deck + height * 1.6], 180, 360, fill=colour)
    draw.rectangle([x1 - span * 0.12, y_deck, x1, y_deck + height], fill=colour)
    draw.line([(x0, y_deck - 3), (x1, y_deck - 3)], fill=lerp(colour, (10, 10, 16), 0.4), width=2)


def lamps(draw, y, x0, x1, n):
    # street lamps on the near bridge, with their glitter on the water below, outside the bands
    for i in range(n):
        x = x0 + (x1 - x0) * (i + 0.5) / n
        if not in_band(y - 8):
            draw.line([(x, y - 3), (x, y - 10)], fill=(30, 30, 36), width=1)
            draw.ellipse([x - 2, y - 13, x + 2, y - 9], fill=(250, 214, 130))
        for k in range(5):
            yy = y + 70 + k * 6
            if not in_band(yy):
                draw.line([(x - 4 + k, yy), (x + 4 - k, yy)], fill=(150, 120, 90), width=1)


def yacht(draw, x, y, s):
    # hull
    draw.polygon([(x - 60 * s, y), (x + 70 * s, y), (x + 52 * s, y + 16 * s), (x - 48 * s, y + 16 * s)],
                 fill=(236, 236, 240), outline=(120, 120, 136))
    draw.line([(x - 50 * s, y + 9 * s), (x + 60 * s, y + 9 * s)], fill=(30, 60, 130), width=max(1, int(2 * s)))
    # mast, mainsail, jib
    draw.line([(x, y), (x, y - 120 * s)], fill=(110, 100, 96), width=max(1, int(2 * s)))
    draw.polygon([(x - 3 * s, y - 6 * s), (x - 3 * s, y - 116 * s), (x - 52 * s, y - 8 * s)], fill=(244, 242, 238),
                 outline=(170, 170, 180))
    draw.polygon([(x + 3 * s, y - 112 * s), (x + 3 * s, y - 8 * s), (x + 62 * s, y - 6 * s)], fill=(228, 226, 224),
                 outline=(170, 170, 180))
    # reflection
    for i in range(10):
        yy = y + 18 * s + i * 3 * s
        w = (40 - i * 3) * s
        draw.line([(x - w, yy), (x + w, yy)], fill=(110, 116, 140), width=1)


def main(out):
    img = Image.new("RGB", (W, H))
    draw = ImageDraw.Draw(img)
    sky(draw)
    banks(draw)
    river(draw)
    bridge(draw, HORIZON - 24, 150, 500, 5, 22, (72, 66, 80))
    bridge(draw, HORIZON - 6, 0, 640, 4, 56, (92, 82, 88))
    img = img.filter(ImageFilter.SMOOTH)
    draw = ImageDraw.Draw(img)
    lamps(draw, HORIZON - 6, 0, 640, 8)
    # The yacht sails at the lower left: beside the two short captions and away from the notice.
    yacht(draw, 92, 452, 0.62)
    img.save(out, "JPEG", quality=88, progressive=False, optimize=False)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).resolve().parent.parent / "resources/launcher/background.jpg"))
