#pragma once

// Puts one set of engine scene safes into a show and takes it back: asks its
// target (the global "Scene safe manager" or a "Role Scene Safe Manager %d")
// for its status, nine messages (a version byte, the seven family blocks and
// the mixer configuration), keeps its own copy of the set and writes it as
// "SceneSafes/<file>" (archiver version, status version, the set's scene-file
// form). A recall sends the nine messages back, only when the whole file was
// read. A target that is not found, refuses, sends a damaged status or stays
// silent past the time-out is left out of the show, traced. Made by the show
// file manager under the message-poll lock; syscall thread.
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

#include <QDir>
#include <QString>

#include <memory>

class QIODevice;

class cStageBoxSceneSafesArchiverRestorer : public cArchiverRestorerSeekObjectBase
{
public:
    static constexpr const char* kSubFolder = "SceneSafes";
    static constexpr UBYTE kFileVersion = 1;
    static constexpr int kNumberOfStatusMessages = 9;
    static constexpr UWORD kReplyTimeoutTicks = 250;

    // targetPath: the target's full name, with the engine prefix. Starts the find at once.
    cStageBoxSceneSafesArchiverRestorer(const char* ownName, const QString& targetPath, const QString& fileName);

    bool GetArchiveComplete() const override { return mArchiveComplete; }
    void Archive(QDir showFolder) override;
    void Restore(QDir showFolder, UBYTE showVersion) override;
    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;

    QString GetRelativePathFilename() const { return QString(kSubFolder) + "/" + mFileName; }
    const cStageBoxSceneSafesOrRecallFilter& GetKeptSafes() const { return *mSafes; }

    // The file's content: archiver version, status version, the set.
    void WriteToStream(QIODevice& device) const;
    // False, traced, unless the whole content was read; then the kept set and version are taken.
    bool ReadFromStream(QIODevice& device);

private:
    // True once the ninth message has arrived.
    bool TakeStatusMessage(const cJVNetMessage& message);
    void StoreStatus(const cJVNetMessage& reply);
    void WriteFile();
    void SendStatus();

    QString mTargetPath;
    QString mFileName;
    QDir mShowFolder;
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> mSafes;
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> mCollecting;
    UBYTE mStatusVersion = 0;
    UBYTE mCollectingVersion = 0;
    int mStage = 0;
    bool mCollectionDamaged = false;
    bool mArchiveComplete = false;
    int mState = 0;
    UWORD mTicksWaiting = 0;
};
