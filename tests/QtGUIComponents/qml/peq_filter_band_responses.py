#!/usr/bin/env python3
"""Computes the QML EQ graph's high-pass and band-pass band responses in dB at every pixel column.

Input (argv[1]): a first line "<width> <low code> <high code>" for the graph, then one line per
case "<kind> <type> <frequency code>", kind "hpf" (type 0 to 255) or "bp" (type ignored). Output
(argv[2]): one line per case with the width + 1 expected dB values. The designs are scipy's own:
analogue Butterworth high passes of order 2, 3 and 4 (signal.butter) and the third-order Bessel
high pass normalised to -3 dB at its cutoff (signal.bessel, norm='mag'); any other type is the
second-order Butterworth. The band pass is two second-order band-pass sections in series, each
B s / (s^2 + B s + w0^2) with B = w0 / 2.9. All are evaluated with signal.freqs at the columns'
angular frequencies, worked out here from the graph's codes.
"""
import sys

import numpy as np
from scipy import signal

PI = 3.141592654
TWO_PI = 6.283185308
HPF_ORDERS = {0: 2, 1: 3, 2: 4}
BESSEL = 3


def code_to_hz(code):
    return 4.0 * 2.0 ** (code / 4608.0)


def design(kind, filter_type, code):
    omega0 = code_to_hz(code) * TWO_PI
    if kind == 'bp':
        bandwidth = omega0 / 2.9
        b, a = [bandwidth, 0.0], [1.0, bandwidth, omega0 * omega0]
        return np.polymul(b, b), np.polymul(a, a)
    if filter_type == BESSEL:
        return signal.bessel(3, omega0, 'highpass', analog=True, norm='mag')
    return signal.butter(HPF_ORDERS.get(filter_type, 2), omega0, 'highpass', analog=True)


def db_of(filter_design, omegas):
    _, response = signal.freqs(filter_design[0], filter_design[1], worN=omegas)
    magnitude = np.abs(response)
    with np.errstate(divide='ignore'):
        return np.where(magnitude == 0.0, -80.0, 20.0 * np.log10(magnitude))


def main(parameters, out):
    with open(parameters) as source:
        lines = source.read().splitlines()
    width, low, high = (int(v) for v in lines[0].split())
    codes = [int(low + (high - low) * min(i, width) / width) if width else low for i in range(width + 1)]
    omegas = np.array([2.0 * code_to_hz(c) * PI for c in codes])
    with open(out, 'w') as sink:
        for line in lines[1:]:
            kind, filter_type, code = line.split()
            values = db_of(design(kind, int(filter_type), int(code)), omegas)
            sink.write(' '.join(repr(float(v)) for v in values) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
