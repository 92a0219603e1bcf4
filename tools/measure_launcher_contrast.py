#!/usr/bin/python3
"""Measures how well the launcher's captions stand out from its picture, on a screenshot.

    tools/measure_launcher_contrast.py SHOT.png [...]

Finds the yellow button captions and the white notice in the bottom-right corner, takes the picture's
pixels around and between their letters (not the letters' soft edges) as what lies behind them, and
prints for each caption the WCAG contrast ratio of its colour against the lightest of those pixels.
Exits with 1 when any caption is below 4.5:1. Needs Pillow and NumPy.
"""
import sys

import numpy as np
from PIL import Image

YELLOW = (255, 255, 0)
WHITE = (255, 255, 255)
NEEDED = 4.5


def luminance(rgb):
    c = np.asarray(rgb, dtype=np.float64) / 255.0
    c = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return c[..., 0] * 0.2126 + c[..., 1] * 0.7152 + c[..., 2] * 0.0722


def ratio(fore, back_lum):
    lf = luminance(fore)
    hi, lo = np.maximum(lf, back_lum), np.minimum(lf, back_lum)
    return (hi + 0.05) / (lo + 0.05)


def dilate(mask, n):
    out = mask.copy()
    for dy in range(-n, n + 1):
        for dx in range(-n, n + 1):
            out |= np.roll(np.roll(mask, dy, axis=0), dx, axis=1)
    return out


def runs(flags):
    """Consecutive index ranges where flags is true."""
    out, start = [], None
    for i, f in enumerate(flags):
        if f and start is None:
            start = i
        if not f and start is not None:
            out.append((start, i))
            start = None
    if start is not None:
        out.append((start, len(flags)))
    return out


def measure(name, img, core, soft, fore, box):
    """Worst ratio of fore against the picture inside box around the letters of core."""
    y0, y1, x0, x1 = box
    ys, xs = np.nonzero(core[y0:y1, x0:x1])
    if len(ys) == 0:
        return None
    h, w = core.shape
    top, bottom = max(y0 + ys.min() - 2, 0), min(y0 + ys.max() + 3, h)
    left, right = max(x0 + xs.min() - 2, 0), min(x0 + xs.max() + 3, w)
    behind = ~dilate(soft, 2)[top:bottom, left:right]
    pixels = img[top:bottom, left:right][behind]
    if len(pixels) == 0:
        return None
    worst = float(ratio(fore, luminance(pixels).max()))
    print(f"  {name:<28} {worst:5.2f}:1  (box {left},{top} {right - left}x{bottom - top})")
    return worst


def check(path):
    img = np.asarray(Image.open(path).convert("RGB")).astype(np.int32)
    h, w, _ = img.shape
    r, g, b = img[..., 0], img[..., 1], img[..., 2]
    print(path)
    results = []
    # Captions: strongly yellow pixels are letters; anything yellowish is a letter's edge.
    core = (r > 200) & (g > 200) & (b < 90)
    soft = (np.minimum(r, g) - b > 40) & (np.abs(r - g) < 90)
    for i, (y0, y1) in enumerate(runs(core.any(axis=1))):
        if y1 - y0 < 6:
            continue
        results.append(measure(f"caption {i + 1}", img, core, soft, YELLOW, (y0, y1, 0, w)))
    # The notice: white letters in the bottom-right corner.
    # (a label of a fixed 21-pixel font, 10 pixels from the corner)
    y0, x0 = h - 40, w - 260
    core = (r > 225) & (g > 225) & (b > 225)
    soft = (np.minimum(np.minimum(r, g), b) > 120) & (np.max(img, axis=2) - np.min(img, axis=2) < 60)
    results.append(measure("notice", img, core, soft, WHITE, (y0, h, x0, w)))
    results = [x for x in results if x is not None]
    return min(results) if results else 0.0


def main(paths):
    worst = min(check(p) for p in paths)
    print(f"worst: {worst:.2f}:1 (needed {NEEDED}:1)")
    return 0 if worst >= NEEDED else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
