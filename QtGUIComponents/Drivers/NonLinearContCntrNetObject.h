#pragma once

// The net object of a non-linear controller: sends the table value (0x1000)
// to the linked engine parameter and the position (0x1004) to position-based
// controls, each only when changed on a tick, and takes either from the
// network. Syscall thread only; made and deleted by its driver under the
// message-poll lock. Unregisters itself on destruction.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cNonLinearContCntrDriver;

// Parameters of a non-linear controller; every word big-endian.
enum eNonLinearControllerMethod : UWORD
{
    M_NON_LINEAR_VALUE = 0x1000,        // UWORD table value
    M_NON_LINEAR_TOUCHED = 0x1001,      // read-only
    M_NON_LINEAR_RANGE = 0x1002,        // UWORD first entry, UWORD entry at the upper limit, a 0 byte
    M_NON_LINEAR_FADER_NULL = 0x1003,   // forwarded only
    M_NON_LINEAR_POSITION = 0x1004,     // UWORD position
    M_NON_LINEAR_LINEAR_RANGE = 0x1005, // UWORD lower limit, UWORD upper limit, a 0 byte
};

class cNonLinearContCntrNetObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 6;
    static constexpr UWORD kValueLength = 2;

    cNonLinearContCntrNetObject(const char* name, cNonLinearContCntrDriver* driver, UWORD numberOfParameters);
    ~cNonLinearContCntrNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    void InformObjectsOfNewControllerValue();
    void InformObjectsOfNewLinearValue();

    UWORD GetRecordedValue() const { return mValue; }
    UWORD GetRecordedPosition() const { return mPosition; }

private:
    void InformWord(UWORD method, UWORD word);
    void AppendRange(cJVNetMessage& message, UWORD lower, UWORD upper);

    cNonLinearContCntrDriver* mDriver;
    UWORD mValue = 0;
    UWORD mPosition = 0;
};
