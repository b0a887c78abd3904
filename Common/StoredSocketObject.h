#pragma once

// What every socket object of the engine's inputs and outputs answers alike: the current-store
// methods (status, reset, recall with its filter, absolute update with change tracking). A derived
// socket gives its own record, reset and parameters, and unregisters itself while it is whole.
// Created, unregistered and deleted by its driver; syscall thread only; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cStoredSocketObject : public cNetObject
{
public:
    void EntrypointMessage(cJVNetMessage& message) override;

    void SetRecallFilter(bool filtered) { mRecallFilter = filtered; }
    bool IsChanged() const { return mChanged; }

protected:
    cStoredSocketObject(const char* name, UWORD numberOfParameters);

    // The socket's defaults, stored, handed to its driver and told.
    virtual void Reset() = 0;
    // A recalled status record; a bad record is traced and changes nothing.
    virtual void SetStatus(const cJVNetMessage& message) = 0;
    // Appends the socket's status record to a reply.
    virtual void AppendStatus(cJVNetMessage& reply) const = 0;
    // A parameter method of the socket; false when the method is none of its parameters.
    virtual bool ReceiveParameter(cJVNetMessage& message) = 0;

    void MarkChanged() { mChanged = true; }

private:
    void GetStatus(const cJVNetMessage& request);

    bool mRecallFilter = false;
    bool mTrackingChanges = false;
    bool mChanged = false;
};
