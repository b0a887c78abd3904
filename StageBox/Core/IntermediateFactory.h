#pragma once

// How the audio core's layout tables name the intermediate each row creates:
// a pointer to MakeIntermediate<the intermediate's class>. Under the
// message-poll lock, like every creation of the engine.
#include "JVNet/Core/NetObject.h"

#include <memory>

using tIntermediateFactory = std::unique_ptr<cNetObject> (*)(const char* name, const char* object,
                                                             const char* secondObject);

template <typename tIntermediate>
std::unique_ptr<cNetObject> MakeIntermediate(const char* name, const char* object, const char* secondObject)
{
    return std::make_unique<tIntermediate>(name, object, secondObject);
}
