.pragma library

// A send level word as the cells show it: one decimal place of dB, 0 as "Off".
function format(networkValue) {
    if (networkValue === undefined || networkValue <= 0)
        return "Off";
    var dB = (networkValue - 0x8000) / 256;
    return (dB > 0 ? "+" : "") + dB.toFixed(1) + " dB";
}
