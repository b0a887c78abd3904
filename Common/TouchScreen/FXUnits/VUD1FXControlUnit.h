#pragma once

// The front panel of the reverb family ("Classic", "Hall", "EMT", "Room"): six main controls always
// shown and, in expert mode, eighteen more on five pages of four, with a page switch and the page's
// name. One panel serves all four programs: a change among them relabels and reformats the controls
// in ResetControlUnit, keeping the expert mode and the page. GUI thread; made and deleted by the rack
// form, which resets it under the message-poll lock; widgets are its children, each driver wrapper
// its control's.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"

#include <QString>

#include <array>

class cImageWidget;
class cSwitchWidget;
class cTextDisplay;
class cValueWidget;

class cVUD1FXControlUnit : public cFXControlUnitBase
{
    Q_OBJECT
public:
    static constexpr UBYTE LF_CUT_PARAM = 0;
    static constexpr UBYTE HF_CUT_PARAM = 1;
    static constexpr UBYTE PREDELAY_PARAM = 2;
    static constexpr UBYTE DECAY_TIME_PARAM = 3;
    static constexpr UBYTE HF_DECAY_PARAM = 4;
    static constexpr UBYTE HF_SLOPE_PARAM = 5;
    // Expert control n (from 1) drives parameter FIRST_EXPERT_PARAM + n - 1.
    static constexpr UBYTE FIRST_EXPERT_PARAM = 6;
    static constexpr UBYTE NUMBER_OF_PAGES = 5;
    static constexpr UBYTE MAX_WIDGETS_PER_PAGE = 4;
    // Not 20: the last page holds two.
    static constexpr UBYTE NUMBER_OF_EXPERT_CONTROLS = 18;
    static constexpr UBYTE NUMBER_OF_MAIN_CONTROLS = 6;
    static constexpr UBYTE NUMBER_OF_PARAMS = NUMBER_OF_MAIN_CONTROLS + NUMBER_OF_EXPERT_CONTROLS;
    // The program whose first page is its decay delay.
    static constexpr ULONG EMT_PROGRAM = 4;

    static const QString EMT_FIRST_PAGE_NAME;
    static const QString STANDARD_PAGE_NAMES[NUMBER_OF_PAGES];

    cVUD1FXControlUnit(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit);
    ~cVUD1FXControlUnit() override;

    void ResetControlUnit() override;

    bool IsExpertMode() const { return mExpertMode; }
    UBYTE GetPage() const { return mPage; }
    // The control of FX parameter 0 to 23 (main controls 0 to 5, expert controls after), its label
    // and its driver; null beyond.
    cValueWidget* GetControl(int param) const;
    cTextDisplay* GetLabel(int param) const;
    cUserControlDriverWrapper* GetDriver(int param) const;
    cValueWidget* GetPlaceholder(int index) const { return mPlaceholders[size_t(index)]; }
    cTextDisplay* GetProgramNameDisplay() const { return mProgramName; }
    cTextDisplay* GetPageNameDisplay() const { return mPageName; }
    cImageWidget* GetPageNameSpacer() const { return mPageNameSpacer; }
    cSwitchWidget* GetExpertSwitch() const { return mExpertSwitch; }
    cSwitchWidget* GetPageSwitch() const { return mPageSwitch; }

public slots:
    void ExpertStateChanged(UBYTE state);
    void PagePressed();
    void LayoutComponents();

private:
    void CreateComponents();
    void CreateControls();
    void SetPageName();
    void SetExpertControls();
    cValueWidget* MakeValueWidget(bool dark);

    bool mExpertMode = false;
    UBYTE mPage = 0;
    cTextDisplay* mProgramName = nullptr;
    std::array<cValueWidget*, NUMBER_OF_MAIN_CONTROLS> mMainControls{};
    std::array<cTextDisplay*, NUMBER_OF_MAIN_CONTROLS> mMainLabels{};
    std::array<cUserControlDriverWrapper*, NUMBER_OF_MAIN_CONTROLS> mMainDrivers{};
    // Owned arrays, freed with the panel; their widgets are the panel's Qt children.
    std::array<cValueWidget*, MAX_WIDGETS_PER_PAGE> mPlaceholders{};
    std::array<cValueWidget*, NUMBER_OF_EXPERT_CONTROLS> mExpertControls{};
    std::array<cUserControlDriverWrapper*, NUMBER_OF_EXPERT_CONTROLS> mExpertDrivers{};
    std::array<cTextDisplay*, NUMBER_OF_EXPERT_CONTROLS> mExpertLabels{};
    cSwitchWidget* mExpertSwitch = nullptr;
    cTextDisplay* mPageName = nullptr;
    cImageWidget* mPageNameSpacer = nullptr;
    cSwitchWidget* mPageSwitch = nullptr;
};
