/*
 * Runs the page on which input channels are dragged onto the automatic mic mixers: channel strips
 * at the top are the drag sources, and up to four drop widgets below are the targets, joined by
 * one drag and drop framework. Three lists set the number of mixers, the metering point and the
 * PAFL source. When a list closes, its handler compares the choice with the manager and sends a
 * difference; the manager's queued signals come back and set the lists and the layout. While a
 * list or the confirming question is open, the dialog's screen transitions are held off. The
 * form's visibility is the dialog's business: Display and Close ask it to show or hide the page.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMInputAssignForm.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/BlockingWidget.h"
#include "QtGUIComponents/Widgets/ChannelStrips/StripDragSourcesFrame.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ListboxControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionPopup.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripDragSource.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripStyle.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMDropWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMFonts.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMInputEvents.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMListSelectionWidget.h"

#include <QCoreApplication>
#include <QEvent>

namespace
{
typedef cUIAutoMicMixerManager tManager;

// Takes a rectangle in unscaled design units and returns screen pixels. Values read back from a
// widget, such as width(), are already scaled and must not go through it again.
QRect Scaled(int x, int y, int width, int height)
{
    return cQRMScreenScaling::GetScaledGeometry(x, y, width, height);
}

// Falls back to a default style when no project font manager exists, so the form can still be
// built without one.
sFontStyle ProjectStyle(int index)
{
    return cProjectFontManager::HasInstance() ? cProjectFontManager::Instance()->GetFontStyle(index) : sFontStyle();
}

// At namespace scope because MakeList puts its address into a font style; a local colour would
// leave that pointer dangling.
const QColor kRed(255, 0, 0);
} // namespace

// The position in this table is the row in the metering list, and mPoint is the value the manager
// knows. Row 2 sends point 4, and point 4 coming back selects row 2.
const std::array<cAMMInputAssignForm::sInputSourcePoint, cAMMInputAssignForm::NUMBER_OF_INPUT_SOURCE_POINTS>
    cAMMInputAssignForm::INPUT_SOURCE_POINTS = {{
        {2, "Post Preamp"},
        {3, "Post Gate/PEQ"},
        {4, "Post Compressor"},
        {5, "Post Delay"},
    }};
// Maps a row of the PAFL list to the manager's tap: row 1 stands for tap 3, row 3 for tap 7. The
// texts added in CreateUI and the switch in AMMInputPAFLSourceChanged follow the same order, so
// all three must change together.
const std::array<UBYTE, 4> cAMMInputAssignForm::kPAFLTapPoints = {{0x00, 0x03, 0x04, 0x07}};
// Row to mixer count: row 2 means 4 mixers, and 3 is not offered. NumberOfAMMsChanged and
// PopupResult write the row numbers out in their cases, so a new count must be added there as
// well.
const std::array<UBYTE, 3> cAMMInputAssignForm::kMixerCounts = {{1, 2, 4}};

// The order matters: CreateUI fixes the form's size and makes the panels, then the inputs area
// gives the drop panel its top edge, then the drop widgets are made, and after that
// NumberOfAMMsChanged can place them by the panel's height. The manager's values are read in
// before the signals are connected.
cAMMInputAssignForm::cAMMInputAssignForm(const cControlData& data, QWidget* parent) : cFormBase(data, parent)
{
    setObjectName(QStringLiteral("AMMInputAssignForm"));
    // Without this attribute Qt does not send touch events to the widget, and event() would have
    // none to handle.
    setAttribute(Qt::WA_AcceptTouchEvents, true);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Null when there is no holder. The page is still built in that case, with one mixer shown,
    // and the selection handlers send nothing.
    mManager = holder != nullptr ? holder->ammManager() : nullptr;
    CreateUI();
    // Called before the inputs background exists, so it lifts the header controls over the
    // siblings made in CreateUI; the background, made next, stacks above them but begins at 66,
    // below the switches and the count list.
    RaiseUIElements();

    mInputsBackground = new cColouredWidget(mMainPanel, QColor(20, 60, 70));
    mInputsBackground->setGeometry(Scaled(0, 66, 1920, 294));
    mInputsFrame = new cStripDragSourcesFrame(mFramework, 0, 0, mInputsBackground);
    mInputsFrame->setObjectName(QStringLiteral("Inputs Frame"));
    mInputsFrame->InstallBlockSelectSwitch(mBlockSelectSwitch);
    mInputsFrame->setGeometry(Scaled(44, 8, 1832, 276));
    PopulateInputFrames();
    mInputsFrame->adjustSize();
    mBlockers.append(new cPermissionBlockingWidget(mInputsFrame, this, nPermissions::AMM_CONFIGURATION, width(),
                                                   height()));

    // The drop panel starts on the background's last pixel row, so no gap can show between them:
    // at scale 1 the background covers 66 to 359 and the panel starts at 359. A QRect made from
    // two points includes its second point, hence the -1 on the right and bottom edges.
    const QRect background = mInputsBackground->geometry();
    mDropPanel->setGeometry(QRect(QPoint(0, background.y() + background.height() - 1),
                                  QPoint(width() - 1, height() - 1)));
    CreateDropWidgets();
    CreatePopups();
    // A direct call, since the manager's signal reports later changes and not the present value.
    // It uses every drop widget without a null check, so CreateDropWidgets must have run.
    NumberOfAMMsChanged(mManager != nullptr ? UBYTE(mManager->GetNumberOfAMMs()) : UBYTE(1));
    if (mManager != nullptr)
    {
        AMMMeterSourceChanged(UBYTE(mManager->GetAMMMeterSourcePoint()));
        AMMInputPAFLSourceChanged(mManager->GetAMMInputPAFLSourcePoint());
    }
    // Connected last, so that filling the lists with their first values cannot run the form's own
    // selection handlers and send those values back.
    ConnectSignalSlots();
    // Hidden explicitly, because a child widget that has not been hidden appears together with its
    // parent.
    hide();
}

// Takes things down in order of dependence, before the base class destructor deletes the child
// widgets.
cAMMInputAssignForm::~cAMMInputAssignForm()
{
    // The drivers are built on the lists' user controls, so they go while the lists still exist.
    DestroyDrivers();
    // The receivers leave the framework while the drop widgets and the framework are whole.
    for (cAMMDropWidget*& drop : mDropWidgets)
    {
        delete drop;
        drop = nullptr;
    }
    if (mInputsFrame != nullptr)
    {
        // Empties the frame of its strips here, while the framework they were registered with is
        // still there, and does not leave that to the order in which Qt deletes children.
        mInputsFrame->Clear();
    }
}

// Null when the owner is missing or is another kind of object, for instance when the form is
// hosted outside the main dialog. Each user tests the result, and the form then works without
// showing, hiding or holding transitions.
cUserInterfaceDialog* cAMMInputAssignForm::Dialog() const
{
    return qobject_cast<cUserInterfaceDialog*>(GetOwner());
}

// Hands the drag and drop framework to the holder each time the form gets one. A null holder is
// passed to the base class and nothing more.
void cAMMInputAssignForm::SetFormHolder(cFormHolder* holder)
{
    cFormBase::SetFormHolder(holder);
    if (holder != nullptr)
    {
        holder->InstallDragAndDropFramework(mFramework);
    }
}

// Each pointer is cleared after its delete, so a second call does nothing.
void cAMMInputAssignForm::DestroyDrivers()
{
    for (cListboxControlDriverWrapper** driver : {&mNumberOfAMMsDriver, &mMeterSourceDriver, &mPAFLSourceDriver})
    {
        delete *driver;
        *driver = nullptr;
    }
}

// The geometry is in unscaled units, as for MakeList; both scale it themselves, so callers pass
// design positions.
cTextDisplay* cAMMInputAssignForm::MakeLabel(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* const label = new cTextDisplay(text, ProjectStyle(nAMMChannelStripStyle::kExo2Bold12White), parent);
    label->setGeometry(Scaled(geometry.x(), geometry.y(), geometry.width(), geometry.height()));
    return label;
}

// Makes a list with its styles, name and permission blocker, but without rows or driver, which
// CreateUI adds. It must run after setFixedSize, because the blocker is given the form's width and
// height.
cAMMListSelectionWidget* cAMMInputAssignForm::MakeList(QWidget* parent, const QRect& geometry, const QString& name)
{
    auto* const list = new cAMMListSelectionWidget(*this, parent);
    // Read just when there is no touch screen font manager, so at least one of the two must exist
    // before a list is made.
    const cFontManager* const fonts = cFontManager::Instance();
    const cTouchScreenFontManager* const touch = cTouchScreenFontManager::Instance();
    sFontStyle red;
    red.mColour = &kRed;
    list->Init(this, parent, ProjectStyle(nAMMChannelStripStyle::kExo2Demi12Black),
               touch != nullptr ? touch->mListSelectedStyle : fonts->mListboxSelectedStyle,
               touch != nullptr ? touch->mListNormalStyle : fonts->mListboxNormalStyle,
               touch != nullptr ? touch->mListTouchedStyle : fonts->mListboxTouchedStyle, red);
    list->setGeometry(Scaled(geometry.x(), geometry.y(), geometry.width(), geometry.height()));
    list->setObjectName(name);
    mBlockers.append(new cPermissionBlockingWidget(list, this, nPermissions::AMM_CONFIGURATION, width(), height()));
    return list;
}

// Builds the header, the drop panel and the three lists with their drivers. The form's size is
// fixed first, since the main panel takes rect() and the close controls are measured from the
// right edge.
void cAMMInputAssignForm::CreateUI()
{
    const int W = int(kWidth * cScreenScaling::GetScalingFactor());
    const int H = int(kHeight * cScreenScaling::GetScalingFactor());
    setFixedSize(W, H);
    mMainPanel = new cTrelonStyledPanel(this);
    mMainPanel->setGeometry(rect());
    mMainPanel->SetStyle(QStringLiteral("AMM_INPUT_ASSIGN_MAIN_PANEL"), true);
    mMainPanel->setObjectName(QStringLiteral("AMMMainPanel"));

    // Made here, ahead of the strips and the drop widgets, because both are given this framework
    // when they are created.
    mFramework = new cDragAndDropFramework(this);

    mBlockSelectSwitch = new cSwitchWidget(mMainPanel);
    mBlockSelectSwitch->setObjectName(QStringLiteral("BlockSelectModeSwitch"));
    mBlockSelectSwitch->setGeometry(Scaled(17, 8, 146, 42));
    // Fixes minimum and maximum to the scaled size, so the switch face set next cannot resize the
    // switch.
    mBlockSelectSwitch->setFixedSize(mBlockSelectSwitch->size());
    nAMMFonts::SetSwitchFace(mBlockSelectSwitch, cAMMImages::BLOCK_SELECT_SWITCH);
    mBlockers.append(new cPermissionBlockingWidget(mBlockSelectSwitch, this, nPermissions::AMM_CONFIGURATION, W, H));

    // An invisible area that makes closing easier to hit. At scale 1 it reaches from 183 left of
    // the edge to the edge and 80 down, while the switch inside it covers 164 to 18 from the edge
    // and 8 to 50 down. A release on either one leads to CloseSwitchPressed.
    mCloseOverlay = new cColouredWidget(mMainPanel, QColor(0, 0, 0, 0));
    mCloseOverlay->setObjectName(QStringLiteral("CloseOverlay"));
    mCloseOverlay->setGeometry(W - int(183 * cScreenScaling::GetScalingFactor()), 0,
                               int(183 * cScreenScaling::GetScalingFactor()),
                               int(80 * cScreenScaling::GetScalingFactor()));
    mCloseOverlay->SetMouseReportingEnabled(true);
    mCloseOverlay->SetColour(QColor(0, 0, 0, 0));

    // Made after the overlay, so it stacks above it and gets its own presses; RaiseUIElements
    // keeps that order.
    mCloseSwitch = new cSwitchWidget(mMainPanel);
    mCloseSwitch->setObjectName(QStringLiteral("CloseSwitch"));
    mCloseSwitch->setGeometry(W - int(164 * cScreenScaling::GetScalingFactor()),
                              int(8 * cScreenScaling::GetScalingFactor()),
                              int(146 * cScreenScaling::GetScalingFactor()),
                              int(42 * cScreenScaling::GetScalingFactor()));
    mCloseSwitch->setFixedSize(mCloseSwitch->size());
    nAMMFonts::SetSwitchFace(mCloseSwitch, cAMMImages::CLOSE_SWITCH);
    mCloseSwitch->SetMomentary(true);

    // The label and the list are placed around the middle of the form in unscaled units: the label
    // ends 88 left of it and the list starts 73 left of it, a gap of 15.
    const int half = kWidth / 2;
    mNumberOfAMMsLabel =
        MakeLabel(mMainPanel, QCoreApplication::translate("cAMMInputAssignForm", "Number of AMMs"),
                  QRect(half - 220, 23, 132, 15));
    mNumberOfAMMsList = MakeList(mMainPanel, QRect(half - 73, 15, 147, 32), QStringLiteral("NumberOfAMMsList"));
    // Rows are added in table order, which is what lets the handlers use the list's index directly
    // as an index into kMixerCounts.
    for (const UBYTE count : kMixerCounts)
    {
        mNumberOfAMMsList->AddItem(QStringLiteral("%1").arg(int(count)), false);
    }
    mNumberOfAMMsDriver = new cListboxControlDriverWrapper(
        mNumberOfAMMsList->GetUserControl(),
        ApplyPrefix(GetPosition(), "AMM Input Assign Form Number of AMMs Value").Text(),
        GetExternalControllerManager(), cListboxControlDriverWrapper::MULTIPOLE_SWITCH);

    mDropPanel = new cTrelonStyledPanel(mMainPanel);
    mDropPanel->setObjectName(QStringLiteral("AMMDropPanel"));
    mDropPanel->SetStyle(QStringLiteral("AMM_INPUT_ASSIGN_DROP_WIDGET_PANEL"), true);

    mMeterSourceLabel = MakeLabel(
        mDropPanel, QCoreApplication::translate("cAMMInputAssignForm", "AMM Input metering point select"),
        QRect(1538, 80, 294, 36));
    mMeterSourceList = MakeList(mDropPanel, QRect(1538, 117, 294, 36), QStringLiteral("AMMMeterSourceList"));
    for (const sInputSourcePoint& entry : INPUT_SOURCE_POINTS)
    {
        QString text = QString::fromLatin1(entry.mName);
        // The two points on either side of the mixer get a suffix in the list alone, so the
        // table's names stay plain: row 2 reads "Post Compressor (Pre AMM)" and row 3 "Post Delay
        // (Post AMM)". The tests go by point value, taken from the table itself.
        if (entry.mPoint == INPUT_SOURCE_POINTS[2].mPoint)
        {
            text += QStringLiteral(" (Pre AMM)");
        }
        else if (entry.mPoint == INPUT_SOURCE_POINTS[3].mPoint)
        {
            text += QStringLiteral(" (Post AMM)");
        }
        mMeterSourceList->AddItem(text, false);
    }
    mMeterSourceDriver = new cListboxControlDriverWrapper(
        mMeterSourceList->GetUserControl(),
        ApplyPrefix(GetPosition(), "AMM Input metering source point list name base").Text(),
        GetExternalControllerManager(), cListboxControlDriverWrapper::MULTIPOLE_SWITCH);

    mPAFLSourceLabel =
        MakeLabel(mDropPanel, QCoreApplication::translate("cAMMInputAssignForm", "AMM Input to PAFL source select"),
                  QRect(1538, 198, 294, 36));
    mPAFLSourceList = MakeList(mDropPanel, QRect(1538, 235, 294, 36), QStringLiteral("AMMPAFLSourceList"));
    // The order must follow kPAFLTapPoints, as the handler looks up the chosen row there.
    for (const char* text : {"Post Preamp", "Post Ins A Ret", "Post PEQ (Pre AMM)", "Post Delay (Post AMM)"})
    {
        mPAFLSourceList->AddItem(QString::fromLatin1(text), false);
    }
    mPAFLSourceDriver = new cListboxControlDriverWrapper(
        mPAFLSourceList->GetUserControl(),
        ApplyPrefix(GetPosition(), "AMM Input PAFL source point list name base").Text(),
        GetExternalControllerManager(), cListboxControlDriverWrapper::MULTIPOLE_SWITCH);
}

// Makes all four drop widgets at once, whatever the present count; NumberOfAMMsChanged later shows
// or hides them. The loop index serves as the mixer's number, and the widgets receive the manager
// pointer even when it is null.
void cAMMInputAssignForm::CreateDropWidgets()
{
    for (int k = 0; k < kMixers; ++k)
    {
        mDropWidgets[size_t(k)] = new cAMMDropWidget(this, mFramework, mManager, tManager::eAMMNumber(k), mDropPanel);
        mBlockers.append(new cPermissionBlockingWidget(mDropWidgets[size_t(k)], this,
                                                       nPermissions::AMM_CONFIGURATION, width(), height()));
    }
}

// The question is made once and reused. Display() on it returns nothing to act on here: the answer
// arrives later in PopupResult, and until then the list shows the new choice while the manager
// keeps the old count.
void cAMMInputAssignForm::CreatePopups()
{
    mNumberOfAMMsPopup = new cPopupMessage(
        this, QCoreApplication::translate("cAMMInputAssignForm", "Change Number of AMMs?"),
        QCoreApplication::translate("cAMMInputAssignForm",
                                    "Changing the number of AMMs will unassign any\ninputs that do not fit in the new "
                                    "configuration.\n\nContinue?"),
        nDialogButtons::YesNoButtons(), eMessageIcon(0), true, this, false, 0, 0);
    mNumberOfAMMsPopup->SetScreenDimensions(width(), height());
    mNumberOfAMMsPopup->setObjectName(QStringLiteral("NumberOfAMMsPopup"));
    connect(mNumberOfAMMsPopup, &cPopupMessage::PopupResult, this, &cAMMInputAssignForm::PopupResult);
}

// The manager's signals are queued, so a handler that sets a value on the manager is not entered
// again from inside that call; the lists and the layout follow once control is back in the event
// loop.
void cAMMInputAssignForm::ConnectSignalSlots()
{
    connect(mNumberOfAMMsList->GetPopup(), &cTrelonListSelectionPopup::DisplayStateChanged, this,
            &cAMMInputAssignForm::NumberOfAMMsListboxDisplayStateChanged);
    if (mManager != nullptr)
    {
        connect(mManager, &tManager::NumberOfAMMsChanged, this, &cAMMInputAssignForm::NumberOfAMMsChanged,
                Qt::QueuedConnection);
    }
    connect(mCloseSwitch, &cSwitchWidget::Released, this, &cAMMInputAssignForm::CloseSwitchPressed);
    connect(mCloseOverlay, &cColouredWidget::Released, this, &cAMMInputAssignForm::CloseSwitchPressed);
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // Connected to the holder and not to the mixer manager, so the strips are rebuilt after a
        // change of the inputs even when there is no mixer manager.
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cAMMInputAssignForm::InputConfigurationChanged);
    }
    if (mManager != nullptr)
    {
        connect(mManager, &tManager::AMMMeterSourceChanged, this, &cAMMInputAssignForm::AMMMeterSourceChanged,
                Qt::QueuedConnection);
    }
    connect(mMeterSourceList->GetPopup(), &cTrelonListSelectionPopup::DisplayStateChanged, this,
            &cAMMInputAssignForm::AMMMeterSourceListboxDisplayStateChanged, Qt::QueuedConnection);
    if (mManager != nullptr)
    {
        connect(mManager, &tManager::AMMInputPAFLSourceChanged, this, &cAMMInputAssignForm::AMMInputPAFLSourceChanged,
                Qt::QueuedConnection);
    }
    connect(mPAFLSourceList->GetPopup(), &cTrelonListSelectionPopup::DisplayStateChanged, this,
            &cAMMInputAssignForm::AMMInputPAFLSourceListboxDisplayStateChanged, Qt::QueuedConnection);
    // The three signals connected from here carry a choice made without the list's pop-up closing,
    // and lead to the same checks and setters. The count handler's return value is lost on this
    // path, which is why it holds the transition itself when it asks.
    connect(mNumberOfAMMsList, &cTrelonListSelectionWidget::SetCurrentIndexBySquishSignal, this,
            &cAMMInputAssignForm::NewNumberOfAMMsSelected, Qt::QueuedConnection);
    connect(mMeterSourceList, &cTrelonListSelectionWidget::SetCurrentIndexBySquishSignal, this,
            &cAMMInputAssignForm::NewAMMMeterSourceSelected, Qt::QueuedConnection);
    connect(mPAFLSourceList, &cTrelonListSelectionWidget::SetCurrentIndexBySquishSignal, this,
            &cAMMInputAssignForm::AMMInputPAFLSourceSetCurrentIndexBySquishSignal, Qt::QueuedConnection);
}

// Raises in list order, so the last one ends on top: the close switch must come after the overlay,
// or the overlay would cover it and take its presses.
void cAMMInputAssignForm::RaiseUIElements()
{
    for (QWidget* const widget : {static_cast<QWidget*>(mBlockSelectSwitch), static_cast<QWidget*>(mNumberOfAMMsLabel),
                                  static_cast<QWidget*>(mNumberOfAMMsList), static_cast<QWidget*>(mCloseOverlay),
                                  static_cast<QWidget*>(mCloseSwitch)})
    {
        if (widget != nullptr)
        {
            widget->raise();
        }
    }
}

// Takes the visible input channels in the manager's order, skips nulls and stops adding at one
// page's worth. Without a holder or channel manager the list stays empty, and the frame is still
// cleared and filled up.
void cAMMInputAssignForm::PopulateInputFrames()
{
    QList<cChannel*> channels;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const manager = holder != nullptr ? holder->GetChannelManager() : nullptr;
    if (manager != nullptr)
    {
        // Copied out: no model is kept beyond this call.
        for (cChannel* const channel : manager->GetVisibleInputChannels())
        {
            if (channel != nullptr && channels.size() < NUMBER_OF_ELEMENTS_PER_PAGE)
            {
                channels.append(channel);
            }
        }
    }
    RePopulateFrameWithStrips(channels, mInputsFrame);
}

// Replaces all strips of a frame. A strip is given its channel's key and not the channel object,
// so the channel pointers are needed just during this call.
void cAMMInputAssignForm::RePopulateFrameWithStrips(const QList<cChannel*>& channels, cStripDragSourcesFrame* frame)
{
    if (frame == nullptr)
    {
        return;
    }
    frame->Clear();
    // The count is kept in a byte, so the list must hold at most 255 channels; 256 would wrap to 0
    // and show none. PopulateInputFrames keeps it to one page.
    const UBYTE count = UBYTE(channels.size());
    for (UBYTE i = 0; i < count; ++i)
    {
        auto* const source = new cAMMChannelStripDragSource(mManager, channels[i]->GetKey(), mMainPanel);
        source->setObjectName(QStringLiteral("Channel Strip Drag Source %1").arg(int(i)));
        // Registered with the framework before it goes into the frame, as an unregistered strip
        // would not be known to it as a drag source.
        mFramework->RegisterSource(source);
        // Fills row by row: if a row held 10 cells, strip 23 would go to row 2, cell 3, both
        // counted from 0.
        frame->AddStrip(i, source, i / NUMBER_OF_CELLS_PER_ROW, i % NUMBER_OF_CELLS_PER_ROW);
    }
    frame->FillRemainingSpace(NUMBER_OF_ROWS, NUMBER_OF_CELLS_PER_ROW);
}

void cAMMInputAssignForm::InputConfigurationChanged()
{
    // Block selecting is switched off before the strips are replaced, so the mode does not carry
    // over to strips of the new configuration.
    mBlockSelectSwitch->SetState(0);
    PopulateInputFrames();
}

// Works out where the form lies on the screen and asks the dialog to show it; without a dialog it
// just stores the rectangle. The external controller is let go of its current widget, which
// belongs to what was used before this page.
void cAMMInputAssignForm::Display()
{
    const double s = cScreenScaling::GetScalingFactor();
    const int W = width();
    const int H = height();
    // Centred on a 1920 by 1080 screen at the current scale: at scale 1 a form of 1600 by 800 gets
    // its corner at 160, 140. ExternalCloseRequest tests against this rectangle.
    mScreenRect = QRect(int(s * 1920 * 0.5 - W / 2), int(s * 1080 * 0.5 - H / 2), W, H);
    if (cUserInterfaceDialog* const dialog = Dialog())
    {
        dialog->setShowAMMInputAssign(true);
    }
    if (cExternalControllerManagerBase* const external = GetExternalControllerManager())
    {
        external->DisconnectCurrentWidget();
    }
}

// Closes whatever is open as if nothing had been chosen. Lists and the count question set held, as
// either may leave a list showing a value that is not in force; the drop widgets' clear questions
// touch no list and do not set it.
void cAMMInputAssignForm::DismissOpenPopups()
{
    bool held = false;
    for (cAMMListSelectionWidget* const list : {mNumberOfAMMsList, mMeterSourceList, mPAFLSourceList})
    {
        if (list != nullptr && list->GetDisplayState())
        {
            // Closed without a choice: the list's index stays, so its handler sends nothing.
            list->CloseListBox();
            held = true;
        }
    }
    if (mNumberOfAMMsPopup != nullptr && mNumberOfAMMsPopup->IsDisplaying())
    {
        mNumberOfAMMsPopup->Close();
        held = true;
    }
    for (cAMMDropWidget* const drop : mDropWidgets)
    {
        if (drop != nullptr && drop->GetClearPopup()->IsDisplaying())
        {
            drop->GetClearPopup()->Close();
        }
    }
    // Puts the lists back to the manager's values. With 2 mixers in force and 4 chosen but not
    // confirmed, the list stands at row 2; kMixerCounts[1] is 2, so it returns to row 1.
    if (held && mManager != nullptr)
    {
        const UBYTE count = UBYTE(mManager->GetNumberOfAMMs());
        for (size_t index = 0; index < kMixerCounts.size(); ++index)
        {
            if (kMixerCounts[index] == count && mNumberOfAMMsList->CurrentIndex() != int(index))
            {
                mNumberOfAMMsList->SetCurrentIndex(int(index));
            }
        }
        AMMMeterSourceChanged(UBYTE(mManager->GetAMMMeterSourcePoint()));
        AMMInputPAFLSourceChanged(mManager->GetAMMInputPAFLSourcePoint());
    }
    // Whatever was open held the screen's transitions.
    DisableScreenTransition(false);
}

// Open pop-ups go first, so that the transition hold is released and no question outlives the page
// it belongs to. Then it undoes Display. It does not emit AboutToClose; CloseSwitchPressed does
// that.
void cAMMInputAssignForm::Close()
{
    DismissOpenPopups();
    if (cExternalControllerManagerBase* const external = GetExternalControllerManager())
    {
        external->DisconnectCurrentWidget();
    }
    if (cUserInterfaceDialog* const dialog = Dialog())
    {
        dialog->setShowAMMInputAssign(false);
    }
}

void cAMMInputAssignForm::CloseSwitchPressed()
{
    // Emitted before anything is closed, so a directly connected listener still finds the page and
    // its lists as the user left them.
    emit AboutToClose();
    Close();
}

// For a press that may lie outside the form: inside the rectangle stored by Display it is ignored,
// elsewhere it acts like the close switch. With the form at 160, 140 and 1600 wide, a press at x
// 159 closes it and one at 160 does not. The point must be in the same screen coordinates.
void cAMMInputAssignForm::ExternalCloseRequest(QPoint point)
{
    if (mScreenRect.contains(point))
    {
        return;
    }
    CloseSwitchPressed();
}

// The one way by which this form holds or releases the dialog's transitions. Each path that passes
// true needs a later false, from a closing list, an answered question or DismissOpenPopups.
void cAMMInputAssignForm::DisableScreenTransition(bool disable)
{
    if (cUserInterfaceDialog* const dialog = Dialog())
    {
        dialog->DisableScreenTransition(disable, false);
    }
}

bool cAMMInputAssignForm::event(QEvent* event)
{
    // The helper is asked first, and the base class sees just the events it declines.
    return nAMMInputEvents::SwallowPointerAndTouch(event) || cFormBase::event(event);
}

// Shows a count that is already in force: it sets the list and places the drop widgets, and sends
// nothing to the manager. It runs from the constructor and from the manager's queued signal.
void cAMMInputAssignForm::NumberOfAMMsChanged(UBYTE count)
{
    for (cAMMDropWidget* const drop : mDropWidgets)
    {
        drop->NumberOfAMMsChanged(count);
    }
    const double s = cScreenScaling::GetScalingFactor();
    // Panel and drop widget heights are read after the widgets have been told the count, so any
    // change of size that brings is already included. The first widget's height stands for all of
    // them.
    const int P = mDropPanel->height();
    const int D = mDropWidgets[0]->height();
    // The middle for the drop widgets lies 110 left of the form's middle, which leaves more room
    // on the right, where the two source lists stand.
    const int cx = int((width() - 220) * 0.5);
    const auto select = [this](int index) {
        if (mNumberOfAMMsList->CurrentIndex() != index)
        {
            mNumberOfAMMsList->SetCurrentIndex(index);
        }
    };
    // Shows as well as moves, since an earlier, smaller count may have hidden the widget.
    const auto place = [](cAMMDropWidget* drop, int x, int y) {
        drop->move(x, y);
        drop->show();
    };
    switch (count)
    {
    case 1:
        select(0);
        // One mixer is centred: a panel 700 high and a widget 300 high give a top of 200.
        place(mDropWidgets[0], int(cx - mDropWidgets[0]->width() * 0.5), int(P * 0.5 - D * 0.5));
        for (int k = 1; k < kMixers; ++k)
        {
            mDropWidgets[size_t(k)]->hide();
        }
        break;
    case 2:
        select(1);
        // Two are stacked around the panel's middle with 8 scaled units on each side. With the
        // same heights at scale 1, the first covers 42 to 342 and the second starts at 358.
        place(mDropWidgets[0], int(cx - mDropWidgets[0]->width() * 0.5), int(P * 0.5 - D - 8 * s));
        place(mDropWidgets[1], int(cx - mDropWidgets[1]->width() * 0.5), int(P * 0.5 + 8 * s));
        mDropWidgets[2]->hide();
        mDropWidgets[3]->hide();
        break;
    case 4:
    {
        select(2);
        const int top = int(P * 0.5 - D - 8 * s);
        const int bottom = int(P * 0.5 + 8 * s);
        // Four stand two by two: 1 and 2 above, 3 and 4 below, each column 29 away from the
        // middle. All four are shown, so there is nothing to hide.
        place(mDropWidgets[0], cx - mDropWidgets[0]->width() - 29, top);
        place(mDropWidgets[1], cx + 29, top);
        place(mDropWidgets[2], cx - mDropWidgets[2]->width() - 29, bottom);
        place(mDropWidgets[3], cx + 29, bottom);
        break;
    }
    default:
        // Any other count, such as 3, leaves the positions, the list and mNumberOfAMMs as they
        // were.
        DEBUG_ERR_TRACE("Invalid Number of AMMs %d", int(count));
        return;
    }
    mNumberOfAMMs = count;
}

// Acts on the row now selected in the list. True means the question is open and the caller must
// leave the transition held; false means the matter is settled, whether the count was sent,
// unchanged or not usable.
bool cAMMInputAssignForm::NewNumberOfAMMsSelected()
{
    const int index = mNumberOfAMMsList->CurrentIndex();
    if (mManager == nullptr || index < 0 || index >= int(kMixerCounts.size()))
    {
        return false;
    }
    const int count = kMixerCounts[size_t(index)];
    if (count == mManager->GetNumberOfAMMs())
    {
        return false;
    }
    // The manager decides whether the new count would cost assignments; if so, nothing is sent
    // until the user agrees.
    if (mManager->NumberOfAMMsWillUnassignInputs(count))
    {
        // Held until the pop-up is answered, whichever way the choice came.
        DisableScreenTransition(true);
        mNumberOfAMMsPopup->Display();
        return true;
    }
    // The layout does not change here. It follows when the manager's NumberOfAMMsChanged arrives
    // through the queue.
    mManager->SetNumberOfAMMs(count);
    return false;
}

// Opening holds the transitions, and closing applies the choice. The release is left to
// PopupResult when the choice led to the question.
void cAMMInputAssignForm::NumberOfAMMsListboxDisplayStateChanged(bool open)
{
    if (open)
    {
        DisableScreenTransition(true);
        return;
    }
    // Held until the pop-up is answered when it asks.
    if (!NewNumberOfAMMsSelected())
    {
        DisableScreenTransition(false);
    }
}

void cAMMInputAssignForm::PopupResult(cPopupMessage* popup, eMessageResult result)
{
    if (popup != mNumberOfAMMsPopup)
    {
        return;
    }
    // The list still stands at the row that raised the question, so the new count is read from
    // there and needs no field of its own.
    const int index = mNumberOfAMMsList->CurrentIndex();
    if (result == POSITIVE_ACTION && mManager != nullptr && index >= 0 && index < int(kMixerCounts.size()))
    {
        mManager->SetNumberOfAMMs(kMixerCounts[size_t(index)]);
    }
    else if (mManager != nullptr)
    {
        // Any answer but yes puts the list back to the count in force, 4 for instance being row 2.
        // A count outside the three leaves the list alone.
        switch (mManager->GetNumberOfAMMs())
        {
        case 4:
            mNumberOfAMMsList->SetCurrentIndex(2);
            break;
        case 2:
            mNumberOfAMMsList->SetCurrentIndex(1);
            break;
        case 1:
            mNumberOfAMMsList->SetCurrentIndex(0);
            break;
        default:
            break;
        }
    }
    // Ends the hold begun in NewNumberOfAMMsSelected, whatever the answer was.
    DisableScreenTransition(false);
}

// Sends the chosen row's point, row 3 giving point 5, unless it is already in force. Closing the
// list without a new choice therefore sends nothing, and a row outside the table is ignored.
void cAMMInputAssignForm::NewAMMMeterSourceSelected()
{
    const int index = mMeterSourceList->CurrentIndex();
    if (mManager == nullptr || index < 0 || index >= int(INPUT_SOURCE_POINTS.size()))
    {
        return;
    }
    const UBYTE point = INPUT_SOURCE_POINTS[size_t(index)].mPoint;
    if (point != UBYTE(mManager->GetAMMMeterSourcePoint()))
    {
        mManager->SetAMMMeterSourcePoint(eMeterType(point));
    }
}

void cAMMInputAssignForm::AMMMeterSourceListboxDisplayStateChanged(bool open)
{
    if (open)
    {
        DisableScreenTransition(true);
        return;
    }
    NewAMMMeterSourceSelected();
    DisableScreenTransition(false);
}

// Searches the table for the point, so 5 selects row 3. A point that is not in the table leaves
// the list as it is.
void cAMMInputAssignForm::AMMMeterSourceChanged(UBYTE point)
{
    for (size_t i = 0; i < INPUT_SOURCE_POINTS.size(); ++i)
    {
        if (INPUT_SOURCE_POINTS[i].mPoint == point)
        {
            mMeterSourceList->SetCurrentIndex(int(i));
        }
    }
}

// Turns the row into a tap and sends it when it differs from the manager's: row 2 gives tap 4. A
// row outside the table is traced and taken as tap 0.
void cAMMInputAssignForm::NewAMMInputPAFLSourceSelected()
{
    const int index = mPAFLSourceList->CurrentIndex();
    UBYTE point = 0;
    if (index >= 0 && index < int(kPAFLTapPoints.size()))
    {
        point = kPAFLTapPoints[size_t(index)];
    }
    else
    {
        DEBUG_ERR_TRACE("Unhandled PAFL Source Point Index - Source: %d", index);
    }
    if (mManager != nullptr && point != mManager->GetAMMInputPAFLSourcePoint())
    {
        mManager->SetAMMInputPAFLSourcePoint(point);
    }
}

// The choice is sent before the transitions are released, so the screen cannot change between the
// two.
void cAMMInputAssignForm::AMMInputPAFLSourceListboxDisplayStateChanged(bool open)
{
    if (open)
    {
        DisableScreenTransition(true);
        return;
    }
    NewAMMInputPAFLSourceSelected();
    DisableScreenTransition(false);
}

void cAMMInputAssignForm::AMMInputPAFLSourceSetCurrentIndexBySquishSignal()
{
    // Goes through the closing path and not straight to the selection handler, so this way of
    // choosing also ends by releasing the transitions.
    AMMInputPAFLSourceListboxDisplayStateChanged(false);
}

// The reverse of kPAFLTapPoints, written as a switch so that taps without a row of their own can
// be handled too. Tap 3 selects the insert row and 7 the delay row; a value above 7 is traced and
// leaves the list unchanged.
void cAMMInputAssignForm::AMMInputPAFLSourceChanged(UBYTE point)
{
    switch (point)
    {
    case 0:
        mPAFLSourceList->SetCurrentIndex(AUDIO_SOURCE_POST_PREAMP_SELECTION);
        break;
    // The taps the list does not offer show as "Post Preamp"; nothing is sent back.
    case 1:
    case 2:
    case 5:
    case 6:
        DEBUG_ERR_TRACE("Invalid PAFL Source Point - Source: %d. Setting to PostPreamp", int(point));
        mPAFLSourceList->SetCurrentIndex(AUDIO_SOURCE_POST_PREAMP_SELECTION);
        break;
    case 3:
        mPAFLSourceList->SetCurrentIndex(AUDIO_SOURCE_POST_INSERT_1_SELECTION);
        break;
    case 4:
        mPAFLSourceList->SetCurrentIndex(AUDIO_SOURCE_POST_PEQ_SELECTION);
        break;
    case 7:
        mPAFLSourceList->SetCurrentIndex(AUDIO_SOURCE_POST_DELAY_SELECTION);
        break;
    default:
        DEBUG_ERR_TRACE("Unhandled PAFL Source - Source: %d", int(point));
        break;
    }
}
