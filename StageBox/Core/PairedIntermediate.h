#pragma once

// What the intermediates of a mono or stereo processing block share: the names of the block they
// front and of a stereo pair's second block, and informs that pass a sender's values on in the
// sender's name. Created and deleted by the audio core under the message-poll lock as the derived
// intermediate, which unregisters itself; syscall thread only; no lock.
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <string>

class cPairedIntermediate : public cNetObject
{
public:
    const std::string& GetObjectName() const { return mObjectName; }
    const std::string& GetSecondObjectName() const { return mSecondObjectName; }
    bool HasSecondObject() const { return !mSecondObjectName.empty(); }

protected:
    // secondObject null or empty: a mono block's intermediate.
    cPairedIntermediate(const char* name, UWORD numberOfParameters, const char* object, const char* secondObject);

    // An empty inform of method that keeps the sender's connection and handle, so the block that
    // sent the values is not told them back.
    static cJVNetMessage RelayedInform(const cJVNetMessage& from, UWORD method);
    // Relays length bytes as method in the sender's name.
    void InformSplit(const cJVNetMessage& incoming, UWORD method, const UBYTE* bytes, UWORD length);

private:
    std::string mObjectName;
    std::string mSecondObjectName;
};
