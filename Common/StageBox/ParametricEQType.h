#pragma once

// The shape of one parametric-EQ band and the slopes of the high-pass and
// low-pass filters, as the engine computes them and the surface and the touch
// screen show them. The namespace is known to Qt's meta-object system, so QML
// names the values ("PEQTypes").
#include "JVNet/Core/Types.h"

#include <QObject>

namespace nPEQ
{
Q_NAMESPACE

enum eParametricEQType : ULONG
{
    BELL = 0,
    LFSHELF = 1,
    HFSHELF = 2,
    LPASS = 3,
    HPASS = 4,
    NOTCH = 5,
    LOW_CONTOUR = 6,
    HIGH_CONTOUR = 7,
};
Q_ENUM_NS(eParametricEQType)

enum eLowPassType : ULONG
{
    LPF_BUTTERWORTH_12_DB = 0,
    LPF_BUTTERWORTH_24_DB = 1,
    LPF_BUTTERWORTH_48_DB = 2,
};
Q_ENUM_NS(eLowPassType)

enum eHighPassType : ULONG
{
    HPF_BUTTERWORTH_12_DB = 0,
    HPF_BUTTERWORTH_18_DB = 1,
    HPF_BUTTERWORTH_24_DB = 2,
    HPF_BESSEL_18_DB = 3,
    HPF_BUTTERWORTH_48_DB = 4, // not handled by the engine's high-pass filter
};
Q_ENUM_NS(eHighPassType)
} // namespace nPEQ
