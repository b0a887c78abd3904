#pragma once

// The automatic mic mixers' input assignment, over the whole screen: the first 64 visible inputs as
// draggable strips (2 rows of 32, a block-select switch for dragging blocks), one drop widget per
// mixer placed by the mixer count, the mixer-count list (a count that would unassign inputs asks
// first), the metering-point and PAFL-point lists, and the close switch. Everything it changes goes
// through the holder's AMM manager, whose reports arrive queued. While a list or a pop-up is open the
// screen's transitions are held; every way of closing the form dismisses what is open and lets them
// go again. Without the right to assign AMM inputs the strips, drop widgets and lists are covered.
// One per screen, made by the AMM form and hosted in a form holder as legacy widget 6; GUI thread.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"

#include <QList>
#include <QRect>

#include <array>

class cAMMDropWidget;
class cAMMListSelectionWidget;
class cChannel;
class cColouredWidget;
class cDragAndDropFramework;
class cListboxControlDriverWrapper;
class cPermissionBlockingWidget;
class cPopupMessage;
class cStripDragSourcesFrame;
class cSwitchWidget;
class cTextDisplay;
class cTrelonStyledPanel;
class cUIAutoMicMixerManager;
class cUserInterfaceDialog;

class cAMMInputAssignForm : public cFormBase
{
    Q_OBJECT
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    static constexpr UBYTE NUMBER_OF_CELLS_PER_ROW = 32;
    static constexpr int NUMBER_OF_ROWS = 2;
    static constexpr int NUMBER_OF_ELEMENTS_PER_PAGE = 64;
    static constexpr UBYTE NUMBER_OF_INPUT_SOURCE_POINTS = 4;
    static constexpr UBYTE AUDIO_SOURCE_POST_PREAMP_SELECTION = 0;
    static constexpr UBYTE AUDIO_SOURCE_POST_INSERT_1_SELECTION = 1;
    static constexpr UBYTE AUDIO_SOURCE_POST_PEQ_SELECTION = 2;
    static constexpr UBYTE AUDIO_SOURCE_POST_DELAY_SELECTION = 3;
    static constexpr int kMixers = 4;

    struct sInputSourcePoint
    {
        UBYTE mPoint;
        const char* mName;
    };
    static const std::array<sInputSourcePoint, NUMBER_OF_INPUT_SOURCE_POINTS> INPUT_SOURCE_POINTS;
    // The PAFL list's tap points by index.
    static const std::array<UBYTE, 4> kPAFLTapPoints;
    // The mixer counts by list index.
    static const std::array<UBYTE, 3> kMixerCounts;

    cAMMInputAssignForm(const cControlData& data, QWidget* parent);
    ~cAMMInputAssignForm() override;

    void SetFormHolder(cFormHolder* holder) override;
    void DestroyDrivers() override;

    void Display();
    void Close();
    void RaiseUIElements();
    void DisableScreenTransition(bool disable);
    void PopulateInputFrames();
    void RePopulateFrameWithStrips(const QList<cChannel*>& channels, cStripDragSourcesFrame* frame);

    // What tests and the AMM form read.
    QRect GetScreenRect() const { return mScreenRect; }
    cDragAndDropFramework* GetDragAndDropFramework() const { return mFramework; }
    cStripDragSourcesFrame* GetInputsFrame() const { return mInputsFrame; }
    cAMMDropWidget* GetDropWidget(int k) const { return k >= 0 && k < kMixers ? mDropWidgets[size_t(k)] : nullptr; }
    cAMMListSelectionWidget* GetNumberOfAMMsList() const { return mNumberOfAMMsList; }
    cAMMListSelectionWidget* GetMeterSourceList() const { return mMeterSourceList; }
    cAMMListSelectionWidget* GetPAFLSourceList() const { return mPAFLSourceList; }
    cPopupMessage* GetNumberOfAMMsPopup() const { return mNumberOfAMMsPopup; }
    cSwitchWidget* GetCloseSwitch() const { return mCloseSwitch; }
    cSwitchWidget* GetBlockSelectSwitch() const { return mBlockSelectSwitch; }
    cColouredWidget* GetCloseOverlay() const { return mCloseOverlay; }
    const QList<cPermissionBlockingWidget*>& GetPermissionBlockers() const { return mBlockers; }

signals:
    void AboutToClose();

public slots:
    void ExternalCloseRequest(QPoint point);
    void PopupResult(cPopupMessage* popup, eMessageResult result);
    void InputConfigurationChanged();
    void NumberOfAMMsChanged(UBYTE count);
    void NumberOfAMMsListboxDisplayStateChanged(bool open);
    bool NewNumberOfAMMsSelected();
    void CloseSwitchPressed();
    void NewAMMMeterSourceSelected();
    void AMMMeterSourceChanged(UBYTE point);
    void AMMMeterSourceListboxDisplayStateChanged(bool open);
    void NewAMMInputPAFLSourceSelected();
    void AMMInputPAFLSourceChanged(UBYTE point);
    void AMMInputPAFLSourceSetCurrentIndexBySquishSignal();
    void AMMInputPAFLSourceListboxDisplayStateChanged(bool open);

protected:
    bool event(QEvent* event) override;

private:
    void CreateUI();
    void CreateDropWidgets();
    void CreatePopups();
    void ConnectSignalSlots();
    cAMMListSelectionWidget* MakeList(QWidget* parent, const QRect& geometry, const QString& name);
    cTextDisplay* MakeLabel(QWidget* parent, const QString& text, const QRect& geometry);
    cUserInterfaceDialog* Dialog() const;
    // Every pop-up and list of the form closed, as when it goes.
    void DismissOpenPopups();

    QRect mScreenRect;
    cUIAutoMicMixerManager* mManager = nullptr;
    cDragAndDropFramework* mFramework = nullptr;
    cTrelonStyledPanel* mMainPanel = nullptr;
    cSwitchWidget* mBlockSelectSwitch = nullptr;
    cSwitchWidget* mCloseSwitch = nullptr;
    cColouredWidget* mCloseOverlay = nullptr;
    cTextDisplay* mNumberOfAMMsLabel = nullptr;
    cAMMListSelectionWidget* mNumberOfAMMsList = nullptr;
    cListboxControlDriverWrapper* mNumberOfAMMsDriver = nullptr;
    cTextDisplay* mMeterSourceLabel = nullptr;
    cAMMListSelectionWidget* mMeterSourceList = nullptr;
    cListboxControlDriverWrapper* mMeterSourceDriver = nullptr;
    cTextDisplay* mPAFLSourceLabel = nullptr;
    cAMMListSelectionWidget* mPAFLSourceList = nullptr;
    cListboxControlDriverWrapper* mPAFLSourceDriver = nullptr;
    cPopupMessage* mNumberOfAMMsPopup = nullptr;
    cColouredWidget* mInputsBackground = nullptr;
    cStripDragSourcesFrame* mInputsFrame = nullptr;
    cTrelonStyledPanel* mDropPanel = nullptr;
    std::array<cAMMDropWidget*, kMixers> mDropWidgets{};
    QList<cPermissionBlockingWidget*> mBlockers;
    // The mixer count the drop widgets were laid out for.
    UBYTE mNumberOfAMMs = 0;
};
