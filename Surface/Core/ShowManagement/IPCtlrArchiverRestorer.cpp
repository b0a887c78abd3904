/*
 * Stores the host names kept by the sought holder object in a text file and sends them back from
 * it on a recall. A store runs in stages: Archive opens the file, PullSettings asks for the names,
 * EntrypointMessage hands the replies to ArchiveSettings, and the last reply or ActionTick's
 * time-out leads to FinishArchive. Names are written in the order the replies arrive, so the
 * file's order rests on replies keeping the order of the requests. While mArchiving is set, mFile
 * and mStream must be open. Restore does its work in one call, and both directions walk the
 * managers through ForEachManager.
 */
#include "Surface/Core/ShowManagement/IPCtlrArchiverRestorer.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <cstring>

namespace
{
// Every manager in the file's order: type by type, number by number.
template <typename tVisit> void ForEachManager(tVisit&& visit)
{
    // The visits must add up to kNumberOfManagers: a store ends by that count and Restore takes
    // one name per visit from a list of that size.
    for (UBYTE type = 0; type < cIPCtlrManagerHolderBase::NUMBER_OF_MANAGER_TYPES; ++type)
    {
        for (UBYTE number = 0; number < cIPCtlrManagerHolderBase::GetNumberOfManagers(type); ++number)
        {
            visit(cIPCtlrManagerHolderBase::eIPControllerManagerType(type), number);
        }
    }
}
} // namespace

cIPCtlrArchiverRestorer::cIPCtlrArchiverRestorer(const char* ownName, const char* prefix, const char* holderName,
                                                 const char* label)
    : cArchiverRestorerSeekObjectBase(ownName, true), mTargetPath(QString(prefix) + holderName),
      mFileName(QString(IP_CTLR_BASE_FILE_NAME).arg(label))
{
    SeekObject(mTargetPath.toLocal8Bit().constData());
}

cIPCtlrArchiverRestorer::~cIPCtlrArchiverRestorer()
{
    // The stream points at the file and flushes into it when destroyed, so it goes first.
    mStream.reset();
    mFile.reset();
}

void cIPCtlrArchiverRestorer::Archive(QDir showFolder)
{
    if (!mFound)
    {
        DEBUG_ERR_TRACE("Archive called before IPManagerHolder found");
        // A store that cannot start is still reported complete, so that a caller polling
        // GetArchiveComplete does not wait for it; the failures below do the same.
        mArchiveComplete = true;
        return;
    }
    // A store that starts while the last is still waiting drops what that one had.
    mStream.reset();
    mFile.reset();
    mArchiving = false;
    mArchiveComplete = false;
    const QString folder = showFolder.absolutePath() + "/" + IP_CTLR_SUBDIRECTORY;
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Could not create path %s", qPrintable(folder));
        mArchiveComplete = true;
        return;
    }
    mFile = std::make_unique<QFile>(folder + "/" + mFileName);
    if (!mFile->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(mFileName));
        mFile.reset();
        mArchiveComplete = true;
        return;
    }
    mStream = std::make_unique<QTextStream>(mFile.get());
    *mStream << int(kFileVersion) << "\n";
    PullSettings();
}

void cIPCtlrArchiverRestorer::PullSettings()
{
    mArchiving = true;
    // This is the number of the reply awaited next, not of those received: it stands at 56 when 55
    // have come, and the 56th then ends the store.
    mRepliesReceived = 1;
    mTicksWaiting = 0;
    ForEachManager([this](eIPControllerManagerType type, UBYTE number) {
        QByteArray request;
        request.append(char(type));
        request.append(char(number));
        SendToTarget(cIPCtlrManagerHolderBase::M_GET_TARGET_HOST_NAME, request);
    });
}

void cIPCtlrArchiverRestorer::EntrypointMessage(cJVNetMessage& message)
{
    if (mArchiving && (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL))
    {
        if (IsFromTarget(message))
        {
            ArchiveSettings(message);
        }
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cIPCtlrArchiverRestorer::ArchiveSettings(const cJVNetMessage& reply)
{
    QByteArray name;
    if (reply.mMethod == M_REPLY_OK)
    {
        // The name ends at its NUL or at the end of the data.
        const char* text = reinterpret_cast<const char*>(reply.GetDataBuffer());
        name = QByteArray(text, int(strnlen(text, reply.GetLength())));
    }
    else
    {
        // A refused name still takes up its line below, or the names after it would move to the
        // wrong managers.
        DEBUG_ERR_TRACE("%s: host name %d refused; stored empty", GetName(), int(mRepliesReceived));
    }
    *mStream << QString::fromLocal8Bit(name) << "\n";
    const UBYTE count = mRepliesReceived;
    mRepliesReceived = UBYTE(count + 1);
    if (count == kNumberOfManagers)
    {
        FinishArchive();
    }
}

void cIPCtlrArchiverRestorer::ActionTick()
{
    if (!mArchiving)
    {
        return;
    }
    // The ticks count from the requests and replies do not restart them: at the default of 250,
    // the 250th tick ends the store.
    if (++mTicksWaiting < mReplyTimeoutTicks)
    {
        return;
    }
    DEBUG_ERR_TRACE("%s: %d of %d host names from \"%s\" within %d ticks; the rest are left out of the show",
                    GetName(), int(mRepliesReceived) - 1, int(kNumberOfManagers), qPrintable(mTargetPath),
                    int(mReplyTimeoutTicks));
    FinishArchive();
}

void cIPCtlrArchiverRestorer::FinishArchive()
{
    // Both buffers are emptied, the stream's and then the file's, because a failed write may show
    // only then.
    mStream->flush();
    if (mStream->status() != QTextStream::Ok || !mFile->flush())
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(mFileName));
    }
    mStream.reset();
    mFile->close();
    mFile.reset();
    mArchiving = false;
    mArchiveComplete = true;
}

void cIPCtlrArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    cShowFolderFile file(showFolder.absolutePath() + "/" + IP_CTLR_SUBDIRECTORY + "/" + mFileName);
    if (!file.exists())
    {
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not read from file %s", qPrintable(mFileName));
        return;
    }
    QTextStream stream(&file);
    std::vector<QByteArray> names;
    // The whole list is read before a name is sent, so a wrong version changes nothing at the
    // holder.
    if (!ReadHostNames(stream, names))
    {
        return;
    }
    size_t next = 0;
    ForEachManager([&](eIPControllerManagerType type, UBYTE number) {
        PushSettings(type, number, names[next++].constData());
    });
}

bool cIPCtlrArchiverRestorer::ReadHostNames(QTextStream& stream, std::vector<QByteArray>& names)
{
    names.clear();
    if (nStatusFile::ReadVersion(stream) != kFileVersion)
    {
        DEBUG_ERR_TRACE("Invalid IP Controller Version");
        return false;
    }
    for (UBYTE manager = 0; manager < kNumberOfManagers; ++manager)
    {
        // Lines missing at the end give empty names; a NUL would end the name on the wire anyway.
        QByteArray name = stream.readLine().trimmed().toLocal8Bit();
        const int nul = name.indexOf('\0');
        names.push_back(nul < 0 ? name : name.left(nul));
    }
    return true;
}

void cIPCtlrArchiverRestorer::PushSettings(eIPControllerManagerType type, UBYTE number, const char* hostName)
{
    // The name is cut at the maximum length and its NUL added after it: "desk" goes out as 2 + 4 +
    // 1 = 7 bytes, an empty name as 3.
    const size_t length = strnlen(hostName, cIPCtlrManagerHolderBase::kMaximumHostNameLength);
    QByteArray data;
    data.append(char(type));
    data.append(char(number));
    data.append(hostName, int(length));
    data.append('\0');
    SendToTarget(cIPCtlrManagerHolderBase::M_SET_TARGET_HOST_NAME, data);
}
