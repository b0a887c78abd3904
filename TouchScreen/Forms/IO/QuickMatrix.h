#pragma once

// The Qt Quick item behind every patch matrix of the I/O page: a grid of row groups (channels, FX
// outputs, PAFL legs or sockets) against column groups (socket locations), each switched on and off
// by a tab, with one header region per group on the page's two header surfaces and one cell region
// per pair inside the item, laid edge to edge. It turns one finger or the mouse into patching (a tap
// toggles, a drag in patch mode marks a run) and asks the page's "confirmPopup" before taking over a
// used crosspoint. Abstract: the derived matrix gives tabs, cells, crosspoint state and patching.
// Made by its QML page; GUI thread only; owns its tab models, regions, cells and highlighters; no lock.
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "TouchScreen/Forms/IO/PatchingMatrixTypes.h"
#include "Common/TouchScreen/UIManagers/Socket.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QQuickItem>
#include <QTouchEvent>

class cAudioSendReceivePointManager;
class cChannel;
class cIOCell;
class cIORow;
class cPatchingMatrixColumnHeaderRegion;
class cPatchingMatrixRegion;
class cPatchingMatrixRowHeaderRegion;
class cSocketManager;
class QQmlComponent;

class cQuickMatrix : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(ePatchingMatrixType type READ type CONSTANT)
    Q_PROPERTY(double cellSize READ cellSize WRITE setCellSize NOTIFY cellSizeChanged)
    Q_PROPERTY(QQuickItem* columnHeaderSurface READ columnHeaderSurface WRITE setColumnHeaderSurface NOTIFY
                   columnHeaderSurfaceChanged)
    Q_PROPERTY(QQuickItem* rowHeaderSurface READ rowHeaderSurface WRITE setRowHeaderSurface NOTIFY
                   rowHeaderSurfaceChanged)
    Q_PROPERTY(QQmlObjectListModelBase* socketTabModel READ socketTabModelBase CONSTANT)
    Q_PROPERTY(QQmlObjectListModelBase* channelTabModel READ channelTabModelBase CONSTANT)
    Q_PROPERTY(bool mayAssign READ mayAssign WRITE setMayAssign NOTIFY mayAssignChanged)
    Q_PROPERTY(bool dragAssignActive READ dragAssignActive WRITE setDragAssignActive NOTIFY dragAssignActiveChanged)
    Q_PROPERTY(bool havePermission READ havePermission WRITE setHavePermission NOTIFY havePermissionChanged)
    Q_PROPERTY(bool radioMode READ radioMode WRITE setRadioMode NOTIFY radioModeChanged)
    Q_PROPERTY(cQtIntegerSwitchDriver* vsModeDriver READ vsModeDriver WRITE setVSModeDriver NOTIFY vsModeDriverChanged)
    Q_PROPERTY(bool warnReassign READ warnReassign WRITE setWarnReassign NOTIFY warnReassignChanged)

public:
    enum eDragDirection : int
    {
        UP_LEFT = 0,
        UP = 1,
        UP_RIGHT = 2,
        RIGHT = 3,
        DOWN_RIGHT = 4,
        DOWN = 5,
        DOWN_LEFT = 6,
        LEFT = 7,
    };
    Q_ENUM(eDragDirection)

    using tAssignment = QPair<cIORow*, cSocket*>;
    using tCrosspoint = QPair<int, int>;
    using tTabModel = QQmlObjectListModel<cTabInfo>;

    static constexpr double kDefaultCellSize = 50.0;
    static constexpr int kNoDragTouch = -3;
    static constexpr const char* kHighlighterUrl = "qrc:/Forms/IO/CellHighlighter.qml";
    static constexpr const char* kColumnHeaderCellUrl = "qrc:/Forms/IO/ColumnHeaderCell.qml";

    cQuickMatrix(ePatchingMatrixType type, nPermissions::eUserPermissions permission, QQuickItem* parent = nullptr);
    ~cQuickMatrix() override;

    ePatchingMatrixType type() const { return mType; }
    double cellSize() const { return mCellSize; }
    QQuickItem* columnHeaderSurface() const { return mColumnHeaderSurface; }
    QQuickItem* rowHeaderSurface() const { return mRowHeaderSurface; }
    tTabModel* socketTabModel() const { return mSocketTabModel; }
    tTabModel* channelTabModel() const { return mChannelTabModel; }
    QQmlObjectListModelBase* socketTabModelBase() const { return mSocketTabModel; }
    QQmlObjectListModelBase* channelTabModelBase() const { return mChannelTabModel; }
    bool mayAssign() const { return mMayAssign; }
    bool dragAssignActive() const { return mDragAssignActive; }
    bool havePermission() const { return mHavePermission; }
    bool radioMode() const { return mRadioMode; }
    cQtIntegerSwitchDriver* vsModeDriver() const { return mVSModeDriver; }
    bool warnReassign() const { return mWarnReassign; }
    nPermissions::eUserPermissions Permission() const { return mPermission; }
    bool Initialised() const { return mInitialised; }

    // The index mapping over the visible groups; null outside every one of them.
    cSocket* ColumnToSocket(int column) const;
    bool CrosspointExists(int row, int column) const;
    bool CrosspointExists(tCrosspoint crosspoint) const { return CrosspointExists(crosspoint.first, crosspoint.second); }

    // The gesture rules, public for the tests of the direction and run tables.
    eDragDirection GetDirectionFromEndPoints(int startRow, int startColumn, int endRow, int endColumn) const;
    static bool RowInRange(int row, int end, eDragDirection direction);
    static bool ColumnInRange(int column, int end, eDragDirection direction);
    QList<tCrosspoint> ConstructDiagonal(int startRow, int startColumn, int endRow, int endColumn) const;
    bool Reassigning(cIORow* row, cSocket* socket) const;

    // What a gesture holds, for the tests and the page.
    const QList<tCrosspoint>& Crosspoints() const { return mCrosspoints; }
    bool AllAssigned() const { return mAllAssigned; }
    int HighlighterCount() const { return mHighlighters.size(); }
    const QList<QQuickItem*>& Highlighters() const { return mHighlighters; }
    const QList<tAssignment>& PendingAssignments() const { return mPendingAssignments; }
    bool PendingAssignValue() const { return mPendingAssignValue; }
    bool Diagonal() const { return mDiagonal; }
    int DragTouchId() const { return mDragTouchId; }
    int MousePointId() const { return mMousePointId; }

    // Regions, for the page and the tests.
    cPatchingMatrixRegion* CellRegion(cSocket::eSocketLocation location, ePatchScreenGroupings group) const;
    cPatchingMatrixColumnHeaderRegion* ColumnHeaderRegion(cSocket::eSocketLocation location) const;
    cPatchingMatrixRowHeaderRegion* RowHeaderRegion(ePatchScreenGroupings group) const;
    const QList<cPatchingMatrixRegion*>& CellRegions() const { return mSubSurfaces; }
    const QMap<int, cSocket::eSocketLocation>& SocketTabs() const { return mSocketTabs; }
    const QMap<int, ePatchScreenGroupings>& ChannelTabs() const { return mChannelTabs; }
    int CurrentSocketTab() const { return mCurrentSocketTab; }
    int CurrentChannelTab() const { return mCurrentChannelTab; }
    int FreeCellCount() const { return mFreeCells.size(); }

    // The cell pool: a free cell, or a new one on the mode driver, made visible; and back.
    cIOCell* CreateCell();
    void ReleaseCells(const QList<cIOCell*>& cells);

signals:
    void cellSizeChanged(double cellSize);
    void columnHeaderSurfaceChanged(QQuickItem* surface);
    void rowHeaderSurfaceChanged(QQuickItem* surface);
    void socketLocationsChanged(QStringList locations);
    void socketTabChangeResponse(int tabId, bool active);
    void channelTabChangeResponse(int tabId, bool active);
    void mayAssignChanged(bool mayAssign);
    void dragAssignActiveChanged(bool dragAssignActive);
    void havePermissionChanged(bool havePermission);
    void radioModeChanged(bool RadioMode);
    void vsModeDriverChanged(cQtIntegerSwitchDriver* vsModeDriver);
    void warnReassignChanged(bool warnReassign);

public slots:
    void setCellSize(double cellSize);
    void updateChildren();
    virtual void autoAssign() {}
    virtual void clearAssignments() {}
    void setColumnHeaderSurface(QQuickItem* surface);
    void setRowHeaderSurface(QQuickItem* surface);
    virtual void socketLocationTabActivated(int Location, bool Active, bool NoRelayout);
    void socketLocationTabActivated(int Location, bool Active) { socketLocationTabActivated(Location, Active, false); }
    virtual void channelTypeTabActivated(int TabIndex, bool Active, bool NoRelayout);
    void channelTypeTabActivated(int TabIndex, bool Active) { channelTypeTabActivated(TabIndex, Active, false); }
    virtual void relayoutSubRegionsHorizontally();
    virtual void relayoutSubRegionsVertically();
    void addChild(QQuickItem* Item);
    void setMayAssign(bool mayAssign);
    void setDragAssignActive(bool dragAssignActive);
    void requestAssignMultiple(QList<QPair<cIORow*, cSocket*> > AssignmentPairs, bool Assign);
    virtual void requestAssign(cIORow* Row, cSocket* Socket, bool Assign);
    // Patch or unpatch one crosspoint; the derived matrix checks the permission through MayPatch.
    virtual void assign(cIORow* Channel, cSocket* Socket, bool Assign) = 0;
    void assignMultiple();
    void cancelPending();
    virtual cSocket* lookupRowAssignment(cIORow* Row) const = 0;
    virtual cSocket* lookupChannelAssignment(cChannel* Channel) const = 0;
    void mixerConfigurationChanged();
    void inputConfigurationChanged();
    virtual void radioModeChangedSlot(bool RadioMode);
    virtual void PermissionChanged(bool NewPermission, nPermissions::eUserPermissions Permission);
    void setHavePermission(bool havePermission);
    void setRadioMode(bool radioMode);
    void setVSModeDriver(cQtIntegerSwitchDriver* vsModeDriver);
    void setWarnReassign(bool warnReassign);

protected:
    // The holder's managers the matrices patch with; null before the holder has them.
    static cSocketManager* Sockets();
    static cAudioSendReceivePointManager* Patching();
    // The screen's cell pitch, which places the cells in their regions.
    static double ScreenCellSize();
    // Builds the channel tab model from the channel tabs; the socket tab model likewise.
    virtual void InitChannelTabModel();
    void InitSocketTabModel();
    virtual cIORow* RowToChannel(int row) const;
    virtual void CreateChannelHeaders();
    virtual void CreateSubSurfaces();
    virtual void CleanupCells() = 0;
    virtual void CreateCells() = 0;
    virtual eDragDirection GetDirectionFromAngle(double angle) const = 0;
    virtual bool CrosspointAssigned(cIORow* row, cSocket* socket) const = 0;

    // True while the permission is held; else the trace names the refused operation.
    bool MayPatch(const char* operation) const;
    // Whether a row object is one the matrix shows now (a row header's, or a derived matrix's own);
    // a late answer of the page for a row freed since then is refused by it.
    virtual bool KnowsRow(const cIORow* row) const;
    // Clears the pending assignments and closes a confirmation the page still shows.
    void CancelConfirmations();
    // The page's "confirmPopup", found in the matrix's QML context; null when the page has none.
    QObject* ConfirmPopup() const;
    // Ends a gesture without patching: highlights and crosspoints go.
    void CancelDragAssignment();
    // For a matrix that keeps its own row side: the tabs radio mode keeps active, and a cell region
    // the matrix releases with its own when it goes.
    void SetCurrentSocketTab(int tab) { mCurrentSocketTab = tab; }
    void SetCurrentChannelTab(int tab) { mCurrentChannelTab = tab; }
    void AdoptCellRegion(cPatchingMatrixRegion* region) { mSubSurfaces.append(region); }
    // Replaces the channel tab model by one the matrix built from its own row tabs.
    void SetChannelTabModel(tTabModel* model)
    {
        delete mChannelTabModel;
        mChannelTabModel = model;
    }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;

    QMap<int, cSocket::eSocketLocation> mSocketTabs;
    QMap<int, ePatchScreenGroupings> mChannelTabs;

private:
    void ConfigurationChanged(bool mixer);
    void FadeCellRegions();
    int SocketCountOf(const cPatchingMatrixColumnHeaderRegion* header) const;
    bool IsEventWanted(QTouchEvent* event) const;
    void DeliverMousePoint(QEvent::Type type, Qt::TouchPointState state, const QPointF& position);
    void UpdateTouchPoints(QTouchEvent* event);
    void UpdateDragAssignment(const QTouchEvent::TouchPoint& point);
    void UpdateHighlighters();
    QQuickItem* MakeHighlighter();
    void CompleteDragAssignment();
    void DeleteHighlighters();
    QString MultipleConfirmationLine(cIORow* row, cSocket* socket) const;

    const ePatchingMatrixType mType;
    const nPermissions::eUserPermissions mPermission;
    double mCellSize = kDefaultCellSize;
    QQuickItem* mColumnHeaderSurface = nullptr;
    QQuickItem* mRowHeaderSurface = nullptr;
    tTabModel* mSocketTabModel = nullptr;
    tTabModel* mChannelTabModel = nullptr;
    bool mMayAssign = true;
    bool mDragAssignActive = false;
    bool mHavePermission = false;
    bool mRadioMode = true;
    QPointer<cQtIntegerSwitchDriver> mVSModeDriver;
    bool mWarnReassign = true;

    QMap<cSocket::eSocketLocation, QMap<ePatchScreenGroupings, cPatchingMatrixRegion*>> mRegionsByLocation;
    QMap<ePatchScreenGroupings, QMap<cSocket::eSocketLocation, cPatchingMatrixRegion*>> mRegionsByGroup;
    QMap<cSocket::eSocketLocation, cPatchingMatrixColumnHeaderRegion*> mColumnHeaders;
    // Owned by the row header surface, which the page may destroy before the matrix.
    QMap<ePatchScreenGroupings, QPointer<cPatchingMatrixRowHeaderRegion>> mRowHeaders;
    QList<cPatchingMatrixRegion*> mSubSurfaces;
    int mCurrentSocketTab = 0;
    int mCurrentChannelTab = 0;
    bool mInitialised = false;
    QList<cIOCell*> mFreeCells;

    QMap<int, QTouchEvent::TouchPoint> mTouchPoints;
    QList<tCrosspoint> mCrosspoints;
    bool mAllAssigned = true;
    QList<QQuickItem*> mHighlighters;
    bool mDiagonal = false;
    QQmlComponent* mHighlighterComponent = nullptr;
    QList<tAssignment> mPendingAssignments;
    bool mPendingAssignValue = true;
    QTouchEvent::TouchPoint mMousePoint;
    int mMousePointId = -1;
    int mStartRow = 0;
    int mStartColumn = 0;
    int mDragTouchId = kNoDragTouch;
};
