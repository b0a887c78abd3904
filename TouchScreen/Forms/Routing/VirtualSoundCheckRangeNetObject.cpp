#include "TouchScreen/Forms/Routing/VirtualSoundCheckRangeNetObject.h"

cVirtualSoundCheckRangeNetObject::cVirtualSoundCheckRangeNetObject(QObject* parent)
    : QObject(parent), cNetObject(kName, 0, false, false)
{
}

cVirtualSoundCheckRangeNetObject::~cVirtualSoundCheckRangeNetObject()
{
    Unregister();
}

void cVirtualSoundCheckRangeNetObject::SetRange(int first, int end)
{
    if (end < first)
    {
        end = first;
    }
    if (first == mFirst && end == mEnd)
    {
        return;
    }
    mFirst = first;
    mEnd = end;
    emit rangeChanged();
}
