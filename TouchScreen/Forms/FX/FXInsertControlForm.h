#pragma once

// A row of six small panels showing an FX unit while it is patched as a channel insert: the insert's
// in switches (rack) or the unit number and dual-mono side (insert form), meters of what is sent to
// the unit and what comes back, a PEQ button framed yellow while the return EQ is in, and the unit's
// dry and wet levels. GUI thread: made by the FX rack's bottom panels or an insert form, which call
// CreateComponents once and then SetFXUnit; owned by its parent form. The unit's signals arrive queued
// on the GUI thread; links are queued on the system builder. No lock of its own.
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/FormBase.h"

#include <QByteArray>

class cCPRHighlightWidget;
class cChannel;
class cFXUnit;
class cLabeledComponent;
class cStereoReadyMeterContainer;
class cStereoReadyMeterDriverWrapper;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cSwitchableColouredPanel;
class cTextDisplay;
class cTrelonStyledPanel;
class cUserControlDriverWrapper;
class cValueWidget;

class cFXInsertControlForm : public cFormBase
{
    Q_OBJECT
public:
    cFXInsertControlForm(cFormBase* parent, bool inInsertForm);

    void ActionPopupResult(cPopupMessage*, eMessageResult) override {}

    // name: "FXInsert <n> Control" from the rack, "Insert <A/B>" from an insert form.
    void CreateComponents(const char* name);
    void SetFXUnit(cFXUnit* unit, cChannel* channel);
    void Reset(cFXUnit* unit, cChannel* channel);
    void CreateStaticAssignments(const char* fxManagerName, const char* peqName, UBYTE remove);
    void ResetSendPointMeters(bool stereo);
    void LinkSendPointMeters(cFXUnit* unit, bool stereo);
    void ResetReceivePointMeters(bool stereo);
    void LinkReceivePointMeters(cFXUnit* unit, bool stereo);
    sParameterLinkingCommand CreateInsertLinkingCommand(const char* insertName) const;
    sParameterLinkingCommand CreateInsertSecondLinkingCommand(const char* insertName) const;
    UBYTE GetPEQSwitchState() const;
    void SetPEQSwitchState(UBYTE state);

    cFXUnit* GetFXUnit() const { return mUnit; }
    cSwitchWidget* GetInSwitch(bool second) const { return second ? mSecondInSwitch : mInSwitch; }
    cSwitchWidget* GetPEQButton() const { return mPEQButton; }
    cSwitchableColouredPanel* GetPEQFrame() const { return mPEQFrame; }
    cCPRHighlightWidget* GetPEQHighlight() const { return mPEQHighlight; }
    cTextDisplay* GetStatusDisplay() const { return mStatus; }
    // The name of what feeds the unit's first input.
    cTextDisplay* GetInsertNameDisplay() const { return mFirstName; }
    cTextDisplay* GetUnitNumberDisplay() const { return mUnitNumber; }
    cTextDisplay* GetDualMonoDisplay() const { return mDualMono; }
    cStereoReadyMeterDriverWrapper* GetSendMeterDriver(bool second) const;
    cStereoReadyMeterDriverWrapper* GetReturnMeterDriver(bool second) const;
    cStereoReadyMeterContainer* GetSendMeter(bool second) const { return second ? mSecondSendMeter : mSendMeter; }
    cValueWidget* GetLevelBox(bool wet) const { return wet ? mWet : mDry; }

signals:
    void FXUnitPEQPressed();

public slots:
    void InsertStateChanged(UBYTE state);
    void InputConfigurationChanged();
    void DualMonoInsertChanged();

private:
    void CreateInsertInPanel();
    void CreateMeters(cTrelonStyledPanel* panel, bool send);
    void CreatePEQPanel();
    cValueWidget* CreateLevel(const char* objectName, int y, const QString& label, const char* driverName,
                              cUserControlDriverWrapper*& driver);
    QByteArray Name(const char* what) const;
    bool IsStereo() const;
    void RelinkMeters();
    void MakeUnitLinks(cFXUnit* unit, UBYTE remove);

    const bool mInInsertForm;
    cFXUnit* mUnit = nullptr;
    cChannel* mChannel = nullptr;
    QByteArray mName;
    cTrelonStyledPanel* mInsertInPanel = nullptr;
    cTrelonStyledPanel* mUnitPanel = nullptr;
    cTrelonStyledPanel* mSendPanel = nullptr;
    cTrelonStyledPanel* mPEQPanel = nullptr;
    cTrelonStyledPanel* mParallelPanel = nullptr;
    cTrelonStyledPanel* mReturnPanel = nullptr;
    cTextDisplay* mFirstName = nullptr;
    cTextDisplay* mSecondName = nullptr;
    cSwitchWidget* mInSwitch = nullptr;
    cSwitchWidget* mSecondInSwitch = nullptr;
    cTextDisplay* mStatus = nullptr;
    cSwitchControlDriverWrapper* mInDriver = nullptr;
    cSwitchControlDriverWrapper* mSecondInDriver = nullptr;
    cTextDisplay* mUnitNumber = nullptr;
    cTextDisplay* mDualMono = nullptr;
    cStereoReadyMeterContainer* mSendMeter = nullptr;
    cStereoReadyMeterContainer* mSecondSendMeter = nullptr;
    cStereoReadyMeterDriverWrapper* mSendMeterDriver = nullptr;
    cStereoReadyMeterDriverWrapper* mSecondSendMeterDriver = nullptr;
    cSwitchWidget* mPEQButton = nullptr;
    cSwitchableColouredPanel* mPEQFrame = nullptr;
    cSwitchControlDriverWrapper* mPEQFrameDriver = nullptr;
    cCPRHighlightWidget* mPEQHighlight = nullptr;
    cValueWidget* mDry = nullptr;
    cValueWidget* mWet = nullptr;
    cUserControlDriverWrapper* mDryDriver = nullptr;
    cUserControlDriverWrapper* mWetDriver = nullptr;
    cStereoReadyMeterContainer* mReturnMeter = nullptr;
    cStereoReadyMeterContainer* mSecondReturnMeter = nullptr;
    cStereoReadyMeterDriverWrapper* mReturnMeterDriver = nullptr;
    cStereoReadyMeterDriverWrapper* mSecondReturnMeterDriver = nullptr;
};
