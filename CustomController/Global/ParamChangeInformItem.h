#pragma once

// One runner object's subscription to a control path: where its change messages go (connection ID
// and handle) and the path as the runner sent it. Ordered by connection, handle, then path byte by
// byte, so that a set holds each subscription once.
#include "JVNet/Core/Types.h"

#include <list>
#include <string>
#include <tuple>
#include <utility>

namespace CustomController
{
struct sParamChangeInformItem
{
    UWORD mConnectionId = 0xFFFF;
    UWORD mHandle = 0xFFFF;
    std::string mPath;

    bool operator<(const sParamChangeInformItem& other) const
    {
        return std::tie(mConnectionId, mHandle, mPath) < std::tie(other.mConnectionId, other.mHandle, other.mPath);
    }
};

// What a path stands for: net object names and parameter methods, in the order they are reported.
using tParamTargets = std::list<std::pair<std::string, UWORD>>;
} // namespace CustomController
