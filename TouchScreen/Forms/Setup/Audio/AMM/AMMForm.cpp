/*
 * Builds the AMM page from three stacked panels and keeps it in step with the manager. Switch
 * values travel through control drivers, while the mixer count and input changes arrive as queued
 * signals. Two pieces of state decide what is seen: the NOM mode, held by a hidden switch, and the
 * selected block, which says which run of channels the strips below show. Changes of mode or count
 * end in ReconfigureOverviewPanel, and changes of block, count or inputs in RelinkChannelControls.
 * The setup switch exchanges the strips for a setup panel that is made on first use.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMForm.h"

#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelControls.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMFonts.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMInputAssignHost.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMOverviewWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMSetupForm.h"

#include <cstdio>

namespace
{
using nAMMFonts::NewSwitch;

typedef cUIAutoMicMixerManager tManager;

// The blocks' x by mixer count (rows 1 to 4) and block; the wider gaps fall between mixers.
constexpr int kBlockX[4][cAMMForm::kBlocks] = {
    {20, 158, 296, 435, 573, 711, 849, 987},
    {17, 154, 291, 427, 579, 715, 852, 989},
    {15, 151, 288, 424, 561, 698, 834, 971},
    {15, 149, 296, 432, 576, 711, 857, 992},
};
constexpr int kBlockY = 24;
constexpr int kMixerContainerY = 173;
// The mixers' names: design width of the overview, and each name's place in its part.
constexpr int kOverviewWidth = 1134;
constexpr int kMixerNameX = 8;
constexpr int kMixerNameY = 2;
// Has to live as long as the labels: nAMMFonts::Exo stores the colour's address in the style, not
// a copy, so a temporary would leave it dangling.
const QColor kMixerNameColour(20, 30, 40);

// The overview pictures in the form's order: NOM with 1, 2, 4 mixers, then the other mode.
constexpr cAMMImages::ePicture kOverviewPictures[6] = {
    cAMMImages::OVERVIEW_NOM_1,       cAMMImages::OVERVIEW_NOM_2,       cAMMImages::OVERVIEW_NOM_4,
    cAMMImages::OVERVIEW_REVAVEDU_1, cAMMImages::OVERVIEW_REVAVEDU_2, cAMMImages::OVERVIEW_REVAVEDU_4,
};

// The widget gets the scaled size first and the picture is stretched to it, so the image itself
// stays at its design size.
cImageWidget* ScaledPicture(QWidget* parent, const QImage& image)
{
    const double s = cScreenScaling::GetScalingFactor();
    auto* const widget = new cImageWidget(parent);
    widget->setFixedSize(qRound(image.width() * s), qRound(image.height() * s));
    widget->SetImage(image, cImageWidget::STRETCH_TO_WIDGET);
    return widget;
}

// Puts the mixer number into the format and adds the prefix for the form's position. Text beyond
// kCapacity is cut off by snprintf. The result is an owned copy, because name ends with this
// function; a caller passing constData() may use it only within the same full expression.
QByteArray DriverName(const cControlData& data, const char* format, int mixer)
{
    char name[sScreenObjectName::kCapacity];
    std::snprintf(name, sizeof(name), format, mixer);
    return QByteArray(cControlData::ApplyPrefix(data.GetPosition(), name).Text());
}
} // namespace

cAMMForm::cAMMForm(const cControlData& data, QWidget* parent) : cFormBase(data, parent)
{
    setObjectName(QStringLiteral("AMMForm"));
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Without a holder or a manager the page is still built: the count is then taken as 1 and the
    // manager's signals are not connected.
    mManager = holder != nullptr ? holder->ammManager() : nullptr;
    // The order matters. The assign host needs the switch made by CreateUI, and the signals are
    // connected before the drivers are made, so that a state a driver sets is not missed. The
    // calls after that bring the page to its first state even if no signal has come.
    CreateUI();
    mInputAssign = new cAMMInputAssignHost(data, this, mAssignSwitch);
    ConnectSignalSlots();
    CreateAssignments();
    NOMModeChanged(mNOMModeSwitch->GetStateProperty() != 0 ? 1 : 0);
    ReconfigureOverviewPanel();
    SetSelectedOverviewIndex(0);
    SetupState();
}

cAMMForm::~cAMMForm()
{
    // The blocks' net objects go first, under the poll lock, while the form is whole.
    for (cAMMOverviewWidget*& block : mBlocks)
    {
        delete block;
        block = nullptr;
    }
}

bool cAMMForm::IsNOMMode() const
{
    return mNOMModeSwitch->GetIsOn();
}

void cAMMForm::CreateUI()
{
    setFixedSize(kWidth, kHeight);
    // Scaled before the backdrop is made, since the backdrop takes its size from rect().
    cQRMScreenScaling::ScaleWidget(this);
    // The form is taller than its black background: below it the page would show the widget
    // palette's light grey, a blank band under the strips. The page's own colour fills the form.
    mBackdrop = new cColouredWidget(this, kBackdropColour);
    mBackdrop->setObjectName(QStringLiteral("AMMFormBackdrop"));
    mBackdrop->setGeometry(rect());
    mBackground = new cColouredWidget(this, Qt::black);
    mBackground->setGeometry(cQRMScreenScaling::GetScaledGeometry(12, 12, 1136, 722));
    // The panels are made from top to bottom because each takes its position from the lower edge
    // of the one before.
    CreateTopPanel();
    CreateOverviewPanel();
    CreateBottomPanel();
    // Never shown to the user: it holds the manager's NOM mode, which its driver sets, and its
    // change signal switches the page over.
    mNOMModeSwitch = new cSwitchWidget(this);
    mNOMModeSwitch->setObjectName(QStringLiteral("NOMModeSwitch"));
    ApplySwitchStyle(mNOMModeSwitch, QStringLiteral("LATCHING_GREY_GREEN"));
    mNOMModeSwitch->hide();
}

void cAMMForm::CreateTopPanel()
{
    cAMMImages* const images = cAMMImages::ForHolder();
    mTopPanel = ScaledPicture(mBackground, images->GetTopPanel());
    mTopPanel->move(1, 1);
    mNOMLogo = ScaledPicture(mTopPanel, images->GetNOMLogo());
    mNOMLogo->setObjectName(QStringLiteral("NOMLogo"));
    mNOMLogo->move(245, 24);
    nAMMFonts::LabelLogo(mNOMLogo, cAMMImages::NOM_LOGO);
    mVIvezoveLogo = ScaledPicture(mTopPanel, images->GetVIvezoveLogo());
    mVIvezoveLogo->setObjectName(QStringLiteral("VIvezoveLogo"));
    mVIvezoveLogo->move(245, 19);
    nAMMFonts::LabelLogo(mVIvezoveLogo, cAMMImages::REVAVEDU_LOGO);
    mSetupSwitch =
        NewSwitch(mTopPanel, cAMMImages::SETUP_SWITCH, QRect(968, 15, 146, 42), QStringLiteral("SetupSwitch"));
    mAssignSwitch =
        NewSwitch(mTopPanel, cAMMImages::ASSIGN_SWITCH, QRect(805, 15, 146, 42), QStringLiteral("InputAssignSwitch"));
    mAssignSwitch->SetMomentary(true);
    // Runs after the last child is made: the positions given above are design units, and a child
    // added later would miss the scaling.
    cQRMScreenScaling::ScaleWidgetUIChildren(mTopPanel);
}

void cAMMForm::CreateOverviewPanel()
{
    const double s = cScreenScaling::GetScalingFactor();
    mOverviewPanel = new cColouredWidget(mBackground, QColor(163, 185, 195));
    mOverviewPanel->setObjectName(QStringLiteral("OverviewPanel"));
    mOverviewPanel->setGeometry(int(s), int(mTopPanel->geometry().bottom() + s), mTopPanel->width(), int(217 * s));
    // One picture of the six shows at a time: each is loaded when it is shown (the reconfiguration
    // below) and let go when hidden, so that only the one shown is held.
    for (size_t k = 0; k < mOverviewPictures.size(); ++k)
    {
        auto* const picture = new cImageWidget(mOverviewPanel);
        // The picture has no image yet, so its size comes from the catalogue.
        picture->setFixedSize(cAMMImages::SizeOf(kOverviewPictures[k]));
        picture->move(0, 0);
        mOverviewPictures[k] = picture;
    }
    // Made after the pictures, as Qt stacks later siblings on top; the same holds for the names
    // and blocks below. Made earlier, they would be covered by the picture shown.
    for (int mixer = 0; mixer < kMixers; ++mixer)
    {
        auto* const container = new QWidget(mOverviewPanel);
        container->setObjectName(QStringLiteral("AMMContainer%1").arg(mixer + 1));
        // Transparent, so that the overview picture shows between the switches.
        container->setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,0)"));
        container->setFixedSize(189, 33);
        mMixerContainers[size_t(mixer)] = container;
        cSwitchWidget* const bypass = NewSwitch(container, cAMMImages::GLOBAL_BYPASS_SWITCH, QRect(0, 0, 88, 32),
                                                QStringLiteral("GlobalBypassSwitch%1").arg(mixer + 1));
        // Lit while the mixer runs.
        bypass->SetInverted(true);
        mBypassSwitches[size_t(mixer)] = bypass;
        mBestMicSwitches[size_t(mixer)] = NewSwitch(container, cAMMImages::BEST_MIC_ON_SWITCH, QRect(114, 0, 76, 36),
                                                    QStringLiteral("BestMicOnSwitch%1").arg(mixer + 1));
        for (QWidget* const control : {static_cast<QWidget*>(bypass), static_cast<QWidget*>(mBestMicSwitches[size_t(mixer)])})
        {
            // Each switch gets its own blocker, tied to the AMM_CONTROLS permission.
            mBlockers.append(new cPermissionBlockingWidget(control, this, nPermissions::AMM_CONTROLS));
        }
    }
    for (int mixer = 0; mixer < kMixers; ++mixer)
    {
        auto* const name = new cTextDisplay(QStringLiteral("AMM %1").arg(mixer + 1),
                                            nAMMFonts::Exo(nAMMFonts::kExo11Bold, kMixerNameColour), mOverviewPanel);
        name->setObjectName(QStringLiteral("AMMName%1").arg(mixer + 1));
        name->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        name->setFixedSize(120, 20);
        mMixerNames[size_t(mixer)] = name;
    }
    for (int k = 0; k < kBlocks; ++k)
    {
        mBlocks[size_t(k)] = new cAMMOverviewWidget(UBYTE(k), *this, mOverviewPanel);
    }
    cQRMScreenScaling::ScaleWidgetUIChildren(mOverviewPanel);
}

void cAMMForm::CreateBottomPanel()
{
    cAMMImages* const images = cAMMImages::ForHolder();
    mBottomPanel = new cImageWidget(mBackground);
    mBottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    mBottomPanel->setGeometry(QRect(QPoint(1, mOverviewPanel->geometry().bottom() + 2),
                                    QPoint(mBackground->width() - 2, mBackground->height() - 2)));
    mBottomPanel->SetImage(images->GetBottomPanel(), cImageWidget::STRETCH_TO_WIDGET);
    CreateChannelControls();
    cQRMScreenScaling::ScaleWidgetUIChildren(mBottomPanel);
}

void cAMMForm::CreateChannelControls()
{
    cAMMImages* const images = cAMMImages::ForHolder();
    mChannelControlsContainer = new cImageWidget(mBottomPanel);
    mChannelControlsContainer->setObjectName(QStringLiteral("ChannelControls"));
    mChannelControlsContainer->SetImage(images->GetBottomPanel(), cImageWidget::SIZE_TO_IMAGE);
    const QSize size = mChannelControlsContainer->size();
    mChannelControlsContainer->setGeometry(0, 0, int(float(size.width()) * 1.47f), int(float(size.height()) * 1.47f));
    mChannelControlsContainer->move(0, 0);
    for (int k = 0; k < kStrips; ++k)
    {
        auto* const strip = new cAMMChannelControls(UBYTE(k), *this, this, mChannelControlsContainer);
        // Strips stand 142 design units apart after a 1 unit margin: strip 3 is at 1 + 142 * 3 =
        // 427.
        strip->move(1 + 142 * k, 2);
        mStrips[size_t(k)] = strip;
    }
}

void cAMMForm::ConnectSignalSlots()
{
    connect(mSetupSwitch, &cSwitchWidget::StateChangedSignal, this, &cAMMForm::SetupState);
    if (mManager != nullptr)
    {
        // Queued, so the slots run from the form's event loop and read the manager as it is by
        // then. Several changes in a row may therefore see the same, latest state.
        connect(mManager, &cUIAutoMicMixerManager::NumberOfAMMsChanged, this, &cAMMForm::NumberOfAMMsChanged,
                Qt::QueuedConnection);
        connect(mManager, &cUIAutoMicMixerManager::AMMInputsChanged, this, &cAMMForm::AMMInputsChanged,
                Qt::QueuedConnection);
    }
    // The driver sets it on the message thread: the automatic connection brings it here.
    connect(mNOMModeSwitch, &cSwitchWidget::StateChangedSignal, this, &cAMMForm::NOMModeChanged);
    for (cAMMOverviewWidget* const block : mBlocks)
    {
        connect(block, &cAMMOverviewWidget::Pressed, this, &cAMMForm::OverViewWidgetPressed);
    }
}

// Ties the switches to the manager's controls, each with the range 0 to 1. The per-mixer controls
// are addressed as a base plus the mixer's index, so the manager's numbers for one kind have to be
// consecutive. Names count from 1: mixer index 2 uses BEST_MIC_ON + 2 under the name \"AMM 3 NOM
// Best Mic On Driver\".
void cAMMForm::CreateAssignments()
{
    const char* const manager = tManager::kName;
    // The format has no placeholder, so the mixer argument 0 is not used.
    auto* const nom = new cSwitchControlDriverWrapper(mNOMModeSwitch, DriverName(*this, "AMM Invisible NOM Mode Driver", 0).constData());
    nom->Link(manager, tManager::NOM_MODE, 0, 1);
    mDrivers.append(nom);
    for (int mixer = 0; mixer < kMixers; ++mixer)
    {
        auto* const best = new cSwitchControlDriverWrapper(
            mBestMicSwitches[size_t(mixer)], DriverName(*this, "AMM %d NOM Best Mic On Driver", mixer + 1).constData());
        best->Link(manager, UWORD(tManager::BEST_MIC_ON + mixer), 0, 1);
        auto* const bypass = new cSwitchControlDriverWrapper(
            mBypassSwitches[size_t(mixer)], DriverName(*this, "AMM %d Global Bypass Driver", mixer + 1).constData());
        bypass->Link(manager, UWORD(tManager::BYPASS + mixer), 0, 1);
        mDrivers << best << bypass;
    }
}

// Shows one of the two logos, passes the mode to the strips and then redoes the overview, whose
// pictures and switch positions depend on the mode too.
void cAMMForm::NOMModeChanged(UBYTE state)
{
    const bool nom = state != 0;
    mNOMLogo->setVisible(nom);
    mVIvezoveLogo->setVisible(!nom);
    for (cAMMChannelControls* const strip : mStrips)
    {
        strip->SetNOMMode(nom);
    }
    ReconfigureOverviewPanel();
}

// The signal's count is ignored, as the overview reads it from the manager. The strips are linked
// again because the count also decides how channels are shared among the mixers.
void cAMMForm::NumberOfAMMsChanged(UBYTE)
{
    ReconfigureOverviewPanel();
    RelinkChannelControls();
}

void cAMMForm::AMMInputsChanged()
{
    RelinkChannelControls();
}

// Arranges the overview for the current mixer count and mode. It runs after the panel's children
// were scaled once, so the positions set here are multiplied by the factor themselves. Repeated
// calls with nothing changed load no picture again.
void cAMMForm::ReconfigureOverviewPanel()
{
    const double s = cScreenScaling::GetScalingFactor();
    const int n = mManager != nullptr ? mManager->GetNumberOfAMMs() : 1;
    const bool nom = mNOMModeSwitch->GetIsOn();
    struct sLayout
    {
        int mCount;
        int mX[kMixers];
    };
    constexpr sLayout kLayouts[] = {{4, {48, 330, 611, 890}}, {2, {189, 751, 0, 0}}, {1, {470, 0, 0, 0}}};
    const sLayout* layout = nullptr;
    for (const sLayout& candidate : kLayouts)
    {
        if (candidate.mCount == n)
        {
            layout = &candidate;
        }
    }
    // Layouts exist for 1, 2 and 4 mixers. Another count is traced and leaves containers and names
    // as they were, while the code further down still runs.
    if (layout == nullptr)
    {
        DEBUG_ERR_TRACE("Invalid Number of AMMs %d", n);
    }
    else
    {
        for (int mixer = 0; mixer < kMixers; ++mixer)
        {
            QWidget* const container = mMixerContainers[size_t(mixer)];
            container->setVisible(mixer < n);
            mMixerNames[size_t(mixer)]->setVisible(mixer < n);
            if (mixer < n)
            {
                container->move(qRound(layout->mX[mixer] * s), qRound(kMixerContainerY * s));
                // Each name starts its mixer's equal share of the width. The division is in
                // integers: with 4 mixers the last name is at 1134 * 3 / 4 + 8 = 850 + 8 = 858
                // before scaling.
                mMixerNames[size_t(mixer)]->move(qRound((kOverviewWidth * mixer / n + kMixerNameX) * s),
                                                 qRound(kMixerNameY * s));
            }
        }
    }
    for (int mixer = 0; mixer < kMixers; ++mixer)
    {
        mBestMicSwitches[size_t(mixer)]->setVisible(nom);
        // Outside NOM mode the best-mic switch is hidden and the bypass switch moves to about the
        // middle of its container: (189 - 88) / 2 is 50.5.
        mBypassSwitches[size_t(mixer)]->move(nom ? 0 : qRound(49 * s), 0);
    }
    // The column within each group of three pictures; -1 shows none. Two mixers give 1, so picture
    // 1 shows in NOM mode and picture 4 (4 % 3 = 1, second group) in the other.
    const int pictureOf = n == 1 ? 0 : n == 2 ? 1 : n == 4 ? 2 : -1;
    cAMMImages* const images = cAMMImages::ForHolder();
    // The hidden pictures go first (from the catalogue too, unless another form shows them), so that
    // no more than one is held while the next loads: each is a megabyte, and loaded again if shown.
    const auto shown = [pictureOf, nom](int k) { return pictureOf >= 0 && (k < 3) == nom && k % 3 == pictureOf; };
    for (int k = 0; k < 6; ++k)
    {
        cImageWidget* const picture = mOverviewPictures[size_t(k)];
        picture->setVisible(shown(k));
        if (!shown(k) && !picture->GetImage().isNull())
        {
            // The widget lets go of its image first; while it still held it, DropIfUnheld would
            // find the picture in use.
            picture->SetImage(QImage(), cImageWidget::STRETCH_TO_WIDGET);
            images->DropIfUnheld(kOverviewPictures[k]);
        }
    }
    for (int k = 0; k < 6; ++k)
    {
        cImageWidget* const picture = mOverviewPictures[size_t(k)];
        // A picture that is already loaded is kept, so only a real change of count or mode loads
        // one.
        if (shown(k) && picture->GetImage().isNull())
        {
            picture->SetImage(images->GetPicture(kOverviewPictures[k]), cImageWidget::STRETCH_TO_WIDGET);
        }
    }
    // Counts outside 1 to 4 keep the blocks where they were.
    if (n >= 1 && n <= 4)
    {
        for (int k = 0; k < kBlocks; ++k)
        {
            // Row n - 1 belongs to n mixers. With 2 mixers block 4 is at 579, just past the wider
            // gap after block 3, where the second mixer begins.
            mBlocks[size_t(k)]->move(int(s * kBlockX[n - 1][k]), int(s * kBlockY));
        }
    }
}

// The index is not checked here: one outside the blocks would select none and still move the
// strips. OverViewWidgetPressed tests it beforehand.
void cAMMForm::SetSelectedOverviewIndex(UBYTE index)
{
    mSelectedBlock = index;
    for (int k = 0; k < kBlocks; ++k)
    {
        mBlocks[size_t(k)]->SetAppearsSelected(k == index);
    }
    RelinkChannelControls();
}

// Gives the strips the selected block's run of channels: block 0 covers 0 to kStrips - 1, block 1
// the next kStrips, and so on. AMMInputsChanged comes here with the selection unchanged, so the
// same indices are set again on purpose; skipping equal ones here would turn that call into
// nothing.
void cAMMForm::RelinkChannelControls()
{
    for (int k = 0; k < kStrips; ++k)
    {
        mStrips[size_t(k)]->SetAMMChannelIndex(UBYTE(kStrips * mSelectedBlock + k));
    }
}

void cAMMForm::OverViewWidgetPressed(UBYTE index)
{
    // Switched off for any block pressed, the selected one included, so that a press also leads
    // back from the setup panel to the strips.
    mSetupSwitch->SetState(0);
    if (index != mSelectedBlock && index < kBlocks)
    {
        SetSelectedOverviewIndex(index);
    }
}

// Reads the switch instead of taking a value, so the constructor can call it as well as the
// signal.
void cAMMForm::SetupState()
{
    // The external controller lets go of its widget first, in both directions, because the control
    // it is linked to may be on the page about to be hidden.
    if (cExternalControllerManagerBase* const external = GetExternalControllerManager())
    {
        external->DisconnectCurrentWidget();
    }
    if (!mSetupSwitch->GetIsOn())
    {
        mChannelControlsContainer->show();
        SetHelpTag(QStringLiteral("AMMSetupForm"));
        if (mSetupPanel != nullptr)
        {
            mSetupPanel->hide();
        }
        return;
    }
    mChannelControlsContainer->hide();
    // Made on first use and afterwards only hidden and shown, so the panel keeps its state between
    // visits. AddChildForm registers it once, which is why it belongs inside this test.
    if (mSetupPanel == nullptr)
    {
        mSetupPanel = new cAMMSetupForm(*this, this, this, mBottomPanel);
        AddChildForm(mSetupPanel);
        mSetupPanel->move(0, 2);
    }
    mSetupPanel->show();
    SetHelpTag(QStringLiteral("AMMSetupSubForm"));
}
