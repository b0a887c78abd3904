#pragma once

// A small pop-up that picks one show from one of the storage locations its
// opener offers: a selector for the location, the location's shows, "Ok"
// (ShowSelected, then closed) and "Cancel". Hosted on its parent form's local
// layer; follows the show manager's changes and the USB drive coming and
// going, both heard queued. GUI thread only; a child widget of its form,
// hidden until Display() and kept for the next opening.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"
#include "Surface/Core/ShowManagement/ShowKey.h"

#include <QList>
#include <QPointer>
#include <QRect>

class cFormBase;
class cQRMListboxWidget;
class cShowListWidgetPainter;
class cShowManagerClient;
class cSwitchWidget;
class cTrelonListSelectionWidget;
class cTrelonStyledPanel;
class cUSBHotPlugFileManager;

class cShowSelectForm : public cSquishableWidget, public cControlData
{
    Q_OBJECT
public:
    static constexpr int kWidth = 292;
    static constexpr int kHeight = 475;

    // shows and usb null: the UI manager holder's show client and the registered USB manager.
    cShowSelectForm(cFormBase* parent, QList<eShowLocation> locations, cShowManagerClient* shows = nullptr,
                    cUSBHotPlugFileManager* usb = nullptr);
    ~cShowSelectForm() override;

    void Display();
    void Close();

    QRect GetPopupRect() const { return mPopupRect; }
    eShowLocation GetCurrentLocation() const { return mCurrentLocation; }
    QString GetTitle() const { return mTitle; }
    cQRMListboxWidget* GetShowList() const { return mShowList; }
    cTrelonListSelectionWidget* GetLocationSelector() const { return mLocationSelect; }
    cSwitchWidget* GetSelectSwitch() const { return mSelectSwitch; }
    cSwitchWidget* GetCancelSwitch() const { return mCancelSwitch; }

signals:
    void ShowSelected(sShowKey SelectedShow);

public slots:
    void ExternalCloseRequest(QPoint Point);

private slots:
    void SelectShowButtonPressed();
    void CancelButtonPressed();
    void USBHotplugChanged(bool USBPresent);
    void ShowListSelectedItemChanged();
    void ShowLocationSelectChanged(int Index);
    void ShowsChanged(eShowLocation ShowLocation);

private:
    void RefreshShowList();
    void CreateUI();
    void CreateDrivers();
    void ConnectSignalsSlots();
    void SetTitle(const QString& title);
    // The listed show the list selects, or -1.
    int SelectedShow() const;
    void UpdateSelectSwitch();
    void DeletePainters();

    cFormBase* mParentForm;
    QRect mPopupRect;
    QList<eShowLocation> mLocations;
    eShowLocation mCurrentLocation;
    cTrelonStyledPanel* mMainPanel = nullptr;
    cQRMListboxWidget* mShowList = nullptr;
    cTrelonListSelectionWidget* mLocationSelect = nullptr;
    cSwitchWidget* mSelectSwitch = nullptr;
    cSwitchWidget* mCancelSwitch = nullptr;
    QList<cShowListWidgetPainter*> mShowPainters;
    // The keys of the painters, in their order.
    QList<sShowKey> mShowKeys;
    QPointer<cShowManagerClient> mShows;
    QPointer<cUSBHotPlugFileManager> mUSB;
    QString mTitle;
};
