#pragma once

// Base of the engine's small clock and sync settings ("Audio Clock Source",
// "Word Clock Out", the word clock BNC direction, "AES Configurator"): each
// keeps one or two byte-sized values in non-volatile storage, answers status
// methods 10 and 11 and publishes each value as a parameter of one byte that
// a message may also set. This base drives the messages; the derived object
// owns its values and its driver. Syscall thread only (created and deleted
// under the message-poll lock by its driver or the engine box); no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cClockSettingObject : public cNetObject
{
public:
    cClockSettingObject(const char* name, UWORD numberOfParameters);
    ~cClockSettingObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

protected:
    // The version and the values, as method 11 replies them.
    virtual void AppendStatus(cJVNetMessage& message) const = 0;
    // Method 10 with at least a version and one value.
    virtual void SetStatus(const cJVNetMessage& message) = 0;
    // A parameter message of one byte: stored and applied without a change check.
    virtual void SetParameter(UWORD method, UBYTE value) = 0;
    virtual UBYTE GetParameter(UWORD method) const = 0;

private:
    void GetStatus(const cJVNetMessage& message);
    void ParameterMessage(cJVNetMessage& message);
};
