#pragma once

// The item of one stored scene (0 to 499) in the scene client's lists: its
// header fields as the two scene data clients hold them (the engine's first,
// the surface's where either side counts), whether it was the last recalled,
// is being recalled and is allowed for the current role; and the page's edits
// and scene operations, passed to the scene manager through the client.
// GUI thread: the fields are read afresh by UpdateHeader (the client's queued
// header-change slot) and the client's recall signals; owned by the scene
// client as its Qt child.
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Scenes/SceneInfoBase.h"

class cSceneManagerIntermediateClient;

class cSceneInfo : public cSceneInfoBase
{
    Q_OBJECT
public:
    cSceneInfo(UWORD scene, cSceneManagerIntermediateClient* client, QObject* parent = nullptr);

    // Shown one-based; the number as an int is the zero-based scene number.
    QString GetNumber() const override { return QString::number(int(mScene) + 1); }
    int GetSceneNumberAsInt() const override { return int(mScene); }
    UWORD GetSceneNumber() const { return mScene; }

    // Re-reads the header; the lock is signalled every time, the texts only on a change.
    void UpdateHeader();
    // Q_INVOKABLE: the cross-fade time of the engine's header copy in milliseconds.
    Q_INVOKABLE double getCrossFadeTimeInMS() const;

public slots:
    void setName(QString name) override;
    void setDescription(QString description) override;
    void setExists(bool exists) override;
    void setLocked(bool locked) override;
    void setFilter(bool filter) override;
    void setCrossFade(bool crossFade) override;
    void setEmbeddedRecall(bool embeddedRecall) override;
    void setLastRecalled(bool lastRecalled) override;
    void setAllowed(bool allowed) override;
    void setLastSelected(bool lastSelected) override;
    // Only the scene the client is recalling turns true.
    void setBeingRecalled(bool beingRecalled) override;

    void store();
    void deleteScene();
    void copy();
    void paste();
    void UpdateLastRecalled(UWORD SceneNumber);
    // The current role's range again (the client calls it on a role change).
    void UpdateAllowed();

private:
    struct sHeader
    {
        QString mName;
        QString mDescription;
        bool mExists = false;
        bool mLocked = false;
        bool mFilter = false;
        bool mEmbeddedRecall = false;
        UWORD mCrossFadeTime = 0;
    };
    sHeader ReadHeader() const;

    cSceneManagerIntermediateClient* mClient;
    UWORD mScene;
};
