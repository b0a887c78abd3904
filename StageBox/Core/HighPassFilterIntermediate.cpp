/*
 * Stands between the network and one or two high-pass filter objects, linked to them by commands
 * queued at construction. Single values arriving here are cached and passed on only when they
 * differ from the cached copy. Full data from the first filter is forwarded whole and then split
 * into single-value messages for whatever has changed. New subscribers are answered from the
 * cached copies.
 */
#include "StageBox/Core/HighPassFilterIntermediate.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/BlockMessage.h"

namespace
{
constexpr UWORD kFullDataLength = 44;
constexpr int kFrequencyOffset = 40;
constexpr int kTypeOffset = 42;
// The ten 4-byte coefficient words fill bytes 0 to 39, the frequency bytes 40 and 41, the type
// byte 42 and the bypass byte 43, which gives the 44 above. These offsets must stay in step with
// the full data that cHighPassFilter sends.
constexpr int kBypassOffset = 43;
} // namespace

cHighPassFilterIntermediate::cHighPassFilterIntermediate(const char* name, const char* object,
                                                         const char* secondObject)
    : cPairedIntermediate(name, kNumberOfParameters, object, secondObject)
{
    CreateAssignments();
}

cHighPassFilterIntermediate::~cHighPassFilterIntermediate()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cHighPassFilterIntermediate::CreateAssignments()
{
    const char* self = GetName();
    const char* primary = GetObjectName().c_str();
    // The second filter gets no frequency or type link of its own; both values reach it inside the
    // full data.
    if (HasSecondObject())
    {
        const char* secondary = GetSecondObjectName().c_str();
        cAudioDriver::QueueLinkCommand(self, kBypassParameter, secondary, kBypassParameter, false, false, false);
        cAudioDriver::QueueLinkCommand(self, kFullDataParameter, secondary, kFullDataParameter, false, false, false);
    }
    cAudioDriver::QueueLinkCommand(self, kTypeParameter, primary, kTypeParameter, false, false, false);
    cAudioDriver::QueueLinkCommand(self, kFrequencyParameter, primary, kFrequencyParameter, false, false, false);
    cAudioDriver::QueueLinkCommand(primary, kBypassParameter, self, kBypassParameter, false, false, true);
    cAudioDriver::QueueLinkCommand(primary, kFullDataParameter, self, kFullDataParameter, false, true, false);
}

void cHighPassFilterIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kBypassParameter:
    case kFrequencyParameter:
    case kTypeParameter:
        SetValue(message);
        break;
    case kFullDataParameter:
        SetFullData(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cHighPassFilterIntermediate::SetValue(const cJVNetMessage& message)
{
    const bool word = message.mMethod == kFrequencyParameter;
    // The frequency takes two bytes, the type and the bypass one. A message that fails this check
    // leaves the cached values alone and informs nobody.
    if (!cAudioDriver::HasPayload(message, word ? 2 : 1, GetName()))
    {
        return;
    }
    bool differs = false;
    if (message.mMethod == kFrequencyParameter)
    {
        differs = message.GetDataBufferUWORD(0) != mFrequency;
        mFrequency = message.GetDataBufferUWORD(0);
    }
    else if (message.mMethod == kTypeParameter)
    {
        differs = message.GetDataBufferUBYTE(0) != mType;
        mType = message.GetDataBufferUBYTE(0);
    }
    else
    {
        differs = UBYTEToBool(message.GetDataBufferUBYTE(0)) != mBypass;
        mBypass = UBYTEToBool(message.GetDataBufferUBYTE(0));
    }
    // With 21398 already cached, another 21398 stops here. Dropping repeats keeps a value that
    // comes back over a link from being sent out again.
    if (differs)
    {
        InformOtherObjects(message);
    }
}

void cHighPassFilterIntermediate::SetFullData(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kFullDataLength, GetName()))
    {
        return;
    }
    // First on, so that the second filter takes the first one's words as given.
    InformOtherObjects(message);
    const UBYTE* bytes = message.GetDataBuffer();
    const UWORD frequency = message.GetDataBufferUWORD(kFrequencyOffset);
    // Each field is compared on its own. If only the type changed, the subscribers get a single
    // one-byte message taken from offset 42.
    if (frequency != mFrequency)
    {
        mFrequency = frequency;
        InformSplit(message, kFrequencyParameter, bytes + kFrequencyOffset, 2);
    }
    const UBYTE type = message.GetDataBufferUBYTE(kTypeOffset);
    if (type != mType)
    {
        mType = type;
        InformSplit(message, kTypeParameter, bytes + kTypeOffset, 1);
    }
    const bool bypass = UBYTEToBool(message.GetDataBufferUBYTE(kBypassOffset));
    if (bypass != mBypass)
    {
        mBypass = bypass;
        InformSplit(message, kBypassParameter, bytes + kBypassOffset, 1);
    }
}

void cHighPassFilterIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                  UWORD sourceMethod)
{
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    switch (sourceMethod)
    {
    case kBypassParameter:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(mBypass));
        break;
    case kFrequencyParameter:
        answer.AppendDataBufferUWORD(mFrequency);
        break;
    case kTypeParameter:
        answer.AppendDataBufferUBYTE(mType);
        break;
    // Full data lands here too, since this object keeps no coefficient words to answer with. The
    // return leaves the prepared answer unsent.
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(answer);
}
