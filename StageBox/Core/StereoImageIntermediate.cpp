/*
 * Keeps the width and mode of two neighbouring inputs equal by relaying parameter messages between
 * them and a pair-level parameter. The constructor queues links from both inputs' image objects to
 * this object's own parameters. An incoming message is then sorted by its method number: a pair or
 * first-input value is stored and passed on, while a second-input value is only compared with the
 * stored one. New subscribers are answered from the stored values.
 */
#include "StageBox/Core/StereoImageIntermediate.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/StereoImage.h"

#include <cstdio>

namespace
{
// The block name serves as the format string and takes the input number counted from 1, so input 0
// is named with 1. The result must match the name the input channel gives its image, or the links
// find no partner.
std::string ImageName(int input)
{
    char name[64];
    snprintf(name, sizeof(name), cInputChannel::kBlockNames[cInputChannel::BLOCK_STEREO_IMAGE], input + 1);
    return name;
}
} // namespace

cStereoImageIntermediate::cStereoImageIntermediate(const char* name, UBYTE firstInput)
    : cNetObject(name, kNumberOfParameters, false, false), mFirstInput(firstInput)
{
    CreateAssignments();
}

cStereoImageIntermediate::~cStereoImageIntermediate()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// The second image belongs to input mFirstInput + 1. Each image parameter is tied to a parameter
// of its own here, so that EntrypointMessage can tell from the method number alone which input
// reported.
void cStereoImageIntermediate::CreateAssignments()
{
    const char* self = GetName();
    const std::string first = ImageName(mFirstInput);
    const std::string second = ImageName(mFirstInput + 1);
    cAudioDriver::QueueLinkCommand(first.c_str(), cStereoImage::kWidthParameter, self, kFirstWidthParameter, false,
                                   true, true);
    cAudioDriver::QueueLinkCommand(first.c_str(), cStereoImage::kModeParameter, self, kFirstModeParameter, false,
                                   true, true);
    cAudioDriver::QueueLinkCommand(second.c_str(), cStereoImage::kWidthParameter, self, kSecondWidthParameter, false,
                                   true, true);
    cAudioDriver::QueueLinkCommand(second.c_str(), cStereoImage::kModeParameter, self, kSecondModeParameter, false,
                                   true, true);
}

void cStereoImageIntermediate::EntrypointMessage(cJVNetMessage& message)
{
    // For the pair's and the first input's parameters the two numbers passed on are the ones that
    // did not send the value, so the sender is not informed of its own change.
    switch (message.mMethod)
    {
    case kPairWidthParameter:
        NewValue(message, true, kFirstWidthParameter, kSecondWidthParameter);
        break;
    case kFirstWidthParameter:
        NewValue(message, true, kPairWidthParameter, kSecondWidthParameter);
        break;
    case kPairModeParameter:
        NewValue(message, false, kFirstModeParameter, kSecondModeParameter);
        break;
    case kFirstModeParameter:
        NewValue(message, false, kPairModeParameter, kSecondModeParameter);
        break;
    case kSecondWidthParameter:
        NewSecondValue(message, true);
        break;
    case kSecondModeParameter:
        NewSecondValue(message, false);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

// A width needs two bytes of payload and a mode one; a shorter message changes nothing. The value
// is stored before Inform, which sends the stored one. With width 40 from the first input, mWidth
// becomes 40 and the pair and second-input parameters are both informed of 40.
void cStereoImageIntermediate::NewValue(const cJVNetMessage& message, bool width, UWORD other1, UWORD other2)
{
    if (!cAudioDriver::HasPayload(message, width ? 2 : 1, GetName()))
    {
        return;
    }
    if (width)
    {
        mWidth = message.GetDataBufferUWORD(0);
    }
    else
    {
        mMode = message.GetDataBufferUBYTE(0);
    }
    Inform(other1, width);
    Inform(other2, width);
    InformOtherObjects(message);
}

void cStereoImageIntermediate::NewSecondValue(const cJVNetMessage& message, bool width)
{
    if (!cAudioDriver::HasPayload(message, width ? 2 : 1, GetName()))
    {
        return;
    }
    // The stored value wins. If mWidth is 100 and the second input reports 60, 100 is sent back on
    // the same parameter; a later report of 100 matches and triggers no further correction, so the
    // exchange ends.
    const bool strays = width ? message.GetDataBufferUWORD(0) != mWidth : message.GetDataBufferUBYTE(0) != mMode;
    if (strays)
    {
        Inform(message.mMethod, width);
    }
    InformOtherObjects(message);
}

void cStereoImageIntermediate::Inform(UWORD method, bool width)
{
    if (width)
    {
        InformParameterUWORD(method, mWidth);
    }
    else
    {
        InformParameterUBYTE(method, mMode);
    }
}

void cStereoImageIntermediate::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case kPairWidthParameter:
    {
        // The answer carries the subscriber's own method number, not this object's, since the two
        // sides number their parameters independently.
        cJVNetMessage answer;
        answer.mConnectionId = connectionId;
        answer.mDestination = handle;
        answer.mSource = GetHandle();
        answer.mMethod = destinationMethod;
        answer.AppendDataBufferUWORD(mWidth);
        SyscallSendMessage(answer);
        break;
    }
    case kPairModeParameter:
        SendUBYTE(connectionId, handle, destinationMethod, mMode);
        break;
    // These four serve the links to the two images, so only the pair parameters give a new
    // subscriber a value.
    case kFirstWidthParameter:
    case kFirstModeParameter:
    case kSecondWidthParameter:
    case kSecondModeParameter:
        DEBUG_ERR_TRACE("No one should sync to this parameter");
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}
