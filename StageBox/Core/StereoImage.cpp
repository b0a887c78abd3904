/*
 * Keeps one channel's width and mode in guarded storage and passes them to the driver, to
 * listening objects and to scene messages. Changes arrive as single parameters, as a whole status,
 * or as a reset to defaults; each path stores first and then calls UpdateDriver, which reads the
 * values back from storage. Whether those values reach the driver depends on the pair's stereo
 * flag, held here as a copy of the engine's configuration.
 */
#include "StageBox/Core/StereoImage.h"

#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/StereoImageDriver.h"
#include "StageBox/Core/VXIdentification.h"

cStereoImage::cStereoImage(const char* name, cStereoImageDriver* driver, UBYTE channel,
                           cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters, false), mDriver(driver), mChannel(channel)
{
    // The storage must be taken before anything below reads the width or mode, and the pair flag
    // must be known before UpdateDriver chooses between stored and unity settings.
    const bool sentinelsCorrect = mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName());
    mIsStereo = ReadPairIsStereo();
    if (sentinelsCorrect)
    {
        UpdateDriver();
    }
    else
    {
        LoadDefaults();
        mStored.WriteGuards();
    }
    // Whatever the loading did, a fresh block starts untracked and unchanged.
    mStoreTracking = cCurrentStoreTracking(false);
}

cStereoImage::~cStereoImage()
{
    // Unregistering is conditional because the object may be deleted without being registered.
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cStereoImage::ReadPairIsStereo() const
{
    // Without the engine's identification (a block built on its own) every pair is mono.
    const int pair = mChannel / 2;
    // Channels 6 and 7 both give pair 3 and so share one flag. The range check has to precede the
    // array access below.
    if (gVXIdentification == nullptr || pair >= sIPStereoConfigurationData::kNumberOfInputPairs)
    {
        return false;
    }
    return gVXIdentification->GetInputStereoConfiguration().mIsStereo[pair];
}

void cStereoImage::UpdateDriver()
{
    if (mDriver == nullptr)
    {
        return;
    }
    if (mIsStereo)
    {
        mDriver->SetStereoImage(GetWidth(), GetMode());
    }
    else
    {
        // The stored values stay as they are: with width 40 stored on a mono channel, GetWidth
        // still returns 40 while the driver gets 100.
        mDriver->SetStereoImage(nStereoImage::kMaximumWidth, nStereoImage::LEFT_RIGHT_STEREO_IMAGE_MODE);
    }
}

void cStereoImage::LoadDefaults()
{
    mStoreTracking.MarkChanged();
    mStored.Get<STORED_WIDTH>().Write(nStereoImage::kMaximumWidth);
    mStored.Get<STORED_MODE>() = nStereoImage::LEFT_RIGHT_STEREO_IMAGE_MODE;
    // Driver and listeners are served after both writes, since each reads the new values through
    // the getters.
    UpdateDriver();
    InformObjectsOfNewSettings();
}

void cStereoImage::NewInputStereoConfiguration()
{
    const bool stereo = ReadPairIsStereo();
    // The comparison keeps a channel's settings when only other pairs changed. The flag is updated
    // before LoadDefaults because UpdateDriver, called from there, depends on it.
    if (stereo != mIsStereo)
    {
        mIsStereo = stereo;
        LoadDefaults();
    }
}

void cStereoImage::InformObjectsOfNewSettings()
{
    InformParameterUWORD(kWidthParameter, GetWidth());
    InformParameterUBYTE(kModeParameter, GetMode());
}

void cStereoImage::EntrypointMessage(cJVNetMessage& message)
{
    // Scene methods are offered to the store tracking first; a true result means the message is
    // dealt with. The callbacks let it apply, collect or reset this block's state, subject to the
    // recall filter.
    if (mStoreTracking.AnswerSceneMethod(message, GetHandle(), GetName(),
                                  cCurrentStoreTracking::SceneCalls([this](const cJVNetMessage& m) { SetStatus(m); },
                                                                    [this](cJVNetMessage& r) { AppendStatus(r); },
                                                                    [this] { LoadDefaults(); }, mRecallFilter)))
    {
        return;
    }
    switch (message.mMethod)
    {
    case kWidthParameter:
    case kModeParameter:
        SetValue(message, true);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cStereoImage::SetValue(const cJVNetMessage& message, bool relay)
{
    const bool width = message.mMethod == kWidthParameter;
    // The width needs two payload bytes and the mode one; a shorter message is dropped before
    // anything is marked or stored.
    if (!cAudioDriver::HasPayload(message, width ? 2 : 1, GetName()))
    {
        return;
    }
    mStoreTracking.MarkChanged();
    if (width)
    {
        mStored.Get<STORED_WIDTH>().Write(message.GetDataBufferUWORD(0));
    }
    else
    {
        mStored.Get<STORED_MODE>() = message.GetDataBufferUBYTE(0);
    }
    UpdateDriver();
    if (relay)
    {
        // Passes on the message itself, so listeners hear only of the parameter that changed, not
        // of both.
        InformOtherObjects(message);
    }
}

void cStereoImage::SetStatus(const cJVNetMessage& message)
{
    // One byte is enough to read the version; the full length is checked only once the version is
    // known to be 1.
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != STEREO_IMAGE_VERSION1)
    {
        DEBUG_ERR_TRACE("Invalid version %d", int(version));
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    // Byte 0 is the version, bytes 1 and 2 the width, byte 3 the mode. AppendStatus must write the
    // same layout.
    const UWORD width = message.GetDataBufferUWORD(1);
    const UBYTE mode = message.GetDataBufferUBYTE(3);
    // An identical status causes no storage write, driver call or notification, but still counts
    // as a change for the store tracking.
    if (width != GetWidth() || mode != GetMode())
    {
        mStored.Get<STORED_WIDTH>().Write(width);
        mStored.Get<STORED_MODE>() = mode;
        UpdateDriver();
        InformObjectsOfNewSettings();
    }
    mStoreTracking.MarkChanged();
}

void cStereoImage::AppendStatus(cJVNetMessage& reply) const
{
    reply.AppendDataBufferUBYTE(STEREO_IMAGE_VERSION1);
    reply.AppendDataBufferUWORD(GetWidth());
    reply.AppendDataBufferUBYTE(GetMode());
}

// Sends the current value to the one object named by connection and handle, under the method
// number it asked for; other parameters go to the base class.
void cStereoImage::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod == kModeParameter)
    {
        SendUBYTE(connectionId, handle, destinationMethod, GetMode());
        return;
    }
    if (sourceMethod != kWidthParameter)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    answer.AppendDataBufferUWORD(GetWidth());
    SyscallSendMessage(answer);
}
