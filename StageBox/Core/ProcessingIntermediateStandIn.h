#pragma once

// The shape a processing block's intermediate has until its relaying is
// written: registered under its own name with the parameter count of its
// block's network face, and holding the names of the block it drives and of
// the second block of a stereo pair (empty for none), formed by the audio
// core from the same formats the channels name their blocks with. It queues
// no links yet: they come with the intermediate's copies and handlers, so
// that nothing is linked to parameters no one answers. Created and deleted
// by the audio core under the message-poll lock; syscall thread only; no
// lock. Unregisters itself when deleted.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <string>

class cProcessingIntermediateStandIn : public cNetObject
{
public:
    // secondObject null or empty: a mono channel's intermediate.
    cProcessingIntermediateStandIn(const char* name, UWORD numberOfParameters, const char* object,
                                   const char* secondObject)
        : cNetObject(name, numberOfParameters, false, false), mObjectName(object != nullptr ? object : ""),
          mSecondObjectName(secondObject != nullptr ? secondObject : "")
    {
    }
    ~cProcessingIntermediateStandIn() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }

    const std::string& GetObjectName() const { return mObjectName; }
    const std::string& GetSecondObjectName() const { return mSecondObjectName; }
    bool HasSecondObject() const { return !mSecondObjectName.empty(); }

    // It holds no value yet, so a subscriber that asks for the current one is sent nothing.
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}

private:
    std::string mObjectName;
    std::string mSecondObjectName;
};
