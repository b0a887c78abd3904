#pragma once

// The four-band PEQ on one FX unit's return, as a Graph view (the draggable curve) or a Param view
// (frequency, width and gain boxes per band, shelf/bell/pass switches on the outer bands), with an
// In/Out switch and input and output meters in both. Every value reaches the return's PEQ
// intermediate through links queued on the system builder; the panel keeps no engine state.
// GUI thread: made hidden by the FX rack's bottom panels (per unit) or an insert form (by name, unit
// set later), owned by its Qt parent. Net objects are made and deleted under the message-poll lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"

#include <QByteArray>

#include <array>

class cCPRHighlightWidget;
class cChannel;
class cEQTypeSwitchDriverWrapper;
class cEQUserControlVisibilityManager;
class cFormBase;
class cParametricWidget;
class cStereoReadyMeterContainer;
class cStereoReadyMeterDriverWrapper;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cTrelonStyledPanel;
class cUserControlDataRepresenter;
class cUserControlDriverWrapper;
class cUserControlVisibilityDriver;
class cValueWidget;

class cFXPEQObject : public cColouredWidget, public cControlData
{
    Q_OBJECT
public:
    static constexpr UBYTE kNoUnit = 255;
    static constexpr int kNumberOfBands = 4;

    // For a caller that picks the unit later: names start "<name> FX".
    cFXPEQObject(cFormBase* form, const char* name);
    // Bound to one unit (0 to 11) at once: names start "FX <unit + 1>".
    cFXPEQObject(cFormBase* form, UBYTE fxUnit);
    ~cFXPEQObject() override;

    // Removes the links of the unit set (even when it is the same) and makes those of fxUnit.
    void SetFXUnit(UBYTE fxUnit);
    void Show();
    void Hide();
    // Releases the twelve value boxes from the external controller.
    void DisconnectWidgets();

    UBYTE GetFXUnit() const { return mFXUnit; }
    const QByteArray& GetNamePrefix() const { return mNamePrefix; }
    cSwitchWidget* GetGraphParamSwitch() const { return mGraphParamSwitch; }
    cSwitchWidget* GetInOutSwitch() const { return mInOutSwitch; }
    cSwitchWidget* GetShelfSwitch(bool high) const { return high ? mHighShelfSwitch : mLowShelfSwitch; }
    cParametricWidget* GetGraph() const { return mGraph; }
    cTrelonStyledPanel* GetBandPanel(int band) const;
    cValueWidget* GetFrequencyBox(int band) const;
    cValueWidget* GetWidthBox(int band) const;
    cValueWidget* GetGainBox(int band) const;
    cCPRHighlightWidget* GetBandHighlight(int band) const;
    cStereoReadyMeterContainer* GetMeter(bool output) const { return output ? mOutputMeter : mInputMeter; }

public slots:
    void GraphModeSwitchChanged();

private:
    struct sBand
    {
        cTrelonStyledPanel* mPanel = nullptr;
        cValueWidget* mFrequency = nullptr;
        cValueWidget* mWidth = nullptr;
        cValueWidget* mGain = nullptr;
        cUserControlDriverWrapper* mFrequencyDriver = nullptr;
        cUserControlDriverWrapper* mGainDriver = nullptr;
        cUserControlDataRepresenter* mWidthDriver = nullptr;
        cCPRHighlightWidget* mHighlight = nullptr;
    };

    cFXPEQObject(cFormBase* form);
    void CreateUI();
    void CreateBand(int band);
    void CreateShelf(int band);
    void CreateHighlights();
    void CreateAssignments(UBYTE remove);
    void LinkGraph(const char* peq, UBYTE remove);
    // The finished name of a net object: the prefix, what, and the screen's prefix.
    QByteArray Name(const char* what, const char* tag = nullptr) const;

    cFormBase* const mForm;
    UBYTE mFXUnit = kNoUnit;
    QByteArray mNamePrefix;
    cChannel* mChannel = nullptr;
    cTrelonStyledPanel* mBackground = nullptr;
    cSwitchWidget* mGraphParamSwitch = nullptr;
    cSwitchWidget* mInOutSwitch = nullptr;
    cParametricWidget* mGraph = nullptr;
    cStereoReadyMeterContainer* mInputMeter = nullptr;
    cStereoReadyMeterContainer* mOutputMeter = nullptr;
    cStereoReadyMeterDriverWrapper* mInputMeterDriver = nullptr;
    cStereoReadyMeterDriverWrapper* mOutputMeterDriver = nullptr;
    std::array<sBand, kNumberOfBands> mBands{};
    cTrelonStyledPanel* mLowShelfPanel = nullptr;
    cTrelonStyledPanel* mHighShelfPanel = nullptr;
    cSwitchWidget* mLowShelfSwitch = nullptr;
    cSwitchWidget* mHighShelfSwitch = nullptr;
    cSwitchControlDriverWrapper* mInOutDriver = nullptr;
    cEQTypeSwitchDriverWrapper* mLowShelfDriver = nullptr;
    cEQTypeSwitchDriverWrapper* mHighShelfDriver = nullptr;
    cEQUserControlVisibilityManager* mLowVisibility = nullptr;
    cEQUserControlVisibilityManager* mHighVisibility = nullptr;
    cUserControlVisibilityDriver* mLowVisibilityDriver = nullptr;
    cUserControlVisibilityDriver* mHighVisibilityDriver = nullptr;
    cCPRHighlightWidget* mGraphHighlight = nullptr;
    cCPRHighlightWidget* mGraphSwitchHighlight = nullptr;
};
