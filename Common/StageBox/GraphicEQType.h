#pragma once

// The graphic EQ's types, damping of neighbouring bands and bell shapes, as
// the engine computes them and the touch screen shows them. The namespace is
// known to Qt's meta-object system, so QML names the values ("GEQDefines").
#include "JVNet/Core/Types.h"

#include <QObject>

namespace nGEQ
{
Q_NAMESPACE

enum eType : UBYTE
{
    GEQ_CONST_Q = 0,
    GEQ_NON_CONST_Q = 1,
    GEQ_WYSIWYG = 2,
    GEQ_HYBRID = 3,
    GEQ_EXT_PEQ = 4,
};
Q_ENUM_NS(eType)

enum eDampingType : UBYTE
{
    DAMPING_CONST_Q = 0,
    DAMPING_NON_CONST_Q = 1,
    DAMPING_WYSIWYG = 2,
    DAMPING_HYBRID_BOOST = 3,
    NUMBER_OF_GEQ_DAMPING_TYPES = 4,
};
Q_ENUM_NS(eDampingType)

enum eBellType : ULONG
{
    BELL_CONST_Q = 0,
    BELL_NON_CONST_Q = 1,
    BELL_HYBRID_BOOST = 2,
};
Q_ENUM_NS(eBellType)
} // namespace nGEQ
