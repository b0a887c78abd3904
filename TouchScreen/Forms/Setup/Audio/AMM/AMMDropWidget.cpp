/*
 * Builds the receivers once, for the most channels the mixer can have, and from then on only
 * moves, shows, hides or re-keys them. Clearing and AssignMultiple change no receiver themselves:
 * they send tasks to the manager, and the receivers follow when its AMMInputsChanged signal leads
 * to UpdateKeysSlot. mPendingUpdates and mTimer together decide which call of that slot really
 * compares the keys. The mixer count is held as a copy, so NumberOfAMMsChanged has to be called
 * for the grid to follow a new count.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMDropWidget.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/PopupMessage.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripDropReceiver.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripStyle.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMFonts.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"

#include <QCoreApplication>
#include <algorithm>
#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>

namespace
{
typedef cUIAutoMicMixerManager tManager;

// By mixer number 0 to 3. With three mixers ShownInputs gives 64 / 3 = 21 while mixer 2 has only
// 16 receivers, so a loop over the shown channels needs both bounds.
constexpr int kMaxInputs[4] = {64, 32, 16, 16};
// By mixer count 1 to 4; 8 outside.
constexpr int kStripsPerRow[4] = {16, 16, 8, 8};
} // namespace

cAMMDropWidget::cAMMDropWidget(cFormBase* form, cDragAndDropFramework* framework, cUIAutoMicMixerManager* manager,
                               eAMMNumber number, QWidget* parent)
    : cLayerWidgetBase(nullptr, parent), mManager(manager), mNumber(number), mFramework(framework)
{
    const double s = cScreenScaling::GetScalingFactor();
    setObjectName(QStringLiteral("AMM%1DropWidget").arg(int(number)));
    for (int channel = 0; channel < MaxInputs(); ++channel)
    {
        const sChannelStripKey key =
            mManager != nullptr ? mManager->GetChannelStripKeyFromAMMChannel(number, UBYTE(channel)) : sChannelStripKey();
        auto* const receiver = new cAMMChannelStripDropReceiver(number, UBYTE(channel), key, int(49 * s), this);
        AddStrip(UBYTE(channel), receiver);
        receiver->SetDynamicName(QStringLiteral("AMMDropReceiver"), UBYTE(channel));
        if (mFramework != nullptr)
        {
            // Registered in both roles, so that a strip can be dragged out of the grid as well as
            // dropped on it; the destructor has to undo both.
            mFramework->RegisterSource(receiver);
            mFramework->RegisterReceiver(receiver);
        }
    }
    mClearSwitch = new cSwitchWidget(this);
    mClearSwitch->setObjectName(QStringLiteral("ClearSwitch"));
    mClearSwitch->setFixedSize(int(88 * s), int(36 * s));
    nAMMFonts::SetSwitchFace(mClearSwitch, cAMMImages::CLEAR_SWITCH);
    mClearSwitch->SetMomentary(true);
    connect(mClearSwitch, &cSwitchWidget::Released, this, &cAMMDropWidget::ClearSwitchPressed);

    mClearPopup = new cPopupMessage(form, QCoreApplication::translate("cAMMDropWidget", "Clear AMM?"),
                                    QStringLiteral("This will remove all inputs from AMM %1.\n\nContinue?")
                                        .arg(int(number) + 1),
                                    nDialogButtons::YesNoButtons(), eMessageIcon(0), true, this, false, 0, 0);
    if (form != nullptr)
    {
        mClearPopup->SetScreenDimensions(form->width(), form->height());
    }
    mClearPopup->setObjectName(QStringLiteral("ClearAMMPopup"));
    connect(mClearPopup, &cPopupMessage::PopupResult, this, &cAMMDropWidget::PopupResult);

    // Without a manager the grid is laid out as for a single mixer.
    mNumberOfAMMs = mManager != nullptr ? UBYTE(mManager->GetNumberOfAMMs()) : UBYTE(1);
    UpdateLayout();
    if (mManager != nullptr)
    {
        connect(mManager, &tManager::AMMInputsChanged, this, &cAMMDropWidget::AMMInputsChanged);
    }
    // Queued, so that the slot runs from the event loop after the code that raised the change;
    // further changes can arrive and be counted before it does.
    connect(this, &cAMMDropWidget::UpdateKeysSignal, this, &cAMMDropWidget::UpdateKeysSlot, Qt::QueuedConnection);
}

cAMMDropWidget::~cAMMDropWidget()
{
    // The framework never deletes what it holds: the receivers leave it before they go.
    if (mFramework != nullptr)
    {
        for (cChannelStripDropReceiverBase* const receiver : qAsConst(mStrips))
        {
            mFramework->UnRegisterReceiver(receiver);
            mFramework->UnRegisterSource(receiver);
        }
    }
    if (mTimer >= 0)
    {
        killTimer(mTimer);
    }
}

int cAMMDropWidget::MaxInputs() const
{
    return int(mNumber) < 4 ? kMaxInputs[int(mNumber)] : 0;
}

int cAMMDropWidget::ShownInputs() const
{
    // The test for zero keeps the division valid. The remainder is dropped: 3 mixers give 21.
    return mNumberOfAMMs == 0 ? 0 : int(UBYTE(64) / mNumberOfAMMs);
}

int cAMMDropWidget::StripsPerRow() const
{
    return mNumberOfAMMs >= 1 && mNumberOfAMMs <= 4 ? kStripsPerRow[mNumberOfAMMs - 1] : 8;
}

QColor cAMMDropWidget::AMMColour(int number)
{
    switch (number)
    {
    case 1:
        return QColor(197, 255, 139);
    case 2:
        return QColor(206, 0, 174);
    case 3:
        return QColor(227, 199, 0);
    default:
        return QColor(255, 74, 0);
    }
}

QColor cAMMDropWidget::GetAMMColour() const
{
    return AMMColour(int(mNumber));
}

cAMMChannelStripDropReceiver* cAMMDropWidget::GetAMMReceiver(int channel) const
{
    // The cast holds because the constructor adds receivers of this type only.
    return static_cast<cAMMChannelStripDropReceiver*>(GetReceiver(channel));
}

void cAMMDropWidget::NumberOfAMMsChanged(UBYTE count)
{
    if (count != mNumberOfAMMs)
    {
        mNumberOfAMMs = count;
        UpdateLayout();
    }
}

// Places the shown receivers row by row and fits the widget around them, taking the first
// receiver's size for all. With 4 mixers 16 are shown, 8 to a row: after index 7 x returns to the
// left margin and y goes down by a strip's height plus the gap, so index 8 starts the second row.
void cAMMDropWidget::UpdateLayout()
{
    const double s = cScreenScaling::GetScalingFactor();
    const int x0 = int(8 * s);
    const int shown = ShownInputs();
    const int perRow = StripsPerRow();
    const int last = perRow - 1;
    int x = x0;
    int y = int(15 * s);
    QRect bounds;
    cChannelStripDropReceiverBase* const first = GetReceiver(0);
    const int w = first != nullptr ? first->width() : 0;
    const int h = first != nullptr ? first->height() : 0;
    for (int i = 0; i < MaxInputs(); ++i)
    {
        cChannelStripDropReceiverBase* const receiver = GetReceiver(i);
        if (i < shown)
        {
            receiver->move(x, y);
            receiver->show();
            bounds = bounds.united(receiver->geometry());
            if (i % perRow == last)
            {
                y = int(y + h + 2 * s);
                x = x0;
            }
            else
            {
                x = w * (i % perRow + 1) + x0;
            }
        }
        else
        {
            receiver->hide();
        }
    }
    // With nothing shown, bounds is still a null rectangle of size 0, and the widget shrinks to
    // its margins and the switch.
    const QSize size(int(17 * s) + bounds.width(), bounds.height() + int(11 * s + mClearSwitch->height()));
    mClearSwitch->move(int(size.width() * 0.5 + 7 * s), size.height() - mClearSwitch->height());
    setFixedSize(size);
    update();
}

void cAMMDropWidget::paintEvent(QPaintEvent*)
{
    const double s = cScreenScaling::GetScalingFactor();
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    const int W = width();
    const int H = height();
    const int cw = mClearSwitch->width();
    const int ch = mClearSwitch->height();
    const int t = int(W * 0.5 - cw - 15 * s);
    const QColor colour = GetAMMColour();
    painter.setPen(colour);
    if (cProjectFontManager::HasInstance())
    {
        const sFontStyle style = cProjectFontManager::Instance()->GetFontStyle(nAMMChannelStripStyle::kExo2Demi13White);
        if (style.mFont != nullptr)
        {
            painter.setFont(style.mFont->mFont);
        }
    }
    // Drawn before the clip is set, because the name lies in the notch that the clip cuts out. At
    // scale 1 with a switch 88 wide, the name runs from W/2 - 96 to W/2 - 8 and the switch starts
    // at W/2 + 7.
    painter.drawText(QRect(int(t + 7 * s), int(H - ch - 2 * s), cw, ch), Qt::AlignCenter,
                     QStringLiteral("AMM %1").arg(int(mNumber) + 1));
    painter.setPen(QPen(colour, 4));
    const int x2 = t + int(2 * cw + 29 * s) - 1;
    // The clip is the whole widget less a notch from t to x2 in the bottom ch pixels. The frame's
    // lower edge lies at half the switch's height and would otherwise cross the name and the
    // switch.
    QPainterPath clip;
    clip.moveTo(0, 0);
    clip.lineTo(W, 0);
    clip.lineTo(W, H);
    clip.lineTo(x2, H - 1);
    clip.lineTo(x2, H - ch);
    clip.lineTo(t, H - ch);
    clip.lineTo(t, H - 1);
    clip.lineTo(0, H);
    clip.closeSubpath();
    painter.setClipPath(clip, Qt::ReplaceClip);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(2 * s, 2 * s, W - 4 * s, H - ch * 0.5 - 2 * s), 11 * s, 11 * s);
}

// mPendingUpdates counts the queued slot calls plus a running timer. The first change makes it 1
// and emits; a second before the slot runs makes it 2 and starts the timer, so the slot brings it
// to 1 and updates nothing. Later changes restart the timer without being counted, and once it
// fires the slot reaches 0 and updates.
void cAMMDropWidget::AMMInputsChanged()
{
    hide();
    if (mPendingUpdates == 0)
    {
        mPendingUpdates = 1;
        emit UpdateKeysSignal();
        return;
    }
    if (mTimer < 0)
    {
        ++mPendingUpdates;
    }
    else
    {
        killTimer(mTimer);
    }
    mTimer = startTimer(kFoldMilliseconds, Qt::CoarseTimer);
}

void cAMMDropWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimer)
    {
        cLayerWidgetBase::timerEvent(event);
        return;
    }
    killTimer(mTimer);
    // Reset before the emit, so that a change arriving ahead of the queued slot is counted anew
    // and starts a timer of its own.
    mTimer = -1;
    emit UpdateKeysSignal();
}

void cAMMDropWidget::UpdateKeysSlot()
{
    // The counter is unsigned: a direct call with nothing pending would wrap it to 255.
    if (mPendingUpdates > 0)
    {
        --mPendingUpdates;
    }
    // A mixer beyond the current count also returns here and stays hidden, since it is the show()
    // below that undoes the hide in AMMInputsChanged.
    if (mPendingUpdates != 0 || int(mNumber) >= int(mNumberOfAMMs) || mManager == nullptr)
    {
        return;
    }
    for (int i = 0; i < MaxInputs(); ++i)
    {
        cChannelStripDropReceiverBase* const receiver = GetReceiver(i);
        const sChannelStripKey key = mManager->GetChannelStripKeyFromAMMChannel(mNumber, UBYTE(i));
        // Strips whose key is unchanged are kept. Hidden receivers are compared too, so a later
        // UpdateLayout can show them as they are.
        if (!IsSameStripKey(key, receiver->GetKey()))
        {
            receiver->RecreateStripWidget(key);
        }
    }
    show();
}

// Asks only if some receiver holds an input channel; on an empty mixer the press does nothing.
void cAMMDropWidget::ClearSwitchPressed()
{
    for (cChannelStripDropReceiverBase* const receiver : qAsConst(mStrips))
    {
        if (receiver->GetKey().mChannelStripType == INPUT_CHANNEL)
        {
            mClearPopup->Display();
            return;
        }
    }
}

void cAMMDropWidget::PopupResult(cPopupMessage* popup, eMessageResult result)
{
    // MayAssign is asked when the answer arrives, not when the popup opens.
    if (popup != mClearPopup || result != POSITIVE_ACTION || mManager == nullptr ||
        !cAMMChannelStripDropReceiver::MayAssign())
    {
        return;
    }
    QList<tManager::sInputToAMMAssignTask> tasks;
    // Only the channels the mixer count gives this mixer: the manager refuses (and traces) the rest.
    for (int i = 0; i < std::min(MaxInputs(), ShownInputs()); ++i)
    {
        tasks.append(tManager::sInputToAMMAssignTask{mNumber, UBYTE(i), sChannelStripKey()});
    }
    mManager->PerformInputToAMMAssignTasks(tasks);
}

// Moves the hover highlight as well, although const: every receiver is unlit first, then those the
// block would fill are lit, even if it does not fit. With 16 shown, start 14 and count 4, channels
// 14 and 15 light up, 2 remain and the answer is NO_SPACE.
cLayerWidgetBase::eLayersHaveSpace cAMMDropWidget::DoLayersHaveSpace(int start, int count) const
{
    for (cChannelStripDropReceiverBase* const receiver : mStrips)
    {
        receiver->HoverLeave();
    }
    const int shown = ShownInputs();
    // The clamp keeps start from wrapping in the UBYTE key. A start above 255 would land on 255,
    // so the loop tests for it and lights nothing.
    for (auto entry = mStrips.lowerBound(UBYTE(qBound(0, start, 255))); count > 0 && entry != mStrips.cend(); ++entry)
    {
        if (int(entry.key()) >= shown || start > 255)
        {
            break;
        }
        entry.value()->HoverEnterSecondary(nullptr);
        --count;
    }
    return count <= 0 ? SPACE_IN_LAYER : NO_SPACE;
}

void cAMMDropWidget::AssignMultiple(int start, QList<cChannelStripDragSource*> items) const
{
    if (mManager == nullptr || !cAMMChannelStripDropReceiver::MayAssign())
    {
        return;
    }
    QList<tManager::sInputToAMMAssignTask> tasks;
    const int shown = ShownInputs();
    // The list is this method's own copy, so taking from it leaves the caller's alone. The size
    // test stops mixer 2 at its 16 receivers when three mixers make shown 21.
    for (int slot = qMax(0, start); slot < shown && slot < mStrips.size() && !items.isEmpty(); ++slot)
    {
        const cChannelStripDragSource* const item = items.takeFirst();
        tasks.append(tManager::sInputToAMMAssignTask{mNumber, UBYTE(slot), item->GetKey()});
    }
    // What did not fit is dropped: no other mixer is asked.
    if (!tasks.isEmpty())
    {
        mManager->PerformInputToAMMAssignTasks(tasks);
    }
}
