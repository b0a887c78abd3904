#!/usr/bin/env python3
"""Checks the running-status fixer against mido, whose parser knows no running
status: random message streams are written under running status, handed to
the fixer tool byte by byte and in pieces, and mido must read back from the
fixer's output exactly the messages the stream was made of.

Usage: RunningStatusAgainstMido.py <fixer tool>. Exits 77 (skipped) without mido.
"""
import random
import subprocess
import sys

try:
    import mido
except ImportError:
    print("mido is not installed (Debian: python3-mido); skipped")
    sys.exit(77)

PIECE_SIZES = [1, 2, 3, 7, 64, 0]
STREAMS = 64
REAL_TIME = [0xF8, 0xFA, 0xFB, 0xFC, 0xFE, 0xFF]
CHANNEL_KINDS = ["note_off", "note_on", "polytouch", "control_change", "program_change", "aftertouch", "pitchwheel"]


def random_channel_message(rng, channel):
    kind = rng.choice(CHANNEL_KINDS)
    if kind in ("note_off", "note_on"):
        return mido.Message(kind, channel=channel, note=rng.randrange(128), velocity=rng.randrange(128))
    if kind == "polytouch":
        return mido.Message(kind, channel=channel, note=rng.randrange(128), value=rng.randrange(128))
    if kind == "control_change":
        return mido.Message(kind, channel=channel, control=rng.randrange(128), value=rng.randrange(128))
    if kind == "program_change":
        return mido.Message(kind, channel=channel, program=rng.randrange(128))
    if kind == "aftertouch":
        return mido.Message(kind, channel=channel, value=rng.randrange(128))
    return mido.Message(kind, channel=channel, pitch=rng.randrange(-8192, 8192))


def random_system_message(rng):
    kind = rng.choice(["sysex", "quarter_frame", "songpos", "song_select", "tune_request"])
    if kind == "sysex":
        return mido.Message("sysex", data=[rng.randrange(128) for _ in range(rng.randrange(12))])
    if kind == "quarter_frame":
        return mido.Message(kind, frame_type=rng.randrange(8), frame_value=rng.randrange(16))
    if kind == "songpos":
        return mido.Message(kind, pos=rng.randrange(16384))
    if kind == "song_select":
        return mido.Message(kind, song=rng.randrange(128))
    return mido.Message(kind)


def random_stream(rng, count, real_time_inside):
    """Messages and their bytes under running status. Real time may stand between messages, or, when
    real_time_inside, anywhere inside a channel message (mido itself drops a message so interrupted)."""
    messages, stream, running = [], bytearray(), None
    for _ in range(count):
        if rng.random() < 0.1:
            message = random_system_message(rng)
            running = None
        else:
            # Runs of one status are what running status is for.
            if running is None or rng.random() < 0.3:
                running = (rng.choice(CHANNEL_KINDS), rng.randrange(16))
            message = random_channel_message(rng, running[1])
            while message.type != running[0]:
                message = random_channel_message(rng, running[1])
        data = message.bytes()
        if data[0] < 0xF0 and stream_status(stream) == data[0]:
            data = data[1:]
        if real_time_inside and len(data) > 1 and data[0] < 0xF0 and rng.random() < 0.3:
            at = rng.randrange(1, len(data))
            data = data[:at] + [rng.choice(REAL_TIME)] + data[at:]
        elif rng.random() < 0.1:
            stream.append(rng.choice(REAL_TIME))
        messages.append(message)
        stream.extend(data)
    return messages, bytes(stream)


def stream_status(stream):
    """The running status at the end of stream, 0 when none: the last status byte that is not real time,
    if it is a channel status."""
    for byte in reversed(stream):
        if byte >= 0xF8:
            continue
        if byte >= 0x80:
            return byte if byte < 0xF0 else 0
    return 0


def fix(tool, stream, piece_size):
    done = subprocess.run([tool, str(piece_size)], input=stream, stdout=subprocess.PIPE, check=True)
    return done.stdout


def without_real_time(data):
    return bytes(byte for byte in data if byte < 0xF8)


def parsed(data):
    return [message for message in mido.parse_all(data) if message.bytes()[0] < 0xF8]


def check(tool, seed, real_time_inside, failures):
    rng = random.Random(seed)
    messages, stream = random_stream(rng, rng.randrange(1, 1000), real_time_inside)
    outputs = {size: fix(tool, stream, size) for size in PIECE_SIZES}
    whole = outputs[0]
    for size, output in outputs.items():
        if output != whole:
            failures.append("seed %d: pieces of %d differ from the whole stream" % (seed, size))
    expected = b"".join(bytes(message.bytes()) for message in messages)
    if without_real_time(whole) != expected:
        failures.append("seed %d: the fixed stream is not the messages' own bytes" % seed)
    if without_real_time(whole) != fix(tool, without_real_time(stream), 0):
        failures.append("seed %d: real time changed what the fixer made" % seed)
    if parsed(without_real_time(whole) if real_time_inside else whole) != messages:
        failures.append("seed %d: mido reads other messages from the fixed stream" % seed)
    elif len(without_real_time(stream)) < len(expected) and len(parsed(stream)) == len(messages):
        failures.append("seed %d: the stream had running status yet mido read it all" % seed)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    failures = []
    for seed in range(STREAMS):
        check(sys.argv[1], seed, seed % 2 == 1, failures)
    for failure in failures[:20]:
        print(failure)
    print("%d streams, %d failures" % (STREAMS, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
