#pragma once

// The touch-screen control form of one dynamics unit (a four-band dynamic EQ and a three- or
// four-band multiband compressor on one channel insert): an overview of both graphs with the
// unit-wide controls, and a page for each graph. The dynamics insert form keeps one per unit
// number and shows it as its child form; the form talks to the engine only through the unit's
// client, its controls' driver wrappers and the metering repeater. GUI thread only; the client's
// signals come from the syscall thread and arrive queued. Owns its widgets and pop-ups (Qt
// children), not the client. No lock of its own.
#include "Common/TouchScreen/Dynamics/DynamicsDynEQGraphDriver.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompFreqDriver.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompGainDriver.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/FormBase.h"

#include <QString>

#include <array>

class cDynamicsUnitClient;

class cZezovuControlForm : public cFormBase,
                           public iDynamicsDynEQGraphDriver,
                           public iDynamicsMultiBCompGainDriver,
                           public iDynamicsMultiBCompFreqDriver
{
    Q_OBJECT
    Q_PROPERTY(bool showingMBCControls READ showingMBCControls NOTIFY showingMBCControlsChanged)
    Q_PROPERTY(bool showingDynEqControls READ showingDynEqControls NOTIFY showingDynEqControlsChanged)
    Q_PROPERTY(int dynamicsUnitNumber READ dynamicsUnitNumber CONSTANT)
    Q_PROPERTY(bool dynamicsUnitStereo READ dynamicsUnitStereo WRITE setDynamicsUnitStereo NOTIFY
                   dynamicsUnitStereoChanged)
public:
    static constexpr const char* kTraceFile = "TouchScreen/Forms/ZezovuControlForm";
    static constexpr const char* kControlNameFormat = "%s Dyn ParamControl %d";
    // The graph modes, the mode group's indices.
    static constexpr UBYTE kOverviewMode = 0;
    static constexpr UBYTE kMultiBandMode = 1;
    static constexpr UBYTE kDynEQMode = 2;
    // Text limits, terminators not counted.
    static constexpr int kUnitNameLength = 70;
    static constexpr int kObjectNameLength = 63;
    static constexpr int kRepeaterNameLength = 127;

    // name: the parent's name for the objects the form links; the unit number comes from the
    // client; stereo: the stereo flag of the channel the unit is inserted on.
    cZezovuControlForm(const char* name, cFormBase* parentForm, cDynamicsUnitClient* client, bool stereo);
    ~cZezovuControlForm() override;

    // Switches the title and the in/out meters; an odd unit stays mono.
    void SetDynamicsUnitStereo(bool stereo);
    void ClosePopups();

    void AboutToHideForm() override;
    void ActionPopupResult(cPopupMessage* popup, eMessageResult result) override;

    // iDynamicsDynEQGraphDriver
    void DynEQFrequencyDragged(eZezovuDynEQBandSubType band, UWORD value) override;
    void DynEQFrequencyDragpointActive(eZezovuDynEQBandSubType band) override;
    void DynEQCutBoostDragged(eZezovuDynEQBandSubType band, UWORD value) override;
    void DynEQCutBoostDragpointActive(eZezovuDynEQBandSubType band) override;
    double DynEQGetRatioForCutBoost(SBYTE cutBoost) override;
    // iDynamicsMultiBCompGainDriver
    void MultiBandCompGainDragged(eZezovuMBCBandSubType band, UWORD value) override;
    void MultiBandCompGainDragpointActive(eZezovuMBCBandSubType band) override;
    // iDynamicsMultiBCompFreqDriver
    void MultiBCompFrequencyDragged(eDynMBCFreqParam crossover, UWORD value) override;
    void MultiBCompFrequencyDragpointActive(eDynMBCFreqParam crossover) override;

    bool showingMBCControls() const;
    bool showingDynEqControls() const;
    int dynamicsUnitNumber() const { return mUnitNumber; }
    bool dynamicsUnitStereo() const { return mStereo; }
    void setDynamicsUnitStereo(bool stereo) { SetDynamicsUnitStereo(stereo); }

    cDynamicsUnitClient* GetClient() const { return mClient; }
    const char* GetUnitName() const { return mUnitName.data(); }

signals:
    void showingMBCControlsChanged(bool showing);
    void showingDynEqControlsChanged(bool showing);
    void dynamicsUnitStereoChanged(bool stereo);

public slots:
    void LayoutGraphsByMode(UBYTE mode);
    void UnassignPressed();
    void MBCGraphMouseRedirectionPressed();
    void DynEqGraphMouseRedirectionPressed();
    void SetDynamicsUnitBypassed();
    void SetInsertIn();
    void DynamicsTypeChanged();

private:
    const UBYTE mUnitNumber;
    bool mStereo = false;
    cDynamicsUnitClient* const mClient;
    std::array<char, kUnitNameLength + 1> mUnitName{};
    QWidget* mMultiBandLowerPanel = nullptr;
    QWidget* mDynEQLowerPanel = nullptr;
};
