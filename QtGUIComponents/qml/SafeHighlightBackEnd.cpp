/*
 * Resolves a channel, tab, columns and rows to one node of the scene-safe grid and mirrors that
 * node's state for an overlay. AcquireNode finds the cell for each column and row pair through
 * GetSafe, folds the cells into their nearest common parent and follows that node's signals.
 * connectToSceneSafeManager must run before the overlay follows the safe switch and grid rebuilds.
 * When the node is destroyed, the overlay reports itself hidden and off, then looks again from the
 * event loop. A press toggles the node, and a new state comes back through the node's own signal.
 */
#include "QtGUIComponents/qml/SafeHighlightBackEnd.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/SafeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

#include <QMetaObject>

#include <iterator>

using namespace nSafeTypes;

namespace
{
// The grid of each tab, in tab order.
constexpr eSafeFamily kTabFamilies[] = {
    INPUT_SAFES,      MIX_SAFES,      FX_UNIT_SAFES, FX_SEND_SAFES,       FX_RETURN_SAFES, DCA_SAFES,
    MUTE_GROUP_SAFES, SOFT_KEY_SAFES, MIDI_SAFES,    IP_CONTROLLER_SAFES, OTHER_SAFES,
};
// Only the number of entries is checked; GetSafe indexes the table by tab, so the order must match
// the enum too.
static_assert(std::size(kTabFamilies) == Others + 1, "one grid per tab");

cUIUserProfileManager* UserProfiles()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetUserProfileManager() : nullptr;
}
} // namespace

cSafeHighlightBackEnd::cSafeHighlightBackEnd(QObject* parent) : QObject(parent)
{
    // The text is derived from the state, so each state change announces it as well, including the
    // Off sent when the node goes.
    connect(this, &cSafeHighlightBackEnd::safeStateChanged, this, [this] { emit textChanged(text()); });
    if (cUIUserProfileManager* const users = UserProfiles())
    {
        connect(users, &cUserPermissionSource::PermissionChanged, this, &cSafeHighlightBackEnd::UpdatePermission);
    }
    UpdatePermission();
}

bool cSafeHighlightBackEnd::visible() const
{
    return mOverlaysVisible && mNode && mNode->GetExists();
}

cSceneSafeNode::eSceneSafeOn cSafeHighlightBackEnd::safeState() const
{
    return mNode ? mNode->onGSO() : cSceneSafeNode::Off;
}

QString cSafeHighlightBackEnd::text() const
{
    if (!mNode)
    {
        return tr("Off");
    }
    switch (mNode->onGSO())
    {
    case cSceneSafeNode::On: return tr("On");
    case cSceneSafeNode::Partial: return tr("Partial");
    case cSceneSafeNode::Off: return tr("Off");
    }
    return QStringLiteral("-");
}

void cSafeHighlightBackEnd::UpdatePermission()
{
    const cUIUserProfileManager* const users = UserProfiles();
    mPermission = users != nullptr && users->GetCurrentUserPermission(nPermissions::GLOBAL_SCENE_SAFES_PERMISSION);
    emit globalSceneSafePermissionChanged();
}

cSceneSafeCell* cSafeHighlightBackEnd::GetSafe(eSceneSafeTab tab, UBYTE columnType, UBYTE columnIndex, UBYTE rowType,
                                               UBYTE rowIndex)
{
    // The cast turns a negative tab into a huge value, so this one test covers both ends of the
    // table.
    if (size_t(tab) >= std::size(kTabFamilies))
    {
        return nullptr;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cSafesModelManager* const models = holder != nullptr ? holder->GetSafesModelManager() : nullptr;
    cUISceneSafeManager* const manager = models != nullptr ? models->GetSceneSafeManager() : nullptr;
    if (manager == nullptr)
    {
        return nullptr;
    }
    if (tab == Inputs)
    {
        // The input grid groups its rows by twelve.
        rowType = cUISceneSafeManager::GetInputRowGrouping(rowIndex);
    }
    return manager->GetCell(kTabFamilies[tab], columnType, columnIndex, rowType, rowIndex);
}

cSceneSafeCell* cSafeHighlightBackEnd::GetSafe(eSceneSafeTab tab, const cChannel* channel, UBYTE column, UBYTE row)
{
    if (channel == nullptr)
    {
        return nullptr;
    }
    const UBYTE number = channel->GetKey().mChannelStripTypeNumber;
    switch (tab)
    {
    // The configured row plays no part for inputs: the channel number alone gives both the row
    // group and the row, so all rows of the section lead to the same cell.
    case Inputs: return GetSafe(tab, column, 0, cUISceneSafeManager::GetInputRowGrouping(number), number);
    case Mix:
    case FXSend:
    case FXRet:
    case DCA:
    case MIDIStrips: return GetSafe(tab, column, 0, row, number);
    case FX:
        // An effects channel is looked up by its unit number instead of its strip number, so a
        // send and a return of the same unit share one cell for the same column and row.
        if (channel->IsFXSend() || channel->GetChannelType() == cChannel::FX_RETURN_CHANNEL)
        {
            return GetSafe(tab, column, 0, row, channel->GetFXUnitNumber());
        }
        return nullptr;
    default: break;
    }
    DEBUG_ERR_TRACE("Safe Type NYI");
    return nullptr;
}

// Walks p upwards and, at each step, scans q's whole chain for it, so the first hit is the nearest
// shared node. For two cells A and B under one parent S, A is not found above B, then p becomes S
// and is met on B's way up. A null q matches nothing and gives null.
cSceneSafeNode* cSafeHighlightBackEnd::FindCommonParent(cSceneSafeNode* p, cSceneSafeNode* q)
{
    if (p == nullptr)
    {
        return q;
    }
    while (p != nullptr)
    {
        for (cSceneSafeNode* node = q; node != nullptr; node = node->GetColumnParent())
        {
            if (node == p)
            {
                return p;
            }
        }
        p = p->GetColumnParent();
    }
    return nullptr;
}

void cSafeHighlightBackEnd::AcquireNode()
{
    cSceneSafeNode* found = nullptr;
    if (!mColumns.isEmpty() && !mRows.isEmpty())
    {
        if (!mChannel)
        {
            DEBUG_ERR_TRACE("scene safe params but no channel");
        }
        else
        {
            for (const QVariant& column : mColumns)
            {
                for (const QVariant& row : mRows)
                {
                    if (cSceneSafeCell* const cell = GetSafe(mTab, mChannel, UBYTE(column.toInt()), UBYTE(row.toInt())))
                    {
                        found = FindCommonParent(found, cell);
                    }
                }
            }
        }
    }
    // An unchanged node ends here, so repeated calls neither double the connections nor emit
    // signals. This also covers null against null.
    if (found == mNode)
    {
        return;
    }
    if (mNode)
    {
        // Drops all connections from the old node to this object, the lambda among them, because
        // it was connected with this object as its context.
        disconnect(mNode, nullptr, this, nullptr);
    }
    // Set before the signals, because safeState() and visible() read it.
    mNode = found;
    if (found != nullptr)
    {
        connect(found, &cSceneSafeNode::onGSOChanged, this, &cSafeHighlightBackEnd::safeStateChanged);
        connect(found, &cSceneSafeNode::existsChanged, this, [this] { emit visibleChanged(visible()); });
        connect(found, &QObject::destroyed, this, &cSafeHighlightBackEnd::NodeDestroyed);
    }
    emit safeStateChanged(safeState());
    emit visibleChanged(visible());
}

void cSafeHighlightBackEnd::NodeDestroyed()
{
    // The guarded pointer is clear by now: tell QML, then find the grid's new node once the grid
    // has finished what deleted this one.
    emit visibleChanged(false);
    emit safeStateChanged(cSceneSafeNode::Off);
    QMetaObject::invokeMethod(this, &cSafeHighlightBackEnd::AcquireNode, Qt::QueuedConnection);
}

// Order counts: (1, 2) and (2, 1) differ. The setters neither store an equal list again nor signal
// it.
bool cSafeHighlightBackEnd::SameList(const QList<QVariant>& a, const QList<QVariant>& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (int i = 0; i < a.size(); ++i)
    {
        if (a.at(i) != b.at(i))
        {
            return false;
        }
    }
    return true;
}

void cSafeHighlightBackEnd::setSceneSafeColumns(QVariantList columns)
{
    if (!SameList(columns, mColumns))
    {
        // Only stored: the node follows at the next AcquireNode, for example when the channel
        // changes. Rows and tab behave alike.
        mColumns = columns;
        emit sceneSafeColumnsChanged(columns);
    }
}

void cSafeHighlightBackEnd::setSceneSafeRows(QVariantList rows)
{
    if (!SameList(rows, mRows))
    {
        mRows = rows;
        emit sceneSafeRowsChanged(rows);
    }
}

void cSafeHighlightBackEnd::setSceneSafeTab(eSceneSafeTab tab)
{
    if (tab != mTab)
    {
        mTab = tab;
        emit sceneSafeTabChanged(tab);
    }
}

void cSafeHighlightBackEnd::setChannel(cChannel* channel)
{
    if (channel != mChannel)
    {
        mChannel = channel;
        emit channelChanged(channel);
        // A null channel finds no cell, so the old node is let go and the overlay reports Off.
        AcquireNode();
    }
}

void cSafeHighlightBackEnd::setSafeState(cSceneSafeNode::eSceneSafeOn)
{
    // The state is the node's; a touch changes it.
}

void cSafeHighlightBackEnd::SetVisible(bool visible)
{
    if (visible != mOverlaysVisible)
    {
        mOverlaysVisible = visible;
        emit visibleChanged(visible);
    }
}

void cSafeHighlightBackEnd::connectToSceneSafeManager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cSafeSwitchManager* const safeSwitch = holder != nullptr ? holder->GetSafeSwitchManager() : nullptr;
    if (safeSwitch == nullptr)
    {
        return;
    }
    connect(safeSwitch, &cSafeSwitchManager::overlaysVisibleChanged, this, &cSafeHighlightBackEnd::SetVisible,
            Qt::UniqueConnection);
    // The signal tells only of later changes, so the present state is fetched once.
    SetVisible(safeSwitch->overlaysVisible());
    // A rebuild keeps the cells whose keys stay, so only a rebuild tells of a cell that came back.
    if (cSafesModelManager* const models = holder->GetSafesModelManager())
    {
        // All grids are watched, not just the current tab's, so a later tab change needs no new
        // connections.
        for (int row = 0; row < models->GetSafesModels()->count(); ++row)
        {
            connect(models->GetSafesModels()->at(row), &cSafesModel::cellsChanged, this,
                    &cSafeHighlightBackEnd::AcquireNode, Qt::UniqueConnection);
        }
    }
    AcquireNode();
    // AcquireNode is silent when the node stays the same, so the visibility is announced here in
    // any case.
    emit visibleChanged(visible());
}

void cSafeHighlightBackEnd::mousePressed()
{
    // A refused press asks for a popup of 2 seconds and never reaches the node.
    if (!mPermission)
    {
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        if (cNotificationPopupProxy* const proxy = holder != nullptr ? holder->GetNotificationProxy() : nullptr)
        {
            emit proxy->newTimedPopup(tr("Permission Denied."), kPermissionDeniedMilliseconds, 0,
                                      cNotificationPopupProxy::Both);
        }
        return;
    }
    if (mNode)
    {
        mNode->toggleOnGSO();
    }
}
