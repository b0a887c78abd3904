/*
 * Turns network messages for the matrix sends into calls on the input mixer and answers with the
 * mixer's values. EntrypointMessage picks a setter by the block the method number lies in; the
 * setter checks the payload, splits the number into input and bus, changes that send and then its
 * gangs. A message is passed on to the other objects when its setter returns true. In the other
 * direction the mixer calls the InformObjects methods, which build the method number from channel
 * and mix. No send value is kept here; only mReplyMessage is reused between calls.
 */
#include "StageBox/Core/InputToMatrixProxy.h"

#include "AES-Standards/Convert.h"
#include "AES-Standards/GainConvert.h"
#include "Common/StageBox/FollowPanSettingsBase.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixerInform.h"
#include "StageBox/Core/PanLookup.h"
#include "StageBox/Core/PanXFade.h"

namespace
{
// The blocks are spaced by exactly this count: 96 inputs times 56 mixes is 5376, or 0x1500, and
// 0x1000 + 0x1500 is 0x2500, where the pre block starts. Changing either factor means moving the
// block constants and kNumberOfParameters too.
constexpr UWORD kPerBlock = cInputMixer::kNumberOfInputs * cMixer::kNumberOfMixes;

// The upper end is excluded because the blocks adjoin: 0x2500 belongs to the pre block and not to
// the on block as well.
bool InBlock(UWORD method, UWORD block)
{
    return method >= block && method < block + kPerBlock;
}
} // namespace

cInputToMatrixProxy::cInputToMatrixProxy(const char* name, cInputMixer* inputMixer)
    : cNetObject(name, kNumberOfParameters, false, false), mInputMixer(inputMixer)
{
}

cInputToMatrixProxy::~cInputToMatrixProxy()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// Precondition: method lies in block, as InBlock tells; a smaller method would wrap round in the
// subtraction. For example 0x1073 in MATRIX_ON gives index 115, so input 115 / 56 = 2 and bus 115
// % 56 = 3.
void cInputToMatrixProxy::Split(UWORD method, UWORD block, UBYTE& input, UBYTE& bus)
{
    const UWORD index = UWORD(method - block);
    input = UBYTE(index / cMixer::kNumberOfMixes);
    bus = UBYTE(index % cMixer::kNumberOfMixes);
}

bool cInputToMatrixProxy::HasPayload(const cJVNetMessage& message, UWORD needed) const
{
    return cAudioDriver::HasPayload(message, needed, GetName());
}

void cInputToMatrixProxy::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    bool inform = false;
    if (InBlock(method, MATRIX_ON))
    {
        inform = SetMatrixOnSwitch(message);
    }
    else if (InBlock(method, MATRIX_PRE))
    {
        inform = SetMatrixPreSwitch(message);
    }
    else if (InBlock(method, MATRIX_GAIN))
    {
        inform = SetMatrixGain(message);
    }
    else if (InBlock(method, MATRIX_PAN))
    {
        inform = SetMatrixPan(message);
    }
    else
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Stays false for a refused message, so the other objects don't hear of a value that was not
    // taken.
    if (inform)
    {
        InformOtherObjects(message);
    }
}

bool cInputToMatrixProxy::SetMatrixOnSwitch(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    UBYTE input = 0;
    UBYTE bus = 0;
    Split(message.mMethod, MATRIX_ON, input, bus);
    const bool on = UBYTEToBool(message.GetDataBufferUBYTE(0));
    mInputMixer->SetMatrixOnSwitch(input, bus, on);
    // The addressed send is set first, then the gang update gets the same input, bus and value.
    mInputMixer->UpdateMatrixOnGangs(input, bus, on);
    return true;
}

bool cInputToMatrixProxy::SetMatrixPreSwitch(const cJVNetMessage& message)
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    UBYTE input = 0;
    UBYTE bus = 0;
    Split(message.mMethod, MATRIX_PRE, input, bus);
    const bool pre = UBYTEToBool(message.GetDataBufferUBYTE(0));
    mInputMixer->SetMatrixPreSwitch(input, bus, pre);
    mInputMixer->UpdateMatrixPreGangs(input, bus, pre);
    return true;
}

bool cInputToMatrixProxy::SetMatrixGain(const cJVNetMessage& message)
{
    if (!HasPayload(message, 2))
    {
        return false;
    }
    UBYTE input = 0;
    UBYTE bus = 0;
    Split(message.mMethod, MATRIX_GAIN, input, bus);
    const UWORD level = message.GetDataBufferUWORD(0);
    mInputMixer->SetMatrixGain(input, bus, UWORDToGain(level));
    // The gangs are given the level word as received, while the send itself takes the converted
    // gain.
    mInputMixer->UpdateMatrixGainGangs(input, bus, level);
    return true;
}

// Takes two forms: a position word alone, or a message of six bytes or more with the position at
// byte 2 and a frame count at byte 4. Lengths of 3 to 5 are refused, since they are too long for
// the first form and too short for the second.
bool cInputToMatrixProxy::SetMatrixPan(const cJVNetMessage& message)
{
    if (!HasPayload(message, 2))
    {
        return false;
    }
    UBYTE input = 0;
    UBYTE bus = 0;
    Split(message.mMethod, MATRIX_PAN, input, bus);
    UWORD position = message.GetDataBufferUWORD(0);
    UWORD frames = 0;
    if (message.GetLength() >= 3)
    {
        if (!HasPayload(message, 6))
        {
            return false;
        }
        // Replaces the word read from byte 0, which has no say in the long form.
        position = message.GetDataBufferUWORD(2);
        frames = message.GetDataBufferUWORD(4);
    }
    // The position indexes the pan tables.
    if (position > kPanLastPosition)
    {
        DEBUG_ERR_TRACE("%s: position %d of method 0x%X from handle %d refused", GetName(), int(position),
                        message.mMethod, message.mSource);
        return false;
    }
    if (mInputMixer->IsMixNumberFollowPanOn(bus))
    {
        // The pan follows the main pan: everyone, the sender too, is told it as it stands.
        InformParameterUWORD(message.mMethod, mInputMixer->GetAttributes(input).mMatrixPan[bus].GetCurrentPosition());
        return false;
    }
    // The mixer takes the position with eight fraction bits: position 64 goes in as 64 << 8 =
    // 16384. The range check above must come before the shift, which would push the high bits of a
    // large word out of the UWORD.
    mInputMixer->SetMatrixPan(mInputMixer->mAttributes, input, bus, UWORD(position << 8), frames, false);
    // Gangs are updated here only for an immediate change; with a frame count this call leaves
    // them out.
    if (frames == 0)
    {
        mInputMixer->UpdateMatrixPanGangs(input, bus, UBYTE(position));
    }
    return true;
}

// Sends one subscriber the present value of a send, read from the mixer's records, under the
// method number it asked for. Methods outside the four blocks go to the base class.
void cInputToMatrixProxy::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    UBYTE input = 0;
    UBYTE bus = 0;
    if (InBlock(sourceMethod, MATRIX_ON) || InBlock(sourceMethod, MATRIX_PRE))
    {
        const bool pre = InBlock(sourceMethod, MATRIX_PRE);
        Split(sourceMethod, pre ? MATRIX_PRE : MATRIX_ON, input, bus);
        const cMixer::sInputAttributes& r = mInputMixer->GetAttributes(input);
        // Each branch sets the length itself, because the reply message still has whatever the
        // last use left in it.
        mReplyMessage.SetLength(1);
        mReplyMessage.SetDataBufferUBYTE(BoolToUBYTE(pre ? r.mMatrixPre[bus] : r.mMatrixOn[bus]), 0);
    }
    else if (InBlock(sourceMethod, MATRIX_GAIN))
    {
        Split(sourceMethod, MATRIX_GAIN, input, bus);
        mReplyMessage.SetLength(2);
        mReplyMessage.SetDataBufferUWORD(GainToUWORD(mInputMixer->GetAttributes(input).mMatrixGain[bus].mCurrentGain),
                                         0);
    }
    else if (InBlock(sourceMethod, MATRIX_PAN))
    {
        Split(sourceMethod, MATRIX_PAN, input, bus);
        mReplyMessage.SetLength(2);
        mReplyMessage.SetDataBufferUWORD(mInputMixer->GetAttributes(input).mMatrixPan[bus].GetCurrentPosition(), 0);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    SyscallSendMessage(mReplyMessage);
}

// The reverse of Split: channel 2, mix 3 gives 0x1000 + 56 * 2 + 3 = 0x1073. The other three
// informs count the same way from their own blocks.
void cInputToMatrixProxy::InformObjectsOfNewMatrixOnSetting(UBYTE channel, UBYTE mix, bool on)
{
    InformParameterUBYTE(UWORD(MATRIX_ON + cMixer::kNumberOfMixes * channel + mix), BoolToUBYTE(on));
}

void cInputToMatrixProxy::InformObjectsOfNewMatrixPreSetting(UBYTE channel, UBYTE mix, bool pre)
{
    InformParameterUBYTE(UWORD(MATRIX_PRE + cMixer::kNumberOfMixes * channel + mix), BoolToUBYTE(pre));
}

void cInputToMatrixProxy::InformObjectsOfNewMatrixGainSetting(UBYTE channel, UBYTE mix, SWORD gain)
{
    InformParameterUWORD(UWORD(MATRIX_GAIN + cMixer::kNumberOfMixes * channel + mix), GainToUWORD(gain));
}

void cInputToMatrixProxy::InformObjectsOfNewMatrixPanSetting(UBYTE channel, UBYTE mix, const sPanXFade& pan,
                                                             UWORD frames)
{
    const UWORD method = UWORD(MATRIX_PAN + cMixer::kNumberOfMixes * channel + mix);
    // Without a subscriber the pan message is not built at all.
    if (!HasSubscribers(method))
    {
        return;
    }
    nMixerInform::InformPan(*this, mReplyMessage, method, pan, frames);
}
