#pragma once

// The back end of the copy-filter form: the scene list with a source and a
// target mark per scene (kept per scene object, so a scene keeps its marks in
// either list), marking targets one by one, all, none or by a range of rows,
// and on Apply the request to copy the source scene's recall filters into the
// marked scenes. Owned by the Scenes page back end; GUI thread only.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/BooleanRoleFilterModel.h"
#include "QtGUIComponents/DecorateProxyModel.h"
#include "TouchScreen/Forms/Scenes/SceneInfo.h"

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QVector>

class cSceneManagerIntermediateClient;

// Per scene: the source mark, then the target mark.
typedef cDecorateProxyModel<cSceneInfo*, bool, bool> SourceToTargetModel;

class cCopyFilterFormBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SourceToTargetModel* scenes READ GetScenes CONSTANT)
    Q_PROPERTY(cBooleanRoleFilterModel* targetScenes READ GetTargetScenesModel CONSTANT)
    Q_PROPERTY(bool viewingCueList READ GetViewingCueList WRITE setViewingCueList NOTIFY viewingCueListChanged)
    Q_PROPERTY(QString sourceSceneName READ GetSourceSceneName NOTIFY sourceSceneNameChanged)
public:
    static constexpr int kSourceMark = 0;
    static constexpr int kTargetMark = 1;

    cCopyFilterFormBackend(cSceneManagerIntermediateClient* client, QObject* parent = nullptr);

    SourceToTargetModel* GetScenes() const { return mScenes; }
    cBooleanRoleFilterModel* GetTargetScenesModel() const { return mTargetScenes; }
    bool GetViewingCueList() const { return mViewingCueList; }
    QString GetSourceSceneName() const { return mSourceSceneName; }
    UWORD GetSourceScene() const { return mSourceScene; }
    int SourceRole() const { return mScenes->FirstDecorationRole() + kSourceMark; }
    int TargetRole() const { return mScenes->FirstDecorationRole() + kTargetMark; }

    void ClearTargets(bool clearSource);
    // The marked scenes in the row order of the list shown.
    QList<UWORD> GetTargetScenes() const;

public slots:
    void setSourceScene(int SceneNumberAsInt);
    void selectAll();
    void selectNone();
    // One-based rows of the list shown, clamped to its rows.
    void selectRange(int StartSceneNumberAsInt, int EndSceneNumberAsInt);
    // Sends only when the user may edit scenes; targets no longer eligible are dropped first.
    void apply();
    void cancel();
    void setViewingCueList(bool viewingCueList);
    void UpdateModelData(QModelIndex topLeft, QModelIndex bottomRight, QVector<int> roles);

signals:
    void viewingCueListChanged(bool viewingCueList);
    void sourceSceneNameChanged(QString sourceSceneName);

private:
    // Not the source, allowed for the role, not locked, a scene within the list of 500.
    bool IsEligibleTarget(const cSceneInfo* scene) const;
    void EmitAllRows(int role);

    UWORD mSourceScene = 0;
    QString mSourceSceneName;
    SourceToTargetModel* mScenes = nullptr;
    cSceneManagerIntermediateClient* mClient;
    bool mViewingCueList = false;
    cBooleanRoleFilterModel* mTargetScenes = nullptr;
};
