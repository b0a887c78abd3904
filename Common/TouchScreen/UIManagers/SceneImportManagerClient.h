#pragma once

// The touch screen's client of the surface's "Scene Import Manager": asks it
// to load a stored show, keeps the 500 scene headers it publishes for that
// show, asks it to import one scene, and passes both results on as Qt
// signals. Messages and the seek reply arrive on the syscall thread; the
// headers are written there and read under mHeaderMutex from any thread; the
// signals reach the pages queued. Made by the UI manager holder under the
// message-poll lock, which calls DestroyDrivers under that lock first.
#include "Common/SceneHeader.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/ShowManagement/SceneImportManager.h"
#include "Surface/Core/ShowManagement/ShowKey.h"

#include <QMutex>
#include <QObject>

#include <atomic>
#include <vector>

class cJVNetMessage;

class cSceneImportManagerClient : public QObject, public cSeekObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "Scene Import Manager Client";
    static constexpr UWORD kNumberOfScenes = cSceneImportManager::kNumberOfScenes;
    static constexpr UWORD kNumberOfParameters = cSceneImportManager::kNumberOfParameters;
    static constexpr UWORD kFirstHeaderMethod = cSceneImportManager::FIRST_HEADER_PARAMETER;
    static constexpr UWORD kLastHeaderMethod = UWORD(kFirstHeaderMethod + kNumberOfScenes - 1);

    explicit cSceneImportManagerClient(QObject* parent);
    ~cSceneImportManagerClient() override;

    void CreateAssignments();
    // Caller holds the message-poll lock.
    void DestroyDrivers();

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // GUI thread; nothing is sent before the seek has been answered. False when nothing was sent.
    bool LoadShow(const sShowKey& key);
    bool ImportScene(UWORD showScene, UWORD targetScene);

    // Any thread: a copy of header n of the loaded show; an empty header, after a trace, past 499.
    cSceneHeader GetSceneHeader(UWORD scene) const;

signals:
    void LoadShowResultReceived(nSceneImport::eLoadShowResult Result);
    void ImportSceneResultReceived(nSceneImport::eImportSceneResult Result);

private:
    void NewHeaderMessage(const cJVNetMessage& message);
    bool SendToPeer(cJVNetMessage& message);

    mutable QMutex mHeaderMutex;
    std::vector<cSceneHeader> mHeaders;
    // The peer's connection ID (high half) and handle, and whether the seek was answered: written on
    // the syscall thread, read on the GUI thread.
    std::atomic<ULONG> mPeerAddress{0xFFFFFFFF};
    std::atomic<bool> mPeerFound{false};
};
