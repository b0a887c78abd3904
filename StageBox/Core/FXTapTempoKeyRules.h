#pragma once

// Hands the tap-tempo keys the FX engine's tap-delay look-ups (parameters,
// switch rules, delay range, meter threshold). The audio core installs them
// once at start-up, before any key is built; they are read-only afterwards.
// No meter parameters yet: the keys' LEDs show no tap meter until the
// metering points exist.
class cFXTapTempoKeyRules
{
public:
    cFXTapTempoKeyRules() = delete;

    static void Install();
};
