#pragma once

// The item of one stored scene (0 to 499) in the scene client's lists: its
// header fields as the two scene data clients hold them, whether it was the
// last recalled, is being recalled and is allowed for the current role. Least
// form of the scene pages' item. GUI thread: the fields are read afresh by
// UpdateHeader (the client's queued header-change slot) and the client's
// queued recall signals; owned by the scene client as its Qt child.
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Scenes/SceneInfoBase.h"

class cSceneManagerIntermediateClient;

class cSceneInfo : public cSceneInfoBase
{
    Q_OBJECT
public:
    cSceneInfo(UWORD scene, cSceneManagerIntermediateClient* client, QObject* parent = nullptr);

    QString GetName() const override { return mName; }
    QString GetDescription() const override { return mDescription; }
    QString GetNumber() const override { return QString::number(int(mScene) + 1); }
    int GetSceneNumberAsInt() const override { return int(mScene) + 1; }
    bool GetExists() const override { return mExists; }
    bool GetLocked() const override { return mLocked; }
    bool GetFilter() const override { return mFilter; }
    bool GetCrossFade() const override { return mCrossFade; }
    bool GetEmbeddedRecall() const override { return mEmbeddedRecall; }
    bool GetLastRecalled() const override { return mLastRecalled; }
    bool GetAllowed() const override { return mAllowed; }
    bool GetBeingRecalled() const override { return mBeingRecalled; }
    UWORD GetSceneNumber() const { return mScene; }

    Q_INVOKABLE void store();
    Q_INVOKABLE void copy();
    Q_INVOKABLE void paste();
    Q_INVOKABLE void deleteScene();

public slots:
    void UpdateHeader();
    void UpdateAllowed();
    void LastRecalledChanged();
    void RecallActiveChanged();

private:
    UWORD mScene;
    cSceneManagerIntermediateClient* mClient;
    QString mName;
    QString mDescription;
    bool mExists = false;
    bool mLocked = false;
    bool mFilter = false;
    bool mCrossFade = false;
    bool mEmbeddedRecall = false;
    bool mLastRecalled = false;
    bool mAllowed = true;
    bool mBeingRecalled = false;
};
