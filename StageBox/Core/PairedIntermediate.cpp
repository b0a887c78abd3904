/*
 * Keeps the one or two block names of an intermediate and passes a sender's values on to other net
 * objects under the sender's own connection and source handle.
 */
#include "StageBox/Core/PairedIntermediate.h"

#include "JVNet/Core/MethodNumbers.h"

// Null becomes an empty name, because a std::string must not be built from a null pointer.
cPairedIntermediate::cPairedIntermediate(const char* name, UWORD numberOfParameters, const char* object,
                                         const char* secondObject)
    : cNetObject(name, numberOfParameters, false, false), mObjectName(object != nullptr ? object : ""),
      mSecondObjectName(secondObject != nullptr ? secondObject : "")
{
}

cJVNetMessage cPairedIntermediate::RelayedInform(const cJVNetMessage& from, UWORD method)
{
    cJVNetMessage inform;
    inform.mConnectionId = from.mConnectionId;
    inform.mSource = from.mSource;
    // No single receiver is named; InformSplit hands the message to InformOtherObjects.
    inform.mDestination = kNoHandle;
    inform.mMethod = method;
    return inform;
}

void cPairedIntermediate::InformSplit(const cJVNetMessage& incoming, UWORD method, const UBYTE* bytes, UWORD length)
{
    cJVNetMessage inform = RelayedInform(incoming, method);
    inform.AppendDataBufferUBYTES(bytes, length);
    InformOtherObjects(inform);
}
