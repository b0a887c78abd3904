/*
 * Shows one AMM channel in miniature, as a gain meter above a coloured state square. The widget is
 * also a net object: CreateAssignments links its parameters to the AMM manager's,
 * EntrypointMessage stores the values that arrive and CheckStateSlot turns them into colours for
 * paintEvent. The meter is fed separately through its own driver. When the manager's inputs or
 * number of mixers change, Relink moves the links to the channel now at this index and holds back
 * repaints from messages until the NOM mode, linked last, has come in.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelOverview.h"

#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SharedPixmaps.h"
#include "QtGUIComponents/Widgets/UserControlDriverWrapper.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/UserControlMeter.h"

#include <QPainter>

#include <cstdio>
#include <string>
#include <unordered_set>

namespace
{
typedef cUIAutoMicMixerManager tManager;

// Our parameters in order, with the manager's parameter each is fed from; an input's parameters add
// the input number, the bypass the mixer number.
struct sFeed
{
    UWORD mOurs;
    UWORD mManagers;
    enum eBy
    {
        BY_INPUT,
        BY_AMM,
        FIXED
    } mBy;
};
constexpr sFeed kFeeds[] = {
    {cAMMChannelOverview::P_ON, tManager::INPUT_ON, sFeed::BY_INPUT},
    {cAMMChannelOverview::P_CHAIR, tManager::CHAIR, sFeed::BY_INPUT},
    {cAMMChannelOverview::P_SOLO, tManager::SOLO, sFeed::BY_INPUT},
    {cAMMChannelOverview::P_MUTE, tManager::MUTE, sFeed::BY_INPUT},
    {cAMMChannelOverview::P_BYPASS, tManager::BYPASS, sFeed::BY_AMM},
    // Last: its arrival ends a relink's wait.
    {cAMMChannelOverview::P_NOM_MODE, tManager::NOM_MODE, sFeed::FIXED},
};
// Breaks the build if a parameter is added without a feed or the other way round. It compares
// counts only, so a parameter listed twice in place of another would pass.
static_assert(sizeof(kFeeds) / sizeof(kFeeds[0]) == cAMMChannelOverview::kNumberOfParameters, "a feed a parameter");

constexpr UWORD kMeterMinimum = 0x5800;
constexpr UWORD kMeterMaximum = 0x8A00;

QColor EmptyColour()
{
    // Alpha 150 out of 255 leaves the colour see-through. It serves both for the overlay in the
    // meter's place and for the state square of an empty channel.
    QColor colour = QColor(9, 26, 31).lighter(150);
    colour.setAlpha(150);
    return colour;
}

const cJVCCFormat& MeterFormat()
{
    static const cJVCCFormat format(cJVCCFormat::GAIN_OFFSET_DB, cJVCCFormat::ONE_DECIMAL_PLACE);
    return format;
}
} // namespace

cAMMChannelOverview::cAMMChannelOverview(const char* name, UBYTE index, const cControlData& data, QWidget* parent)
    : QWidget(parent), cNetObject(name, kNumberOfParameters), cControlData(data), mIndex(index)
{
    // Touches pass through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    mManager = holder != nullptr ? holder->ammManager() : nullptr;
    // Must come before CreateAssignments, which links for the key and mixer number found here.
    Resolve();

    // Fixed size 11 x 133, the small meter over the state square.
    setFixedSize(11, 133);
    cAMMImages* const images = cAMMImages::ForHolder();
    mMeter = new cUserControlMeter(GetFlags(), this);
    mMeter->setGeometry(2, 0, 5, 117);
    // The blocks' meters show the catalogue's pictures, one pixmap of each for all.
    mMeter->Init(nSharedPixmaps::FromImage(images->GetSmallMeterOff()),
                 nSharedPixmaps::FromImage(images->GetSmallMeterOn()),
                 nSharedPixmaps::FromImage(images->GetSmallMeterDisabled()), 1, 1, true);
    mEmptyOverlay = new cColouredWidget(this, EmptyColour());
    mEmptyOverlay->setGeometry(mMeter->geometry());
    mEmptyOverlay->hide();

    char driverName[sScreenObjectName::kCapacity];
    std::snprintf(driverName, sizeof(driverName), "AMM Channel Overview Widget %d Fader Driver", int(mIndex));
    mMeterDriver = new cUserControlDriverWrapper(&MeterFormat(), mMeter,
                                                 cControlData::ApplyPrefix(GetPosition(), driverName).Text(),
                                                 kMeterMinimum, kMeterMaximum, true, nullptr, cUserControl::LINEAR);

    // Set before the links are requested, so that the first values to arrive are stored without a
    // repaint for each.
    mWaitingForMode = true;
    CreateAssignments(0);
    if (mManager != nullptr)
    {
        connect(mManager, &cUIAutoMicMixerManager::NumberOfAMMsChanged, this,
                &cAMMChannelOverview::NumberOfAMMsChanged, Qt::QueuedConnection);
        connect(mManager, &cUIAutoMicMixerManager::AMMInputsChanged, this, &cAMMChannelOverview::AMMInputsChanged,
                Qt::QueuedConnection);
    }
    // Called directly once, so the widget has valid colours before any message arrives; later
    // updates come through the queued signal, which runs the slot on the widget's own thread
    // whichever thread emits it.
    CheckStateSlot();
    connect(this, &cAMMChannelOverview::CheckStateSignal, this, &cAMMChannelOverview::CheckStateSlot,
            Qt::QueuedConnection);
}

cAMMChannelOverview::~cAMMChannelOverview()
{
    // The links still queued for us or our meter driver can no longer be made.
    if (gSystemBuilder != nullptr)
    {
        // The driver's name has to be read before the driver is deleted below. The set then covers
        // both receiving ends of the links this widget asks for.
        std::unordered_set<std::string> names{GetName()};
        if (mMeterDriver != nullptr && mMeterDriver->GetAudioObject() != nullptr)
        {
            names.insert(mMeterDriver->GetAudioObject()->GetName());
        }
        gSystemBuilder->DropLinksNaming(names);
    }
    delete mMeterDriver;
    mMeterDriver = nullptr;
    // Done while the object is still whole: once this destructor has ended, a message would no
    // longer reach the EntrypointMessage below or find its state array.
    Unregister();
}

bool cAMMChannelOverview::IsLinkable() const
{
    return mKey.mChannelStripType == INPUT_CHANNEL && mAMMNumber != kNoAMM;
}

// Keeps the key and mixer number consistent: without an input channel at this index the key is a
// default one and the number is kNoAMM, which CheckStateSlot shows as empty.
void cAMMChannelOverview::Resolve()
{
    if (mManager == nullptr)
    {
        mKey = sChannelStripKey();
        mAMMNumber = kNoAMM;
        return;
    }
    mKey = mManager->GetChannelStripKeyFromIndex(mIndex);
    mAMMNumber = mKey.mChannelStripType == INPUT_CHANNEL ? ULONG(mManager->GetAMMNumberFromIndex(mIndex)) : kNoAMM;
    if (mKey.mChannelStripType != INPUT_CHANNEL)
    {
        mKey = sChannelStripKey();
    }
}

// Adding does nothing for an empty channel, while removing goes by the recorded pair and clears
// it, so links are not removed twice. The same loop builds both kinds of command, which differ in
// mRemove alone.
void cAMMChannelOverview::CreateAssignments(UBYTE remove)
{
    sChannelStripKey key = mKey;
    ULONG amm = mAMMNumber;
    if (remove != 0)
    {
        // As they were made, whatever the manager holds now.
        key = mLinkedKey;
        amm = mLinkedAMM;
        mLinkedKey = sChannelStripKey();
        mLinkedAMM = kNoAMM;
    }
    else
    {
        if (!IsLinkable())
        {
            return;
        }
        mLinkedKey = key;
        mLinkedAMM = amm;
    }
    if (key.mChannelStripType != INPUT_CHANNEL || amm == kNoAMM || gSystemBuilder == nullptr)
    {
        return;
    }
    const UWORD input = key.mChannelStripTypeNumber;
    for (const sFeed& feed : kFeeds)
    {
        sParameterLinkingCommand command;
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", tManager::kName);
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
        // For input number 5 on mixer 1, P_ON is fed from INPUT_ON + 5, P_BYPASS from BYPASS + 1
        // and P_NOM_MODE from NOM_MODE itself.
        command.mSourceParameter = UWORD(feed.mManagers + (feed.mBy == sFeed::BY_INPUT ? input
                                                            : feed.mBy == sFeed::BY_AMM ? UWORD(amm)
                                                                                         : 0));
        command.mDestinationParameter = feed.mOurs;
        command.mSync = true;
        command.mRemove = remove != 0;
        gSystemBuilder->AddLinkCommandToList(command, false);
    }
    if (mMeterDriver != nullptr)
    {
        mMeterDriver->Link(tManager::kName, UWORD(tManager::OUTPUT_GAIN + input), remove, false);
    }
}

// The old links go before Resolve changes the key, and the new ones follow it. The signal at the
// end is needed for a channel that has become empty: nothing is linked then, so no message would
// come to trigger the repaint.
void cAMMChannelOverview::Relink()
{
    mWaitingForMode = true;
    CreateAssignments(1);
    Resolve();
    CreateAssignments(0);
    emit CheckStateSignal();
}

void cAMMChannelOverview::AMMInputsChanged()
{
    // Leaves the links alone when the same input still sits at this index on the same mixer. An
    // empty channel does not pass this test and is always resolved again, as it may have been
    // filled.
    if (mManager != nullptr && mKey.mChannelStripType == INPUT_CHANNEL &&
        IsSameStripKey(mManager->GetChannelStripKeyFromIndex(mIndex), mKey) &&
        ULONG(mManager->GetAMMNumberFromIndex(mIndex)) == mAMMNumber)
    {
        return;
    }
    Relink();
}

void cAMMChannelOverview::NumberOfAMMsChanged(UBYTE)
{
    Relink();
}

void cAMMChannelOverview::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // Takes P_ON to P_NOM_MODE as one unbroken range, which also makes method - P_ON the index
    // into the states. Other methods go to the base class.
    if (method < P_ON || method > P_NOM_MODE)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: parameter %u without its byte; dropped", GetName(), unsigned(method));
        return;
    }
    mStates[size_t(method - P_ON)] = UBYTEToBool(message.GetDataBufferUBYTE(0));
    if (method == P_NOM_MODE)
    {
        mWaitingForMode = false;
    }
    // After a relink the values ahead of the NOM mode are stored silently and its arrival sends
    // one signal; from then on each change sends its own.
    if (!mWaitingForMode)
    {
        emit CheckStateSignal();
    }
}

// Picks the look by rank: empty, then bypass, then off, then mute, then on. A channel that is both
// off and muted is therefore black, not red.
void cAMMChannelOverview::CheckStateSlot()
{
    const auto state = [this](eParameter parameter) { return mStates[size_t(parameter - P_ON)].load(); };
    if (mKey.mChannelStripType != INPUT_CHANNEL)
    {
        mStateColour = EmptyColour();
        mIndicatorColour = QColor();
        mActive = false;
        mEmptyOverlay->show();
        mMeter->hide();
    }
    else
    {
        mStateColour.setAlpha(255);
        mActive = true;
        mEmptyOverlay->hide();
        mMeter->show();
        if (state(P_BYPASS))
        {
            mStateColour = QColor(255, 255, 0);
            mIndicatorColour = Qt::black;
            mMeter->SetBypassed(true);
        }
        else
        {
            if (!state(P_ON))
            {
                mStateColour = Qt::black;
                mMeter->SetBypassed(true);
            }
            else if (state(P_MUTE))
            {
                mStateColour = QColor(255, 0, 0);
                mMeter->SetBypassed(true);
            }
            else
            {
                mStateColour = QColor(32, 255, 32);
                mMeter->SetBypassed(false);
            }
            // Solo outranks chair, and both count in NOM mode only. With the channel on, unmuted,
            // and solo and chair both set, the square is green with an amber centre; outside NOM
            // mode the centre is black.
            if (state(P_NOM_MODE) && state(P_SOLO))
            {
                mIndicatorColour = QColor(241, 196, 15);
            }
            else if (state(P_NOM_MODE) && state(P_CHAIR))
            {
                mIndicatorColour = QColor(50, 200, 50);
            }
            else
            {
                mIndicatorColour = Qt::black;
            }
        }
    }
    cDrawingUtility::Update(this);
}

void cAMMChannelOverview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int w = width();
    // The square is as wide as the widget and sits at its bottom: at 11 x 133 it starts at y 122,
    // below the meter, which ends at 117.
    painter.fillRect(QRect(0, height() - w, w, w), mStateColour);
    if (mActive && mIndicatorColour.isValid())
    {
        // The scale is cut to a whole number, so 1.5 gives a border of 1. At 11 x 133 that leaves
        // a 9 x 9 centre inside the state colour. An empty channel has no valid indicator colour
        // and gets no centre.
        const int s = int(cScreenScaling::GetScalingFactor());
        painter.fillRect(QRect(s, height() - w + s, w - 2 * s, w - 2 * s), mIndicatorColour);
    }
}
