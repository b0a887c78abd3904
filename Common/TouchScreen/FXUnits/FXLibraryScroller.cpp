/*
 * Keeps a sorted list of the libraries that hold one effect type and turns rotary positions into
 * recall requests. UpdateLibraryData builds the list in the constructor and again after each
 * library change. UpdateToPos maps a position to an index, checks it against the last recalled one
 * and the permission flag, and asks the library client for the recall after releasing the mutex.
 * Permission changes reach the flag through LibraryPermissionChanged, and touches toggle the
 * connection to the rotary.
 */
#include "Common/TouchScreen/FXUnits/FXLibraryScroller.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

#include <QMouseEvent>
#include <QMutexLocker>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// Returns null when there is no holder or it has no library manager, so callers test the result on
// each use.
cLibraryManagerClient* Client()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->libraryManager() : nullptr;
}
} // namespace

cFXLibraryScroller::cFXLibraryScroller(QFlags<cControlData::ControlFlags> flags, cFormBase* form, cFXUnit* unit,
                                       eFXUnitType type, const sFontStyle& style)
    : cUserControl(flags, form), mUnitType(type)
{
    // Unit number 0 gives "FX Manager 01", which leaves 00 for a scroller without a unit.
    const int number = unit != nullptr ? int(unit->GetFXUnitNumber()) + 1 : 0;
    mFXManagerName = QString::fromStdString(nDiscoveryPrefixes::StageBox()) +
                     QString::asprintf("FX Manager %02d", number);

    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mTextDisplay = new cTextDisplay(unit != nullptr ? unit->GetProgramName() : QString(), style, this);
    mTextDisplay->SetAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // A library's name as long as the user gave it: drawn whole, smaller.
    mTextDisplay->SetShrinkToFit(true);
    mTextDisplay->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    layout->addWidget(mTextDisplay);

    if (cLibraryManagerClient* const client = Client())
    {
        // Queued, so the rebuild runs from this object's event loop even if the signal is emitted
        // on another thread.
        connect(client, &cLibraryManagerClient::LibraryChangedSignal, this, &cFXLibraryScroller::UpdateLibraryData,
                Qt::QueuedConnection);
    }
    // Fills the list at once, as the signal reports later changes only.
    UpdateLibraryData();
    if (unit != nullptr)
    {
        connect(unit, &cFXUnit::ProgramNameChanged, mTextDisplay, &cTextDisplay::TextChanged);
    }
    connect(this, &cUserControl::ConnectionChanged, mTextDisplay, &cTextDisplay::SetActive, Qt::QueuedConnection);
    new cPermissionBlockingWidget(this, form, nPermissions::LIBRARY, 0, 0);

    // The recall acts on another thread: it reads the permission from a flag kept here.
    mMayRecall.store(cUserPermissionSource::CurrentUserHasPermission(nPermissions::LIBRARY));
    FollowPermissionSource();
    // A new source need not report what its user may already do, so the permission is read again
    // as well as followed.
    connect(cUserPermissionSource::Notifier(), &cUserPermissionSource::SourceChanged, this, [this] {
        FollowPermissionSource();
        LibraryPermissionChanged(cUserPermissionSource::CurrentUserHasPermission(nPermissions::LIBRARY));
    });
}

cFXLibraryScroller::~cFXLibraryScroller()
{
    SignalDeletion();
}

void cFXLibraryScroller::FollowPermissionSource()
{
    // Drops the former source first, so its later changes can't alter the flag. On the first call
    // the handle is empty and this does nothing.
    disconnect(mPermissionConnection);
    if (cUserPermissionSource* const source = cUserPermissionSource::Current())
    {
        mPermissionConnection = connect(source, &cUserPermissionSource::PermissionChanged, this,
                [this](bool hasPermission, nPermissions::eUserPermissions permission) {
                    if (permission == nPermissions::LIBRARY)
                    {
                        LibraryPermissionChanged(hasPermission);
                    }
                });
    }
}

void cFXLibraryScroller::LibraryPermissionChanged(bool hasPermission)
{
    // Stored before the disconnection, so a position that still arrives meanwhile is already
    // refused.
    mMayRecall.store(hasPermission);
    // A user who may not recall libraries keeps no rotary that recalls them.
    if (!hasPermission && IsControlConnected())
    {
        PublicRequestDisconnection();
    }
}

int cFXLibraryScroller::IndexForPosition(float position, int count)
{
    if (count <= 0)
    {
        return -1;
    }
    // With 4 libraries, position 0.5 gives 0.5 * 4 - 1 = 1, and 1.0 gives 3. Position 0 gives -1,
    // which the last line raises to 0.
    int index = int(position * float(count) - 1.0f);
    if (index >= count)
    {
        index = count - 1;
    }
    return std::max(index, 0);
}

void cFXLibraryScroller::UpdateLibraryData()
{
    // Collected and sorted in a local list, so the mutex is held just for the exchange.
    QList<sLibraryKey> kept;
    if (cLibraryManagerClient* const client = Client())
    {
        QList<sLibraryKey> keys;
        for (const nLibrary::eLocation location :
             {nLibrary::FACTORY_LIBRARIES, nLibrary::LOCAL_LIBRARIES, nLibrary::USB_LIBRARIES})
        {
            QList<sLibraryKey> located;
            client->GetLibraries(located, location, nLibrary::TYPE_FX);
            keys.append(located);
        }
        for (const sLibraryKey& key : keys)
        {
            if (cFXUnit::GetFXUnitTypeFromLibrary(key, client->GetCopyOfLibraryDataList(key)).mType == mUnitType)
            {
                kept.append(key);
            }
        }
    }
    std::sort(kept.begin(), kept.end(), sLibraryKey::CaseInsensitiveLibraryCompare);
    QMutexLocker lock(&mLibrariesMutex);
    // The index refers to the old list, so it is reset under the same lock that brings in the new
    // one. Otherwise a different library at the same index would be taken for the one already
    // recalled.
    StorePosition(0.0f);
    mLastRecalledIndex = -1;
    // The old list ends up in kept, which is destroyed after the lock is released.
    mLibraries.swap(kept);
}

QList<sLibraryKey> cFXLibraryScroller::GetLibraries() const
{
    QMutexLocker lock(&mLibrariesMutex);
    return mLibraries;
}

int cFXLibraryScroller::GetLastRecalledIndex() const
{
    QMutexLocker lock(&mLibrariesMutex);
    return mLastRecalledIndex;
}

void cFXLibraryScroller::SetCurrentPos(float) {}

void cFXLibraryScroller::UpdateToPos(float position)
{
    StorePosition(position);
    sLibraryKey key;
    {
        QMutexLocker lock(&mLibrariesMutex);
        const int index = IndexForPosition(position, mLibraries.size());
        // Neighbouring positions often select the same library: with 4 of them, 0.5 and 0.7 both
        // give 1, and the second sends nothing.
        if (index < 0 || index == mLastRecalledIndex)
        {
            return;
        }
        // Refused recalls leave the index alone, so the same position recalls once permitted.
        if (!mMayRecall.load())
        {
            return;
        }
        // Copied under the lock, since a rebuild may replace the list before the recall is sent.
        key = mLibraries.at(index);
        mLastRecalledIndex = index;
    }
    if (!key.IsValid())
    {
        return;
    }
    if (cLibraryManagerClient* const client = Client())
    {
        client->RecallObjectFromLibrary(key, nLibrary::OBJECT_FX_UNIT, mFXManagerName);
    }
}

void cFXLibraryScroller::BeginGesture(QPoint)
{
    // Each press toggles, so a second touch lets go of the rotary.
    PublicToggleConnection();
    if (ShowsConnectedWhileTouched())
    {
        DisplayAsConnectedToExternalControl();
    }
}

void cFXLibraryScroller::UpdateGesture(QPoint) {}

void cFXLibraryScroller::EndGesture(QPoint)
{
    // Ends only the display begun by the press; the connection stays as the toggle left it.
    if (ShowsConnectedWhileTouched())
    {
        DisplayAsDisconnectedFromExternalControl();
    }
}

void cFXLibraryScroller::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        BeginGesture(event->pos());
    }
}

void cFXLibraryScroller::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        EndGesture(event->pos());
    }
}
