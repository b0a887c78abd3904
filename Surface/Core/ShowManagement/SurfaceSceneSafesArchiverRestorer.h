#pragma once

// Puts one set of surface scene safes into a show and takes it back: asks its
// target (the global "Surface Scene Safe Manager" or a "Surface Role Scene
// Safe Manager %d", sought without the engine prefix) for its status, one
// message (a version byte and the 274 flags), keeps its own copy of the set
// and writes it as "SceneSafes/<file>" (archiver version, status version, the
// set's scene-file form). A recall sends one message back, only when the whole
// file was read. A target that is not found, refuses, sends a damaged status
// or stays silent past the time-out is left out of the show, traced. Made by
// the show file manager under the message-poll lock; syscall thread.
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Surface/Core/ShowManagement/SceneSafesArchiverRestorerBase.h"

#include <QString>

class QIODevice;

class cSurfaceSceneSafesArchiverRestorer : public cSceneSafesArchiverRestorerBase
{
public:
    // targetPath: the target's full name. Starts the find at once.
    cSurfaceSceneSafesArchiverRestorer(const char* ownName, const QString& targetPath, const QString& fileName);

    const cSurfaceSceneSafesOrRecallFilter& GetKeptSafes() const { return mSafes; }

    void WriteToStream(QIODevice& device) const override;
    bool ReadFromStream(QIODevice& device) override;

    // The same content without an archiver: name is for the traces; version and safes change only on success.
    static void WriteContent(QIODevice& device, UBYTE statusVersion, const cSurfaceSceneSafesOrRecallFilter& safes);
    static bool ReadContent(QIODevice& device, const char* name, UBYTE& statusVersion,
                            cSurfaceSceneSafesOrRecallFilter& safes);

private:
    void StoreStatus(const cJVNetMessage& reply) override;
    void SendStatus() override;

    cSurfaceSceneSafesOrRecallFilter mSafes;
};
