#include "QtGUIComponents/Widgets/WidgetDriverMessages.h"

#include "JVNet/Core/Trace.h"

namespace
{
void Address(cNetObject& object, cJVNetMessage& message, UWORD method, UWORD length)
{
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = object.GetHandle();
    message.mMethod = method;
    message.SetLength(length);
}
} // namespace

bool nWidgetDriverMessages::HasLength(const char* driver, const cJVNetMessage& message, UWORD needed)
{
    if (message.GetLength() >= needed)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: method 0x%04X needs %u bytes, got %u; dropped", driver, unsigned(message.mMethod),
                    unsigned(needed), unsigned(message.GetLength()));
    return false;
}

void nWidgetDriverMessages::SendUWORD(cNetObject& object, cJVNetMessage& message, UWORD method, UWORD value)
{
    Address(object, message, method, 2);
    message.SetDataBufferUWORD(value, 0);
    object.InformOtherObjects(message);
}

void nWidgetDriverMessages::SendUBYTE(cNetObject& object, cJVNetMessage& message, UWORD method, UBYTE value)
{
    Address(object, message, method, 1);
    message.SetDataBufferUBYTE(value, 0);
    object.InformOtherObjects(message);
}

void nWidgetDriverMessages::SendTwoUWORDs(cNetObject& object, cJVNetMessage& message, UWORD method, UWORD first,
                                          UWORD second)
{
    Address(object, message, method, 4);
    message.SetDataBufferUWORD(first, 0);
    message.SetDataBufferUWORD(second, 2);
    object.InformOtherObjects(message);
}
