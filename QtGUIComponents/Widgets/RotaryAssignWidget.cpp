/*
 * Builds a bordered panel with two text lines for one channel strip and keeps it up to date. The
 * constructor and SettingChanged read name and colour from the manager and then register for
 * changes under the current key. Later reports enter through UpdateName and UpdateColour, which
 * move to the widget's thread and compare keys before touching the display. Since registration and
 * removal both use mKey, the key may change only between a stop and a new start.
 */
#include "QtGUIComponents/Widgets/RotaryAssignWidget.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"

#include <QThread>

#include <cmath>

namespace
{
// Sizes are kept in a byte; a size beyond it is held at its end rather than wrapped.
int ByteSize(double size)
{
    // The fraction is cut off before the limits apply: 12.7 gives 12, 300 gives 255 and -4 gives
    // 0.
    return qBound(0, int(size), 255);
}

// Without a font manager the line is still made, in the display's default style, so callers always
// get an object owned by the parent.
cTextDisplay* MakeLine(const QString& text, cTouchScreenFontManager::eStyle style, QWidget* parent)
{
    if (cTouchScreenFontManager* const fonts = cTouchScreenFontManager::Instance())
    {
        return new cTextDisplay(text, fonts->GetStyle(style), parent);
    }
    DEBUG_ERR_TRACE("No touch-screen fonts for the rotary assign widget");
    auto* const line = new cTextDisplay(parent);
    line->SetText(text);
    return line;
}
} // namespace

cRotaryAssignWidget::cRotaryAssignWidget(QSize size, QWidget* parent) : QWidget(parent)
{
    mKey.mChannelStripType = MONO_AUX_CHANNEL;
    mKey.mChannelStripTypeNumber = 0;
    // The manager is fetched before CreateUI, which reads the first colour and name from it.
    // Without one the widget still works, with the off colour and an empty name.
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        mNameColourManager = holder->GetUINameColourManager();
    }
    if (mNameColourManager.isNull())
    {
        DEBUG_ERR_TRACE("No name and colour manager for the rotary assign widget");
    }
    // Set before CreateUI, which takes the highlight's geometry and the line positions from
    // width() and height().
    setFixedSize(size);
    CreateUI();
}

cRotaryAssignWidget::~cRotaryAssignWidget()
{
    // The manager never calls a listener once its stop has returned; reports already queued
    // go with this object.
    StopListeningToNameAndColourChanges();
}

bool cRotaryAssignWidget::OnOwnThread() const
{
    return QThread::currentThread() == thread();
}

QString cRotaryAssignWidget::ManagerName() const
{
    return mNameColourManager.isNull() ? QString() : mNameColourManager->GetName(mKey);
}

void cRotaryAssignWidget::CreateUI()
{
    const double scale = cScreenScaling::GetScalingFactor();
    const QColor border = mNameColourManager.isNull() ? cProjectUIUtility::GetQColour(RGB_LED_OFF)
                                                      : mNameColourManager->GetQColor(mKey);
    // Created before the text lines, so that these later siblings are stacked above it.
    mHighlight = new cHighlightWidget(this, QString(), QString(), QColor(70, 70, 70, 255), true, false);
    mHighlight->setGeometry(0, 0, width(), height());
    mHighlight->SetBorderVisible(true);
    // Rounded up, so a small scale never reduces the border to nothing: 3 * 1.25 = 3.75 gives 4,
    // and 3 * 0.25 gives 1.
    mHighlight->SetBorderLineWidth(int(std::ceil(3 * scale)));
    SetBorderColour(border);
    mHighlight->SetCornerRadius(int(10 * scale), int(3 * scale));
    mHighlight->SetRoundedCornerFlags(15);
    UpdateChannelText(ManagerName());
    // Registered last, when the highlight and both lines that a report changes exist.
    ListenToNameandColourChanges();
}

void cRotaryAssignWidget::SetBorderColour(QColor colour)
{
    // Replaces the colour's own alpha: 102 of 255 is 40 percent opacity, whatever colour comes in.
    colour.setAlpha(kBorderAlpha);
    mHighlight->SetBorderColour(colour);
}

// Fills both lines and places them again from the current size and scale. The displays are made on
// the first call and reused afterwards, so it serves construction, renames, key changes and
// resizing alike.
void cRotaryAssignWidget::UpdateChannelText(QString name)
{
    for (cTextDisplay* line : {mTypeText, mNameText})
    {
        if (line != nullptr)
        {
            line->SetText(QString());
        }
    }
    const double scale = cScreenScaling::GetScalingFactor();
    const int widgetWidth = width();
    const int widgetHeight = height();
    // Strip numbers count from 0 in the key and from 1 on the screen, so number 0 is shown as 1.
    const QString type = cProjectUIUtility::GetChannelTypeFullName(mKey.mChannelStripType, true) +
                         QLatin1Char(' ') + QString::number(int(mKey.mChannelStripTypeNumber) + 1);
    if (mTypeText != nullptr)
    {
        mTypeText->SetText(type);
    }
    else
    {
        mTypeText = MakeLine(type, cTouchScreenFontManager::ROTARY_ASSIGN_TYPE, this);
    }
    // At scale 1 a widget 120 wide gets a line of 90, centred at x = (120 - 90) / 2 = 15. At scale
    // 3 the wanted 270 is held at 255.
    const int lineWidth = ByteSize(qMin(double(widgetWidth), 90 * scale));
    const int typeHeight = ByteSize(qMin(double(widgetHeight), 30 * scale));
    mTypeText->setGeometry((widgetWidth - lineWidth) / 2, int(5 * scale), lineWidth, typeHeight);

    if (mNameText != nullptr)
    {
        mNameText->SetText(name);
    }
    else
    {
        mNameText = MakeLine(name, cTouchScreenFontManager::ROTARY_ASSIGN_NAME, this);
    }
    // With no room left under the top line the name gets none, instead of overlapping it.
    const int room = ByteSize(widgetHeight - mTypeText->height() - 5 * scale);
    const int nameHeight = ByteSize(30 * scale > room ? room : 30 * scale);
    // Placed upwards from the bottom edge. At scale 1 and height 80, the room is 80 - 30 - 5 = 45,
    // so the name keeps its 30 and starts at 80 - 35 = 45.
    mNameText->setGeometry((widgetWidth - lineWidth) / 2, int(widgetHeight - (5 * scale + nameHeight)), lineWidth,
                           nameHeight);
}

void cRotaryAssignWidget::UpdateChannelColour(eRGBLEDColours colour)
{
    SetBorderColour(cProjectUIUtility::GetQColour(colour));
}

void cRotaryAssignWidget::SettingChanged(sChannelStripKey key)
{
    // Must come before mKey changes, because the registrations are removed under the old key.
    StopListeningToNameAndColourChanges();
    mKey = key;
    UpdateChannelText(ManagerName());
    UpdateChannelColour(mNameColourManager.isNull() ? RGB_LED_OFF : mNameColourManager->GetLCDBacklightColour(mKey));
    ListenToNameandColourChanges();
}

void cRotaryAssignWidget::UpdateName(sChannelStripKey key, const QString& name)
{
    if (!OnOwnThread())
    {
        // The lambda holds copies of key and name, as the caller's reference may be gone when it
        // runs. The key is compared only on that second pass, so a report queued before
        // SettingChanged is dropped if it concerns the former channel.
        QMetaObject::invokeMethod(
            this, [this, key, name] { UpdateName(key, name); }, Qt::QueuedConnection);
        return;
    }
    if (IsSameStripKey(key, mKey))
    {
        UpdateChannelText(name);
    }
}

void cRotaryAssignWidget::UpdateColour(sChannelStripKey key, eRGBLEDColours colour)
{
    if (!OnOwnThread())
    {
        // The same hand-over as in UpdateName, with the key checked on arrival.
        QMetaObject::invokeMethod(
            this, [this, key, colour] { UpdateColour(key, colour); }, Qt::QueuedConnection);
        return;
    }
    if (IsSameStripKey(key, mKey))
    {
        UpdateChannelColour(colour);
    }
}

void cRotaryAssignWidget::ListenToNameandColourChanges()
{
    // The pointer clears itself when the manager is destroyed, after which starting and stopping
    // do nothing.
    if (!mNameColourManager.isNull())
    {
        mNameColourManager->ListenToColourChanged(this, mKey);
        mNameColourManager->ListenToNameChanges(this, mKey);
    }
}

void cRotaryAssignWidget::StopListeningToNameAndColourChanges()
{
    if (!mNameColourManager.isNull())
    {
        mNameColourManager->StopListeningToColourChanged(this, mKey);
        mNameColourManager->StopListeningToNameChanges(this, mKey);
    }
}

void cRotaryAssignWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The name is read afresh from the manager, since UpdateChannelText sets text and geometry
    // together.
    UpdateChannelText(ManagerName());
}
