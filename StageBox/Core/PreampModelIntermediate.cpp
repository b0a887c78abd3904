/*
 * Relays preamp settings between network objects and keeps the last value of each. Settings arrive
 * in EntrypointMessage, are copied into mCopies and passed on; UpdateNewObject answers a new link
 * from those copies. Both hand methods outside the settings range to cNetObject. A setting's links
 * use the same method number at both ends, so subtracting the first number gives its index.
 */
#include "StageBox/Core/PreampModelIntermediate.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"

cPreampModelIntermediate::cPreampModelIntermediate(const char* name, const char* object, const char* secondObject)
    : cNetObject(name, kNumberOfParameters, false, false), mObjectName(object != nullptr ? object : ""),
      mSecondObjectName(secondObject != nullptr ? secondObject : "")
{
    CreateAssignments();
}

cPreampModelIntermediate::~cPreampModelIntermediate()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cPreampModelIntermediate::IsSetting(UWORD method)
{
    // The range is half-open: with eleven settings from 0x1000, method 0x100A is the last one
    // accepted and 0x100B goes to the base class.
    return method >= cPreampModel::kFirstParameter &&
           method < cPreampModel::kFirstParameter + cPreampModel::NUMBER_OF_SETTINGS;
}

void cPreampModelIntermediate::CreateAssignments()
{
    const char* self = GetName();
    for (UWORD setting = 0; setting < cPreampModel::NUMBER_OF_SETTINGS; ++setting)
    {
        const UWORD method = UWORD(cPreampModel::kFirstParameter + setting);
        cAudioDriver::QueueLinkCommand(mObjectName.c_str(), method, self, method, false, true, true);
    }
    if (!HasSecondObject())
    {
        return;
    }
    for (UWORD setting = 0; setting < cPreampModel::NUMBER_OF_SETTINGS; ++setting)
    {
        const UWORD method = UWORD(cPreampModel::kFirstParameter + setting);
        cAudioDriver::QueueLinkCommand(self, method, mSecondObjectName.c_str(), method, false, false, false);
    }
}

void cPreampModelIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    if (!IsSetting(message.mMethod))
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UBYTE setting = UBYTE(message.mMethod - cPreampModel::kFirstParameter);
    const UBYTE size = cPreampModel::kSettings[setting].mSize;
    // This has to come before the buffer is read; a message that fails it changes no copy and is
    // not relayed.
    if (!cAudioDriver::HasPayload(message, size, GetName()))
    {
        return;
    }
    // One-byte settings are widened, so one UWORD array serves both sizes.
    mCopies[setting] = size == 1 ? message.GetDataBufferUBYTE(0) : message.GetDataBufferUWORD(0);
    InformOtherObjects(message);
}

void cPreampModelIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    if (!IsSetting(sourceMethod))
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    const UBYTE setting = UBYTE(sourceMethod - cPreampModel::kFirstParameter);
    cJVNetMessage answer;
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    // The answer has the setting's own size. Narrowing loses nothing, because a one-byte setting
    // was stored from a byte. Until a first message arrives the copy is 0, and 0 is what is sent.
    if (cPreampModel::kSettings[setting].mSize == 1)
    {
        answer.AppendDataBufferUBYTE(UBYTE(mCopies[setting]));
    }
    else
    {
        answer.AppendDataBufferUWORD(mCopies[setting]);
    }
    SyscallSendMessage(answer);
}
