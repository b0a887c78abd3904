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
#include "Surface/Core/ShowManagement/SceneSafesArchiverRestorerBase.h"

#include <QString>

#include <memory>

class QIODevice;

class cStageBoxSceneSafesArchiverRestorer : public cSceneSafesArchiverRestorerBase
{
public:
    static constexpr int kNumberOfStatusMessages = 9;

    // targetPath: the target's full name, with the engine prefix. Starts the find at once.
    cStageBoxSceneSafesArchiverRestorer(const char* ownName, const QString& targetPath, const QString& fileName);

    const cStageBoxSceneSafesOrRecallFilter& GetKeptSafes() const { return *mSafes; }

    void WriteToStream(QIODevice& device) const override;
    bool ReadFromStream(QIODevice& device) override;

private:
    void BeginCollecting() override;
    // True once the ninth message has arrived.
    bool TakeStatusMessage(const cJVNetMessage& message);
    void StoreStatus(const cJVNetMessage& reply) override;
    void SendStatus() override;

    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> mSafes;
    std::unique_ptr<cStageBoxSceneSafesOrRecallFilter> mCollecting;
    UBYTE mCollectingVersion = 0;
    int mStage = 0;
    bool mCollectionDamaged = false;
};
