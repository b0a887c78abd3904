#!/usr/bin/env python3
"""Computes the QML EQ band's expected response in dB at every pixel column, on its own.

Input (argv[1]): a first line "<width> <low code> <high code>" for the graph, then one line per
case "<type> <hpf type> <lpf type> <gain in 1/256 dB> <width code> <frequency code>". Output
(argv[2]): one line per case with the width + 1 expected dB values. Each prototype is built here
from its definition: scipy's analogue Butterworth designs (signal.butter) for the pass types, the
48 dB/octave ones as their fourth-order design applied twice, the bell and shelf polynomials
otherwise; all evaluated with signal.freqs at the columns' angular frequencies, which are worked
out here from the graph's codes. The 18 dB/octave high passes are drawn as the 12 dB/octave one;
the script checks that the third-order designs (Butterworth and Bessel) would differ visibly in
some case, so that drawing either of them would fail the comparison.
"""
import sys

import numpy as np
from scipy import signal

PI = 3.141592654
TWO_PI = 6.283185308
WIDTH_Q = [0.92, 0.991, 1.073, 1.169, 1.281, 1.415, 1.492, 1.578, 1.673, 1.781, 1.903, 2.041, 2.145,
           2.388, 2.608, 2.872, 3.194, 3.596, 4.319, 4.801, 5.765, 7.209, 8.653, 11.096, 12.022]
BELL, LFSHELF, HFSHELF, LPASS, HPASS, NOTCH, LOW_CONTOUR, HIGH_CONTOUR = range(8)
CONTOUR_GAIN = -2304


def code_to_hz(code):
    return 4.0 * 2.0 ** (code / 4608.0)


def squared(design):
    b, a = design
    return np.polymul(b, b), np.polymul(a, a)


def pass_design(high, order_code, omega0):
    # High pass: 0 and the 18 dB types give order 2, 2 order 4, 4 order 4 twice.
    # Low pass: 0 order 2, 1 order 4, 2 order 4 twice.
    btype = 'highpass' if high else 'lowpass'
    if high:
        order, twice = {2: (4, False), 4: (4, True)}.get(order_code, (2, False))
    else:
        order, twice = {1: (4, False), 2: (4, True)}.get(order_code, (2, False))
    design = signal.butter(order, omega0, btype, analog=True)
    return squared(design) if twice else design


def prototype(eq_type, hpf, lpf, gain, width, code):
    omega0 = code_to_hz(code) * TWO_PI
    if eq_type in (LOW_CONTOUR, HIGH_CONTOUR):
        gain = CONTOUR_GAIN
    e = 10.0 ** ((gain / 256.0) / 20.0)
    if eq_type == LPASS:
        return pass_design(False, lpf, omega0)
    if eq_type == HPASS:
        return pass_design(True, hpf, omega0)
    if eq_type in (LFSHELF, LOW_CONTOUR):
        k = omega0 * TWO_PI
        return [1.0, e / (1.0 + e) * k], [1.0, k / (1.0 + e)]
    if eq_type in (HFSHELF, HIGH_CONTOUR):
        return [e / (1.0 + e) * TWO_PI, omega0], [TWO_PI / (1.0 + e), omega0]
    l = PI / WIDTH_Q[min(width >> 8, len(WIDTH_Q) - 1)]
    m = (e - 1.0) / (1.0 + e) * l
    return [1.0, (l + m) * omega0, omega0 * omega0], [1.0, (l - m) * omega0, omega0 * omega0]


def db_of(design, omegas):
    _, response = signal.freqs(design[0], design[1], worN=omegas)
    magnitude = np.abs(response)
    with np.errstate(divide='ignore'):
        return np.where(magnitude == 0.0, -80.0, 20.0 * np.log10(magnitude))


def main(parameters, out):
    with open(parameters) as source:
        lines = source.read().splitlines()
    width, low, high = (int(v) for v in lines[0].split())
    codes = [int(low + (high - low) * min(i, width) / width) if width else low for i in range(width + 1)]
    omegas = np.array([2.0 * code_to_hz(c) * PI for c in codes])
    results = []
    # The largest difference from the third-order designs seen, per 18 dB/octave type.
    third_order = {}
    for line in lines[1:]:
        eq_type, hpf, lpf, gain, band_width, code = (int(v) for v in line.split())
        results.append(db_of(prototype(eq_type, hpf, lpf, gain, band_width, code), omegas))
        if eq_type == HPASS and hpf in (1, 3):
            omega0 = code_to_hz(code) * TWO_PI
            third = (signal.butter(3, omega0, 'highpass', analog=True) if hpf == 1
                     else signal.bessel(3, omega0, 'highpass', analog=True, norm='mag'))
            difference = float(np.max(np.abs(db_of(third, omegas) - results[-1])))
            third_order[hpf] = max(third_order.get(hpf, 0.0), difference)
    for hpf, difference in third_order.items():
        if difference < 1.0:
            print('the third-order design of high-pass type %d is too close to tell apart' % hpf)
            return 1
    with open(out, 'w') as sink:
        for values in results:
            sink.write(' '.join(repr(float(v)) for v in values) + '\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
