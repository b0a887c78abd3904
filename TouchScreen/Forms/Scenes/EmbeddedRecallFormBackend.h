#pragma once

// The back end of the "Embedded Recall" pop-up of the Scenes page: the host
// scene's embedded recalls, the units a new one may target (this unit and
// the consoles and devices found on the network), the target scene with its
// name, the loop check before a store, and the store and delete themselves.
// GUI thread; GotNewPatch and SetAddPatchName are called on the syscall
// thread and only post their results to it. The intermediates are created,
// replaced and deleted under the message-poll lock, which every call into
// them holds; the loop check blocks the GUI thread without holding it.
#include "JVNet/Core/Types.h"
#include "JVNet/QT/UnitFinder.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecall.h"
#include "TouchScreen/Forms/Scenes/EmbeddedRecallInfo.h"
#include "TouchScreen/Forms/Scenes/UnitInfo.h"

#include <QList>
#include <QObject>
#include <QString>

class cEmbeddedPatchRecallInt;
class cEmbeddedPatchRecallPatchNameInt;
class cScene;
class cStageBoxScene;
class cUIRoleManager;

class cEmbeddedRecallFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cUnitInfo>* units READ GetUnits CONSTANT)
    Q_PROPERTY(int currentIndex READ GetCurrentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QQmlObjectListModel<cEmbeddedRecallInfo>* embeddedRecalls READ GetEmbeddedRecalls CONSTANT)
    Q_PROPERTY(int minSceneNumber READ GetMinSceneNumber WRITE setMinSceneNumber NOTIFY minSceneNumberChanged)
    Q_PROPERTY(int maxSceneNumber READ GetMaxSceneNumber WRITE setMaxSceneNumber NOTIFY maxSceneNumberChanged)
    Q_PROPERTY(QString selectedSceneName READ GetSelectedSceneName WRITE setSelectedSceneName NOTIFY
                   selectedSceneNameChanged)
public:
    static constexpr const char* kRecallIntermediateName = "Embedded Patch Recall Intermediate";
    static constexpr const char* kPatchNameIntermediateName = "Embedded Patch Recall Patch Naming Intermediate";
    // How long a unit change waits for the system builder to finish its links.
    static constexpr int kBuilderWaitMilliseconds = 2000;

    cEmbeddedRecallFormBackend(const cControlData& controlData, cUIRoleManager* roleManager,
                               QObject* parent = nullptr);
    ~cEmbeddedRecallFormBackend() override;

    void DestroyDrivers();
    // Syscall thread: the scene is copied and listed on the GUI thread.
    void GotNewPatch(cStageBoxScene& scene);
    void SetAddPatchName(QString name);
    void UpdateSceneNumberRange();
    void setSceneRange(UWORD min, UWORD max);

    QQmlObjectListModel<cUnitInfo>* GetUnits() const { return mUnits; }
    QQmlObjectListModel<cEmbeddedRecallInfo>* GetEmbeddedRecalls() const { return mEmbeddedRecalls; }
    int GetCurrentIndex() const { return mCurrentIndex; }
    int GetMinSceneNumber() const { return mMinSceneNumber; }
    int GetMaxSceneNumber() const { return mMaxSceneNumber; }
    QString GetSelectedSceneName() const { return mSelectedSceneName; }
    int GetHostScene() const { return mHostScene; }
    // For tests: the intermediates, null after DestroyDrivers.
    cEmbeddedPatchRecallInt* GetRecallIntermediate() const { return mRecallInt; }
    cEmbeddedPatchRecallPatchNameInt* GetPatchNameIntermediate() const { return mPatchNameInt; }

signals:
    void currentIndexChanged(int currentIndex);
    void minSceneNumberChanged(int minSceneNumber);
    void maxSceneNumberChanged(int maxSceneNumber);
    void selectedSceneNameChanged(QString selectedSceneName);
    // For a caller that hands over a heap scene or a name from another thread; the syscall thread's
    // results are posted instead, as it holds the message-poll lock.
    void GotNewPatchSignal(cScene* Patch);
    void SetAddPatchNameSignal(QString PatchName);

public slots:
    void UnitChanged(int index);
    bool unitNameConflict(QString UnitName);
    nEmbeddedRecall::eLoopSearcherStatus checkForLoops(int HostSceneNumberAsInt, QString UnitName,
                                                       int SceneNumberAsInt);
    void deleteEmbeddedRecall(int HostSceneNumberAsInt, int Index);
    void populateUnitsCombo();
    void UnitFound(sUnit FoundUnit);
    void UnitLost(sUnit LostUnit);
    bool IsThisUnit(sUnit Unit);
    void SetAddPatchNameSlot(QString PatchName);
    void CurrentRoleChanged(UBYTE CurrentRoleID);
    void RoleProfileChanged(UBYTE RoleID);
    void setHostScene(int SceneNumberAsInt);
    void setTargetScene(int SceneNumberAsInt);
    void storeEmbeddedRecall(int HostSceneNumberAsInt, QString UnitName, int SceneNumberAsInt, int DelayTime);
    void setMinSceneNumber(int minSceneNumber);
    void setMaxSceneNumber(int maxSceneNumber);
    void setCurrentIndex(int currentIndex);
    void GotNewPatchSlot(cScene* Patch);
    void newUnitSelected();
    void setSelectedSceneName(QString selectedSceneName);

private:
    void ConnectSignals();
    // Lists the scene's embedded recalls in stored order. GUI thread.
    void ListEmbeddedRecalls(const cScene& scene);
    void CreateIntermediates();
    void AppendThisUnit();
    bool HoldsUnit(const sUnit& unit) const;
    // Whether the user may change the host scene's embedded recalls now; traces why not.
    bool MayEditHostScene(int hostScene, const char* action) const;

    cEmbeddedPatchRecallInt* mRecallInt = nullptr;
    cEmbeddedPatchRecallPatchNameInt* mPatchNameInt = nullptr;
    UWORD mRoleFirstScene = 0xFFFF;
    UWORD mRoleLastScene = 0xFFFF;
    QList<sUnit> mFoundUnits;
    QQmlObjectListModel<cEmbeddedRecallInfo>* mEmbeddedRecalls = nullptr;
    int mMinSceneNumber = 0;
    int mMaxSceneNumber = nEmbeddedRecall::kLastScene;
    QQmlObjectListModel<cUnitInfo>* mUnits = nullptr;
    int mCurrentIndex = 0;
    UWORD mTargetScene = 0;
    QString mSelectedSceneName;
    cUIRoleManager* mRoleManager;
    // The host scene last asked for, -1 before the first.
    int mHostScene = -1;
};
