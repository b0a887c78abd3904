/*
 * Runs a pop-up that lists the shows of one location at a time and emits ShowSelected with the key
 * of the chosen one. A change of location, of the USB state or of the shows themselves leads to
 * RefreshShowList, which rebuilds the list from the show manager. Painters and keys are kept in
 * two parallel lists, so a row's index also finds its key. The list widget shows the painters by
 * pointer, so it must be emptied before they are deleted. Both buttons, and a touch outside the
 * pop-up, end in Close.
 */
#include "TouchScreen/Forms/Scenes/ShowSelectForm.h"

#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/ListboxControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/ShowListWidgetPainter.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UILayer.h"
#include "TouchScreen/Core/QRMListboxWidget.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"

#include <QCoreApplication>

namespace
{
constexpr const char* kUSBManagerName = "USB Hotplug File Manager";
// The layer the pop-up sits on in its form.
constexpr eUILayer kPopupLayer = eUILayer(2);

// Gives null without a registry router, and also when the name is not found or belongs to an
// object of another type. The poll locker covers the lookup and is released on return.
cUSBHotPlugFileManager* FindUSBManager()
{
    if (gRegistryRouter == nullptr)
    {
        return nullptr;
    }
    cSyscallMessagesPollLocker pollLock;
    return dynamic_cast<cUSBHotPlugFileManager*>(gRegistryRouter->GetNameTable().Find(kUSBManagerName));
}

// Looks the text up in the shared "cUICommonTr" context and not in this form's own. Without a
// translation the text comes back unchanged.
QString ButtonLabel(const char* text)
{
    return QCoreApplication::translate("cUICommonTr", text, "Button label");
}

UBYTE TitleSize()
{
    // The result is cut to a whole number: a scale of 1.5 gives 45. It fits a UBYTE while the
    // scale stays below about 8.5.
    return UBYTE(cScreenScaling::GetScalingFactor() * 30.0);
}
} // namespace

// A null parent gives default control data, and an empty location list starts at
// SHOW_LOCATION_NONE. CreateUI has to run first, because the two steps after it use the widgets it
// makes.
cShowSelectForm::cShowSelectForm(cFormBase* parent, QList<eShowLocation> locations, cShowManagerClient* shows,
                                 cUSBHotPlugFileManager* usb)
    : cSquishableWidget(parent, false),
      cControlData(parent != nullptr ? static_cast<const cControlData&>(*parent) : cControlData()),
      mParentForm(parent), mLocations(locations),
      mCurrentLocation(locations.isEmpty() ? SHOW_LOCATION_NONE : locations.first())
{
    if (shows == nullptr && cUIManagerHolder::Instance() != nullptr)
    {
        shows = cUIManagerHolder::Instance()->GetShowManagerClient();
    }
    mShows = shows;
    mUSB = usb != nullptr ? usb : FindUSBManager();
    resize(kWidth, kHeight);
    CreateUI();
    CreateDrivers();
    ConnectSignalsSlots();
    // Done after the connections, so an index change raised here reaches
    // ShowLocationSelectChanged.
    mLocationSelect->SetCurrentIndex(0);
    hide();
}

// The list is emptied first because its items are the painters deleted next. The list widget
// itself goes later, with the form's other Qt children.
cShowSelectForm::~cShowSelectForm()
{
    if (mShowList != nullptr)
    {
        mShowList->RemoveAllItems();
    }
    DeletePainters();
}

void cShowSelectForm::CreateUI()
{
    cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance();
    mMainPanel = new cTrelonStyledPanel(this);
    mMainPanel->setObjectName(QStringLiteral("MainPanel"));
    mMainPanel->setGeometry(0, 0, kWidth, kHeight);
    mMainPanel->SetStyle(QStringLiteral("FAKE_QML_STYLE"));
    if (fonts != nullptr)
    {
        mMainPanel->SetFont(fonts->GetStyle(cTouchScreenFontManager::BLACK_HEADING));
    }
    SetTitle(tr("Shows"));

    // The positions follow from the form's size and the list's last row.
    const int listBottom = 45 + 311 - 1;
    // The spare height below the list is shared out in thirds. With a gap of 60 the location
    // select starts 20 below the list and ends at 55, and the buttons start at 75, again 20 lower.
    const int gap = kHeight - 1 - 64 - listBottom;
    mShowList = new cQRMListboxWidget(GetFlags(), mMainPanel);
    mShowList->setObjectName(QStringLiteral("ShowsList"));
    mShowList->setGeometry(10, 45, 272, 311);
    if (fonts != nullptr)
    {
        mShowList->SetFontStyles(fonts->mListSelectedStyle, fonts->mListNormalStyle, fonts->mListTouchedStyle,
                                 fonts->mListInactiveStyle);
    }

    mLocationSelect = new cTrelonListSelectionWidget(*this, mMainPanel, true);
    mLocationSelect->setObjectName(QStringLiteral("ShowLocationSelect"));
    mLocationSelect->setGeometry(kWidth / 2 - 100, int(listBottom + gap / 3.0), 200, 35);
    if (fonts != nullptr)
    {
        mLocationSelect->Init(mParentForm, mParentForm, fonts->GetStyle(cTouchScreenFontManager::BUTTON),
                              fonts->mListSelectedStyle, fonts->mListNormalStyle, fonts->mListTouchedStyle,
                              fonts->mListInactiveStyle);
    }
    // Items are added in the order of mLocations, so an index in the select is also an index into
    // that list. ShowLocationSelectChanged depends on this.
    for (eShowLocation location : mLocations)
    {
        mLocationSelect->AddItem(tr("%1 Shows").arg(sShowKey::LocationDescription(location)), true);
    }

    const int switchY = int(listBottom + 35 + gap / 1.5);
    mSelectSwitch = new cSwitchWidget(mMainPanel);
    mSelectSwitch->setObjectName(QStringLiteral("SelectShow"));
    // The width left beside two buttons of 120 is split in three as well. With 60 to spare, this
    // button starts at 20 and ends at 140, and Cancel starts at 40 + 120 = 160.
    mSelectSwitch->setGeometry(int((kWidth - 240) / 3.0), switchY, 120, 30);
    mSelectSwitch->SetStyle(QStringLiteral("MOMENTARY_GREEN"));
    mSelectSwitch->SetLabelText(ButtonLabel("Ok"));
    mCancelSwitch = new cSwitchWidget(mMainPanel);
    mCancelSwitch->setObjectName(QStringLiteral("Cancel"));
    mCancelSwitch->setGeometry(int((kWidth - 240) / 1.5 + 120), switchY, 120, 30);
    mCancelSwitch->SetStyle(QStringLiteral("MOMENTARY_RED"));
    mCancelSwitch->SetLabelText(ButtonLabel("Cancel"));
}

// Registers both lists under names that carry the screen position. For the location select it is
// the inner user control that gets wrapped, not the selection widget.
void cShowSelectForm::CreateDrivers()
{
    cExternalControllerManagerBase* const manager = GetExternalControllerManager();
    const sScreenObjectName listName = cControlData::ApplyPrefix(GetPosition(), "Show Select Form Show List");
    new cListboxControlDriverWrapper(mShowList, listName.Text(), manager,
                                     cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
    const sScreenObjectName locationName =
        cControlData::ApplyPrefix(GetPosition(), "Show Select Form Show Location List");
    new cListboxControlDriverWrapper(mLocationSelect->GetUserControl(), locationName.Text(), manager,
                                     cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
}

void cShowSelectForm::ConnectSignalsSlots()
{
    if (mUSB != nullptr)
    {
        // Both manager signals are queued, so the list is rebuilt from the event loop and not in
        // the middle of the manager's emit. A missing manager just leaves its updates out.
        connect(mUSB.data(), &cUSBHotPlugFileManager::USBHotplugChanged, this, &cShowSelectForm::USBHotplugChanged,
                Qt::QueuedConnection);
    }
    if (mShows != nullptr)
    {
        connect(mShows.data(), &cShowManagerClient::ShowsChanged, this, &cShowSelectForm::ShowsChanged,
                Qt::QueuedConnection);
    }
    connect(mSelectSwitch, &cSwitchWidget::Released, this, &cShowSelectForm::SelectShowButtonPressed);
    connect(mCancelSwitch, &cSwitchWidget::Released, this, &cShowSelectForm::CancelButtonPressed);
    connect(mShowList, &cListboxWidget::SelectedItemChanged, this, &cShowSelectForm::ShowListSelectedItemChanged);
    connect(mLocationSelect, &cTrelonListSelectionWidget::CurrentIndexChanged, this,
            &cShowSelectForm::ShowLocationSelectChanged);
}

// Writes to mMainPanel, so CreateUI makes the panel before the first call.
void cShowSelectForm::SetTitle(const QString& title)
{
    mTitle = title;
    mMainPanel->SetTitle(title, TitleSize(), Qt::Horizontal, Qt::AlignCenter);
    // The panel names itself after its title; the pop-up's panel keeps its own name.
    mMainPanel->setObjectName(QStringLiteral("MainPanel"));
}

// Centres the pop-up in an area of 1160 by 892 times the scale, while its own size is not scaled.
// At scale 1.5 the centre lies at x = 870, y = 669. The rectangle is kept because
// ExternalCloseRequest tests touches against it.
void cShowSelectForm::Display()
{
    const double scale = cScreenScaling::GetScalingFactor();
    const int x = int(scale * 1160 * 0.5 - kWidth / 2);
    const int y = int(scale * 892 * 0.5 - kHeight / 2);
    mPopupRect = QRect(x, y, kWidth, kHeight);
    if (mParentForm != nullptr)
    {
        mParentForm->AddToLocalLayer(this, mPopupRect, kPopupLayer, true);
    }
    RefreshShowList();
}

// The caller must have emptied the list widget already, as its items point to these painters. The
// keys go too, so that both lists keep the same length.
void cShowSelectForm::DeletePainters()
{
    qDeleteAll(mShowPainters);
    mShowPainters.clear();
    mShowKeys.clear();
}

void cShowSelectForm::RefreshShowList()
{
    mShowList->RemoveAllItems();
    DeletePainters();
    QList<sShowKey> keys;
    if (mShows != nullptr)
    {
        // Without a show manager the key list stays empty and so does the pop-up's list.
        mShows->GetShows(keys, mCurrentLocation);
    }
    for (const sShowKey& key : keys)
    {
        mShowPainters.append(new cShowListWidgetPainter(key));
        mShowKeys.append(key);
    }
    // With the USB location chosen but no stick present, painters and keys are still made but no
    // row is added. The widget may thus hold fewer items than mShowKeys.
    const bool listed = mCurrentLocation != SHOW_LOCATION_USB || (mUSB != nullptr && mUSB->IsUSBPresent());
    if (listed)
    {
        for (cShowListWidgetPainter* painter : mShowPainters)
        {
            mShowList->AddItem(painter);
        }
    }
    if (mCurrentLocation != SHOW_LOCATION_USB)
    {
        SetTitle(tr("%1 Shows").arg(sShowKey::LocationDescription(mCurrentLocation)));
    }
    else
    {
        SetTitle(listed ? tr("USB Shows") : tr("USB - Unplugged"));
    }
    // The rebuild drops the old rows and their selection, so Ok has to be judged afresh.
    UpdateSelectSwitch();
}

// The index is checked against the widget's items as well as the keys, since they can differ: with
// three keys but the USB stick unplugged there are no items, and the result is -1.
int cShowSelectForm::SelectedShow() const
{
    const int index = mShowList->GetSelectedIndex();
    const QList<cAbstractListItem*>& items = mShowList->GetItems();
    if (index < 0 || index >= items.size() || index >= mShowKeys.size() || items.at(index) == nullptr)
    {
        return -1;
    }
    return index;
}

void cShowSelectForm::UpdateSelectSwitch()
{
    mSelectSwitch->setEnabled(SelectedShow() >= 0);
}

void cShowSelectForm::SelectShowButtonPressed()
{
    const int index = SelectedShow();
    if (index < 0)
    {
        return;
    }
    // A copy, not a reference: a refresh set off by Close or by a receiver of the signal would
    // clear mShowKeys.
    const sShowKey key = mShowKeys.at(index);
    Close();
    // Sent after Close, so receivers run once the pop-up has been taken off its layer.
    emit ShowSelected(key);
}

void cShowSelectForm::CancelButtonPressed()
{
    Close();
}

// Emits nothing, so by itself it means no choice was made. The external controller is released
// from its current widget before the pop-up leaves the parent's layer.
void cShowSelectForm::Close()
{
    if (cExternalControllerManagerBase* const manager = GetExternalControllerManager())
    {
        manager->DisconnectCurrentWidget();
    }
    if (mParentForm != nullptr)
    {
        mParentForm->RemoveFromLocalLayer(this);
    }
}

void cShowSelectForm::ExternalCloseRequest(QPoint Point)
{
    // A touch inside the rectangle, edges included, is left alone. For a pop-up 300 wide at x =
    // 400, x = 699 is still inside and 700 closes it.
    if (!mPopupRect.contains(Point))
    {
        Close();
    }
}

void cShowSelectForm::ShowListSelectedItemChanged()
{
    UpdateSelectSwitch();
}

void cShowSelectForm::USBHotplugChanged(bool USBPresent)
{
    // RefreshShowList asks the USB manager for the state itself, so a queued value that is already
    // out of date does no harm.
    Q_UNUSED(USBPresent);
    RefreshShowList();
    UpdateSelectSwitch();
}

void cShowSelectForm::ShowLocationSelectChanged(int Index)
{
    // A bad index is traced and leaves both the location and the list as they were.
    if (Index < 0 || Index >= mLocations.size())
    {
        DEBUG_ERR_TRACE("Unhandled Show Location Index: %d", Index);
        return;
    }
    mCurrentLocation = mLocations.at(Index);
    RefreshShowList();
}

void cShowSelectForm::ShowsChanged(eShowLocation ShowLocation)
{
    switch (ShowLocation)
    {
    case SHOW_LOCATION_FACTORY:
    case SHOW_LOCATION_USER:
    case SHOW_LOCATION_USB:
        // Reloads the location on display, whichever of these three changed.
        RefreshShowList();
        return;
    case SHOW_LOCATION_INTERNAL:
        return;
    default:
        DEBUG_ERR_TRACE("Unhandled Show Location: %d", int(ShowLocation));
        return;
    }
}
