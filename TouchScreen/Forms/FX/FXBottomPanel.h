#pragma once

// One FX unit's part of the rack's bottom strip: the send panel (the channel feeding the unit, or an
// input's direct-output settings), the PEQ panel (return EQ in indicator and the button of the PEQ
// popup), the return panel (the channel the unit feeds), the current-mix panel (the return's send
// level into the current mix), and the unit's insert control form, shown instead of the four while
// the unit is inserted. Made hidden, once per unit, by the rack form, which owns every widget and
// calls Reset when the unit's patching changes; the insert form is made when first needed (the unit
// selected, or its insert links or meters made while it is inserted). The links behind the drivers
// are the rack's (cFXRackLinks). GUI thread; the unit's name signals arrive queued. No lock of its own.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/FX/FXBottomPanelRules.h"
#include "TouchScreen/Forms/FX/FXRackLinks.h"

#include <QObject>

#include <string>

class cCPRHighlightWidget;
class cFXInsertControlForm;
class cFXPEQObject;
class cFXUnit;
class cFaderWidget;
class cFormBase;
class cLabeledComponent;
class cRotaryWidget;
class cStereoReadyMeterContainer;
class cStereoReadyMeterDriverWrapper;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cSwitchableColouredPanel;
class cTextDisplay;
class cTrelonStyledPanel;
class cUserControlDriverWrapper;
class cWidgetWithValue;
class QSignalMapper;

class cFXBottomPanel : public QObject
{
    Q_OBJECT
public:
    // The strip's design geometry, relative to the rack form.
    static constexpr int kTop = 629;
    static constexpr int kSendLeft = 209;
    static constexpr int kPEQLeft = 541;
    static constexpr int kReturnLeft = 663;
    static constexpr int kCurrentMixLeft = 995;
    static constexpr int kSendWidth = 320;
    static constexpr int kPEQWidth = 110;
    static constexpr int kCurrentMixWidth = 154;
    static constexpr int kInsertFormWidth = 939;

    // Every widget is a child of form; mapper gets the unit's two PEQ requests.
    cFXBottomPanel(cFormBase* form, cFXUnit* unit, QSignalMapper* mapper);
    ~cFXBottomPanel() override;

    // The panels at their places for the present scale.
    void Place();
    // All five hidden; the PEQ popup closed.
    void HideAll();
    // The panels or the insert form as the unit's patching asks; false when the source is of a kind the
    // strip has no layout for (what was shown stays).
    bool Reset(bool currentMixRelevant);
    void SetCurrentMixComponentsVisible(bool currentMixRelevant);
    void SetCurrentMixTexts(const QString& typeAndNumber, const QString& name);
    void SetDirectOutSource(UBYTE value);
    void SetDirectOutFollowFader(UBYTE on);
    void SetDirectOutFollowMute(UBYTE on);

    // The unit's patching, as the links and the reset read it.
    cFXRackLinks::sUnitPatch ReadLinkPatch() const;
    cFXBottomPanelRules::sPatch ReadRulesPatch() const;
    // An insert-in driver's name makes the insert form.
    std::string DriverName(cFXRackLinks::eDriver driver);

    void LinkPEQIn(const char* enginePrefix);
    void ResetSendPointMeters();
    void ResetReceivePointMeters();

    // Opens the popup if the button asking for it is on, closes it otherwise.
    void PEQRequested();
    void ClosePEQPopup();
    bool IsPEQPopupOpen() const { return mPEQOpen; }

    cFXUnit* GetUnit() const { return mUnit; }
    cTrelonStyledPanel* GetSendPanel() const { return mSendPanel; }
    cTrelonStyledPanel* GetPEQPanel() const { return mPEQPanel; }
    cTrelonStyledPanel* GetReturnPanel() const { return mReturnPanel; }
    cTrelonStyledPanel* GetCurrentMixPanel() const { return mCurrentMixPanel; }
    // Null until first needed.
    cFXInsertControlForm* GetInsertControlForm() const { return mInsertForm; }
    // Null until the popup is first opened.
    cFXPEQObject* GetPEQPopup() const { return mPEQPopup; }
    cSwitchWidget* GetPEQButton() const { return mPEQButton; }
    cSwitchableColouredPanel* GetPEQInIndicator() const { return mPEQIn; }
    cCPRHighlightWidget* GetPEQHighlight() const { return mPEQHighlight; }
    cSwitchWidget* GetSendPAFL() const { return mSend.mPAFL; }
    cSwitchWidget* GetSendMute() const { return mSend.mMute; }
    cStereoReadyMeterContainer* GetSendMeter() const { return mSend.mMeter; }
    cStereoReadyMeterDriverWrapper* GetSendMeterDriver() const { return mSend.mMeterDriver; }
    cLabeledComponent* GetSendFader() const { return mSendFaderComponent; }
    cTextDisplay* GetSendFaderLabel() const { return mSendFaderLabel; }
    cTextDisplay* GetSendName() const { return mSendName; }
    cTextDisplay* GetDirectOutText(int which) const { return which >= 0 && which < 3 ? mDirectOut[which] : nullptr; }
    cSwitchWidget* GetReturnPAFL() const { return mReturn.mPAFL; }
    cStereoReadyMeterContainer* GetReturnMeter() const { return mReturn.mMeter; }
    cStereoReadyMeterDriverWrapper* GetReturnMeterDriver() const { return mReturn.mMeterDriver; }
    cWidgetWithValue* GetReturnFader() const { return mReturn.mFaderBox; }
    cTextDisplay* GetReturnName() const { return mReturnName; }
    cTextDisplay* GetReturnSuffix() const { return mReturnSuffix; }
    cLabeledComponent* GetCurrentMixSendLevel() const { return mSendLevelComponent; }
    cTextDisplay* GetCurrentMixType() const { return mCurrentMixType; }
    cTextDisplay* GetCurrentMixName() const { return mCurrentMixName; }

private:
    // The controls a send and a return panel share.
    struct sStrip
    {
        cSwitchWidget* mPAFL = nullptr;
        cSwitchControlDriverWrapper* mPAFLDriver = nullptr;
        cStereoReadyMeterContainer* mMeter = nullptr;
        cStereoReadyMeterDriverWrapper* mMeterDriver = nullptr;
        cSwitchWidget* mMute = nullptr;
        cSwitchControlDriverWrapper* mMuteDriver = nullptr;
        cFaderWidget* mFader = nullptr;
        cUserControlDriverWrapper* mFaderDriver = nullptr;
        cWidgetWithValue* mFaderBox = nullptr;
    };

    void CreateSendPanel();
    void CreatePEQPanel(QSignalMapper* mapper);
    void CreateReturnPanel();
    void CreateCurrentMixPanel();
    // The insert form, made when missing.
    cFXInsertControlForm* InsertForm();
    void CreateStrip(sStrip& strip, cTrelonStyledPanel* panel, const char* prefix);
    void ApplyLayout(const cFXBottomPanelRules::sLayout& layout);
    void ShowPanels(bool show);
    QByteArray Name(const char* prefix, const char* suffix) const;
    void MoveSendMeter(int left);
    bool TreatSourceAsStereo() const;

    cFormBase* const mForm;
    cFXUnit* const mUnit;
    const UBYTE mNumber;
    QSignalMapper* const mMapper;

    cTrelonStyledPanel* mSendPanel = nullptr;
    cTrelonStyledPanel* mPEQPanel = nullptr;
    cTrelonStyledPanel* mReturnPanel = nullptr;
    cTrelonStyledPanel* mCurrentMixPanel = nullptr;
    cFXInsertControlForm* mInsertForm = nullptr;

    sStrip mSend;
    cTextDisplay* mSendName = nullptr;
    cLabeledComponent* mSendFaderComponent = nullptr;
    cTextDisplay* mSendFaderLabel = nullptr;
    cTextDisplay* mDirectOut[3] = {nullptr, nullptr, nullptr};

    cSwitchableColouredPanel* mPEQIn = nullptr;
    cSwitchControlDriverWrapper* mPEQInDriver = nullptr;
    cSwitchWidget* mPEQButton = nullptr;
    cFXPEQObject* mPEQPopup = nullptr;
    cCPRHighlightWidget* mPEQHighlight = nullptr;
    bool mPEQOpen = false;

    sStrip mReturn;
    cTextDisplay* mReturnName = nullptr;
    cTextDisplay* mReturnSuffix = nullptr;

    QWidget* mCurrentMixTitle = nullptr;
    cTextDisplay* mCurrentMixType = nullptr;
    cTextDisplay* mCurrentMixName = nullptr;
    cLabeledComponent* mSendLevelComponent = nullptr;
    cRotaryWidget* mSendLevel = nullptr;
    cUserControlDriverWrapper* mSendLevelDriver = nullptr;
};
