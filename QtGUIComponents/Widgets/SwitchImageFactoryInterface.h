#pragma once

// What a switch image factory offers: a style's number of states and a new
// image set for a size and style (the caller owns the set). GUI thread.
#include "JVNet/Core/Types.h"

#include <QSize>
#include <QString>

class cSwitchImages;

class cSwitchImageFactoryInterface
{
public:
    virtual ~cSwitchImageFactoryInterface() = default;
    virtual UBYTE GetDefaultNumberOfSwitchStates(QString style) const = 0;
    virtual cSwitchImages* GetSwitchImages(QSize size, QString style) = 0;
};
