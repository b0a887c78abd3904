#!/usr/bin/env python3
"""Checks the EQ graph's band responses that PEQResponseDump wrote against scipy.

Each prototype is built here from its own definition (scipy's analogue Butterworth and Bessel
designs where the band is one, the bell, shelf and band-pass polynomials otherwise) and evaluated
with scipy.signal.freqs at the angular frequencies of the graph's columns, which are recomputed
from the graph's words and width as well. Usage: peq_responses.py <dump file>.
"""
import math
import sys

import numpy as np
from scipy import signal

PI = 3.141592654
TWO_PI = 6.283185308
BUTTERWORTH_Q = 0.707106781187
WIDTH_Q = [0.92, 0.991, 1.073, 1.169, 1.281, 1.415, 1.492, 1.578, 1.673, 1.781, 1.903, 2.041, 2.145,
           2.388, 2.608, 2.872, 3.194, 3.596, 4.319, 4.801, 5.765, 7.209, 8.653, 11.096, 12.022]
TOLERANCE_DB = 1e-6


def word_to_hz(word):
    return 4.0 * 2.0 ** (word / 4608.0)


def omega_of(word):
    return TWO_PI * word_to_hz(word)


def peq_prototype(eq_type, gain, width, word):
    w0 = omega_of(word)
    g = 10.0 ** ((gain / 256.0) / 20.0)
    h = 1.0 + g
    if eq_type in (1, 6):
        a = TWO_PI * w0
        return [1.0, g * a / h], [1.0, a / h]
    if eq_type in (2, 7):
        return [TWO_PI * g / h, w0], [TWO_PI / h, w0]
    if eq_type == 3:
        return signal.butter(2, w0, 'lowpass', analog=True)
    if eq_type == 4:
        return signal.butter(2, w0, 'highpass', analog=True)
    q = WIDTH_Q[min(width >> 8, len(WIDTH_Q) - 1)]
    l = PI / q
    k = l * (g - 1.0) / h
    return [1.0, (l + k) * w0, w0 * w0], [1.0, (l - k) * w0, w0 * w0]


def hpf_prototype(hpf_type, word):
    wc = omega_of(word)
    if hpf_type == 1:
        return signal.butter(3, wc, 'highpass', analog=True)
    if hpf_type == 2:
        return signal.butter(4, wc, 'highpass', analog=True)
    if hpf_type == 3:
        return signal.bessel(3, wc, 'highpass', analog=True, norm='mag')
    return signal.butter(2, wc, 'highpass', analog=True)


def band_pass_prototype(word):
    w0 = omega_of(word)
    return [w0 / 2.9, 0.0], [1.0, w0 / 2.9, w0 * w0]


def expected_db(b, a, omegas):
    _, response = signal.freqs(b, a, worN=omegas)
    magnitude = np.abs(response)
    with np.errstate(divide='ignore'):
        return np.where(magnitude == 0.0, -80.0, 20.0 * np.log10(magnitude))


def main(path):
    with open(path) as dump:
        lines = dump.read().splitlines()
    _, min_word, max_word, width = lines[0].split()
    min_word, max_word, width = int(min_word), int(max_word), int(width)
    omegas = np.array([float(v) for v in lines[1].split()])
    columns = np.array([2.0 * word_to_hz((min_word + ((max_word - min_word) * i) // width) & 0xFFFF) * PI
                        for i in range(width)])
    failures = []
    if len(omegas) != width or np.max(np.abs(omegas - columns) / columns) > 1e-12:
        failures.append('the column frequencies differ from the graph\'s words')
    cases = 0
    for header, values in zip(lines[2::2], lines[3::2]):
        fields = header.split()
        numbers = [int(v) for v in fields[1:]]
        if fields[0] == 'peq':
            b, a = peq_prototype(*numbers)
        elif fields[0] == 'bandpass':
            b, a = band_pass_prototype(*numbers)
        elif fields[0] == 'hpf':
            b, a = hpf_prototype(*numbers)
        elif fields[0] == 'lpf':
            b, a = signal.butter(2, omega_of(numbers[0]), 'lowpass', analog=True)
        else:
            failures.append('unknown case ' + header)
            continue
        got = np.array([float(v) for v in values.split()])
        want = expected_db(b, a, columns)
        worst = float(np.max(np.abs(got - want))) if len(got) == len(want) else math.inf
        if worst > TOLERANCE_DB:
            failures.append('%s: off by up to %g dB' % (header, worst))
        cases += 1
    if cases < 600:
        failures.append('only %d cases in the dump' % cases)
    for failure in failures:
        print('FAIL', failure)
    print('%d cases over %d columns checked against scipy.signal.freqs' % (cases, width))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
