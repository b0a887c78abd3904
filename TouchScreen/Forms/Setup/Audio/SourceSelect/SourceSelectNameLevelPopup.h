#pragma once

// The name and level pop-up of the source-select form: for one slot of the
// current selector it edits the source's name (on-screen keyboard, up to 8
// characters, no backslash), colour and "on" level, and steps through the
// slots with "<<" and ">>". It stays open on apply. Edits of an empty slot
// are ignored; an unchanged name sends nothing. The on level link always
// points at (selector, slot). It is built at its first need (a slot chosen
// to name, or shown), not with its form: its keyboard is a QML page of its own,
// costly to make and to draw first, and most visits of the form never open it.
// GUI thread; the form owns it.
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/NamePopup.h"

#include <array>

class cChannelColourSelectWidget;
class cLabeledComponent;
class cSourceChannelWidget;
class cSourceSelectorManager;
class cSwitchWidget;
class cTextDisplay;
class cTrelonStyledPanel;
class cUserControlDriverWrapper;
class cValueWidget;

class cSourceSelectNameLevelPopup : public cNamePopup, public cControlData
{
    Q_OBJECT
public:
    static constexpr int kNumberOfSlots = 20;
    static constexpr UWORD kOnLevelParameter = 0x1002;

    cSourceSelectNameLevelPopup(cSourceSelectorManager* manager, UBYTE selector, const cControlData& controlData,
                                QWidget* parent);
    ~cSourceSelectNameLevelPopup() override;

    // The form the pop-up lies on, kept until the pop-up is first needed: then it is built on it.
    void SetFormBaseAtFirstNeed(cFormBase* form) { mFormAtFirstNeed = form; }
    // Builds the pop-up now if it waits for its first need; true when it is built.
    bool Built();
    void Display() override;
    void CreateUI() override;
    void SetCurrentSourceSelector(UBYTE selector);
    void SetSourceToName(UBYTE source);
    void ConfigChanged(bool force);
    void SetEnabledStates();

    UBYTE GetSelector() const { return mSelector; }
    UBYTE GetSource() const { return mSource; }
    cSwitchWidget* GetPreviousButton() const { return mPrevious; }
    cSwitchWidget* GetNextButton() const { return mNext; }
    cTextDisplay* GetNumberText() const { return mNumber; }
    cValueWidget* GetOnLevel() const { return mOnLevel; }
    cUserControlDriverWrapper* GetOnLevelDriver() const { return mOnLevelDriver; }
    cChannelColourSelectWidget* GetColourSelect() const { return mColourSelect; }
    cSourceChannelWidget* GetSlotWidget(int slot) const;

public slots:
    void ApplyName(QString name);
    void ColourSelectionChange(eRGBLEDColours colour);
    void SourcesChannelColourChanged(UBYTE selector, UBYTE source);
    void SourcesChanged(UBYTE selector);
    void PrevSwitchPressed();
    void NextSwitchPressed();
    void Close() override;

private:
    bool SlotHasChannel(int slot) const;
    void LinkOnLevel(UBYTE remove);
    void ResetSlots(bool force);

    cFormBase* mFormAtFirstNeed = nullptr;
    cSourceSelectorManager* mManager;
    UBYTE mSelector;
    UBYTE mSource = 0;
    cTrelonStyledPanel* mSourcePanel = nullptr;
    cTextDisplay* mNumberHeading = nullptr;
    cTextDisplay* mNumber = nullptr;
    cSwitchWidget* mPrevious = nullptr;
    cSwitchWidget* mNext = nullptr;
    std::array<cSourceChannelWidget*, kNumberOfSlots> mSlots{};
    cValueWidget* mOnLevel = nullptr;
    cUserControlDriverWrapper* mOnLevelDriver = nullptr;
    cLabeledComponent* mOnLevelComponent = nullptr;
    cChannelColourSelectWidget* mColourSelect = nullptr;
};
