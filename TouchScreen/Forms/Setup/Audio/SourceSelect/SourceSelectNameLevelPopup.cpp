/*
 * Shows one source slot of one selector at a time and lets the user step through the slots, name
 * the source, pick its colour and set its on level. The pair mSelector and mSource decides what
 * every control shows and writes. Names and colours are read from and written to the manager,
 * while the level goes through a control driver linked to the selector's object. The widgets are
 * made late, by Built, so handlers that can run earlier test for null pointers. Whatever changes
 * the pair must unlink the level driver first and link it again afterwards.
 */
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectNameLevelPopup.h"

#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/PopupMessageTypes.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "TouchScreen/Core/ChannelColourSelectWidget.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceChannelWidget.h"

namespace
{
// The driver is given this format by address, so it is a function static: built at the first call
// and alive until the program ends.
const cJVCCFormat& GainFormat()
{
    static const cJVCCFormat format(cJVCCFormat::GAIN_OFFSET_DB, cJVCCFormat::ONE_DECIMAL_PLACE);
    return format;
}

// Scales each value on its own and cuts off the fraction: at a factor of 1.5, an x of 29 becomes
// 43, not 43.5.
QRect Scaled(int x, int y, int width, int height)
{
    const double s = cScreenScaling::GetScalingFactor();
    return QRect(int(x * s), int(y * s), int(width * s), int(height * s));
}
} // namespace

// Only the signals are connected here; the controls come with CreateUI. Manager reports can
// therefore arrive while the slot widgets and the colour selector are still null, and the slots
// below have to allow for that.
cSourceSelectNameLevelPopup::cSourceSelectNameLevelPopup(cSourceSelectorManager* manager, UBYTE selector,
                                                         const cControlData& controlData, QWidget* parent)
    : cNamePopup(parent, true), cControlData(controlData), mManager(manager), mSelector(selector)
{
    // Naming slot after slot: the pop-up stays open on apply.
    mCloseOnApply = false;
    connect(this, &cNamePopup::NameApplied, this, &cSourceSelectNameLevelPopup::ApplyName);
    if (mManager != nullptr)
    {
        connect(mManager, &cSourceSelectorManager::SourcesChanged, this, &cSourceSelectNameLevelPopup::SourcesChanged);
        connect(mManager, &cSourceSelectorManager::SourcesChannelColourChanged, this,
                &cSourceSelectNameLevelPopup::SourcesChannelColourChanged);
    }
}

cSourceSelectNameLevelPopup::~cSourceSelectNameLevelPopup()
{
    // The driver is created without a parent argument, unlike the panel's widgets, and is deleted
    // here by hand. It is null if the UI was never created, which delete accepts.
    delete mOnLevelDriver;
}

// Creates the UI at its first need from the form kept in mFormAtFirstNeed, and returns whether the
// UI exists. Further calls just report the state.
bool cSourceSelectNameLevelPopup::Built()
{
    if (!IsUICreated() && mFormAtFirstNeed != nullptr)
    {
        cFormBase* const form = mFormAtFirstNeed;
        // Cleared before the call, so that a nested call of Built can't hand over the same form
        // twice.
        mFormAtFirstNeed = nullptr;
        SetFormBase(form);
    }
    return IsUICreated();
}

void cSourceSelectNameLevelPopup::CreateUI()
{
    cNamePopup::CreateUI();
    const double s = cScreenScaling::GetScalingFactor();
    const sFontStyle& font = cFontManager::Instance()->mStyle12White;
    GetPanel()->setFixedSize(1093, 735);
    setFixedSize(1093, 661);
    cKeyboardForm* const keyboard = GetKeyboard();
    keyboard->SetCloseOnApply(false);
    keyboard->setFixedSize(int(1058 * s), int(460 * s));
    keyboard->move(int(17 * s), int(245 * s));
    keyboard->setContentsMargins(0, 0, 0, 0);

    mSourcePanel = new cTrelonStyledPanel(GetPanel());
    mSourcePanel->setObjectName(QStringLiteral("SourcePanel"));
    mSourcePanel->SetStyle(QStringLiteral("FAKE_QML_STYLE"));
    mSourcePanel->setGeometry(Scaled(17, 17, 1093, 239));
    mNumberHeading = new cTextDisplay(QStringLiteral("Source Number"), font, mSourcePanel);
    const QRect heading = Scaled(29, 29, 294, 29);
    mNumberHeading->setGeometry(heading);
    // The buttons and the number sit directly below the heading: at a factor of 1 the row starts
    // at 29 + 29 = 58.
    const int rowTop = heading.top() + int(29 * s);
    mPrevious = new cSwitchWidget(mSourcePanel);
    mPrevious->setObjectName(QStringLiteral("PrevButton"));
    mPrevious->SetMomentary(true);
    ApplySwitchStyle(mPrevious, QStringLiteral("MOMENTARY_BLUE"));
    mPrevious->SetLabelText(tr("<<", "Button label"));
    mPrevious->setGeometry(int(29 * s), rowTop, int(102 * s), int(51 * s));
    mNumber = new cTextDisplay(QStringLiteral("%1").arg(int(mSource) + 1), font, mSourcePanel);
    mNumber->setGeometry(int(161 * s), rowTop, int(29 * s), int(51 * s));
    mNext = new cSwitchWidget(mSourcePanel);
    mNext->setObjectName(QStringLiteral("NextButton"));
    mNext->SetMomentary(true);
    ApplySwitchStyle(mNext, QStringLiteral("MOMENTARY_BLUE"));
    mNext->SetLabelText(tr(">>", "Button label"));
    mNext->setGeometry(int(220 * s), rowTop, int(102 * s), int(51 * s));
    connect(mPrevious, &cSwitchWidget::Released, this, &cSourceSelectNameLevelPopup::PrevSwitchPressed);
    connect(mNext, &cSwitchWidget::Released, this, &cSourceSelectNameLevelPopup::NextSwitchPressed);

    for (int slot = 0; slot < kNumberOfSlots; ++slot)
    {
        const sChannelStripKey key =
            mManager != nullptr ? mManager->GetSourceChannelStripKey(mSelector, UBYTE(slot)) : sChannelStripKey();
        auto* const widget = new cSourceChannelWidget(UBYTE(slot), mSelector, key, int(147 * s), int(95 * s), false,
                                                      *this, mSourcePanel);
        widget->move(int(441 * s), heading.top());
        // All slot widgets lie on the same spot, so exactly the one for mSource may be visible;
        // SetSourceToName keeps this up by hiding the old one and showing the new one.
        widget->setVisible(slot == mSource);
        mSlots[size_t(slot)] = widget;
    }

    mOnLevel = new cValueWidget(font, QSize(int(117 * s), int(58 * s)), {}, cValueWidgetBase::TEXT_ONLY, nullptr);
    mOnLevel->setFixedSize(int(117 * s), int(58 * s));
    mOnLevelComponent = new cLabeledComponent(mSourcePanel);
    mOnLevelComponent->Init(tr("On Level"), font, mOnLevel, 2, ALIGN_TOP);
    mOnLevelComponent->setObjectName(QStringLiteral("SourceOnLabeledComponent"));
    mOnLevelComponent->setGeometry(int(690 * s), heading.top(), int(117 * s), int(95 * s));
    mOnLevelDriver = new cUserControlDriverWrapper(
        &GainFormat(), mOnLevel, ApplyPrefix(GetPosition(), "Source Selector Channel On Popup").Text(),
        cSourceChannelWidget::kLevelMinimum, cSourceChannelWidget::kLevelMaximum, false, GetExternalControllerManager(),
        cUserControl::eContinuousControllerType(1));
    mOnLevel->ConnectToValueInterpreter(mOnLevelDriver->GetValueInterpreter());
    // Must follow the creation of the driver, as LinkOnLevel returns without linking while there
    // is none.
    LinkOnLevel(0);

    mColourSelect = new cChannelColourSelectWidget(mSourcePanel);
    mColourSelect->setObjectName(QStringLiteral("mColourSelect"));
    mColourSelect->SetButtonSize(int(66 * s));
    mColourSelect->setFixedSize(int(639 * s), int(66 * s));
    mColourSelect->move((mSourcePanel->width() - mColourSelect->width()) / 2,
                        mSourcePanel->height() - mColourSelect->height());
    connect(mColourSelect, &cChannelColourSelectWidget::UserColourSelection, this,
            &cSourceSelectNameLevelPopup::ColourSelectionChange);
    if (mManager != nullptr)
    {
        mColourSelect->SetSelectedColour(mManager->GetSourceChannelColour(mSelector, mSource));
        SetText(mManager->GetSourceChannelName(mSelector, mSource));
    }
    SetEnabledStates();
}

cSourceChannelWidget* cSourceSelectNameLevelPopup::GetSlotWidget(int slot) const
{
    return slot >= 0 && slot < kNumberOfSlots ? mSlots[size_t(slot)] : nullptr;
}

// False for a slot number out of range as well as for an empty slot, so callers may ask about
// mSource + 1 without a check of their own.
bool cSourceSelectNameLevelPopup::SlotHasChannel(int slot) const
{
    return slot >= 0 && slot < kNumberOfSlots && mManager != nullptr &&
           mManager->GetSourceChannelStripKey(mSelector, UBYTE(slot)).mChannelStripType != NO_CHANNEL;
}

// Links or unlinks the level driver for the current selector and slot; callers pass 255 before
// they change either and 0 afterwards. The address is worked out from mSelector and mSource at the
// time of the call, so unlinking after the change would name the wrong parameter.
void cSourceSelectNameLevelPopup::LinkOnLevel(UBYTE remove)
{
    if (mOnLevelDriver == nullptr || mManager == nullptr)
    {
        return;
    }
    // Held in a local so that the pointer from constData stays valid during the Link call.
    const QByteArray object = mManager->GetObjectName(mSelector).toLatin1();
    if (!object.isEmpty())
    {
        // Slots have consecutive parameters: with mSource at 3 the level is kOnLevelParameter + 3.
        mOnLevelDriver->Link(object.constData(), UWORD(kOnLevelParameter + mSource), remove, true);
    }
}

void cSourceSelectNameLevelPopup::SetEnabledStates()
{
    // A null mPrevious means that CreateUI has not run, so none of the controls used below exist
    // yet.
    if (mPrevious == nullptr)
    {
        return;
    }
    const bool filled = SlotHasChannel(mSource);
    mPrevious->setEnabled(mSource > 0);
    // Index 18 is the last one with a successor, 19. As the next slot must also hold a channel,
    // stepping forward stops before the first empty slot; stepping back has no such condition.
    mNext->setEnabled(mSource <= 18 && SlotHasChannel(mSource + 1));
    mOnLevel->setEnabled(filled);
    GetKeyboard()->setEnabled(filled);
}

// Turns the pop-up to the given slot, building the UI if needed. An out-of-range slot is ignored.
// For the slot already shown the link is left alone, and just the name, colour and enabled states
// are read again.
void cSourceSelectNameLevelPopup::SetSourceToName(UBYTE source)
{
    if (source >= kNumberOfSlots || !Built() || mPrevious == nullptr)
    {
        return;
    }
    if (source != mSource)
    {
        // Unlinks while mSource still names the old slot; the second call, after the assignment,
        // links the new one.
        LinkOnLevel(255);
        mSlots[mSource]->hide();
        mSource = source;
        mSlots[mSource]->show();
        LinkOnLevel(0);
        mNumber->SetText(QStringLiteral("%1").arg(int(mSource) + 1));
    }
    if (mManager != nullptr)
    {
        SetText(mManager->GetSourceChannelName(mSelector, mSource));
        mColourSelect->SetSelectedColour(mManager->GetSourceChannelColour(mSelector, mSource));
    }
    SetEnabledStates();
}

void cSourceSelectNameLevelPopup::PrevSwitchPressed()
{
    // At slot 0 the subtraction would give -1, which becomes 255 as a UBYTE.
    if (mSource > 0)
    {
        SetSourceToName(UBYTE(mSource - 1));
    }
}

void cSourceSelectNameLevelPopup::NextSwitchPressed()
{
    if (mSource <= 18)
    {
        SetSourceToName(UBYTE(mSource + 1));
    }
}

// Writes the name only if the slot holds a channel and the name differs from the manager's, so
// applying an unchanged name causes no write.
void cSourceSelectNameLevelPopup::ApplyName(QString name)
{
    if (mManager == nullptr || !SlotHasChannel(mSource) || name == mManager->GetSourceChannelName(mSelector, mSource))
    {
        return;
    }
    mManager->SetSourceChannelName(mSelector, mSource, name);
}

// Like ApplyName, skips empty slots and values the manager already has, so picking the current
// colour again writes nothing.
void cSourceSelectNameLevelPopup::ColourSelectionChange(eRGBLEDColours colour)
{
    if (mManager != nullptr && SlotHasChannel(mSource) &&
        colour != mManager->GetSourceChannelColour(mSelector, mSource))
    {
        mManager->SetSourceChannelColour(mSelector, mSource, colour);
    }
}

// Gives each slot widget the selector and its strip key as the manager has them now, or a default
// key without a manager. Entries are null until the UI is created and are passed over.
void cSourceSelectNameLevelPopup::ResetSlots(bool force)
{
    for (int slot = 0; slot < kNumberOfSlots; ++slot)
    {
        if (mSlots[size_t(slot)] != nullptr)
        {
            mSlots[size_t(slot)]->ResetSourceChannel(
                mSelector, mManager != nullptr ? mManager->GetSourceChannelStripKey(mSelector, UBYTE(slot))
                                               : sChannelStripKey(),
                force);
        }
    }
}

void cSourceSelectNameLevelPopup::SourcesChanged(UBYTE selector)
{
    if (selector == mSelector)
    {
        ResetSlots(false);
        // A change of sources can fill or empty the current slot or the next one, and the
        // controls' enabled states depend on both.
        SetEnabledStates();
    }
}

void cSourceSelectNameLevelPopup::SourcesChannelColourChanged(UBYTE selector, UBYTE source)
{
    // Just the colour of the slot on show matters here; the others are read from the manager when
    // SetSourceToName turns to them.
    if (selector == mSelector && source == mSource && mColourSelect != nullptr && mManager != nullptr)
    {
        mColourSelect->SetSelectedColour(mManager->GetSourceChannelColour(mSelector, mSource));
    }
}

// Moves the pop-up to another selector and keeps the slot number: with slot 4 on show, slot 4 of
// the new selector follows. It may be called before the UI exists; then little more than mSelector
// changes, and CreateUI later reads from it.
void cSourceSelectNameLevelPopup::SetCurrentSourceSelector(UBYTE selector)
{
    if (selector == mSelector)
    {
        return;
    }
    // Has to come before the assignment, because the object name to unlink is looked up from
    // mSelector.
    LinkOnLevel(255);
    mSelector = selector;
    LinkOnLevel(0);
    ResetSlots(false);
    if (mManager != nullptr && IsUICreated())
    {
        SetText(mManager->GetSourceChannelName(mSelector, mSource));
    }
    SetEnabledStates();
}

void cSourceSelectNameLevelPopup::ConfigChanged(bool force)
{
    ResetSlots(force);
}

void cSourceSelectNameLevelPopup::Display()
{
    // Comes first so that the level control exists by the time its connection is requested below.
    Built();
    cNamePopup::Display();
    if (mOnLevel != nullptr)
    {
        mOnLevel->PublicRequestConnection();
    }
}

void cSourceSelectNameLevelPopup::Close()
{
    if (mOnLevel != nullptr)
    {
        // Counterpart of the request in Display; the null test covers closing a pop-up whose UI
        // was never created.
        mOnLevel->PublicRequestDisconnection();
    }
    cNamePopup::Close();
}
