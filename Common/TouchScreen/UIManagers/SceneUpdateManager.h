#pragma once

// The touch screen's model of one scene update: the scene list with a
// per-scene choice of the scenes to update ("selectedForUpdate", kept per
// scene item, so it survives a switch to the cue list and back), the chosen
// scenes, and the request to the scene client with the manual update filter.
// A choice that stops being selectable (locked, not allowed, gone) is dropped.
// GUI thread; the client's signals reach it queued. Made by the UI manager
// holder, which owns it; it owns its models, pop-up back end and blocking
// widget as Qt children, and neither the client nor the safe manager.
#include "Common/SceneManager.h"
#include "QtGUIComponents/BooleanRoleFilterModel.h"
#include "QtGUIComponents/DecorateProxyModel.h"
#include "QtGUIComponents/Widgets/SceneUpdateBlockingWidget.h"
#include "TouchScreen/Forms/Scenes/SceneInfo.h"

#include <QModelIndex>
#include <QObject>
#include <QVector>

class cManualUpdateSafesPopup;
class cNotificationPopupProxy;
class cSceneManagerIntermediateClient;
class cUISceneSafeManager;

typedef cDecorateProxyModel<cSceneInfo*, bool> UpdateModel;

class cSceneUpdateManager : public QObject, public cSceneUpdateBlockingWidget::cSource
{
    Q_OBJECT
    Q_PROPERTY(QObject* manualUpdateSafes READ GetManualUpdateSafesObject CONSTANT)
    Q_PROPERTY(bool validLastSceneRecalled READ GetValidLastSceneRecalled WRITE setValidLastSceneRecalled NOTIFY
                   validLastSceneRecalledChanged)
    Q_PROPERTY(bool viewingCueList READ GetViewingCueList WRITE setViewingCueList NOTIFY viewingCueListChanged)
    Q_PROPERTY(QObject* scenes READ GetScenesObject CONSTANT)
    Q_PROPERTY(QObject* scenesToUpdate READ GetScenesToUpdateObject CONSTANT)
public:
    static constexpr const char* kSelectedRoleName = "selectedForUpdate";
    static constexpr int kPopupMs = 2000;

    // popups: null takes the UI manager holder's.
    cSceneUpdateManager(cSceneManagerIntermediateClient* client, cUISceneSafeManager* safeManager,
                        QObject* parent = nullptr, cNotificationPopupProxy* popups = nullptr);

    UpdateModel* GetScenes() const { return mScenes; }
    cBooleanRoleFilterModel* GetScenesToUpdate() const { return mScenesToUpdate; }
    cManualUpdateSafesPopup* GetManualUpdateSafes() const { return mManualUpdateSafes; }
    cSceneUpdateBlockingWidget* GetBlockingWidget() const { return mBlockingWidget; }
    QObject* GetManualUpdateSafesObject() const;
    QObject* GetScenesObject() const;
    QObject* GetScenesToUpdateObject() const;
    bool GetValidLastSceneRecalled() const { return mValidLastSceneRecalled; }
    bool GetViewingCueList() const { return mViewingCueList; }
    static bool IsSelectable(const cSceneInfo* scene);

    // cSceneUpdateBlockingWidget::cSource
    nSceneUpdate::eScope GetLocalSceneUpdateScope() const override;
    nSceneUpdate::eScope GetRemoteSceneUpdateScope() const override;
    QObject* SceneUpdateStatusSender() const override;

public slots:
    void selectAll();
    void selectNone();
    // 1-based scene numbers of the rows; rows outside the model are left out.
    void selectRange(int StartSceneNumberAsInt, int EndSceneNumberAsInt);
    void UpdateModelData(QModelIndex topLeft, QModelIndex bottomRight, QVector<int> roles);
    void applyUpdate();
    void LastSceneRecalledChanged(UWORD scene);
    void SceneUpdateCompleteSlot();
    void AutoUpdateStatusChangedSlot(bool active);
    nSceneUpdate::eScope GetSceneUpdateScope() const override;
    void setValidLastSceneRecalled(bool validLastSceneRecalled);
    void setViewingCueList(bool ViewingCueList);

signals:
    void validLastSceneRecalledChanged(bool validLastSceneRecalled);
    void viewingCueListChanged(bool viewingCueList);
    void updateComplete();

private:
    void ConnectSignalSlots();
    void SetChosen(int row, bool chosen);

    cSceneManagerIntermediateClient* mClient;
    cNotificationPopupProxy* mPopups;
    bool mValidLastSceneRecalled = false;
    UpdateModel* mScenes = nullptr;
    cBooleanRoleFilterModel* mScenesToUpdate = nullptr;
    cManualUpdateSafesPopup* mManualUpdateSafes = nullptr;
    bool mViewingCueList = false;
    cSceneUpdateBlockingWidget* mBlockingWidget = nullptr;
};
