#pragma once

// One entry of the home screen's system-status tree (the console, a
// subsystem, an expander): its status rows, its messages, its children and
// the chained expander behind it, and a worst-of status that rolls up
// through the tree so that a folded entry still shows the worst thing below
// it. QML reads the tree through these properties only. GUI thread only;
// made by the status back end and the node constructors, destroyed with
// their Qt parents.
#include "TouchScreen/Core/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/Status/Status.h"

#include <QObject>
#include <QString>

class cKQSystemNode;
class cSystemNode;

typedef QQmlObjectListModel<cStatus> StatusModel;
typedef QQmlObjectListModel<cSystemNode> SystemNodeList;

class cSystemNode : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString subtitle READ GetSubtitle WRITE setSubtitle NOTIFY subtitleChanged)
    Q_PROPERTY(cStatus::eDeviceStatus displayStatus READ displayStatus NOTIFY combinedStatusChanged)
    Q_PROPERTY(cStatus::eDeviceStatus combinedStatus READ combinedStatus NOTIFY combinedStatusChanged)
    // The lists, as QML knows every list model.
    Q_PROPERTY(QQmlObjectListModelBase* statuses READ GetStatusesModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* messages READ GetMessagesModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* children READ GetChildrenModel CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* flattenedChildren READ GetFlattenedChildrenModel CONSTANT)
    // The chained expander, as a node: QML needs no more of it.
    Q_PROPERTY(cSystemNode* chainedChild READ GetChainedChildNode NOTIFY chainedChildChanged)
    Q_PROPERTY(int depth READ GetDepth WRITE setDepth NOTIFY depthChanged)
    Q_PROPERTY(eTabPosition tabPosition READ GetTabPosition WRITE setTabPosition NOTIFY tabPositionChanged)
    Q_PROPERTY(eExistance existance READ GetExistance WRITE setExistance NOTIFY existanceChanged)
    Q_PROPERTY(QString description READ GetDescription WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(bool visible READ IsVisible NOTIFY visibleChanged)
public:
    enum eTabPosition
    {
        FirstTab = 0,
        MiddleTab = 1,
        LastTab = 2,
    };
    Q_ENUM(eTabPosition)
    enum eExistance
    {
        DoesntExist = 0,
        Exists = 1,
        Existed = 2,
    };
    Q_ENUM(eExistance)

    cSystemNode(QString name, QString subtitle, QObject* parent);

    virtual void SetEditorOffline(bool offline);
    virtual bool visible() const { return true; }
    bool IsVisible() const { return visible(); }

    const QString& GetName() const { return mName; }
    const QString& GetSubtitle() const { return mSubtitle; }
    int GetDepth() const { return mDepth; }
    eTabPosition GetTabPosition() const { return mTabPosition; }
    eExistance GetExistance() const { return mExistance; }
    const QString& GetDescription() const { return mDescription; }
    StatusModel* GetStatuses() const { return mStatuses; }
    StatusModel* GetMessages() const { return mMessages; }
    SystemNodeList* GetChildren() const { return mChildren; }
    SystemNodeList* GetFlattenedChildren() const { return mFlattenedChildren; }
    QQmlObjectListModelBase* GetStatusesModel() const { return mStatuses; }
    QQmlObjectListModelBase* GetMessagesModel() const { return mMessages; }
    QQmlObjectListModelBase* GetChildrenModel() const { return mChildren; }
    QQmlObjectListModelBase* GetFlattenedChildrenModel() const { return mFlattenedChildren; }
    cKQSystemNode* GetChainedChild() const { return mChainedChild; }
    cSystemNode* GetChainedChildNode() const;
    cKQSystemNode* GetChainedParent() const { return mChainedParent; }

    cStatus::eDeviceStatus displayStatus() const;
    cStatus::eDeviceStatus combinedStatus() const;

    void AddMessage(cStatus* message);
    void RemoveMessage(cStatus* message);
    void AddChild(cSystemNode* child);
    void AddChainedChild(cKQSystemNode* next);
    void UpdateFlattenedChildren();
    static void AppendChildren(cSystemNode* node, SystemNodeList* list);
    // Opens the tabs down to the worst problem below the list.
    static void FocusWorstChild(SystemNodeList* list);

    Q_INVOKABLE void AddStatus(cStatus* status);
    Q_INVOKABLE void RemoveStatus(cStatus* status);

public slots:
    void setName(const QString& name);
    void setDepth(int depth);
    void setSubtitle(const QString& subtitle);
    void setTabPosition(cSystemNode::eTabPosition position);
    void acknowledgeMessage(cStatus* message);
    void clearMessages();
    void setExistance(cSystemNode::eExistance existance);
    void setDescription(const QString& description);
    void setChainedParent(cKQSystemNode* parent);

signals:
    void nameChanged(QString name);
    void subtitleChanged(QString subtitle);
    void combinedStatusChanged();
    void chainedChildChanged();
    void depthChanged(int depth);
    void tabPositionChanged(cSystemNode::eTabPosition position);
    void existanceChanged(cSystemNode::eExistance existance);
    void descriptionChanged(QString description);
    void visibleChanged();
    void requestFocus();

private:
    StatusModel* const mStatuses;
    StatusModel* const mMessages;
    SystemNodeList* const mChildren;
    SystemNodeList* const mFlattenedChildren;
    cKQSystemNode* mChainedChild = nullptr;
    cKQSystemNode* mChainedParent = nullptr;
    QString mName;
    QString mSubtitle;
    int mDepth = 0;
    eTabPosition mTabPosition = MiddleTab;
    eExistance mExistance = Exists;
    QString mDescription;
};

Q_DECLARE_METATYPE(cSystemNode*)
