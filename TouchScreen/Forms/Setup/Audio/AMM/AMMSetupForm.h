#pragma once

// The automatic mic mixers' common settings, shown in the AMM page's bottom
// panel while its setup switch is on: the mode (NOM or gain sharing, two
// switches that always show opposite states; only the NOM one reaches the
// manager), follow fader, the side-chain filter's graph and its two
// frequencies, and, in NOM mode only, the NOM settings (off attenuation, on
// hold time, NOM attenuation) and the chair settings (sensitivity, duck
// level). Every control is bound by a driver to the touch screen's AMM
// manager; the form keeps no settings of its own. Without the "AMM Setup"
// right the whole form is blocked and no control stays bound to the screen's
// external controller. GUI thread.
#include "JVNet/Core/Types.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/FormBase.h"

#include <string>
#include <unordered_set>

class cAMMValueWidget;
class cImageWidget;
class cListboxControlDriverWrapper;
class cOrbitalValueWidget;
class cParametricWidget;
class cPermissionBlockingWidget;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cTextDisplay;
class cTrelonListSelectionWidget;
class cTrelonListSelectionWidgetParent;
class cTrelonStyledPanel;
class cUserControlDriverWrapper;

class cAMMSetupForm : public cFormBase
{
    Q_OBJECT
public:
    static constexpr nPermissions::eUserPermissions kPermission = nPermissions::AMM_SETUP;
    // The graph driver's frequency parameters the manager's filter frequencies are linked to.
    static constexpr UWORD kGraphHighPass = 0x1007;
    static constexpr UWORD kGraphLowPass = 0x1008;

    cAMMSetupForm(const cControlData& data, cTrelonListSelectionWidgetParent* listParent, cFormBase* parentForm,
                  QWidget* parent);
    ~cAMMSetupForm() override;

    // What tests and the page read.
    cSwitchWidget* GetNOMModeSwitch() const { return mNOMModeSwitch; }
    cSwitchWidget* GetVIvezoveSwitch() const { return mVIvezoveSwitch; }
    cSwitchWidget* GetFollowFaderSwitch() const { return mFollowFaderSwitch; }
    cParametricWidget* GetGraph() const { return mGraph; }
    cAMMValueWidget* GetHPFField() const { return mHPFField; }
    cAMMValueWidget* GetLPFField() const { return mLPFField; }
    cAMMValueWidget* GetHoldField() const { return mHoldField; }
    cOrbitalValueWidget* GetOffAttenuationKnob() const { return mOffAttenuationKnob; }
    cOrbitalValueWidget* GetChairDuckLevelKnob() const { return mChairDuckLevelKnob; }
    cOrbitalValueWidget* GetChairSensitivityKnob() const { return mChairSensitivityKnob; }
    cTrelonListSelectionWidget* GetNOMAttenuationList() const { return mNOMAttenuationList; }
    cTrelonStyledPanel* GetChairPanel() const { return mChairPanel; }
    cTrelonStyledPanel* GetNOMSettingsPanel() const { return mNOMSettingsPanel; }
    cPermissionBlockingWidget* GetPermissionBlocker() const { return mBlocker; }
    cUserControlDriverWrapper* GetUserControlDriver(int k) const { return mUserDrivers.value(k); }

signals:
    void RequestGraphBandSelection(UBYTE band);

public slots:
    void NOMModeChanged();
    void GainSharingChanged();
    void GraphBandSelected(SBYTE band);
    void GraphRepresentedTextFieldSelected(bool connected);

private slots:
    void PermissionChanged(bool hasPermission, nPermissions::eUserPermissions permission);
    void FollowPermissionSource();

private:
    void CreateUI();
    void CreatePanels(QWidget* background);
    void CreateGraph(QWidget* background);
    void ConnectSignalSlots();
    void CreateAssignments();
    void LinkGraph();
    // Nothing bound to the external controller: leaving NOM mode, and losing the right.
    void ReleaseNOMControls();
    void ReleaseAllControls();

    cTrelonListSelectionWidgetParent* mListParent = nullptr;
    cFormBase* mParentForm = nullptr;
    cImageWidget* mBackground = nullptr;
    cSwitchWidget* mNOMModeSwitch = nullptr;
    cSwitchWidget* mVIvezoveSwitch = nullptr;
    cSwitchWidget* mFollowFaderSwitch = nullptr;
    cParametricWidget* mGraph = nullptr;
    cAMMValueWidget* mHPFField = nullptr;
    cAMMValueWidget* mLPFField = nullptr;
    cOrbitalValueWidget* mOffAttenuationKnob = nullptr;
    cAMMValueWidget* mHoldField = nullptr;
    cOrbitalValueWidget* mChairDuckLevelKnob = nullptr;
    cOrbitalValueWidget* mChairSensitivityKnob = nullptr;
    cTrelonListSelectionWidget* mNOMAttenuationList = nullptr;
    cTrelonStyledPanel* mChairPanel = nullptr;
    cTrelonStyledPanel* mNOMSettingsPanel = nullptr;
    cTextDisplay* mSidechainLabel = nullptr;
    cPermissionBlockingWidget* mBlocker = nullptr;
    // Set while NOMModeChanged sets the gain-sharing switch to match: GainSharingChanged then
    // leaves the NOM switch alone.
    bool mFollowingMode = false;
    // Children of their controls; kept for tests. The names are dropped from the builder's
    // queue when the form goes, so that no queued link outlives its driver.
    QList<cUserControlDriverWrapper*> mUserDrivers;
    std::unordered_set<std::string> mLinkedNames;
};
