#pragma once

// What a scene-safes page binds to: its title, which state of the grid's
// cells it shows (global safe, recall, update or role filter), the lock, the
// dirty flag and the list of safes models, with "all on"/"all off". The page's
// Apply and Cancel come out as the apply and cancel signals, which its owner
// connects; the owner decides what they do and when the page is dirty. GUI
// thread only; a Qt child of its owner, which also owns the grid and models.
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"

#include <QObject>
#include <QString>

template <typename T>
class QQmlObjectListModel;
class QQmlObjectListModelBase;
class cSafesModel;
class cUISceneSafeManager;

class cSceneSafeFormBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* models READ GetModelsBase CONSTANT)
    Q_PROPERTY(bool locked READ GetLocked WRITE SetLocked NOTIFY lockedChanged)
    Q_PROPERTY(int nodeType READ GetNodeTypeInt CONSTANT)
    Q_PROPERTY(QString title READ GetTitle NOTIFY titleChanged)
    Q_PROPERTY(bool visible READ GetVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool dirty READ GetDirty WRITE setDirty NOTIFY dirtyChanged)
public:
    cSceneSafeFormBackend(cUISceneSafeManager* manager, QQmlObjectListModel<cSafesModel>* models,
                          cSceneSafeNode::eNodeType nodeType, bool dirty, QObject* parent);

    QQmlObjectListModel<cSafesModel>* GetModels() const { return mModels; }
    QQmlObjectListModelBase* GetModelsBase() const;
    cUISceneSafeManager* GetSceneSafeManager() const { return mSceneSafeManager; }
    bool GetLocked() const { return mLocked; }
    cSceneSafeNode::eNodeType GetNodeType() const { return mNodeType; }
    int GetNodeTypeInt() const { return int(mNodeType); }
    QString GetTitle() const { return mTitle; }
    bool GetVisible() const { return mVisible; }
    bool GetDirty() const { return mDirty; }

    // Each stores and emits its signal only on a change.
    void SetTitle(const QString& title);
    void SetLocked(bool locked);

signals:
    // From the page: its Apply (or Close) and Cancel buttons.
    void apply();
    void cancel();
    void lockedChanged(bool locked);
    void titleChanged(QString title);
    void visibleChanged(bool visible);
    void dirtyChanged(bool dirty);

public slots:
    // The page's state of every existing cell of every family, through each family's All cell; a
    // family without one (or whose All cell does not exist) is passed over.
    void setAll(cSceneSafeNode::eSceneSafeOn On);
    void setDirty(bool dirty);
    void setVisible(bool visible);

private:
    QQmlObjectListModel<cSafesModel>* const mModels;
    cUISceneSafeManager* const mSceneSafeManager;
    bool mLocked = false;
    const cSceneSafeNode::eNodeType mNodeType;
    QString mTitle;
    bool mVisible = false;
    bool mDirty;
};
