#pragma once

// The gate's modes and the threshold limits of its two expander modes. The
// gate keeps both expanders' thresholds inside their ranges through these
// limits, and the dual-threshold expander keeps its upper threshold a fixed
// distance above its lower one. Thresholds are GAIN values in 1/256 dB.
// Stateless; any thread.
#include "JVNet/Core/Types.h"

#include <QObject>

namespace nGate
{
Q_NAMESPACE
enum eGateType : ULONG
{
    GATE_GATE = 0,
    GATE_DUCKER = 1,
    GATE_DUAL_THRESHOLD_EXPANDER = 2,
    GATE_SOURCE_EXPANDER = 3,
    NUMBER_OF_GATE_TYPES = 4,
};
Q_ENUM_NS(eGateType)

enum eReleaseType : ULONG
{
    RELEASE_TYPE_LINEAR = 0,
    RELEASE_TYPE_EXPONENTIAL = 1,
    NUMBER_OF_RELEASE_TYPES = 2,
};
Q_ENUM_NS(eReleaseType)

// The detector curve the gate's driver can write.
enum ePSECurve : ULONG
{
    PSE_CURVE_HARD = 0,
    PSE_CURVE_SOFT = 1,
    NUMBER_OF_PSE_CURVES = 2,
};
Q_ENUM_NS(ePSECurve)
} // namespace nGate

class cGateExpanderLimits
{
public:
    static constexpr GAIN SOURCE_EXPANDER_THRESHOLD_MINIMUM = -14336;       // -56 dB
    static constexpr GAIN SOURCE_EXPANDER_THRESHOLD_MAXIMUM = 3072;         // +12 dB
    static constexpr GAIN DUAL_EXPANDER_UPPER_THRESHOLD_MINIMUM = -17876;   // about -69.83 dB
    static constexpr GAIN DUAL_EXPANDER_UPPER_THRESHOLD_MAXIMUM = 3072;     // +12 dB
    static constexpr GAIN DUAL_EXPANDER_LOWER_THRESHOLD_MINIMUM = -18432;   // -72 dB
    static constexpr GAIN DUAL_EXPANDER_LOWER_THRESHOLD_MAXIMUM = 2516;     // about +9.83 dB
    static constexpr GAIN DUAL_EXPANDER_MINIMUM_THRESHOLD_DISTANCE = 556;   // about 2.17 dB
    // The source expander's lower threshold lies this far below its upper one (16 dB).
    static constexpr GAIN SOURCE_EXPANDER_LOWER_THRESHOLD_OFFSET = 4096;

    static_assert(DUAL_EXPANDER_UPPER_THRESHOLD_MINIMUM - DUAL_EXPANDER_MINIMUM_THRESHOLD_DISTANCE ==
                      DUAL_EXPANDER_LOWER_THRESHOLD_MINIMUM,
                  "the lowest upper threshold keeps the distance to the lowest lower one");
    static_assert(DUAL_EXPANDER_LOWER_THRESHOLD_MAXIMUM + DUAL_EXPANDER_MINIMUM_THRESHOLD_DISTANCE ==
                      DUAL_EXPANDER_UPPER_THRESHOLD_MAXIMUM,
                  "the highest lower threshold keeps the distance to the highest upper one");

    // A stored or received pair brought into range for gateType; threshold is the upper threshold of the
    // expanders. True when a value changed. Gate and ducker thresholds are left alone; an unknown type is traced.
    static bool ValidateThresholdValues(nGate::eGateType gateType, GAIN& threshold, GAIN& lowerThreshold);
    // upper forced into its range, then lower pulled down to keep the distance. True when upper was clamped.
    static bool ChangeUpperThresholdForDualExpanderAndForceToRange(GAIN& upper, GAIN& lower);
    // lower forced into its range, then upper pushed up to keep the distance. True when lower was clamped.
    static bool ChangeLowerThresholdForDualExpanderAndForceToRange(GAIN& upper, GAIN& lower);
    // value forced into the source expander's range; true when it was clamped.
    static bool ForceSourceExpanderThresholdToRange(GAIN& threshold);
};
