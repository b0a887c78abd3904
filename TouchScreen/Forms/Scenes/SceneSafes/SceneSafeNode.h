#pragma once

// A node of the safes grid (a cell, or a row or column header above cells):
// its global-safe overlay state, whether it is shown, its children, its
// parents and the nodes that stand for the same safe elsewhere (its twins).
// A change goes down to the children and over to the twins at once; parents
// recompute their aggregate state when a posted event (type 1004) arrives,
// once for any number of changes before it. GUI thread only: the overlay's
// records reach it through queued calls. Owned by the grid that made it.
#include <QList>
#include <QObject>
#include <QPointer>

class cSceneSafeNode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(eSceneSafeOn onGSO READ GetOnGSO WRITE setOnGSO NOTIFY onGSOChanged)
    Q_PROPERTY(bool exists READ GetExists WRITE SetExists NOTIFY existsChanged)
public:
    enum eSceneSafeOn
    {
        On = 0,
        Partial = 1,
        Off = 2
    };
    Q_ENUM(eSceneSafeOn)
    enum eNodeType
    {
        GlobalSafe = 0,
        GlobalSafeOverlay = 1,
        RecallFilter = 2,
        UpdateFilter = 3,
        RoleFilter = 4
    };
    Q_ENUM(eNodeType)
    // The event that asks a parent to recompute its overlay state.
    static constexpr int kGSOUpdateEvent = 1004;

    explicit cSceneSafeNode(QObject* parent = nullptr);

    eSceneSafeOn GetOnGSO() const { return mOnGSO; }
    bool GetExists() const { return mExists; }
    void SetExists(bool exists);

    // Makes child one of this node's children and this node one of its parents.
    void AddChild(cSceneSafeNode* child);
    // Both nodes follow each other's overlay state.
    static void MakeTwins(cSceneSafeNode* a, cSceneSafeNode* b);
    void SetUniqueTwin(cSceneSafeNode* twin) { mUniqueTwin = twin; }
    const QList<cSceneSafeNode*>& GetChildren() const { return mChildren; }
    const QList<cSceneSafeNode*>& GetParents() const { return mParents; }
    // The header above this node in its grid's column tree (a cell's column header, a header's
    // column root); null at the top and once that node is gone.
    void SetColumnParent(cSceneSafeNode* parent) { mColumnParent = parent; }
    cSceneSafeNode* GetColumnParent() const { return mColumnParent; }

    // The recursive setter: stores, tells, then twins, existing children (last first) and, queued, parents.
    void SetGlobalSafeOverlayState(eSceneSafeOn state);
    void PropagateGlobalSafeOverlay();

public slots:
    void setOnGSO(eSceneSafeOn state) { SetGlobalSafeOverlayState(state); }
    void toggleOnGSO() { SetGlobalSafeOverlayState(mOnGSO == On ? Off : On); }

signals:
    void onGSOChanged(cSceneSafeNode::eSceneSafeOn onGSO);
    void existsChanged(bool exists);

protected:
    void customEvent(QEvent* event) override;

private:
    void QueueParentUpdates();
    // A header's aggregate, passed to its twins without going down to their children.
    void StoreAggregate(eSceneSafeOn state);

    eSceneSafeOn mOnGSO = Off;
    bool mExists = true;
    bool mGSOUpdatePending = false;
    QList<cSceneSafeNode*> mChildren;
    QList<cSceneSafeNode*> mParents;
    QList<QPointer<cSceneSafeNode>> mTwins;
    QPointer<cSceneSafeNode> mUniqueTwin;
    QPointer<cSceneSafeNode> mColumnParent;
};

// A leaf of the grid: the node that stands for one safe flag.
class cSceneSafeCell : public cSceneSafeNode
{
    Q_OBJECT
public:
    using cSceneSafeNode::cSceneSafeNode;
};

// true gives On, false Off.
cSceneSafeNode::eSceneSafeOn BoolToOn(bool on);
// On gives true, Off false; Partial or another value is traced and counts as true.
bool OnToBool(cSceneSafeNode::eSceneSafeOn on);
