#pragma once

// One row of a scene list for the scene pages: what QML reads and writes of a
// scene. The base stores its fields and its setters emit every time, so that
// an item of its own (the "No Scene" choice) can stand in a list of scenes;
// cSceneInfo overrides the setters to compare and to ask the scene manager.
// GUI thread; owned by its Qt parent.
#include <QObject>
#include <QString>

class cSceneInfoBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString description READ GetDescription WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString number READ GetNumber CONSTANT)
    Q_PROPERTY(int sceneNumberAsInt READ GetSceneNumberAsInt CONSTANT)
    Q_PROPERTY(bool exists READ GetExists WRITE setExists NOTIFY existsChanged)
    Q_PROPERTY(bool locked READ GetLocked WRITE setLocked NOTIFY lockedChanged)
    Q_PROPERTY(bool filter READ GetFilter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(bool crossFade READ GetCrossFade WRITE setCrossFade NOTIFY crossFadeChanged)
    Q_PROPERTY(bool embeddedRecall READ GetEmbeddedRecall WRITE setEmbeddedRecall NOTIFY embeddedRecallChanged)
    Q_PROPERTY(bool lastRecalled READ GetLastRecalled WRITE setLastRecalled NOTIFY lastRecalledChanged)
    Q_PROPERTY(bool allowed READ GetAllowed WRITE setAllowed NOTIFY allowedChanged)
    Q_PROPERTY(bool lastSelected READ GetLastSelected WRITE setLastSelected NOTIFY lastSelectedChanged)
    Q_PROPERTY(bool beingRecalled READ GetBeingRecalled NOTIFY beingRecalledChanged)
public:
    explicit cSceneInfoBase(QObject* parent = nullptr, const QString& name = QString(), bool exists = false,
                            bool locked = false, bool filter = false, bool crossFade = false,
                            bool embeddedRecall = false, bool lastRecalled = false, bool allowed = false,
                            bool lastSelected = false, const QString& description = QString());
    ~cSceneInfoBase() override;

    virtual QString GetName() const { return mName; }
    QString GetDescription() const { return mDescription; }
    // No scene: an empty number and the all-ones 16-bit value.
    virtual QString GetNumber() const;
    virtual int GetSceneNumberAsInt() const;
    bool GetExists() const { return mExists; }
    bool GetLocked() const { return mLocked; }
    bool GetFilter() const { return mFilter; }
    bool GetCrossFade() const { return mCrossFade; }
    bool GetEmbeddedRecall() const { return mEmbeddedRecall; }
    bool GetLastRecalled() const { return mLastRecalled; }
    bool GetAllowed() const { return mAllowed; }
    bool GetLastSelected() const { return mLastSelected; }
    bool GetBeingRecalled() const { return mBeingRecalled; }

public slots:
    virtual void setName(QString name);
    virtual void setDescription(QString description);
    virtual void setExists(bool exists);
    virtual void setLocked(bool locked);
    virtual void setFilter(bool filter);
    virtual void setCrossFade(bool crossFade);
    virtual void setEmbeddedRecall(bool embeddedRecall);
    virtual void setLastRecalled(bool lastRecalled);
    virtual void setAllowed(bool allowed);
    virtual void setLastSelected(bool lastSelected);
    virtual void setBeingRecalled(bool beingRecalled);

signals:
    void nameChanged(QString name);
    void descriptionChanged(QString description);
    void existsChanged(bool exists);
    void lockedChanged(bool locked);
    void filterChanged(bool filter);
    void crossFadeChanged(bool crossFade);
    void embeddedRecallChanged(bool embeddedRecall);
    void lastRecalledChanged(bool lastRecalled);
    void allowedChanged(bool allowed);
    void lastSelectedChanged(bool lastSelected);
    void beingRecalledChanged(bool beingRecalled);
    // A running recall of some scene was cancelled.
    void recallCancelled();

protected:
    QString mName;
    bool mExists;
    bool mLocked;
    bool mFilter;
    bool mCrossFade;
    bool mEmbeddedRecall;
    bool mLastRecalled;
    bool mAllowed;
    bool mLastSelected;
    QString mDescription;
    bool mBeingRecalled = false;
};
