#pragma once

// The screen a control, dialog or scene-control key belongs to; Other is the
// editor's own window. One definition for the widgets and the soft keys.
#include "JVNet/Core/Types.h"

#include <QObject>

namespace nTouchScreen
{
Q_NAMESPACE

enum ePosition : UBYTE
{
    Left = 0,
    Right = 1,
    Other = 2,
};
Q_ENUM_NS(ePosition)
} // namespace nTouchScreen
