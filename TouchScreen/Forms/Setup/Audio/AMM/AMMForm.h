#pragma once

// The automatic mic mixer page: the mode logo and the setup and assign
// switches; the overview of the 64 channels in 8 blocks with each mixer's
// bypass and best-mic switches, laid out by the mixer count and mode; and the
// 8 control strips of the selected block (or, while setup is on, the setup
// panel). Everything it sets goes through drivers linked to the touch
// screen's AMM manager. One per screen, hosted in a form holder as legacy
// widget 7; GUI thread. The manager's signals arrive queued; the hidden NOM
// mode switch, whose driver may set it on the message thread, is heard
// through an automatic connection, so its handler runs on the GUI thread.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/FormBase.h"

#include <QColor>

#include <array>

class cAMMChannelControls;
class cAMMInputAssignHost;
class cAMMOverviewWidget;
class cAMMSetupForm;
class cColouredWidget;
class cImageWidget;
class cPermissionBlockingWidget;
class cSwitchControlDriverWrapper;
class cSwitchWidget;
class cTextDisplay;
class cUIAutoMicMixerManager;

class cAMMForm : public cFormBase
{
    Q_OBJECT
public:
    static constexpr int kWidth = 1160;
    static constexpr int kHeight = 892;
    static constexpr int kBlocks = 8;
    static constexpr int kStrips = 8;
    static constexpr int kMixers = 4;
    // The AMM page's own colour, under the form's black background.
    static constexpr QRgb kBackdropColour = 0xFF101418;

    cAMMForm(const cControlData& data, QWidget* parent);
    ~cAMMForm() override;

    // What tests and the page's host read.
    UBYTE GetSelectedBlock() const { return mSelectedBlock; }
    bool IsNOMMode() const;
    cSwitchWidget* GetSetupSwitch() const { return mSetupSwitch; }
    cSwitchWidget* GetAssignSwitch() const { return mAssignSwitch; }
    cSwitchWidget* GetNOMModeSwitch() const { return mNOMModeSwitch; }
    cImageWidget* GetNOMLogo() const { return mNOMLogo; }
    cImageWidget* GetVIvezoveLogo() const { return mVIvezoveLogo; }
    cImageWidget* GetOverviewPicture(int k) const { return k >= 0 && k < 6 ? mOverviewPictures[size_t(k)] : nullptr; }
    cAMMOverviewWidget* GetBlock(int k) const { return k >= 0 && k < kBlocks ? mBlocks[size_t(k)] : nullptr; }
    QWidget* GetMixerContainer(int k) const { return k >= 0 && k < kMixers ? mMixerContainers[size_t(k)] : nullptr; }
    cSwitchWidget* GetBestMicSwitch(int k) const { return k >= 0 && k < kMixers ? mBestMicSwitches[size_t(k)] : nullptr; }
    cSwitchWidget* GetBypassSwitch(int k) const { return k >= 0 && k < kMixers ? mBypassSwitches[size_t(k)] : nullptr; }
    cTextDisplay* GetMixerName(int k) const { return k >= 0 && k < kMixers ? mMixerNames[size_t(k)] : nullptr; }
    cAMMChannelControls* GetStrip(int k) const { return k >= 0 && k < kStrips ? mStrips[size_t(k)] : nullptr; }
    cImageWidget* GetChannelControlsContainer() const { return mChannelControlsContainer; }
    cColouredWidget* GetBackdrop() const { return mBackdrop; }
    // Null until setup is first turned on.
    cAMMSetupForm* GetSetupPanel() const { return mSetupPanel; }
    const QList<cPermissionBlockingWidget*>& GetPermissionBlockers() const { return mBlockers; }
    cAMMInputAssignHost* GetInputAssign() const { return mInputAssign; }

public slots:
    void AMMInputsChanged();
    void NumberOfAMMsChanged(UBYTE count);
    void NOMModeChanged(UBYTE state);
    void SetupState();
    void OverViewWidgetPressed(UBYTE index);

private:
    void CreateUI();
    void CreateTopPanel();
    void CreateOverviewPanel();
    void CreateBottomPanel();
    void CreateChannelControls();
    void ConnectSignalSlots();
    void CreateAssignments();
    void ReconfigureOverviewPanel();
    void SetSelectedOverviewIndex(UBYTE index);
    void RelinkChannelControls();

    cUIAutoMicMixerManager* mManager = nullptr;
    cColouredWidget* mBackdrop = nullptr;
    cColouredWidget* mBackground = nullptr;
    cImageWidget* mTopPanel = nullptr;
    cImageWidget* mNOMLogo = nullptr;
    cImageWidget* mVIvezoveLogo = nullptr;
    cSwitchWidget* mSetupSwitch = nullptr;
    cSwitchWidget* mAssignSwitch = nullptr;
    cColouredWidget* mOverviewPanel = nullptr;
    std::array<cImageWidget*, 6> mOverviewPictures{};
    std::array<cAMMOverviewWidget*, kBlocks> mBlocks{};
    std::array<QWidget*, kMixers> mMixerContainers{};
    std::array<cSwitchWidget*, kMixers> mBestMicSwitches{};
    std::array<cSwitchWidget*, kMixers> mBypassSwitches{};
    // "AMM 1" onward, at the top left of each mixer's part of the overview.
    std::array<cTextDisplay*, kMixers> mMixerNames{};
    cImageWidget* mBottomPanel = nullptr;
    cImageWidget* mChannelControlsContainer = nullptr;
    std::array<cAMMChannelControls*, kStrips> mStrips{};
    // The setup form, made the first time setup is turned on, shown while it is on.
    cAMMSetupForm* mSetupPanel = nullptr;
    cSwitchWidget* mNOMModeSwitch = nullptr;
    UBYTE mSelectedBlock = 0;
    QList<cPermissionBlockingWidget*> mBlockers;
    QList<cSwitchControlDriverWrapper*> mDrivers;
    // The input assignment, opened by the assign switch.
    cAMMInputAssignHost* mInputAssign = nullptr;
};
