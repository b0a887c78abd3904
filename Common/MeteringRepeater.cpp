#include "Common/MeteringRepeater.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

cMeteringRepeater::cMeteringRepeater(const char* name, cNonVolatileStorageManager* storage, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, false, false)
{
    if (storage == nullptr)
    {
        return;
    }
    mStored = std::make_unique<tStoredBallistics>();
    if (!mStored->Take(*storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        LoadDefaults();
        mStored->WriteGuards();
    }
}

cMeteringRepeater::~cMeteringRepeater()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cMeteringRepeater::LoadDefaults()
{
    const sBallistics defaults;
    mInMemory = defaults;
    if (mStored)
    {
        mStored->Get<STORED_RISE>().Write(defaults.mRiseStep);
        mStored->Get<STORED_FALL>().Write(defaults.mFallStep);
        mStored->Get<STORED_HOLD>().Write(defaults.mPeakHoldCount);
    }
}

SWORD cMeteringRepeater::GetRiseStep() const
{
    return mStored ? mStored->Get<STORED_RISE>().Read() : mInMemory.mRiseStep;
}

SWORD cMeteringRepeater::GetFallStep() const
{
    return mStored ? mStored->Get<STORED_FALL>().Read() : mInMemory.mFallStep;
}

UWORD cMeteringRepeater::GetPeakHoldCount() const
{
    return mStored ? mStored->Get<STORED_HOLD>().Read() : mInMemory.mPeakHoldCount;
}

void cMeteringRepeater::SetBallistics(SWORD riseStep, SWORD fallStep, UWORD peakHoldCount)
{
    mInMemory = sBallistics{riseStep, fallStep, peakHoldCount};
    if (mStored)
    {
        mStored->Get<STORED_RISE>().Write(riseStep);
        mStored->Get<STORED_FALL>().Write(fallStep);
        mStored->Get<STORED_HOLD>().Write(peakHoldCount);
    }
}

// ---------------------------------------------------------------- status

void cMeteringRepeater::SendStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply(kStatusLength);
    reply.SetDataBufferUBYTE(kStatusVersion, 0);
    reply.SetDataBufferSWORD(GetRiseStep(), 1);
    reply.SetDataBufferSWORD(GetFallStep(), 3);
    reply.SetDataBufferUWORD(GetPeakHoldCount(), 5);
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    SyscallSendMessage(reply);
}

void cMeteringRepeater::SetStatus(const cJVNetMessage& message)
{
    if (message.GetLength() < kStatusLength)
    {
        DEBUG_ERR_TRACE("%s: status of %d bytes, %d expected; nothing changed", GetName(), message.GetLength(),
                        kStatusLength);
        return;
    }
    if (message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("%s: status version %d, %d expected; nothing changed", GetName(),
                        message.GetDataBufferUBYTE(0), kStatusVersion);
        return;
    }
    SetBallistics(message.GetDataBufferSWORD(1), message.GetDataBufferSWORD(3), message.GetDataBufferUWORD(5));
}

// ---------------------------------------------------------------- messages

void cMeteringRepeater::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case PROCESSED_RTA:
        RepeatMeteringCombinedProcessedRTA(message);
        break;
    case PROCESSED_SONOGRAM:
        RepeatMeteringCombinedProcessedSonogram(message);
        break;
    case CHANNEL_SELECT:
    case CHANNEL_SELECT + 1:
        // The selection is the touch-screen repeater's to read.
        return;
    case M_ALL_GET_CURRENT_STORE:
        SendStatus(message);
        return;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE:
        LoadDefaults();
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Mirrored repeaters take the data as received.
    InformOtherObjects(message);
}

bool cMeteringRepeater::IsOverloaded()
{
    if (mOverloaded || SyscallGetNumberOfMessagesInBuffer() > kMaximumWaitingForAnyFrame)
    {
        ++mSkippedFrames;
        return true;
    }
    return false;
}

void cMeteringRepeater::RepeatMeteringCombinedProcessedRTA(cJVNetMessage& message)
{
    RepeatOn(message, PROCESSED_RTA_OUT);
}

void cMeteringRepeater::RepeatMeteringCombinedProcessedSonogram(cJVNetMessage& message)
{
    RepeatOn(message, PROCESSED_SONOGRAM_OUT);
}

void cMeteringRepeater::RepeatOn(cJVNetMessage& message, UWORD method)
{
    if (IsOverloaded())
    {
        return;
    }
    const UWORD connectionId = message.mConnectionId;
    const UWORD destination = message.mDestination;
    const UWORD source = message.mSource;
    const UWORD received = message.mMethod;
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = method;
    InformOtherObjects(message);
    message.mConnectionId = connectionId;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = received;
}

// ---------------------------------------------------------------- links

bool cMeteringRepeater::QueueLink(const char* sourcePath, UWORD sourceParameter, UWORD destinationParameter,
                                  bool sync, bool remove, bool datagram, bool bothWays) const
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("Link from \"%s\" to \"%s\" refused: there is no system builder", sourcePath, GetName());
        return false;
    }
    if (sourcePath == nullptr || sourcePath[0] == '\0' ||
        strlen(sourcePath) >= size_t(sParameterLinkingCommand::kPathLength) ||
        strlen(GetName()) >= size_t(sParameterLinkingCommand::kPathLength))
    {
        DEBUG_ERR_TRACE("Link to \"%s\" refused: paths must be 1 to %d characters", GetName(),
                        sParameterLinkingCommand::kPathLength - 1);
        return false;
    }
    sParameterLinkingCommand command;
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    strcpy(command.mSourcePath, sourcePath);
    strcpy(command.mDestinationPath, GetName());
    command.mDatagram = datagram;
    command.mSync = sync;
    command.mRemove = remove;
    command.mBidirectional = bothWays;
    return gSystemBuilder->AddLinkCommandToList(command, bothWays);
}

void cMeteringRepeater::CreateAssignments(const char* sourceName, UBYTE remove, bool datagram, eUnitType unitType)
{
    // A half-size console has one channel selector.
    const int selectors = unitType == TRELON_HALF ? 1 : 2;
    for (int selector = 0; selector < selectors; ++selector)
    {
        char selectorName[sParameterLinkingCommand::kPathLength];
        snprintf(selectorName, sizeof(selectorName), kChannelSelectorNameFormat, selector + 1);
        QueueLink(selectorName, kChannelSelectorSelection, UWORD(CHANNEL_SELECT + selector), true, remove != 0, false,
                  true);
    }
    for (UWORD frame = 0; frame < kNumberOfFrames; ++frame)
    {
        QueueLink(sourceName, UWORD(kSourcesFirstFrame + frame), UWORD(FIRST_FRAME + frame), false, remove != 0,
                  datagram, false);
    }
}

void cMeteringRepeater::CreateRTAAssignments(const char* sourceName, UBYTE remove, bool datagram)
{
    QueueLink(sourceName, PROCESSED_RTA, PROCESSED_RTA, false, remove != 0, datagram, false);
    QueueLink(sourceName, PROCESSED_SONOGRAM, PROCESSED_SONOGRAM, false, remove != 0, datagram, false);
}
