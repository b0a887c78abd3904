#!/usr/bin/env python3
"""Computes the graphic-EQ graph's expected response in dB at every pixel column, on its own.

Input (argv[1]): a first line "<width> <min Hz> <max Hz>" for the graph, then one line per band of
five integers a0 a1 a2 b1 b2, fixed point with 28 fraction bits, of the biquad
(a0 + a1 z^-1 + a2 z^-2) / (1 - b1 z^-1 - b2 z^-2) at 96 kHz. Output (argv[2]): one line per band
with its dB at each column, then one line with the sum of the bands. The columns' frequencies are
worked out here from the graph's width and range; each band is evaluated with signal.freqz. A band
of no magnitude at a column counts as -80 dB there.
"""
import sys

import numpy as np
from scipy import signal

TWO_PI = 6.283185308
SAMPLE_RATE = 96000.0
SCALE = 2.0 ** -28


def main(parameters, out):
    with open(parameters) as source:
        lines = source.read().splitlines()
    first = lines[0].split()
    width, low, high = int(first[0]), float(first[1]), float(first[2])
    step = np.log10(high / low) / (width - 1)
    omegas = np.array([low * 10.0 ** (i * step) * TWO_PI / SAMPLE_RATE for i in range(width)])
    total = np.zeros(width)
    rows = []
    for line in lines[1:]:
        a0, a1, a2, b1, b2 = (int(v) * SCALE for v in line.split())
        _, response = signal.freqz([a0, a1, a2], [1.0, -b1, -b2], worN=omegas)
        magnitude = np.abs(response)
        with np.errstate(divide='ignore'):
            db = np.where(magnitude == 0.0, -80.0, 20.0 * np.log10(magnitude))
        rows.append(db)
        total += db
    with open(out, 'w') as sink:
        for values in rows + [total]:
            sink.write(' '.join(repr(float(v)) for v in values) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
