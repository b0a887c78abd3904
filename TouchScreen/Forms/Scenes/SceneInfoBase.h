#pragma once

// One row of a scene list for the scene pages: what QML reads of a scene.
// The accessors are virtual, so that an item of its own (the "No Scene"
// choice) can stand in a list of scenes. GUI thread; owned by its Qt parent.
#include <QObject>
#include <QString>

class cSceneInfoBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName NOTIFY headerChanged)
    Q_PROPERTY(QString description READ GetDescription NOTIFY headerChanged)
    Q_PROPERTY(QString number READ GetNumber CONSTANT)
    Q_PROPERTY(int sceneNumberAsInt READ GetSceneNumberAsInt CONSTANT)
    Q_PROPERTY(bool exists READ GetExists NOTIFY headerChanged)
    Q_PROPERTY(bool locked READ GetLocked NOTIFY headerChanged)
    Q_PROPERTY(bool filter READ GetFilter NOTIFY headerChanged)
    Q_PROPERTY(bool crossFade READ GetCrossFade NOTIFY headerChanged)
    Q_PROPERTY(bool embeddedRecall READ GetEmbeddedRecall NOTIFY headerChanged)
    Q_PROPERTY(bool lastRecalled READ GetLastRecalled NOTIFY lastRecalledChanged)
    Q_PROPERTY(bool allowed READ GetAllowed NOTIFY allowedChanged)
    Q_PROPERTY(bool lastSelected READ GetLastSelected NOTIFY lastSelectedChanged)
    Q_PROPERTY(bool beingRecalled READ GetBeingRecalled NOTIFY beingRecalledChanged)
public:
    explicit cSceneInfoBase(QObject* parent = nullptr) : QObject(parent) {}
    ~cSceneInfoBase() override = default;

    virtual QString GetName() const { return QString(); }
    virtual QString GetDescription() const { return QString(); }
    virtual QString GetNumber() const { return QString(); }
    virtual int GetSceneNumberAsInt() const { return 0xFFFF; }
    virtual bool GetExists() const { return false; }
    virtual bool GetLocked() const { return false; }
    virtual bool GetFilter() const { return false; }
    virtual bool GetCrossFade() const { return false; }
    virtual bool GetEmbeddedRecall() const { return false; }
    virtual bool GetLastRecalled() const { return false; }
    virtual bool GetAllowed() const { return false; }
    virtual bool GetLastSelected() const { return false; }
    virtual bool GetBeingRecalled() const { return false; }

signals:
    void headerChanged();
    void lastRecalledChanged();
    void allowedChanged();
    void lastSelectedChanged();
    void beingRecalledChanged();
};
