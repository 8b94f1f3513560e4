#!/usr/bin/env python3
"""The peer to beat for antialiased curlicue pictures: numpy for the points, pycairo stroking
them as one path, antialiased, width 1, written as PNG. Usage: cairo_peer.py S N OUT.png.

The curve is the same recurrence (theta turns by phi, then phi grows by 2 pi S, both reduced
modulo 2 pi), fitted into 900 x 600 with a 10-pixel margin."""
import math
import sys

import cairo
import numpy as np

WIDTH, HEIGHT, MARGIN = 900, 600, 10


def curve(s, n):
    # The angles in a loop, as the recurrence runs; the points by cumulative sums.
    theta = np.empty(n)
    t = phi = 0.0
    turn = 2 * math.pi * s
    for i in range(n):
        theta[i] = t
        t = math.fmod(phi + t, 2 * math.pi)
        phi = math.fmod(turn + phi, 2 * math.pi)
    x = np.concatenate(([0.0], np.cumsum(np.cos(theta))))
    y = np.concatenate(([0.0], np.cumsum(np.sin(theta))))
    return x, y


def main():
    s, n, out = float(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    x, y = curve(s, n)
    scale = min((WIDTH - 2 * MARGIN) / max(np.ptp(x), 1e-300),
                (HEIGHT - 2 * MARGIN) / max(np.ptp(y), 1e-300))
    px = (x - (x.min() + x.max()) / 2) * scale + (WIDTH - 1) / 2 + 0.5
    py = ((y.min() + y.max()) / 2 - y) * scale + (HEIGHT - 1) / 2 + 0.5
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, WIDTH, HEIGHT)
    context = cairo.Context(surface)
    context.set_source_rgb(1, 1, 1)
    context.paint()
    context.set_antialias(cairo.ANTIALIAS_DEFAULT)
    context.set_line_width(1)
    context.set_line_join(cairo.LINE_JOIN_ROUND)
    context.set_line_cap(cairo.LINE_CAP_ROUND)
    context.set_source_rgb(1, 0, 0)
    context.move_to(px[0], py[0])
    for i in range(1, len(px)):
        context.line_to(px[i], py[i])
    context.stroke()
    surface.write_to_png(out)


if __name__ == "__main__":
    main()
