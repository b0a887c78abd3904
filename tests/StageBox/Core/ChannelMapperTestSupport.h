#pragma once

// Stands in for the channel mapper under its name, for the engine objects that
// link to it: it keeps one-byte parameters, applies a change sent to it and
// informs everyone but its sender, and sends a newly linked object the
// parameter's value. Messages reach it on the test's own thread.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "StageBox/Core/VirtualSoundCheckIntermediate.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <vector>

class cFakeChannelMapper : public cNetObject
{
public:
    explicit cFakeChannelMapper(UWORD numberOfParameters)
        : cNetObject(cVirtualSoundCheckIntermediate::kChannelMapperName, numberOfParameters),
          mValues(numberOfParameters, 0)
    {
    }
    ~cFakeChannelMapper() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + mValues.size())
        {
            mReceived.push_back(Record(message));
            mValues[message.mMethod - PARAMETER_BASE] = message.GetDataBufferUBYTE(0);
            InformOtherObjects(message);
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        cJVNetMessage message = MakeMessage(connectionId, mHandle, handle, destinationMethod,
                                            Bytes({mValues[sourceMethod - PARAMETER_BASE]}));
        SyscallSendMessage(message);
    }

    // A change made on the mapper's own side (its patching page), told to every subscriber.
    void Change(UWORD method, UBYTE value)
    {
        mValues[method - PARAMETER_BASE] = value;
        InformOtherObjects(MakeMessage(kLocalConnection, mHandle, 0xFFFF, method, Bytes({value})));
    }
    UBYTE Value(UWORD method) const { return mValues[method - PARAMETER_BASE]; }
    // The value a subscriber that links later is sent.
    void Hold(UWORD method, UBYTE value) { mValues[method - PARAMETER_BASE] = value; }

    std::vector<UBYTE> mValues;
    std::vector<sReceivedMessage> mReceived;
};
