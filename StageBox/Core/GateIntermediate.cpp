/*
 * Relays gate parameters between the gate and this object's subscribers while keeping the latest
 * value of each. The constructor queues the links; after that, incoming messages refresh a slot
 * and are passed on, and a new subscriber is answered from the slot without asking the gate. Slot
 * and IsByte together define which parameters are kept and how wide they travel, so reading and
 * answering must both go through them. A further parameter needs a slot, a link and, if it is one
 * byte, an entry in IsByte.
 */
#include "StageBox/Core/GateIntermediate.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/Gate.h"

namespace
{
// Linked both ways, in this order, after the type.
constexpr UWORD kTwoWayParameters[] = {
    cGate::kThresholdParameter, cGate::kUpperThresholdParameter, cGate::kLowerThresholdParameter,
    cGate::kDepthParameter,     cGate::kAttackParameter,         cGate::kReleaseTypeParameter,
    cGate::kReleaseParameter,   cGate::kTimingSelectionParameter, cGate::kHoldParameter,
    cGate::kInParameter,
};
} // namespace

// A null gate name is replaced before the string is built, since constructing a std::string from
// null is undefined.
cGateIntermediate::cGateIntermediate(const char* name, const char* gateName)
    : cNetObject(name, kNumberOfParameters, false, false), mObjectName(gateName != nullptr ? gateName : "")
{
    CreateAssignments(mObjectName.c_str());
}

cGateIntermediate::~cGateIntermediate()
{
    // An object that is not registered at deletion skips Unregister.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cGateIntermediate::CreateAssignments(const char* gateName)
{
    const char* self = GetName();
    // The type only the gate changes: it is never sent back.
    cAudioDriver::QueueLinkCommand(gateName, cGate::kGateTypeParameter, self, cGate::kGateTypeParameter, false,
                                   true, false);
    for (UWORD parameter : kTwoWayParameters)
    {
        cAudioDriver::QueueLinkCommand(gateName, parameter, self, parameter, false, true, true);
    }
}

ULONG* cGateIntermediate::Slot(UWORD method)
{
    switch (method)
    {
    case cGate::kGateTypeParameter:
        return &mGateType;
    case cGate::kAttackParameter:
        return &mAttack;
    case cGate::kReleaseTypeParameter:
        return &mReleaseType;
    case cGate::kReleaseParameter:
        return &mRelease;
    case cGate::kTimingSelectionParameter:
        return &mTimingSelection;
    case cGate::kHoldParameter:
        return &mHold;
    case cGate::kThresholdParameter:
        return &mThreshold;
    case cGate::kUpperThresholdParameter:
        return &mUpperThreshold;
    case cGate::kLowerThresholdParameter:
        return &mLowerThreshold;
    case cGate::kDepthParameter:
        return &mDepth;
    case cGate::kInParameter:
        return &mIn;
    default:
        return nullptr;
    }
}

// Parameters not listed here travel as two-byte words. The answer to a new subscriber relies on
// the same split as the parsing of incoming messages.
bool cGateIntermediate::IsByte(UWORD method)
{
    return method == cGate::kGateTypeParameter || method == cGate::kReleaseTypeParameter ||
           method == cGate::kTimingSelectionParameter || method == cGate::kInParameter;
}

ULONG cGateIntermediate::GetValue(UWORD method) const
{
    // Slot is not const because it hands out a writable pointer; this method only reads through
    // it, so the object stays unchanged.
    ULONG* slot = const_cast<cGateIntermediate*>(this)->Slot(method);
    return slot != nullptr ? *slot : 0;
}

void cGateIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    // Methods without a slot, such as the full data parameter 0x100C, go to the base class.
    ULONG* slot = Slot(message.mMethod);
    if (slot == nullptr)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const bool byte = IsByte(message.mMethod);
    // When this check fails, the previous value stays and subscribers are not informed.
    if (!cAudioDriver::HasPayload(message, byte ? 1 : 2, GetName()))
    {
        return;
    }
    if (message.mMethod == cGate::kInParameter)
    {
        *slot = UBYTEToBool(message.GetDataBufferUBYTE(0)) ? 1 : 0;
    }
    else
    {
        *slot = byte ? message.GetDataBufferUBYTE(0) : message.GetDataBufferUWORD(0);
    }
    // Words are kept zero-extended: a gain of -256 arrives as 0xFF00 and is stored as 65280.
    // Subscribers get the message itself, not a value rebuilt from the slot.
    InformOtherObjects(message);
}

void cGateIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    // The slot is chosen by this object's method, while the answer carries the subscriber's own
    // method number, which may differ. Before any message has arrived, the initial values are
    // sent, for example 2 for the timing selection, the 3 ms and 100 ms pair.
    const ULONG* slot = Slot(sourceMethod);
    if (slot == nullptr)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    if (IsByte(sourceMethod))
    {
        answer.AppendDataBufferUBYTE(UBYTE(*slot));
    }
    else
    {
        // Narrowing restores the bits that came in: 65280 goes out as 0xFF00, which is -256 again
        // to a receiver reading a signed gain.
        answer.AppendDataBufferUWORD(UWORD(*slot));
    }
    SyscallSendMessage(answer);
}
