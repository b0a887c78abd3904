#pragma once

// The idle yardstick of the tick benchmarks: a net object on the tick scan
// that compares a word with the one it sent, and sends only when it moved.
// Made and deleted under the message-poll lock.
#include "JVNet/Core/NetObject.h"

#include <atomic>

class cPlainIdleObject : public cNetObject
{
public:
    explicit cPlainIdleObject(const char* name) : cNetObject(name, 1, true, false) {}
    ~cPlainIdleObject() override { Unregister(); }
    void ActionTick() override
    {
        const UWORD value = mValue.load(std::memory_order_relaxed);
        if (value != mSent)
        {
            mSent = value;
            mReplyMessage.SetLength(0);
            mReplyMessage.mMethod = 0x1000;
            mReplyMessage.AppendDataBufferUWORD(value);
            InformOtherObjects(mReplyMessage);
        }
    }
    std::atomic<UWORD> mValue{0};
    UWORD mSent = 0;
};
