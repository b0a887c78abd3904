#pragma once

// One level of the embedded-recall loop search: it fetches one scene of one
// unit and follows each embedded recall in it through a searcher of the next
// level, until a recall leads back to the host scene, the recalls run out or a
// unit cannot be searched. Every searcher of one search shares the status and
// the set of (unit, scene) pairs already examined; a pair met again is not
// followed twice, and a chain deeper than kMaximumDepth ends as LS_WARNING.
// Threads: constructed, examined (ExtractScene) and destroyed on the GUI
// thread, construction and destruction under the message-poll lock; replies
// arrive on the syscall thread under that lock. The waiting side never holds
// the poll lock. Lock order: the message-poll lock, then mMutex.
#include "Common/StageBox/StageBoxScene.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecall.h"

#include <QMutex>
#include <QSet>
#include <QString>
#include <QWaitCondition>

#include <memory>

namespace nEmbeddedRecall
{
class cLoopSearcher : public cSeekObject
{
public:
    static constexpr const char* kRootName = "Embedded Patch Loop Searcher Root";
    static constexpr const char* kChildNameFormat = "Embedded Patch Loop Searcher %02d";
    static constexpr UWORD M_GET_VERSION = 258;
    static constexpr UWORD M_GET_SCENE = 261;
    static constexpr int kWaitMilliseconds = 5000;
    // Searchers alive at once, the root included.
    static constexpr int kMaximumDepth = 16;

    // The pairs examined in one search, "unit name" and scene; owned by the caller of the root.
    typedef QSet<QPair<QString, UWORD>> tVisited;

    // Under the message-poll lock; seeks the unit's identification at once, or is ready at once for
    // a unit whose chain ends here. visited may be null (nothing is remembered then).
    cLoopSearcher(const char* name, const QString& hostUnitName, UWORD hostScene, const QString& targetUnitName,
                  eBoxType boxType, UWORD targetScene, eLoopSearcherStatus* status, tVisited* visited = nullptr);
    ~cLoopSearcher() override;

    // "Local Unit" and the alias are this unit; then the found units by find string.
    static eBoxType GetBoxType(const QString& unitName);

    void EntrypointMessage(cJVNetMessage& message) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

    // GUI thread, after ready: examines each embedded recall of the fetched scene in order.
    void ExtractScene();
    void ProcessPatch() { ExtractScene(); }
    // GUI thread, no poll lock held: true once ready, waiting at most kWaitMilliseconds.
    bool WaitForGetPatch();
    bool IsReady();

    static int GetNumberOfPatchLoopSearchers() { return mNumberOfPatchLoopSearchers; }
    const cStageBoxScene& GetScene() const { return *mScene; }

private:
    void ConnectToUnit();
    void ConnectToSceneManager();
    void GetVersion();
    void GetScene();
    void GotVersion(const cJVNetMessage& message);
    void SceneGotInfo(const cJVNetMessage& message);
    void ExtractSceneDataLength(const cJVNetMessage& message);
    void ExtractSceneData(const cJVNetMessage& message);
    void DetectPatchLoopOrRecurse(QString unitName, UWORD scene);
    // The path of an object on the target unit.
    QByteArray PathOf(const char* objectName) const;
    // Syscall thread, under the poll lock.
    void SetReady(bool ready);
    void SetStatus(eLoopSearcherStatus status);

    QString mHostUnitName;
    UWORD mHostScene;
    QString mTargetUnitName;
    eBoxType mBoxType;
    UWORD mTargetScene;
    eLoopSearcherStatus* mStatus;
    tVisited* mVisited;
    UWORD mSceneManagerConnection = kNoConnection;
    UWORD mSceneManagerHandle = kNoHandle;
    UWORD mIdentificationConnection = kNoConnection;
    UWORD mIdentificationHandle = kNoHandle;
    bool mWaitingForScene = false;
    bool mWaitingForVersion = false;
    // On the heap: a scene is large, and a search holds one per level.
    std::unique_ptr<cStageBoxScene> mScene;
    UBYTE mReplyCounter = 0;
    ULONG mReceived = 0;
    ULONG mDataLength = 0;
    bool mReady = false;
    // Set with ready, or when the searcher has given up: nothing more will come.
    bool mEnded = false;
    QMutex mMutex;
    QWaitCondition mWaitCondition;
    bool mSeekingIdentification = false;
    bool mSeekingSceneManager = false;

    // GUI thread only.
    static int mNumberOfPatchLoopSearchers;
};
} // namespace nEmbeddedRecall
