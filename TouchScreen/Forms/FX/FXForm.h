#pragma once

// The touch screen's FX rack page: a title band with the global tap tempo, the "Front Panel" and
// "Back Panel" tabs and a close button; a flickable row of the twelve FX unit buttons; and the
// selected unit's front panel (its effect's control unit) or back panel. Panels are made when first
// needed and kept; a new effect program of a unit resets or replaces its front panel. The unit and
// side survive hiding and showing. Below, the bottom strip shows the selected unit's send, PEQ,
// return and current-mix panels, or its insert control form while it is inserted; the links behind
// them (cFXRackLinks) follow the units' patching, the configurations, the surface PAFL number and
// the current mix. GUI thread: made by the screen's dialog and owned by its form holder; the FX rack
// belongs to the UI manager holder and outlives the form. The units' signals come from the syscall
// thread and reach the form queued. A front panel is replaced, and the four form-wide switch
// drivers are made and deleted, under the message-poll lock; a replacement waits first for the
// system builder to go idle (500 ms at most). No lock of its own.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "TouchScreen/Forms/FX/FXUnitParent.h"

#include <QImage>
#include <QPixmap>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class cChannel;
class cFXBottomPanel;
class cFXControlUnitBase;
class cFXLibraryForm;
class cFXRack;
class cFXRackLinks;
class cFXUnit;
class cFXUnitButton;
class cFlickableScrollArea;
class cSwitchImages;
class cSwitchWidget;
class cSwitchWidgetDriver;
class cTextDisplay;
class cTransparentMouseWidget;
class cUserControlDriverWrapper;
class cValueWidget;
class QSignalMapper;

class cFXForm : public cFormBase, public cFXUnitParent
{
    Q_OBJECT
public:
    static constexpr int kWidth = 1160;
    static constexpr int kHeight = 892;
    static constexpr int kNumberOfUnits = 12;
    // Design geometry of the unit's border and panels.
    static constexpr int kPanelFrameTop = 217;
    static constexpr int kPanelTop = 226;
    static constexpr int kPanelLeft = 21;
    // How long a panel replacement waits for the system builder to finish its list.
    static constexpr int kBuilderWaitMilliseconds = 500;
    // The "Bank" page the close button goes to.
    static constexpr int kBankTabId = 9;

    // The back panel of a unit, a child form of the rack; nFXBackPanelFactory by default.
    typedef std::function<cFormBase*(cFXUnit*, cFormBase*)> tBackPanelFactory;

    cFXForm(const cControlData& controlData, QWidget* parent);
    ~cFXForm() override;

    // The front panel of the unit's effect, a child of parent named after name ("FXForm",
    // "FXUnitForm"); every effect but the empty rack gets the FX-parameter permission overlay. Null,
    // traced, without a unit.
    static cFXControlUnitBase* CreateFXControlUnit(const char* name, cFormBase* parent, cFXUnit* unit);
    // Waits, a millisecond at a time, for the system builder to finish its list; false, traced with
    // what, when it is still busy after kBuilderWaitMilliseconds. GUI thread, without the poll lock.
    static bool WaitForIdleBuilder(const char* what);

    void AboutToShowForm() override;
    void AboutToHideForm() override;
    void ActionPopupResult(cPopupMessage*, eMessageResult) override {}
    void FXUnitSelected(UBYTE unit, bool disconnectExternalControl) override;

    // For the form's tests: a different back panel, set before the panels are made.
    void SetBackPanelFactory(tBackPanelFactory factory) { mBackPanelFactory = std::move(factory); }

    // The help system's tag of the page, and of what it shows: the front panel's, or none.
    QString GetHelpTag() const { return QStringLiteral("FX"); }
    const QStringList& GetHelpTagList() const { return mHelpTagList; }
    UBYTE GetSelectedUnit() const { return mSelectedUnit; }
    bool IsShowingBackPanel() const { return mShowingBackPanel; }
    cFXControlUnitBase* GetFrontPanel(UBYTE unit) const;
    cFormBase* GetBackPanel(UBYTE unit) const;
    cFXUnitButton* GetUnitButton(UBYTE unit) const;
    cValueWidget* GetTapTempoWidget() const { return mTapTempo; }
    cUserControlDriverWrapper* GetTapTempoDriver() const { return mTapTempoDriver; }
    bool IsTapArmed() const { return mTapArmed; }
    cTextDisplay* GetFrontLabel() const { return mFrontLabel; }
    // The border drawn around the panels.
    const QImage& GetBorder() const { return mBorder; }
    cTextDisplay* GetBackLabel() const { return mBackLabel; }
    cTransparentMouseWidget* GetFrontOverlay() const { return mFrontOverlay; }
    cTransparentMouseWidget* GetBackOverlay() const { return mBackOverlay; }
    cSwitchWidget* GetCloseSwitch() const { return mCloseSwitch; }
    cFlickableScrollArea* GetButtonScrollArea() const { return mScrollArea; }
    cFXLibraryForm* GetLibraryForm() const { return mFXLibraryForm; }
    cFXBottomPanel* GetBottomPanel(UBYTE unit) const;
    const cFXRackLinks* GetLinks() const { return mLinks.get(); }
    cChannel* GetCurrentMixChannel() const { return mCurrentMix; }
    UBYTE GetSurfacePAFL() const;

    // The four form-wide drivers, as the links name them.
    enum eFormDriver
    {
        DIRECT_OUT_SOURCE,
        DIRECT_OUT_FOLLOW_FADER,
        DIRECT_OUT_FOLLOW_MUTE,
        SURFACE_PAFL,
        NUMBER_OF_FORM_DRIVERS,
    };
    cSwitchWidgetDriver* GetFormDriver(eFormDriver driver) const;

public slots:
    // t in milliseconds of any steady clock; each press after the first measures from the one before.
    void GlobalTapPressed(long t);
    void FrontPanelButton();
    void BackPanelButton();
    void JVFXDSPProgTypeChanged(cFXUnit* unit);
    void UpdateFXPanel();
    void Resize();
    void ClosePressed();
    void ReceivePointUpdated(cFXUnit* unit);
    // The sender is the unit.
    void SendPointUpdated();
    void ExpandedIOTypeChanged(cFXUnit* unit);
    void MixerConfigurationChanged(bool showRestore);
    void InputConfigurationChanged();
    void SurfacePAFLChanged(UBYTE pafl);
    void MixChannelChanged(cChannel* channel);
    void CurrentMixChannelNameChanged();
    void PEQButtonPressedRequested(int unit);
    void DirectOutSource(UBYTE value);
    void DirectOutFollowFader(UBYTE on);
    void DirectOutFollowMute(UBYTE on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Init();
    void InitTitle();
    void InitButtonPanel();
    void ConnectSignals();
    void InitBottomPanels();
    void InitLinks();
    void CreateStaticAssignments();
    void ResetBottomPanels();
    void SetCurentMixComponentsVisible();
    void ClosePEQPopup(UBYTE unit);
    void ResetMeters(UBYTE unit);
    bool IsCurrentMixRelevant() const;
    void CreateFXFrontPanel(cFXUnit* unit);
    void CreateFXBackPanel(cFXUnit* unit);
    void SetShowingBackPanel(bool back);
    // The panel of the side shown, made when missing.
    cFormBase* ShowSelectedPanel();
    cFormBase* ShownPanel(UBYTE unit) const;
    void PlacePanel(cFormBase* panel, UBYTE unit);
    void DisarmTap();

    cFXRack* mFXRack = nullptr;
    UBYTE mSelectedUnit = 0;
    bool mShowingBackPanel = false;
    std::array<cFXControlUnitBase*, kNumberOfUnits> mFrontPanels{};
    std::array<cFormBase*, kNumberOfUnits> mBackPanels{};
    std::array<cFXUnitButton*, kNumberOfUnits> mUnitButtons{};
    tBackPanelFactory mBackPanelFactory;

    cValueWidget* mTapTempo = nullptr;
    cUserControlDriverWrapper* mTapTempoDriver = nullptr;
    cTextDisplay* mFrontLabel = nullptr;
    cTextDisplay* mBackLabel = nullptr;
    cTransparentMouseWidget* mFrontOverlay = nullptr;
    cTransparentMouseWidget* mBackOverlay = nullptr;
    cSwitchWidget* mCloseSwitch = nullptr;
    cSwitchImages* mCloseImages = nullptr;
    QWidget* mButtonPanel = nullptr;
    QWidget* mButtonContent = nullptr;
    cFlickableScrollArea* mScrollArea = nullptr;
    cFXLibraryForm* mFXLibraryForm = nullptr;

    std::array<cFXBottomPanel*, kNumberOfUnits> mBottomPanels{};
    QSignalMapper* mPEQMapper = nullptr;
    std::unique_ptr<cFXRackLinks> mLinks;
    std::array<cSwitchWidgetDriver*, NUMBER_OF_FORM_DRIVERS> mFormDrivers{};
    cChannel* mCurrentMix = nullptr;

    // The catalogue's own picture, drawn as it is: a pixmap of it would be a second copy.
    QImage mBorder;
    QPixmap mTabIndicator;

    QStringList mHelpTagList;
    bool mTapArmed = false;
    qint64 mLastTapTime = 0;
};
