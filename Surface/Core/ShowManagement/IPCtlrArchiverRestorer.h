#pragma once

// Which unit each IP controller and GPIO unit manager of the surface is
// attached to, in a show: "IPController/<label>_IPControllers.dat", version 1
// then 56 host names, one a line, in the holder's order. A store asks the
// holder for all 56 names at once and writes each reply as it comes; it ends
// with the 56th reply, or at the time-out when some never come (the names
// missing are then left out, traced). Registered for ticks to count that
// time-out. Made by the show file manager under the message-poll lock;
// syscall thread.
#include "Surface/Core/IPCtlrManagerHolderBase.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

#include <QFile>
#include <QString>
#include <QTextStream>

#include <memory>
#include <vector>

class cIPCtlrArchiverRestorer : public cArchiverRestorerSeekObjectBase
{
public:
    using eIPControllerManagerType = cIPCtlrManagerHolderBase::eIPControllerManagerType;

    static constexpr const char* IP_CTLR_SUBDIRECTORY = "IPController";
    static constexpr const char* IP_CTLR_BASE_FILE_NAME = "%1_IPControllers.dat";
    static constexpr UBYTE kFileVersion = 1;
    static constexpr UBYTE kNumberOfManagers = 56;
    // Five seconds of 20 ms ticks for all 56 replies.
    static constexpr UWORD kDefaultReplyTimeoutTicks = 250;

    // The holder is sought as prefix followed by holderName; label names the file.
    cIPCtlrArchiverRestorer(const char* ownName, const char* prefix, const char* holderName, const char* label);
    ~cIPCtlrArchiverRestorer() override;

    bool GetArchiveComplete() const override { return mArchiveComplete; }
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;
    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;

    // The 56 host names of a file's text, in the holder's order, missing lines empty; false, traced,
    // for another version.
    static bool ReadHostNames(QTextStream& stream, std::vector<QByteArray>& names);

    void PullSettings();
    void PushSettings(eIPControllerManagerType type, UBYTE number, const char* hostName);

    void SetReplyTimeoutTicks(UWORD ticks) { mReplyTimeoutTicks = ticks; }
    const QString& GetFileName() const { return mFileName; }
    const QString& GetTargetPath() const { return mTargetPath; }

private:
    void ArchiveSettings(const cJVNetMessage& reply);
    void FinishArchive();

    bool mArchiveComplete = false;
    bool mArchiving = false;
    UBYTE mRepliesReceived = 0;
    std::unique_ptr<QFile> mFile;
    std::unique_ptr<QTextStream> mStream;
    const QString mTargetPath;
    const QString mFileName;
    UWORD mTicksWaiting = 0;
    UWORD mReplyTimeoutTicks = kDefaultReplyTimeoutTicks;
};
