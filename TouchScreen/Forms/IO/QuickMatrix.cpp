/*
 * Builds and lays out a patch matrix: column headers for the socket tabs, row headers for the
 * channel tabs and a region of cells for each pairing of the two. updateChildren builds them once
 * from mSocketTabs and mChannelTabs, which a derived class fills beforehand, and then calls
 * CreateCells. Opening or closing a tab changes the Active state of its header, from which the
 * fading of the regions and both relayouts are worked out. A configuration change rebuilds the
 * cells out of the pool in mFreeCells. MayPatch answers from mHavePermission, which follows the
 * profile manager's signal.
 */
#include "TouchScreen/Forms/IO/QuickMatrix.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/IOScreenCellSize.h"
#include "TouchScreen/Forms/IO/IOCell.h"
#include "TouchScreen/Forms/IO/IORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixColumnHeaderRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixChannelRowHeaderRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRackFXRowHeaderRegion.h"
#include "TouchScreen/Forms/IO/PatchingMatrixRowHeaderRegion.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <cmath>

namespace
{
// Null when there is no manager holder; the constructor then asks cUserPermissionSource directly.
cUIUserProfileManager* ProfileManager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetUserProfileManager() : nullptr;
}
} // namespace

cQuickMatrix::cQuickMatrix(ePatchingMatrixType type, nPermissions::eUserPermissions permission, QQuickItem* parent)
    : QQuickItem(parent), mType(type), mPermission(permission)
{
    cUIUserProfileManager* const profiles = ProfileManager();
    // The first value is read here, since the signal connected below tells only of later changes.
    // Without a profile manager nothing is connected and only setHavePermission can change it.
    mHavePermission = profiles != nullptr ? profiles->GetCurrentUserPermission(permission)
                                          : cUserPermissionSource::CurrentUserHasPermission(permission);
    // A QQuickItem accepts no mouse buttons by default, so presses on empty crosspoints would not
    // reach the matrix without this.
    setAcceptedMouseButtons(Qt::AllButtons);
    // Mouse events meant for child items, such as the cells, pass through the matrix's
    // childMouseEventFilter first.
    setFiltersChildMouseEvents(true);
    if (profiles != nullptr)
    {
        connect(profiles, &cUserPermissionSource::PermissionChanged, this, &cQuickMatrix::PermissionChanged);
    }
    mMousePoint.setId(mMousePointId);
}

cQuickMatrix::~cQuickMatrix()
{
    DeleteHighlighters();
    // Only pooled cells are deleted here, so a derived destructor has to give back its cells
    // through ReleaseCells before this point.
    for (cIOCell* cell : qAsConst(mFreeCells))
    {
        cell->deleteLater();
    }
    mFreeCells.clear();
    // Regions and column headers are QObject children of the matrix too, so the base destructor
    // deletes them and drops these posted deletions with them.
    for (cPatchingMatrixRegion* region : qAsConst(mSubSurfaces))
    {
        region->deleteLater();
    }
    mSubSurfaces.clear();
    mRegionsByLocation.clear();
    mRegionsByGroup.clear();
    for (cPatchingMatrixColumnHeaderRegion* header : qAsConst(mColumnHeaders))
    {
        header->deleteLater();
    }
    mColumnHeaders.clear();
    // The row headers belong to the row header surface, which may be destroyed before the matrix.
    // The QPointer is then null and the entry is skipped.
    for (const QPointer<cPatchingMatrixRowHeaderRegion>& header : qAsConst(mRowHeaders))
    {
        if (header != nullptr)
        {
            header->deleteLater();
        }
    }
    mRowHeaders.clear();
    // Deleting null does nothing, so a derived class need not have made both models.
    delete mSocketTabModel;
    delete mChannelTabModel;
}

// ---------------------------------------------------------------- properties

cSocketManager* cQuickMatrix::Sockets()
{
    // Looked up at each call and null when there is no manager holder, so callers have to check
    // the answer.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetSocketManager() : nullptr;
}

cAudioSendReceivePointManager* cQuickMatrix::Patching()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetAudioSendReceivePointManager() : nullptr;
}

double cQuickMatrix::ScreenCellSize()
{
    return double(cIOScreenCellSize::mIOScreenCellSize);
}

void cQuickMatrix::setCellSize(double cellSize)
{
    // NaN never compares equal, so it always counts as a change.
    if (cellSize == mCellSize)
    {
        return;
    }
    // Headers and regions are given the size when updateChildren builds them; this setter only
    // stores it and tells the listeners.
    mCellSize = cellSize;
    emit cellSizeChanged(mCellSize);
}

void cQuickMatrix::setColumnHeaderSurface(QQuickItem* surface)
{
    if (surface == mColumnHeaderSurface)
    {
        return;
    }
    mColumnHeaderSurface = surface;
    emit columnHeaderSurfaceChanged(surface);
}

void cQuickMatrix::setRowHeaderSurface(QQuickItem* surface)
{
    if (surface == mRowHeaderSurface)
    {
        return;
    }
    mRowHeaderSurface = surface;
    emit rowHeaderSurfaceChanged(surface);
}

void cQuickMatrix::setMayAssign(bool mayAssign)
{
    if (mayAssign == mMayAssign)
    {
        return;
    }
    mMayAssign = mayAssign;
    // Only the drag is cancelled here; setHavePermission cancels open confirmations as well.
    if (!mayAssign)
    {
        CancelDragAssignment();
    }
    emit mayAssignChanged(mayAssign);
}

void cQuickMatrix::setDragAssignActive(bool dragAssignActive)
{
    if (dragAssignActive == mDragAssignActive)
    {
        return;
    }
    mDragAssignActive = dragAssignActive;
    emit dragAssignActiveChanged(dragAssignActive);
}

void cQuickMatrix::setHavePermission(bool havePermission)
{
    if (havePermission == mHavePermission)
    {
        return;
    }
    // The flag changes before anything is cancelled, so MayPatch already refuses while that goes
    // on.
    mHavePermission = havePermission;
    if (!havePermission)
    {
        // Nothing the user agreed to before may be carried out without the right to patch.
        CancelDragAssignment();
        CancelConfirmations();
    }
    emit havePermissionChanged(havePermission);
}

void cQuickMatrix::PermissionChanged(bool NewPermission, nPermissions::eUserPermissions Permission)
{
    // The signal names the permission that changed; only the one this matrix was built with
    // counts.
    if (Permission == mPermission)
    {
        setHavePermission(NewPermission);
    }
}

void cQuickMatrix::setRadioMode(bool radioMode)
{
    if (radioMode == mRadioMode)
    {
        return;
    }
    // The slot stores the mode and closes surplus tabs, so listeners to the signal find the tabs
    // already settled.
    radioModeChangedSlot(radioMode);
    emit radioModeChanged(mRadioMode);
}

void cQuickMatrix::setVSModeDriver(cQtIntegerSwitchDriver* vsModeDriver)
{
    if (vsModeDriver == mVSModeDriver)
    {
        return;
    }
    // Headers, regions and cells receive the driver as they are constructed, so it has to be set
    // before updateChildren.
    mVSModeDriver = vsModeDriver;
    emit vsModeDriverChanged(vsModeDriver);
}

void cQuickMatrix::setWarnReassign(bool warnReassign)
{
    if (warnReassign == mWarnReassign)
    {
        return;
    }
    mWarnReassign = warnReassign;
    emit warnReassignChanged(warnReassign);
}

bool cQuickMatrix::MayPatch(const char* operation) const
{
    // Answers from the stored flag. A refusal leaves a trace with the class of the actual matrix,
    // as metaObject is virtual.
    if (mHavePermission)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: %s refused, the user may not patch in this matrix", metaObject()->className(), operation);
    return false;
}

// ---------------------------------------------------------------- tab models

void cQuickMatrix::InitChannelTabModel()
{
    // To be called once mChannelTabs is filled, or the model comes out empty. Deleting the old
    // model first allows a repeated call.
    delete mChannelTabModel;
    mChannelTabModel = new tTabModel(nullptr, QByteArray(), QByteArray());
    int index = 0;
    for (ePatchScreenGroupings group : qAsConst(mChannelTabs))
    {
        // The index counts the entries in key order, so it equals the tab's key only while the
        // keys run 0, 1, 2 without a gap. Tab activation looks tabs up by key.
        mChannelTabModel->append(new cTabInfo(cIORow::GetChannelTypeName(group), index++, true, true, QVariant()));
    }
}

void cQuickMatrix::InitSocketTabModel()
{
    // Follows the same rules as the channel tab model, with mSocketTabs as its source.
    delete mSocketTabModel;
    mSocketTabModel = new tTabModel(nullptr, QByteArray(), QByteArray());
    int index = 0;
    for (cSocket::eSocketLocation location : qAsConst(mSocketTabs))
    {
        mSocketTabModel->append(new cTabInfo(cSocket::GetShortLocationName(location), index++, true, true, QVariant()));
    }
}

// ---------------------------------------------------------------- building

void cQuickMatrix::updateChildren()
{
    // Building happens once. The header surfaces and the cell size must be set by then, because
    // the new headers and regions take them over here.
    if (mInitialised)
    {
        return;
    }
    for (cSocket::eSocketLocation location : qAsConst(mSocketTabs))
    {
        auto* header = new cPatchingMatrixColumnHeaderRegion(QUrl(QString::fromLatin1(kColumnHeaderCellUrl)), mType,
                                                             mVSModeDriver, mColumnHeaderSurface, mCellSize);
        header->setSocketLocation(location);
        header->setParent(this);
        header->setParentItem(mColumnHeaderSurface);
        mColumnHeaders.insert(location, header);
        header->CreateCells();
    }
    // The cells come last: a derived CreateCells puts them into regions found with CellRegion,
    // which knows none until CreateSubSurfaces has run.
    CreateChannelHeaders();
    CreateSubSurfaces();
    CreateCells();

    if (!mSocketTabs.isEmpty())
    {
        // With the first tab already current, its activation does not enter the radio branch and
        // closes no other tab.
        mCurrentSocketTab = mSocketTabs.firstKey();
        socketLocationTabActivated(mCurrentSocketTab, true, false);
    }
    mCurrentChannelTab = 0;
    channelTypeTabActivated(0, true, false);
    // Set at the end, so that until now radioModeChangedSlot would only have stored the mode.
    mInitialised = true;
}

void cQuickMatrix::CreateChannelHeaders()
{
    for (ePatchScreenGroupings group : qAsConst(mChannelTabs))
    {
        cPatchingMatrixRowHeaderRegion* header = nullptr;
        if (group == PATCH_GROUP_RACK_FX)
        {
            header = new cPatchingMatrixRackFXRowHeaderRegion(mCellSize, group, mType, mVSModeDriver, mRowHeaderSurface);
        }
        else
        {
            header = new cPatchingMatrixChannelRowHeaderRegion(mCellSize, group, mType, mVSModeDriver,
                                                               mRowHeaderSurface);
        }
        // Owned by the surface and not by the matrix, unlike the column headers; that is why
        // mRowHeaders holds guarded pointers.
        header->setParent(mRowHeaderSurface);
        header->setParentItem(mRowHeaderSurface);
        mRowHeaders.insert(group, header);
        header->CreateCells();
    }
}

void cQuickMatrix::CreateSubSurfaces()
{
    for (cSocket::eSocketLocation location : qAsConst(mSocketTabs))
    {
        for (ePatchScreenGroupings group : qAsConst(mChannelTabs))
        {
            auto* region = new cPatchingMatrixRegion(mCellSize, location, group, mType, mVSModeDriver,
                                                     cSocket::NUMBER_OF_SOCKET_LOCATIONS);
            region->setParent(this);
            region->setParentItem(this);
            region->CreateCells();
            // Each region is entered in two maps, so that a column move finds it by location and a
            // row move by group, and once in mSubSurfaces for fading and deletion. Five socket
            // tabs and two channel tabs give ten regions.
            mRegionsByLocation[location].insert(group, region);
            mRegionsByGroup[group].insert(location, region);
            mSubSurfaces.append(region);
        }
    }
}

cPatchingMatrixRegion* cQuickMatrix::CellRegion(cSocket::eSocketLocation location, ePatchScreenGroupings group) const
{
    // An absent location yields an empty inner map, so an unknown pair ends as null and, unlike
    // with operator[], nothing is inserted.
    return mRegionsByLocation.value(location).value(group, nullptr);
}

cPatchingMatrixColumnHeaderRegion* cQuickMatrix::ColumnHeaderRegion(cSocket::eSocketLocation location) const
{
    return mColumnHeaders.value(location, nullptr);
}

cPatchingMatrixRowHeaderRegion* cQuickMatrix::RowHeaderRegion(ePatchScreenGroupings group) const
{
    return mRowHeaders.value(group, nullptr);
}

void cQuickMatrix::addChild(QQuickItem* Item)
{
    if (Item != nullptr)
    {
        Item->setParentItem(this);
    }
}

// ---------------------------------------------------------------- tabs

void cQuickMatrix::FadeCellRegions()
{
    for (cPatchingMatrixRegion* region : qAsConst(mSubSurfaces))
    {
        const cPatchingMatrixColumnHeaderRegion* column = ColumnHeaderRegion(region->socketLocation());
        const cPatchingMatrixRowHeaderRegion* row = RowHeaderRegion(region->channelType());
        // A region shows only while both its tabs are open. With one of five socket tabs and both
        // of two channel tabs open, two of the ten regions fade in.
        if (column != nullptr && row != nullptr && column->Active() && row->Active())
        {
            region->FadeIn();
        }
        else
        {
            region->FadeOut();
        }
    }
}

namespace
{
// A tab's header region takes the tab's state and fades in or out with it.
void ShowHeader(cPatchingMatrixHeaderRegion* header, bool active)
{
    if (header == nullptr)
    {
        return;
    }
    header->setActive(active);
    if (active)
    {
        header->FadeIn();
    }
    else
    {
        header->FadeOut();
    }
}
} // namespace

void cQuickMatrix::socketLocationTabActivated(int Location, bool Active, bool NoRelayout)
{
    emit socketTabChangeResponse(Location, Active);
    // The tabs decide which rows and columns are on show, so a drag begun on the old set is
    // dropped.
    CancelDragAssignment();
    const cSocket::eSocketLocation location = mSocketTabs.value(Location, cSocket::eSocketLocation(0));
    // The header has to change before FadeCellRegions, which reads the Active state of the
    // headers.
    ShowHeader(ColumnHeaderRegion(location), Active);
    FadeCellRegions();
    if (NoRelayout)
    {
        return;
    }
    // Radio mode closes the tab that was current. Going from tab 0 to tab 3, mCurrentSocketTab
    // becomes 3 and the nested call closes 0. That call has NoRelayout set, so it returns before
    // this branch, and the one relayout below serves both changes.
    if (mRadioMode && Active && Location != mCurrentSocketTab)
    {
        const int previous = mCurrentSocketTab;
        mCurrentSocketTab = Location;
        socketLocationTabActivated(previous, false, true);
    }
    relayoutSubRegionsHorizontally();
}

void cQuickMatrix::channelTypeTabActivated(int TabIndex, bool Active, bool NoRelayout)
{
    emit channelTabChangeResponse(TabIndex, Active);
    CancelDragAssignment();
    const ePatchScreenGroupings group = mChannelTabs.value(TabIndex, ePatchScreenGroupings(0));
    ShowHeader(RowHeaderRegion(group), Active);
    FadeCellRegions();
    if (NoRelayout)
    {
        return;
    }
    // The same exchange as for the socket tabs, with the closed tab leaving the relayout to the
    // outer call.
    if (mRadioMode && Active && TabIndex != mCurrentChannelTab)
    {
        const int previous = mCurrentChannelTab;
        mCurrentChannelTab = TabIndex;
        channelTypeTabActivated(previous, false, true);
    }
    relayoutSubRegionsVertically();
}

void cQuickMatrix::radioModeChangedSlot(bool RadioMode)
{
    mRadioMode = RadioMode;
    // Before the matrix is built there are no headers to close, and updateChildren opens only one
    // tab of each kind.
    if (!RadioMode || !mInitialised)
    {
        return;
    }
    bool found = false;
    // The open tab with the lowest key stays and becomes current, the others close. With tabs 1, 3
    // and 4 open, 1 stays while 3 and 4 close, and the relayout waits until the channel tabs are
    // done as well.
    for (auto tab = mSocketTabs.cbegin(); tab != mSocketTabs.cend(); ++tab)
    {
        const cPatchingMatrixColumnHeaderRegion* header = ColumnHeaderRegion(tab.value());
        if (header == nullptr || !header->Active())
        {
            continue;
        }
        if (!found)
        {
            found = true;
            mCurrentSocketTab = tab.key();
        }
        else
        {
            socketLocationTabActivated(tab.key(), false, true);
        }
    }
    // With no tab open, the first one is noted as current but is not opened.
    if (!found && !mSocketTabs.isEmpty())
    {
        mCurrentSocketTab = mSocketTabs.firstKey();
    }
    found = false;
    for (auto tab = mChannelTabs.cbegin(); tab != mChannelTabs.cend(); ++tab)
    {
        const cPatchingMatrixRowHeaderRegion* header = RowHeaderRegion(tab.value());
        if (header == nullptr || !header->Active())
        {
            continue;
        }
        if (!found)
        {
            found = true;
            mCurrentChannelTab = tab.key();
        }
        else
        {
            channelTypeTabActivated(tab.key(), false, true);
        }
    }
    if (!found && !mChannelTabs.isEmpty())
    {
        mCurrentChannelTab = mChannelTabs.firstKey();
    }
    relayoutSubRegionsHorizontally();
    relayoutSubRegionsVertically();
}

// ---------------------------------------------------------------- layout

void cQuickMatrix::relayoutSubRegionsHorizontally()
{
    double x = 0.0;
    bool alternate = false;
    for (cSocket::eSocketLocation location : qAsConst(mSocketTabs))
    {
        cPatchingMatrixColumnHeaderRegion* header = ColumnHeaderRegion(location);
        if (header == nullptr)
        {
            continue;
        }
        // A closed header and its regions are moved too, but add no width. An open header of 320,
        // a closed one and an open one of 160 go to x 0, 320 and 320, for a width of 480.
        header->setAlternateColour(alternate);
        header->MoveToX(x);
        for (cPatchingMatrixRegion* region : mRegionsByLocation.value(location))
        {
            region->MoveToX(x);
        }
        if (header->Active())
        {
            // Changing only after open tabs keeps neighbours on show in different colours,
            // whatever is closed between them.
            alternate = !alternate;
            x += header->width();
        }
    }
    // The implicit width counts one cell more than the open columns take up; the width itself does
    // not.
    setImplicitWidth(mCellSize + x);
    setWidth(x);
}

void cQuickMatrix::relayoutSubRegionsVertically()
{
    double y = 0.0;
    bool alternate = false;
    for (ePatchScreenGroupings group : qAsConst(mChannelTabs))
    {
        cPatchingMatrixRowHeaderRegion* header = RowHeaderRegion(group);
        if (header == nullptr)
        {
            continue;
        }
        // Works down the row headers as the horizontal relayout works along the column headers,
        // with closed groups adding no height.
        header->setAlternateColour(alternate);
        header->MoveToY(y);
        for (cPatchingMatrixRegion* region : mRegionsByGroup.value(group))
        {
            region->MoveToY(y);
        }
        if (header->Active())
        {
            alternate = !alternate;
            y += header->height();
        }
    }
    setImplicitHeight(mCellSize + y);
    setHeight(y);
}

// ---------------------------------------------------------------- index mapping

cIORow* cQuickMatrix::RowToChannel(int row) const
{
    if (row < 0)
    {
        return nullptr;
    }
    // Rows are numbered through the visible headers in tab order. With groups of 96 and 32 rows on
    // show, row 100 is past the first 96 and becomes row 4 of the second group, while row 128
    // gives null.
    int start = 0;
    for (ePatchScreenGroupings group : qAsConst(mChannelTabs))
    {
        const cPatchingMatrixRowHeaderRegion* header = RowHeaderRegion(group);
        if (header == nullptr || !header->isVisible())
        {
            continue;
        }
        const int rows = header->RowCount();
        if (row < start + rows)
        {
            return header->RowFromRowNumber(row - start);
        }
        start += rows;
    }
    return nullptr;
}

cSocket* cQuickMatrix::ColumnToSocket(int column) const
{
    if (column < 0)
    {
        return nullptr;
    }
    // Columns are counted the same way: with 64 and 16 sockets on show, column 70 is SocketAt(6)
    // of the second header and column 80 gives null.
    int start = 0;
    for (cSocket::eSocketLocation location : qAsConst(mSocketTabs))
    {
        const cPatchingMatrixColumnHeaderRegion* header = ColumnHeaderRegion(location);
        if (header == nullptr || !header->isVisible())
        {
            continue;
        }
        const int sockets = header->SocketCount();
        if (column < start + sockets)
        {
            return header->SocketAt(column - start);
        }
        start += sockets;
    }
    return nullptr;
}

bool cQuickMatrix::KnowsRow(const cIORow* row) const
{
    for (const cPatchingMatrixRowHeaderRegion* header : qAsConst(mRowHeaders))
    {
        // Only the address is compared and row is never dereferenced, so a pointer to a deleted
        // row may be asked about.
        if (header != nullptr && header->Rows().contains(const_cast<cIORow*>(row)))
        {
            return true;
        }
    }
    return false;
}

bool cQuickMatrix::CrosspointExists(int row, int column) const
{
    return RowToChannel(row) != nullptr && ColumnToSocket(column) != nullptr;
}

// ---------------------------------------------------------------- configuration changes

void cQuickMatrix::ConfigurationChanged(bool mixer)
{
    bool rebuild = false;
    for (ePatchScreenGroupings group : qAsConst(mChannelTabs))
    {
        const bool mixGroup = group == PATCH_GROUP_MIX_EXT_IN || group == PATCH_GROUP_PAFL_EXT_IN ||
                              group == PATCH_GROUP_MIX_OUT || group == PATCH_GROUP_PAFL_OUT;
        const bool inputGroup = group == PATCH_GROUP_INPUT_CHANNELS || group == PATCH_GROUP_INPUT_DIRECT_OUT;
        // Groups the change does not concern are passed over. A mixer change in a matrix with
        // input channels and mix external inputs updates only the latter's header.
        if (mixer ? !mixGroup : !inputGroup)
        {
            continue;
        }
        cPatchingMatrixRowHeaderRegion* header = RowHeaderRegion(group);
        if (header != nullptr)
        {
            if (mixer)
            {
                header->MixerConfigurationChanged();
            }
            else
            {
                header->InputConfigurationChanged();
            }
        }
        // The PAFL input group keeps its size: its buses do not follow the configuration.
        const bool resize = mixer ? group != PATCH_GROUP_PAFL_EXT_IN : true;
        if (resize)
        {
            for (cPatchingMatrixRegion* region : mRegionsByGroup.value(group))
            {
                // The size is counted in cells: 64 sockets and 32 rows at a cell size of 20 give
                // 1280 by 640.
                region->setSize(QSizeF(region->GetSocketCount() * region->cellSize(),
                                       region->GetRowCount() * region->cellSize()));
            }
        }
        rebuild = true;
    }
    // Once for all the groups concerned: the cells are placed by every header's rows, so a rebuild
    // between two headers' changes would only be done again.
    if (rebuild)
    {
        // Cleaning up comes first, as it returns the cells to the pool from which CreateCells
        // takes them again. The cells of every tab are rebuilt, even if only one group changed.
        CleanupCells();
        CreateCells();
    }
    // A configuration change affects the number of rows and not of columns, so the horizontal
    // layout can stay.
    relayoutSubRegionsVertically();
}

void cQuickMatrix::mixerConfigurationChanged()
{
    ConfigurationChanged(true);
}

void cQuickMatrix::inputConfigurationChanged()
{
    ConfigurationChanged(false);
}

// ---------------------------------------------------------------- cell pool

cIOCell* cQuickMatrix::CreateCell()
{
    cIOCell* cell = nullptr;
    if (!mFreeCells.isEmpty())
    {
        // A pooled cell still has the position and socket of its last use, so the caller has to
        // set what it needs.
        cell = mFreeCells.takeLast();
    }
    else
    {
        cell = new cIOCell(mVSModeDriver, this);
    }
    cell->setVisible(true);
    return cell;
}

void cQuickMatrix::ReleaseCells(const QList<cIOCell*>& cells)
{
    for (cIOCell* cell : cells)
    {
        // Hidden and hung on the matrix itself, a pooled cell is no longer part of any region. The
        // caller must have dropped its own entries for these cells, since CreateCell may hand them
        // out again.
        cell->setVisible(false);
        cell->setParentItem(this);
    }
    mFreeCells.append(cells);
}

// The matrix pages and the highlighter are resources of this static library, made known to the
// resource system once the matrix is linked in; the matrix kinds are known by name to QML's
// properties before the first page reads one.
static void InitialiseMatrixResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function is static at
    // file scope and not in the unnamed namespace below.
    Q_INIT_RESOURCE(matrix);
    qRegisterMetaType<ePatchingMatrixType>("ePatchingMatrixType");
    qRegisterMetaType<ePatchScreenGroupings>("ePatchScreenGroupings");
}

namespace
{
// Initialising this constant is what runs the function, when the program's static objects are set
// up; the comma expression drops the void result and yields true.
const bool kMatrixResourcesInitialised = (InitialiseMatrixResources(), true);
} // namespace
