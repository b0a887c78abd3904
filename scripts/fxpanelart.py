"""Pictures the FX effect-panel art scripts share: a rotary's pointer and a panel background."""


def pointer(size):
    clear = bytes((0, 0, 0, 0))
    bar = bytes((250, 250, 250, 255))
    half = size // 2
    width = max(2, size // 16)

    def pixel(x, y):
        return bar if abs(x - half) < width and size // 10 <= y <= half else clear
    return pixel


def background(width, height, colour):
    face = bytes(colour + (255,))
    frame = bytes(tuple(int(c * 0.45) for c in colour) + (255,))
    light = bytes(tuple(min(255, int(c * 1.6)) for c in colour) + (255,))
    plain = frame * 8 + face * (width - 16) + frame * 8
    band = frame * 8 + light * (width - 16) + frame * 8
    rows = [frame * width if y < 8 or y >= height - 8 else (band if 30 <= y < 36 else plain) for y in range(height)]
    return lambda x, y: rows[y][x * 4:x * 4 + 4]
