#pragma once

// A request to the system builder to link a parameter of one named object to
// a parameter of another. Plain data, copied by value; paths are a registered
// name or "host/name", at most 127 characters.
#include "JVNet/Core/Types.h"

#include <functional>

struct sParameterLinkingCommand
{
    static constexpr int kPathLength = 128;

    UWORD mSourceParameter = 0;
    UWORD mDestinationParameter = 0;
    char mSourcePath[kPathLength] = "";
    char mDestinationPath[kPathLength] = "";
    bool mDatagram = false;
    bool mSync = false;
    bool mRemove = false;
    bool mBidirectional = false;
    // Called when the builder gives the command up; may be empty.
    std::function<void(sParameterLinkingCommand*)> mFailureCallback;
};
