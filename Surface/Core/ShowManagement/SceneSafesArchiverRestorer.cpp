/*
 * Gathers one set of engine scene safes from nine ordered replies, keeps it, and turns it into
 * file bytes or into messages again. During a store each accepted reply reaches StoreStatus, which
 * fills a separate collecting set and copies it over the kept one only when no message was
 * damaged. A recall goes the other way: ReadFromStream replaces the kept set after checking the
 * whole block, then SendStatus sends it out. The kept set and its status version change together,
 * so a file or a sent status does not mix two collections.
 */
#include "Surface/Core/ShowManagement/SceneSafesArchiverRestorer.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QIODevice>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;

// The set's scene-file form: version, configuration, the flags, the end byte.
constexpr qint64 kBlockLength = 1 + sMixerConfigurationSettings::kFileLength + cFilter::kNumberOfStreamFlags + 1;
// ReadFromStream judges a file by this length, so a change in the flag count or the configuration
// size has to stop the build here. With the two head bytes in front, a full file is 76912 bytes
// long.
static_assert(kBlockLength == 76910, "the engine filter block");

// The nine status messages: version byte, parts 1 to 7, the mixer configuration.
constexpr UWORD kStatusLengths[] = {1,
                                    cFilter::kInputMessageLength,
                                    cFilter::kMixMessageLength,
                                    cFilter::kFXMessageLength,
                                    cFilter::kFXSendMessageLength,
                                    cFilter::kFXReturnMessageLength,
                                    cFilter::kDCAMessageLength,
                                    cFilter::kOtherMessageLength,
                                    sMixerConfigurationSettings::kJVNetMessageLength};
} // namespace

cStageBoxSceneSafesArchiverRestorer::cStageBoxSceneSafesArchiverRestorer(const char* ownName,
                                                                         const QString& targetPath,
                                                                         const QString& fileName)
    : cSceneSafesArchiverRestorerBase(ownName, targetPath, fileName, "whole status"),
      mSafes(std::make_unique<cFilter>()), mCollecting(std::make_unique<cFilter>())
{
    SeekObject(mTargetPath.toLocal8Bit().constData());
}

void cStageBoxSceneSafesArchiverRestorer::BeginCollecting()
{
    mStage = 0;
    mCollectionDamaged = false;
}

bool cStageBoxSceneSafesArchiverRestorer::TakeStatusMessage(const cJVNetMessage& message)
{
    const int stage = mStage;
    // The stage moves on even when the message turns out damaged, so the next reply is still
    // compared with its own expected length. After the last stage it wraps: (8 + 1) % 9 = 0.
    mStage = (mStage + 1) % kNumberOfStatusMessages;
    // Restarting the count here makes the time-out limit the gap between replies, not the length
    // of the whole collection.
    mTicksWaiting = 0;
    if (stage == 0)
    {
        // The version message opens a collection, so it sets the damage flag afresh. An empty
        // message counts as damaged and yields version 0 without its buffer being read.
        mCollectionDamaged = message.GetLength() != 1;
        mCollectingVersion = message.GetLength() >= 1 ? message.GetDataBufferUBYTE(0) : 0;
        return false;
    }
    const UWORD expected = kStatusLengths[stage];
    // The length is compared first, so a message of the wrong size is not handed to the part
    // reader.
    if (message.GetLength() != expected || !mCollecting->GetPartFromJVNetMessage(stage, message, 0))
    {
        DEBUG_ERR_TRACE("%s: status message %d of %d bytes is damaged (expected %d)", GetName(), stage,
                        int(message.GetLength()), int(expected));
        mCollectionDamaged = true;
    }
    // True for the ninth message even if it is damaged, so that StoreStatus can finish the store
    // at once instead of leaving it to the time-out.
    return stage == kNumberOfStatusMessages - 1;
}

void cStageBoxSceneSafesArchiverRestorer::StoreStatus(const cJVNetMessage& reply)
{
    if (!TakeStatusMessage(reply))
    {
        return;
    }
    if (mCollectionDamaged)
    {
        DEBUG_ERR_TRACE("%s: damaged status from \"%s\"; left out of the show", GetName(), qPrintable(mTargetPath));
    }
    else
    {
        *mSafes = *mCollecting;
        mStatusVersion = mCollectingVersion;
        // The store is not complete yet: the return skips the flag below, which TakeFileWritten
        // sets when the disk worker reports.
        WriteFile();
        return;
    }
    mArchiveComplete = true;
}

void cStageBoxSceneSafesArchiverRestorer::WriteToStream(QIODevice& device) const
{
    const char head[2] = {char(kFileVersion), char(mStatusVersion)};
    device.write(head, 2);
    device << *mSafes;
}

bool cStageBoxSceneSafesArchiverRestorer::ReadFromStream(QIODevice& device)
{
    char head[2];
    if (device.read(head, 2) != 2)
    {
        DEBUG_ERR_TRACE("%s: truncated scene safes file", GetName());
        return false;
    }
    if (UBYTE(head[0]) != kFileVersion)
    {
        DEBUG_ERR_TRACE("Invalid StageBox Global Scene Safes Version: %d", int(UBYTE(head[0])));
        return false;
    }
    // The reader takes what it can; only a whole block that ends where it should counts.
    const qint64 start = device.pos();
    // Reading goes into a scratch set, so a file that fails the checks below leaves the kept set
    // and its version as they were.
    auto read = std::make_unique<cFilter>();
    device >> *read;
    const qint64 length = device.pos() - start;
    const bool whole = length == kBlockLength || length == kBlockLength - 1; // version 1 lacks one flag
    char last = 0;
    // Steps back over the last byte and reads it again: the right length alone does not show that
    // the block closes with its end byte.
    if (!whole || !device.seek(device.pos() - 1) || !device.getChar(&last) || UBYTE(last) != cFilter::kStreamEnd)
    {
        DEBUG_ERR_TRACE("%s: scene safes in the file are not whole; the target keeps its safes", GetName());
        return false;
    }
    *mSafes = *read;
    mStatusVersion = UBYTE(head[1]);
    return true;
}

void cStageBoxSceneSafesArchiverRestorer::SendStatus()
{
    if (!mFound)
    {
        return;
    }
    // One message is addressed once and then refilled for each part, in the order in which a store
    // receives them.
    cJVNetMessage message;
    message.mConnectionId = mTargetConnectionId;
    message.mDestination = mTargetHandle;
    message.mSource = GetHandle();
    message.mMethod = M_ALL_SET_CURRENT_STORE;
    message.SetLength(1);
    message.SetDataBufferUBYTE(mStatusVersion, 0);
    SyscallSendMessage(message);
    for (int part = 1; part <= cFilter::kNumberOfMessageParts; ++part)
    {
        mSafes->AddPartToJVNetMessage(part, message);
        SyscallSendMessage(message);
    }
}
