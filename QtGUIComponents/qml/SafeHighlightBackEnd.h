#pragma once

// The back end of one scene-safe overlay ("SafeHighlightBackEnd" in "Trelon"
// 1.0): a page binds a channel, a safes tab and the grid columns and rows its
// section stands for. While the surface's safe switch shows the overlays, it
// shows the global-safe overlay state of the nearest grid node above all of
// the section's cells, and a touch by a user with the global scene-safe right
// toggles it. The node is looked up on connection, on a channel change and
// when the node it follows goes.
// GUI thread only: the safe switch, the node and the user profiles signal
// there (queued when emitted elsewhere). Made by QML with a parent; the
// channel and the node are watched, not owned. No lock.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class cChannel;
class cSceneSafeCell;

class cSafeHighlightBackEnd : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(cChannel* channel READ channel WRITE setChannel NOTIFY channelChanged)
    Q_PROPERTY(nSafeTypes::eSceneSafeTab sceneSafeTab READ sceneSafeTab WRITE setSceneSafeTab NOTIFY
                   sceneSafeTabChanged)
    Q_PROPERTY(QList<QVariant> sceneSafeColumns READ sceneSafeColumns WRITE setSceneSafeColumns NOTIFY
                   sceneSafeColumnsChanged)
    Q_PROPERTY(QList<QVariant> sceneSafeRows READ sceneSafeRows WRITE setSceneSafeRows NOTIFY sceneSafeRowsChanged)
    Q_PROPERTY(cSceneSafeNode::eSceneSafeOn safeState READ safeState WRITE setSafeState NOTIFY safeStateChanged)
    Q_PROPERTY(bool globalSceneSafePermission READ globalSceneSafePermission NOTIFY
                   globalSceneSafePermissionChanged)
public:
    static constexpr int kPermissionDeniedMilliseconds = 2000;

    explicit cSafeHighlightBackEnd(QObject* parent = nullptr);

    bool visible() const;
    QString text() const;
    cChannel* channel() const { return mChannel; }
    nSafeTypes::eSceneSafeTab sceneSafeTab() const { return mTab; }
    QList<QVariant> sceneSafeColumns() const { return mColumns; }
    QList<QVariant> sceneSafeRows() const { return mRows; }
    cSceneSafeNode::eSceneSafeOn safeState() const;
    bool globalSceneSafePermission() const { return mPermission; }
    // The node the overlay shows, or null.
    cSceneSafeNode* GetNode() const { return mNode; }

    void UpdatePermission();
    void AcquireNode();

    // The grid cell a section's column and row stand for on a channel, or null.
    static cSceneSafeCell* GetSafe(nSafeTypes::eSceneSafeTab tab, const cChannel* channel, UBYTE column, UBYTE row);
    static cSceneSafeCell* GetSafe(nSafeTypes::eSceneSafeTab tab, UBYTE columnType, UBYTE columnIndex, UBYTE rowType,
                                   UBYTE rowIndex);
    // The nearest node at or above both in the column tree, or null; null p gives q.
    static cSceneSafeNode* FindCommonParent(cSceneSafeNode* p, cSceneSafeNode* q);

public slots:
    void SetVisible(bool Visible);
    void setChannel(cChannel* Channel);
    void setSceneSafeTab(nSafeTypes::eSceneSafeTab sceneSafeTab);
    void setSceneSafeColumns(QVariantList SceneSafeColumns);
    void setSceneSafeRows(QVariantList SceneSafeRows);
    void setSafeState(cSceneSafeNode::eSceneSafeOn safeState);
    void connectToSceneSafeManager();
    void mousePressed();

signals:
    void visibleChanged(bool Visible);
    void textChanged(QString text);
    void channelChanged(cChannel* channel);
    void sceneSafeTabChanged(nSafeTypes::eSceneSafeTab sceneSafeTab);
    void sceneSafeColumnsChanged(QVariantList sceneSafeColumns);
    void sceneSafeRowsChanged(QVariantList sceneSafeRows);
    void safeStateChanged(cSceneSafeNode::eSceneSafeOn safeState);
    void globalSceneSafePermissionChanged();

private:
    void NodeDestroyed();
    static bool SameList(const QList<QVariant>& a, const QList<QVariant>& b);

    QPointer<cChannel> mChannel;
    bool mOverlaysVisible = false;
    nSafeTypes::eSceneSafeTab mTab = nSafeTypes::Inputs;
    QList<QVariant> mColumns;
    QList<QVariant> mRows;
    // The grid owns its nodes and may rebuild at any configuration change.
    QPointer<cSceneSafeNode> mNode;
    bool mPermission = false;
};
