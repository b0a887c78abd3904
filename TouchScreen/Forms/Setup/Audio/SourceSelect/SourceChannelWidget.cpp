/*
 * Shows one selector slot by resolving its key to a channel and painting type, name and colours
 * from the result. SetDisplayedKey does the resolving and sets the validity flag and displayed key
 * that the name and colour slots read, so it has to run before them. The manager's signals refresh
 * name and colour, while ResetSourceChannel swaps key or selector and moves the level link along.
 * The optional level bar is fed by a driver that this widget owns and links to the selector's
 * object by name.
 */
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceChannelWidget.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UIUtility.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"

#include <QEvent>

namespace
{
const cJVCCFormat& GainFormat()
{
    // Static, because the level drivers are given its address and it has to stay valid as long as
    // they do.
    static const cJVCCFormat format(cJVCCFormat::GAIN_OFFSET_DB, cJVCCFormat::ONE_DECIMAL_PLACE);
    return format;
}

cChannelManager* Channels()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}
} // namespace

cSourceChannelWidget::cSourceChannelWidget(UBYTE source, UBYTE selector, sChannelStripKey key, int width, int height,
                                           bool withLevel, const cControlData& controlData, QWidget* parent)
    : cSquishableWidget(parent, false), cControlData(controlData), mSource(source), mSelector(selector),
      mManager(cUIManagerHolder::Instance() != nullptr ? cUIManagerHolder::Instance()->GetSourceSelectorManager()
                                                       : nullptr),
      mKey(key), mDisplayedKey(key)
{
    setObjectName(QStringLiteral("SourceChannelWidget: %1").arg(int(source) + 1));
    setFixedSize(width, height);
    // An out-of-range type is only traced; construction goes on with the key as given.
    if (int(key.mChannelStripType) > 17)
    {
        DEBUG_ERR_TRACE("Creating channel strip with invalid type %d", int(key.mChannelStripType));
    }
    // Used as a factor, so the offsets below vanish without a bar. With height 60 and a bar, the
    // type text gets 26 pixels and the name panel starts at 26 and is 34 high; without one, both
    // get 30.
    const int level = withLevel ? 1 : 0;
    const int half = height / 2;
    const sFontStyle& font = cFontManager::Instance()->mStyle12White;
    // Created first, so the siblings made after it are stacked above it; changeEvent has to raise
    // it before it can cover them.
    mDisabledOverlay = new cColouredWidget(this, QColor(255, 255, 255, 80));
    mDisabledOverlay->setGeometry(0, 0, width, height);
    mDisabledOverlay->hide();
    mBackground = new cTrelonStyledPanel(this);
    mBackground->SetStyle(QStringLiteral("FAKE_QML_STYLE"));
    mBackground->setGeometry(0, 0, width, height);
    mTypeText = new cTextDisplay(QString(), font, this);
    mTypeText->setGeometry(0, 0, width, half - 4 * level);
    mNamePanel = new cTrelonStyledPanel(this);
    mNamePanel->SetStyle(QStringLiteral("FAKE_QML_STYLE"));
    const int nameTop = half - 4 * level;
    mNamePanel->setGeometry(0, nameTop, width, 2 * half - 1 - nameTop + 1);
    mNameText = new cTextDisplay(QString(), font, mNamePanel);
    mNameText->setGeometry(0, 0, mNamePanel->width(), mNamePanel->height() - 8 * level);
    // Closing the widget deletes it, so a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    if (withLevel)
    {
        mLevelBar = new cValueWidget(font, QSize(width - 10, 6), {}, cValueWidgetBase::FLAT_BAR, this);
        mLevelBar->setGeometry(5, height - 9, width - 10, 6);
        mLevelBar->SetMouseControlSuspended(true);
        // The slot is counted from 0 here but from 1 in the object name above: slot 0 gives
        // "Source Selector Channel On 0" and "SourceChannelWidget: 1".
        const sScreenObjectName name =
            ApplyPrefix(GetPosition(), QStringLiteral("Source Selector Channel On %1").arg(int(source)).toLatin1().constData());
        mLevelDriver = new cUserControlDriverWrapper(&GainFormat(), mLevelBar, name.Text(), kLevelMinimum,
                                                     kLevelMaximum, false, nullptr, cUserControl::eContinuousControllerType(1));
        mLevelBar->ConnectToValueInterpreter(mLevelDriver->GetValueInterpreter());
    }
    if (mManager != nullptr)
    {
        connect(mManager, &cSourceSelectorManager::SourcesChannelNameChanged, this,
                &cSourceChannelWidget::SourcesChannelNameChanged);
        connect(mManager, &cSourceSelectorManager::SourcesChannelColourChanged, this,
                &cSourceChannelWidget::SourcesChannelColourChanged);
    }
    LinkLevel(0);
    // Sets the validity and displayed key first, since the two calls after it choose their text
    // and colour by them. Those get the widget's own selector and slot, so they pass the filter
    // meant for the manager's signals.
    SetDisplayedKey();
    SourcesChannelNameChanged(mSelector, mSource);
    SourcesChannelColourChanged(mSelector, mSource);
}

cSourceChannelWidget::~cSourceChannelWidget()
{
    // Deleted by hand while the bar, a child widget, still exists; the bar goes later, in the base
    // class destructor. Null when the widget was made without a level.
    delete mLevelDriver;
}

// Called with 0 to link and with 255 to drop the link. The object name comes from the current
// mSelector, so an unlink has to happen before that member changes. Does nothing without a level
// driver or manager.
void cSourceChannelWidget::LinkLevel(UBYTE remove)
{
    if (mLevelDriver == nullptr || mManager == nullptr)
    {
        return;
    }
    const QByteArray object = mManager->GetObjectName(mSelector).toLatin1();
    if (!object.isEmpty())
    {
        // Each slot has its own parameter, counted up from the base: slot 3 uses 0x1002 + 3 =
        // 0x1005.
        mLevelDriver->Link(object.constData(), UWORD(kOnLevelParameter + mSource), remove, true);
    }
}

// Resolves mKey, which stays untouched, into mDisplayedKey and mValid, and writes the type text.
// Name and colours are left to the caller to refresh.
void cSourceChannelWidget::SetDisplayedKey()
{
    cChannelManager* const channels = Channels();
    cChannel* channel = nullptr;
    mValid = false;
    if (mKey.mChannelStripType != NO_CHANNEL && channels != nullptr)
    {
        // FX sends have to exist in the mixer configuration before the channel is looked up; other
        // types count as valid as soon as the manager returns a channel.
        const bool fxSend = mKey.mChannelStripType == MONO_FX_SEND_CHANNEL ||
                            mKey.mChannelStripType == STEREO_FX_SEND_CHANNEL;
        if (!fxSend || channels->GetMixerConfiguration().DoesMixChannelExist(mKey))
        {
            channel = channels->GetChannel(mKey);
            mValid = channel != nullptr;
        }
    }
    if (mValid)
    {
        // The right side of a pair is shown as its left channel, so mDisplayedKey can differ from
        // the mKey that was asked for.
        if (!channel->LeftHandSide() && channel->GetPairedChannel() != nullptr)
        {
            channel = channel->GetPairedChannel();
        }
        mDisplayedKey = channel->GetKey();
    }
    else
    {
        mDisplayedKey = mKey;
    }
    QString type;
    const eChannelStripType shown = mDisplayedKey.mChannelStripType;
    if (shown == MAIN_CHANNEL)
    {
        type = cProjectUIUtility::GetMainChannelTypeDescription(mDisplayedKey.mChannelStripTypeNumber);
    }
    else if (shown != NO_CHANNEL)
    {
        QString shortName = cProjectUIUtility::GetChannelTypeShortName(shown, true);
        // The mValid test comes first because channel is null when the key didn't resolve.
        if (mValid && shown == INPUT_CHANNEL && channel->IsStereo())
        {
            shortName = cProjectUIUtility::GetChannelTypeShortStereoPrefix() + shortName;
        }
        // A missing channel keeps its type name but gets no number. Both parts go into one arg
        // call, so a percent sign in the first can't be taken for a placeholder.
        type = QStringLiteral("%1 %2").arg(shortName, mValid ? channel->GetChannelNumberString() : QString());
    }
    mTypeText->SetText(type);
    if (mLevelBar != nullptr)
    {
        mLevelBar->setVisible(shown != NO_CHANNEL);
    }
}

void cSourceChannelWidget::SourcesChannelNameChanged(UBYTE selector, UBYTE source)
{
    // The manager's signal reaches every slot widget, so reports for other slots are dropped here.
    if (selector != mSelector || source != mSource)
    {
        return;
    }
    QString name;
    // Three outcomes: a resolved channel shows the manager's source name, a key without a channel
    // reads "Invalid", and an empty slot stays blank.
    if (mValid)
    {
        name = mManager != nullptr ? mManager->GetSourceChannelName(mSelector, mSource) : QString();
    }
    else if (mDisplayedKey.mChannelStripType != NO_CHANNEL)
    {
        name = QStringLiteral("Invalid");
    }
    mNameText->SetText(name);
}

void cSourceChannelWidget::SourcesChannelColourChanged(UBYTE selector, UBYTE source)
{
    if (selector != mSelector || source != mSource)
    {
        return;
    }
    eRGBLEDColours colour = eRGBLEDColours(0);
    // A key whose channel is missing still takes the source's colour; only an empty slot or a
    // missing manager leaves the value at 0.
    if ((mValid || mDisplayedKey.mChannelStripType != NO_CHANNEL) && mManager != nullptr)
    {
        colour = mManager->GetSourceChannelColour(mSelector, mSource);
    }
    QColor base = cProjectUIUtility::GetQColour(colour);
    QColor pastel = cUIUtility::GetPastel(base, 60);
    mNameColour = pastel;
    mNameColour.setAlpha(200);
    // A factor of 200 halves the brightness, so the background is a darker shade of the name
    // colour. Alpha 100 of 255 also makes it fainter than the name panel's 200.
    mBackgroundColour = pastel.darker(200);
    mBackgroundColour.setAlpha(100);
    mNamePanel->SetForeground(mNameColour);
    mBackground->SetBackground(mBackgroundColour);
}

// Takes a new key, a new selector or both. The key is resolved only if it differs or force is set;
// a new selector always relinks the level and rereads name and colour.
void cSourceChannelWidget::ResetSourceChannel(UBYTE selector, sChannelStripKey key, bool force)
{
    // Both states are saved before SetDisplayedKey overwrites them, for the comparison at the end.
    const bool wasValid = mValid;
    const bool wasEmpty = mDisplayedKey.mChannelStripType == NO_CHANNEL;
    if (force || !IsSameStripKey(key, mKey))
    {
        mKey = key;
        SetDisplayedKey();
    }
    if (selector != mSelector)
    {
        // Unlink, change, link: LinkLevel finds its object through mSelector, so changing the
        // selector first would address the unlink to the new object and leave the old link in
        // place.
        LinkLevel(255);
        mSelector = selector;
        LinkLevel(0);
        SourcesChannelNameChanged(mSelector, mSource);
        SourcesChannelColourChanged(mSelector, mSource);
        return;
    }
    // With the same selector, name and colour are reread only when the slot moved between valid,
    // missing and empty, or on force. Going from one valid channel to another changes the type
    // text here and leaves the rest to the manager's signals.
    if (force || wasValid != mValid || wasEmpty != (mDisplayedKey.mChannelStripType == NO_CHANNEL))
    {
        SourcesChannelNameChanged(mSelector, mSource);
        SourcesChannelColourChanged(mSelector, mSource);
    }
}

void cSourceChannelWidget::UpdateLabel()
{
    // Only an empty slot is repainted; no text or colour is recomputed.
    if (mDisplayedKey.mChannelStripType == NO_CHANNEL)
    {
        update();
    }
}

QString cSourceChannelWidget::GetTypeText() const
{
    return mTypeText->GetText();
}

QString cSourceChannelWidget::GetNameText() const
{
    return mNameText->GetText();
}

void cSourceChannelWidget::changeEvent(QEvent* event)
{
    // Qt also sends this event when a parent is enabled or disabled, so the overlay follows the
    // whole form's state.
    if (event->type() == QEvent::EnabledChange)
    {
        if (!isEnabled())
        {
            mDisabledOverlay->raise();
            mDisabledOverlay->show();
            // While shown, the overlay takes the mouse events itself instead of letting them
            // through to what lies below.
            mDisabledOverlay->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        }
        else
        {
            mDisabledOverlay->hide();
            mDisabledOverlay->lower();
        }
    }
    // Passed on for every event type, including the one handled above, so the base class still
    // sees the change.
    cSquishableWidget::changeEvent(event);
}
