#pragma once

// The widgets of the insert page and their places: three panels (control, send, return) and what
// sits on them, built once by setupUi from one table of design rectangles at the screen's scale.
// The value widgets take the screen's control flags. GUI thread; the widgets are children of the
// form, which owns this object.
#include "QtGUIComponents/ControlData.h"

class QWidget;
class cImageWidget;
class cSocketStatusWidget;
class cSwitchWidget;
class cTextDisplay;
class cTrelonStyledPanel;
class cValueWidget;

class cInsertFormUi : public cControlData
{
public:
    explicit cInsertFormUi(const cControlData& controlData) : cControlData(controlData) {}

    // Names the form "cInsertForm" when it has no name, sizes it and makes every widget below.
    void setupUi(QWidget* form);

    cTrelonStyledPanel* mControlPanel = nullptr;
    cSwitchWidget* mCancelButton = nullptr;
    cSwitchWidget* mInSwitch = nullptr;
    cSwitchWidget* mApplyButton = nullptr;
    cTextDisplay* mInsertBypassedLabel = nullptr;
    cSwitchWidget* mUnassignSwitch = nullptr;
    cTextDisplay* mOperatingLevelLabel = nullptr;
    cTextDisplay* mInsertLabel = nullptr;
    cImageWidget* mCancelCross = nullptr;
    cTrelonStyledPanel* mReturnPanel = nullptr;
    cTextDisplay* mReturnSecondDescription = nullptr;
    cTextDisplay* mReturnDescription = nullptr;
    cTextDisplay* mReturnSocketLabel = nullptr;
    cTextDisplay* mReturnLabel = nullptr;
    cValueWidget* mReturnSocketValue = nullptr;
    cTextDisplay* mCurrentReturnLabel = nullptr;
    cTextDisplay* mCurrentReturnDescription = nullptr;
    cSocketStatusWidget* mReturnSocketStatus = nullptr;
    cTextDisplay* mReturnWistroResetWarning = nullptr;
    cTrelonStyledPanel* mSendPanel = nullptr;
    cTextDisplay* mSendLeftSecondDescription = nullptr;
    cTextDisplay* mSendRightSocketLabel = nullptr;
    cTextDisplay* mSendRightDescription = nullptr;
    cValueWidget* mSendLeftSocketValue = nullptr;
    cValueWidget* mSendRightSocketValue = nullptr;
    cTextDisplay* mSendLeftDescription = nullptr;
    cTextDisplay* mSendLabel = nullptr;
    cTextDisplay* mSendLeftSocketLabel = nullptr;
    cTextDisplay* mSendLeftSameAsRightLabel = nullptr;
    cTextDisplay* mCurrentSendLeftDescription = nullptr;
    cTextDisplay* mCurrentSendRightDescription = nullptr;
    cTextDisplay* mCurrentSendLeftLabel = nullptr;
    cTextDisplay* mCurrentSendRightLabel = nullptr;
    cSocketStatusWidget* mSendLeftSocketStatus = nullptr;
    cSocketStatusWidget* mSendRightSocketStatus = nullptr;
    cTextDisplay* mSendWistroResetWarning = nullptr;
};
