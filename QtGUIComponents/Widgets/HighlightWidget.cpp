/*
 * Paints tinted touch overlays and turns presses on them into signals. A mouse or gesture event
 * first passes through ActOnPress or ActOnRelease, where a derived widget may emit its own signal,
 * and only on true does the base go on to emit Pressed or Released. The derived widgets' slots
 * decide what is shown and highlighted by comparing a target or listen point, and a strip key,
 * with the widget's own. Channel questions go through one shared services pointer that is read at
 * each use, so it can be installed after the widgets are built. The base keeps the colours, the
 * border and the highlight flag; the listen widget replaces Highlight so that it also controls
 * visibility.
 */
#include "QtGUIComponents/Widgets/HighlightWidget.h"

#include "QtGUIComponents/GraphicsFactoryInterface.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/HighlightChannelServices.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>
#include <map>
#include <utility>

namespace
{
constexpr int kLabelFontSlot = 22;
constexpr int kLabelWidth = 200;
constexpr int kLabelHeight = 30;
constexpr int kPressFeedbackAlpha = 65;
// The limit plus the feedback step is 190 + 65 = 255, so a raised alpha never passes the maximum.
constexpr int kPressFeedbackLimit = 190;
constexpr int kAllCorners = 15;

// Not owned, and null until SetInstance is called. The code below tests it before each use.
cHighlightChannelServices* gServices = nullptr;

double Scale()
{
    return cScreenScaling::GetScalingFactor();
}

// Truncates: at a scaling factor of 0.75, 10 becomes 7 and 3 becomes 2.
int Scaled(double reference)
{
    return int(reference * Scale());
}

// Borders are drawn solid even where the fill made from the same colour is translucent.
QColor Opaque(QColor colour)
{
    colour.setAlpha(255);
    return colour;
}

sFontStyle LabelStyle()
{
    // The style holds only a pointer to its colour, so the colour must outlive the returned copy;
    // hence static.
    static const QColor white(255, 255, 255);
    sFontStyle style;
    if (cProjectFontManager::HasInstance())
    {
        style.mFont = cProjectFontManager::Instance()->GetScaledFont(kLabelFontSlot);
    }
    style.mColour = &white;
    return style;
}

// Lets SetVisibleIfMatchingTarget treat inserts A and B as one kind of target.
bool IsDynamicsInsert(nCopyPasteReset::eTarget target)
{
    return target == nCopyPasteReset::DYNAMICS_INSERT_A_TARGET || target == nCopyPasteReset::DYNAMICS_INSERT_B_TARGET;
}

// Without services or a channel the answer is false, and the services are not asked.
bool Has(const cChannel* channel, cHighlightChannelServices::eChannelFeature feature)
{
    return gServices != nullptr && channel != nullptr && gServices->ChannelHas(channel, feature);
}

// Gives a default key when there are no services or no channel; callers that must tell the two
// cases apart test the channel first.
sChannelStripKey KeyOf(const cChannel* channel)
{
    return gServices != nullptr && channel != nullptr ? gServices->GetStripKey(channel) : sChannelStripKey();
}

// An empty icon's transparent image, one of each size for every highlight widget (many of a form's
// highlights show no icon). GUI thread.
QImage TransparentImage(QSize size)
{
    // Keyed by width and height as a pair, since QSize has no ordering for a map. Entries stay for
    // the life of the program, and the returned QImage shares its pixels with the stored one.
    static std::map<std::pair<int, int>, QImage> images;
    // The first request for a size inserts a null image, which is filled in below. For an empty
    // size it stays null and is returned as such.
    QImage& image = images[{size.width(), size.height()}];
    if (image.isNull() && !size.isEmpty())
    {
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        // A QImage built from a size has uninitialised pixels, so it must be cleared before use.
        image.fill(Qt::transparent);
    }
    return image;
}
} // namespace

void cHighlightChannelServices::SetInstance(cHighlightChannelServices* services)
{
    // Replaces the pointer only. The widgets keep no copy, so their next question goes to the new
    // implementation.
    gServices = services;
}

cHighlightChannelServices* cHighlightChannelServices::Instance()
{
    return gServices;
}

// ---------------------------------------------------------------- the base

cHighlightWidget::cHighlightWidget(QWidget* parent, QString text, QString iconStyle, QColor colour, bool borderVisible,
                                   bool stateChangesOnMouseRelease)
    : cColouredWidget(parent, colour),
      mStateChangesOnMouseRelease(stateChangesOnMouseRelease),
      mBaseColour(colour),
      mBorderColour(Opaque(colour)),
      mBorderHighlightColour(Opaque(colour)),
      mBorderLineWidth(Scaled(4)),
      mBorderVisible(borderVisible),
      mMinorRadius(Scaled(10)),
      mMajorRadius(Scaled(3))
{
    // As it is, leading letter and all.
    QObject::setObjectName(QStringLiteral("cHighlightWidget T:\"%1\" P:\"%2\"")
                      .arg(text, parent != nullptr ? parent->objectName() : QString()));
    SetCornerRadius(mMinorRadius, mMajorRadius);
    SetRoundedCornerFlags(kAllCorners);
    // The label and then the icon widget must exist before SetIndicatorIcon, which sets the icon's
    // image and places it relative to the label.
    mTextDisplay = new cTextDisplay(text, LabelStyle(), this);
    mTextDisplay->setFixedSize(kLabelWidth, kLabelHeight);
    mTextDisplay->SetAlignment(Qt::AlignCenter);
    // The label's box is fixed while its font follows the scaled styles: a word too large for it
    // (the dynamics insert's "Copy") is drawn smaller, whole.
    mTextDisplay->SetShrinkToFit(true);
    mIconWidget = new cImageWidget(this);
    // Rounded to nearest, unlike Scaled: at a factor of 0.75 the icon box is 360 by 60.
    SetIndicatorIcon(iconStyle, QSize(int(std::lround(480 * Scale())), int(std::lround(80 * Scale()))));
    SetMouseReportingEnabled(true);
}

void cHighlightWidget::SetText(QString text)
{
    mTextDisplay->SetText(text);
}

void cHighlightWidget::SetTextVisible(bool visible)
{
    mTextDisplay->setVisible(visible);
}

void cHighlightWidget::SetFontStyle(sFontStyle style)
{
    mTextDisplay->SetFontStyle(style);
}

// Style and size are both remembered so that UpdateIcon can change one and SetIndicatorIconSize
// the other. An empty style gives a transparent image of the same size, so the layout does not
// depend on whether there is an icon.
void cHighlightWidget::SetIndicatorIcon(QString style, QSize size)
{
    mIconStyle = style;
    mIconSize = size;
    if (!style.isEmpty())
    {
        mIndicatorImage =
            cGraphicsFactoryInterface<cProjectGraphicsFactory>::GetImage<cProjectGraphicsFactory::Icon>(size, style);
    }
    else
    {
        mIndicatorImage = TransparentImage(size);
    }
    mIconWidget->SetImage(mIndicatorImage, cImageWidget::SIZE_TO_IMAGE);
    // Placement reads the size of the new image, so it comes after the image is stored.
    PlaceIcon();
}

void cHighlightWidget::SetIndicatorIconSize(QSize size)
{
    SetIndicatorIcon(mIconStyle, size);
}

void cHighlightWidget::UpdateIcon(QString style)
{
    SetIndicatorIcon(style, mIconSize);
}

void cHighlightWidget::SetIconVisible(bool visible)
{
    mIconWidget->setVisible(visible);
}

void cHighlightWidget::SetChildrenVisible(bool visible)
{
    SetTextVisible(visible);
    SetIconVisible(visible);
}

// In pixels, added to the icon's top edge: positive values move it down, away from the label.
void cHighlightWidget::SetImageOffset(int offset)
{
    mImageOffset = offset;
    PlaceIcon();
}

// Centres the icon horizontally, with its top at the label's bottom plus the offset. In a widget
// 500 wide, a 360 wide icon starts at x = 70; with the 30 high label at y = 20 and an offset of 5,
// it starts at y = 55. An icon wider than the widget gets a negative x and is cut off equally at
// both sides.
void cHighlightWidget::PlaceIcon()
{
    const QSize size = mIndicatorImage.size();
    mIconWidget->setGeometry((width() - size.width()) / 2, mTextDisplay->y() + mTextDisplay->height() + mImageOffset,
                             size.width(), size.height());
}

void cHighlightWidget::resizeEvent(QResizeEvent* event)
{
    cColouredWidget::resizeEvent(event);
    // The label's bottom edge on the middle line, the icon under it.
    mTextDisplay->move((width() - mTextDisplay->width()) / 2, height() / 2 - mTextDisplay->height());
    // The icon hangs from the label's position, so this must follow the label's move.
    PlaceIcon();
}

void cHighlightWidget::SetBorderColour(QColor colour)
{
    mBorderColour = colour;
    update();
}

void cHighlightWidget::SetBorderLineWidth(int width)
{
    mBorderLineWidth = width;
    update();
}

void cHighlightWidget::SetBorderVisible(bool visible)
{
    mBorderVisible = visible;
    update();
}

// Changes the fill at once only while highlighted; otherwise the colour waits for the next
// Highlight(true).
void cHighlightWidget::SetHighlightColour(QColor colour)
{
    mHighlightColour = colour;
    if (mHighlighted)
    {
        SetColour(colour);
    }
}

// Sets the fill here and, through the flag, the border colour paintEvent picks. The highlight
// colour is an invalid QColor until SetHighlightColour or UpdateColour has been called, so one of
// them must come before the first Highlight(true).
void cHighlightWidget::Highlight(bool highlighted)
{
    mHighlighted = highlighted;
    SetColour(highlighted ? mHighlightColour : mBaseColour);
}

// The flag is what makes the key binding. StoreLockedChannelKey writes the same key without the
// flag, so read the key as a lock only when IsChannelLocked is true.
void cHighlightWidget::SetChannelLocked(sChannelStripKey key)
{
    mChannelLocked = true;
    mLockedChannel = key;
}

// Derives the whole set from one colour: the base and the current fill keep its alpha, the
// highlight fill takes 240, and both border colours become opaque. The fill changes to the base
// colour whatever the highlight state.
void cHighlightWidget::UpdateColour(QColor colour)
{
    mBaseColour = colour;
    SetColour(colour);
    mHighlightColour = QColor(colour.red(), colour.green(), colour.blue(), 240);
    mBorderHighlightColour = Opaque(colour);
    mBorderColour = mBorderHighlightColour;
}

void cHighlightWidget::paintEvent(QPaintEvent* event)
{
    // The base class paints first so that the border ends up on top.
    cColouredWidget::paintEvent(event);
    if (!mBorderVisible)
    {
        return;
    }
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    const QColor colour = mHighlighted ? mBorderHighlightColour : mBorderColour;
    const int lineWidth = mBorderLineWidth;
    if (mMinorRadius != 0 || mMajorRadius != 0)
    {
        // A band lineWidth wide just inside the rounded edge.
        QPainterPath outline;
        cDrawingUtility::DrawMajorMinorRoundedRect(outline, QRectF(0, 0, width(), height()), mMajorRadius,
                                                   mMinorRadius, true, true, true, true);
        QPainterPathStroker stroker;
        // A stroke is centred on its path, half of it outside the widget. For a line width of 4
        // the stroke is 8 wide, and intersecting it with the outline leaves the inner 4.
        stroker.setWidth(2 * lineWidth);
        const QPainterPath band = stroker.createStroke(outline).intersected(outline);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(band, colour);
        return;
    }
    QPen pen(colour, lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the rectangle, so it is inset by half a line. With a width of 100 and
    // a line of 4, the rectangle starts at 2 and is 96 wide, and the line covers 0 to 4 and 96 to
    // 100.
    painter.drawRect(QRect(lineWidth / 2, lineWidth / 2, width() - lineWidth, height() - lineWidth));
}

void cHighlightWidget::BasePress(QPoint point)
{
    if (!IsMouseReportingEnabled())
    {
        return;
    }
    if (mStateChangesOnMouseRelease)
    {
        const int alpha = GetAlpha();
        // An alpha of 178 becomes 243 and 190 becomes 255; anything above 190 is set straight to
        // 255.
        SetAlpha(alpha > kPressFeedbackLimit ? 255 : alpha + kPressFeedbackAlpha);
    }
    emit Pressed(point);
}

void cHighlightWidget::BaseRelease(QPoint point)
{
    if (IsMouseReportingEnabled())
    {
        emit Released(point);
    }
}

// Returning without ignore() leaves the event accepted, so neither other buttons nor a vetoed
// press reach the parent widget.
void cHighlightWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    if (ActOnPress())
    {
        BasePress(event->pos());
    }
}

void cHighlightWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        return;
    }
    if (ActOnRelease())
    {
        BaseRelease(event->pos());
    }
}

// Takes the same path as a left button press, veto included, so a derived widget needs only the
// one hook for mouse and gestures.
void cHighlightWidget::BeginGesture(QPoint point)
{
    if (ActOnPress())
    {
        BasePress(point);
    }
}

void cHighlightWidget::EndGesture(QPoint point)
{
    if (ActOnRelease())
    {
        BaseRelease(point);
    }
}

// ---------------------------------------------------------------- copy, paste and reset

cCPRHighlightWidget::cCPRHighlightWidget(const cControlData& controlData, QWidget* parent,
                                         nCopyPasteReset::eTarget target, QString text, QString iconStyle,
                                         QColor colour)
    : cHighlightWidget(parent, text, iconStyle, colour, false, false), cControlData(controlData), mTarget(target)
{
}

cChannel* cCPRHighlightWidget::WidgetChannel() const
{
    if (gServices == nullptr)
    {
        return nullptr;
    }
    // The locked channel is looked up by key each time and no pointer is kept. For the selected
    // channel, the widget passes itself as the control data that tells which screen is meant.
    return IsChannelLocked() ? gServices->GetChannel(GetLockedChannel()) : gServices->GetSelectedChannel(*this);
}

bool cCPRHighlightWidget::Allowed() const
{
    // This target belongs to no channel, so it is allowed even when nothing is selected or no
    // services are installed.
    if (mTarget == nCopyPasteReset::METERING_BALLISTICS_TARGET)
    {
        return true;
    }
    cChannel* const channel = WidgetChannel();
    return gServices != nullptr && channel != nullptr && gServices->UserHasPermissionForTarget(channel, mTarget);
}

// Looks up the feature that the widget's target needs and asks whether the channel has it. A
// GATE_SC_TARGET widget, for instance, finds the GATE rule and is valid just where the gate is.
bool cCPRHighlightWidget::TargetValidOnChannel(cChannel* channel) const
{
    using tFeature = cHighlightChannelServices::eChannelFeature;
    struct sRule
    {
        nCopyPasteReset::eTarget mTarget;
        tFeature mFeature;
    };
    static const sRule kRules[] = {
        {nCopyPasteReset::PREAMP_TARGET, cHighlightChannelServices::SOCKET_PREAMP},
        {nCopyPasteReset::DIGITAL_ATTENUATOR_TARGET, cHighlightChannelServices::INPUT_OR_MIX},
        {nCopyPasteReset::STEREO_IMAGE_TARGET, cHighlightChannelServices::STEREO_IMAGE},
        {nCopyPasteReset::PREAMP_MODEL_TARGET, cHighlightChannelServices::PREAMP_MODEL},
        {nCopyPasteReset::HPF_TARGET, cHighlightChannelServices::HPF},
        {nCopyPasteReset::LPF_TARGET, cHighlightChannelServices::LPF},
        {nCopyPasteReset::GATE_TARGET, cHighlightChannelServices::GATE},
        {nCopyPasteReset::GATE_SC_TARGET, cHighlightChannelServices::GATE},
        {nCopyPasteReset::CHANNEL_PEQ_TARGET, cHighlightChannelServices::PEQ},
        {nCopyPasteReset::COMPRESSOR_TARGET, cHighlightChannelServices::COMP},
        {nCopyPasteReset::FX_UNIT_PEQ_TARGET, cHighlightChannelServices::FX_UNIT_PEQ},
        {nCopyPasteReset::DYNAMICS_INSERT_A_TARGET, cHighlightChannelServices::VALID_DYNAMICS_INSERT_A},
        {nCopyPasteReset::DYNAMICS_INSERT_B_TARGET, cHighlightChannelServices::VALID_DYNAMICS_INSERT_B},
    };
    // Must come before the null test, since this target is valid without a channel.
    if (mTarget == nCopyPasteReset::METERING_BALLISTICS_TARGET)
    {
        return true;
    }
    if (channel == nullptr)
    {
        return false;
    }
    for (const sRule& rule : kRules)
    {
        if (rule.mTarget == mTarget)
        {
            return Has(channel, rule.mFeature);
        }
    }
    // A target without a rule is valid on any channel that exists.
    return true;
}

void cCPRHighlightWidget::SetVisible(bool Visible, nCopyPasteReset::eTask PendingTask)
{
    if (IgnoresVisibilityChanges())
    {
        return;
    }
    // Every condition must hold. With hide-on-paste set, a pending PASTE_TASK hides the widget
    // even when the caller passes true, while a pending COPY_TASK leaves it to the other
    // conditions.
    const bool show = Allowed() && TargetValidOnChannel(WidgetChannel()) &&
                      !(PendingTask == nCopyPasteReset::COPY_TASK && mHideOnCopy) &&
                      !(PendingTask == nCopyPasteReset::PASTE_TASK && mHideOnPaste) && Visible && isEnabled();
    setVisible(show);
}

void cCPRHighlightWidget::SetVisibleIfMatchingTarget(nCopyPasteReset::eTarget target)
{
    if (IgnoresVisibilityChanges())
    {
        return;
    }
    if (!Allowed() || !TargetValidOnChannel(WidgetChannel()))
    {
        hide();
        return;
    }
    // Either dynamics insert matches the other, so target A also shows a widget for B.
    // Highlighting, by contrast, needs the exact target.
    const bool matches = target == mTarget || (IsDynamicsInsert(target) && IsDynamicsInsert(mTarget));
    setVisible(matches && isEnabled());
}

void cCPRHighlightWidget::HighlightIfMatchingTargetAndChannel(nCopyPasteReset::eTarget target, sChannelStripKey key)
{
    if (IsChannelLocked())
    {
        Highlight(IsSameStripKey(key, GetLockedChannel()) && target == mTarget);
        return;
    }
    const cChannel* const selected = gServices != nullptr ? gServices->GetSelectedChannel(*this) : nullptr;
    // With nothing selected there is no key to compare, so the highlight stays as it was.
    if (selected == nullptr)
    {
        return;
    }
    Highlight(target == mTarget && IsSameStripKey(key, KeyOf(selected)));
}

// Emits the request with the locked key, or else the selected channel's. The result tells the base
// whether to carry on with its own handling.
bool cCPRHighlightWidget::Act()
{
    if (IsChannelLocked())
    {
        emit MousePressed(mTarget, GetLockedChannel());
        return true;
    }
    const cChannel* const selected = gServices != nullptr ? gServices->GetSelectedChannel(*this) : nullptr;
    if (selected == nullptr)
    {
        // Nothing to act on: the event is dropped, base handling included.
        return false;
    }
    emit MousePressed(mTarget, KeyOf(selected));
    return true;
}

bool cCPRHighlightWidget::ActOnPress()
{
    // Act runs on only one half of a touch. By default the press emits MousePressed and then
    // Pressed, and the release just passes through to Released; with state changes on release, the
    // request moves to that half.
    return StateChangesOnRelease() ? true : Act();
}

bool cCPRHighlightWidget::ActOnRelease()
{
    return StateChangesOnRelease() ? Act() : true;
}

// ---------------------------------------------------------------- listen

cListenHighlightWidget::cListenHighlightWidget(const cControlData& controlData, QWidget* parent,
                                               nMonitor::eSourcePoint point, QString text)
    : cHighlightWidget(parent, text, QStringLiteral("LISTEN_INDICATOR_ICON"), ListenColour(kListenAlpha), true, false),
      cControlData(controlData),
      mSourcePoint(point)
{
    QObject* const dialog = GetOwner();
    // The owner is known here only as a QObject, so the signal is looked up by name at run time.
    // The string must stay in Qt's normalised form to be found, and an owner without the signal is
    // simply not connected.
    if (dialog != nullptr && dialog->metaObject()->indexOfSignal("selectedChannelChanged(cChannel*)") >= 0)
    {
        connect(dialog, SIGNAL(selectedChannelChanged(cChannel*)), this, SLOT(ChannelChanged(cChannel*)));
    }
}

bool cListenHighlightWidget::ListenAllowedOn(cChannel* channel) const
{
    return gServices != nullptr && channel != nullptr && gServices->UserHasPermissionsForSourcePoint(channel, mSourcePoint);
}

bool cListenHighlightWidget::SourcePointValidOnSelectedChannel(cChannel* channel) const
{
    using tFeature = cHighlightChannelServices::eChannelFeature;
    // Tested before the switch because its default accepts any point, which must not happen
    // without a channel.
    if (channel == nullptr)
    {
        return false;
    }
    tFeature feature;
    switch (mSourcePoint)
    {
    case nMonitor::SOURCE_POINT_HPF:
        feature = cHighlightChannelServices::HPF;
        break;
    case nMonitor::SOURCE_POINT_LPF:
        feature = cHighlightChannelServices::LPF;
        break;
    case nMonitor::SOURCE_POINT_PREAMP:
        feature = cHighlightChannelServices::SOCKET_PREAMP;
        break;
    case nMonitor::SOURCE_POINT_TRIM:
        feature = cHighlightChannelServices::INPUT_OR_MIX;
        break;
    case nMonitor::SOURCE_POINT_GATE_SCF:
    case nMonitor::SOURCE_POINT_GATE:
        feature = cHighlightChannelServices::GATE;
        break;
    case nMonitor::SOURCE_POINT_PEQ:
        feature = cHighlightChannelServices::PEQ;
        break;
    case nMonitor::SOURCE_POINT_COMP_SCF:
    case nMonitor::SOURCE_POINT_COMP:
        feature = cHighlightChannelServices::COMP;
        break;
    default:
        // Points not listed depend on no channel feature.
        return true;
    }
    return Has(channel, feature);
}

// Highlighted means shown at alpha 40 without label or icon; not highlighted means hidden, with
// alpha 178 and the children restored for the next time it is shown. The base's Highlight is not
// called, as it would put its own colours on the fill, so the flag is set directly. When
// visibility changes are ignored nothing changes, the flag included.
void cListenHighlightWidget::Highlight(bool highlighted)
{
    if (IgnoresVisibilityChanges())
    {
        return;
    }
    if (highlighted)
    {
        show();
        SetColour(ListenColour(kListenedAlpha));
    }
    else
    {
        hide();
        SetColour(ListenColour(kListenAlpha));
    }
    SetChildrenVisible(!highlighted);
    // Faint and click-through while it is the point listened to.
    setAttribute(Qt::WA_TransparentForMouseEvents, highlighted);
    SetBorderLineWidth(Scaled(4));
    SetHighlightedFlag(highlighted);
}

void cListenHighlightWidget::HighlightIfMatchingSourceAndChannel(nMonitor::eSourcePoint point, sChannelStripKey key,
                                                                 UBYTE unit)
{
    // Remembered before any test, because ChannelChanged compares a newly selected channel with
    // these later.
    mListenedChannel = key;
    mListenedSourcePoint = point;
    if (nMonitor::IsChannelPoint(point))
    {
        if (IsChannelLocked())
        {
            Highlight(IsSameStripKey(key, GetLockedChannel()) && point == mSourcePoint);
            return;
        }
        const cChannel* const selected = gServices != nullptr ? gServices->GetSelectedChannel(*this) : nullptr;
        if (selected != nullptr)
        {
            Highlight(point == mSourcePoint && IsSameStripKey(key, KeyOf(selected)));
        }
        return;
    }
    if (nMonitor::IsDynamicsPoint(point))
    {
        // A dynamics point is identified by its unit; the strip key plays no part.
        Highlight(unit == mDynamicsUnit && point == mSourcePoint);
        return;
    }
    // The source is neither a channel nor a dynamics point, so no widget can match. Clearing the
    // highlight also restores the normal colour and lets touches through to the widget again.
    if (IsHighlighted())
    {
        Highlight(false);
    }
    hide();
}

void cListenHighlightWidget::ChannelChanged(cChannel* channel)
{
    // Dynamics points do not depend on the selection, and a locked widget keeps to its own
    // channel.
    if (!nMonitor::IsChannelPoint(mSourcePoint) || IsChannelLocked())
    {
        return;
    }
    if (ListenAllowedOn(channel) && SourcePointValidOnSelectedChannel(channel))
    {
        // If this point is listened to on one channel, selecting another hides the widget, and
        // going back highlights it again without a new report from the listen manager.
        Highlight(mSourcePoint == mListenedSourcePoint && IsSameStripKey(KeyOf(channel), mListenedChannel));
        return;
    }
    hide();
}

// Only ever hides: a widget that is highlighted, and for a channel point still allowed and valid,
// is left as it is. Ignoring visibility changes holds off the hiding only when the switch goes on.
void cListenHighlightWidget::ListenSwitchStatusChanged(bool on)
{
    mListenSwitchOn = on;
    if (nMonitor::IsChannelPoint(mSourcePoint))
    {
        if (IgnoresVisibilityChanges() && on)
        {
            return;
        }
        cChannel* const channel =
            gServices == nullptr
                ? nullptr
                : (IsChannelLocked() ? gServices->GetChannel(GetLockedChannel()) : gServices->GetSelectedChannel(*this));
        if (!(ListenAllowedOn(channel) && SourcePointValidOnSelectedChannel(channel) && IsHighlighted()))
        {
            hide();
        }
        return;
    }
    if (nMonitor::IsDynamicsPoint(mSourcePoint))
    {
        if ((IgnoresVisibilityChanges() && on) || IsHighlighted())
        {
            return;
        }
        hide();
    }
}

void cListenHighlightWidget::SetDynamicsUnit(UBYTE unit, bool stereo)
{
    mDynamicsUnit = unit;
    mDynamicsStereo = stereo;
    const cHighlightChannelServices::sListenSource source =
        gServices != nullptr ? gServices->GetCurrentListenSource() : cHighlightChannelServices::sListenSource();
    // The unit has changed, so the match must be worked out again from the current source. Without
    // services the source is the default one, SOURCE_POINT_NONE.
    HighlightIfMatchingSourceAndChannel(source.mPoint, source.mChannel, source.mDynamicsUnit);
}

// Slots connected directly to Visible run inside show(), so when Highlight shows the widget they
// run before its colour, children and flag are updated.
void cListenHighlightWidget::showEvent(QShowEvent* event)
{
    cHighlightWidget::showEvent(event);
    if (isVisible())
    {
        emit Visible();
    }
}

// Called for both halves of a touch, with acting true for just one. Both halves make the same
// checks, so each is dropped when reporting is off or when a channel point has neither a selected
// nor a locked channel.
bool cListenHighlightWidget::Act(bool acting)
{
    if (nMonitor::IsChannelPoint(mSourcePoint))
    {
        const cChannel* const selected = gServices != nullptr ? gServices->GetSelectedChannel(*this) : nullptr;
        if (!IsMouseReportingEnabled() || (selected == nullptr && !IsChannelLocked()))
        {
            return false;
        }
        if (acting)
        {
            if (!IsChannelLocked())
            {
                // Stored without locking, so the signal below can read the key from one place in
                // both cases. The next touch overwrites it with the channel selected then.
                StoreLockedChannelKey(KeyOf(selected));
            }
            emit ChannelMonitorSourcePressed(mSourcePoint, GetLockedChannel());
        }
        return true;
    }
    if (nMonitor::IsDynamicsPoint(mSourcePoint))
    {
        if (!IsMouseReportingEnabled())
        {
            return false;
        }
        if (acting)
        {
            emit DynamicsMonitorSourcePressed(mSourcePoint, mDynamicsUnit, mDynamicsStereo);
        }
        return true;
    }
    // A point of neither kind drops the touch, so the base emits nothing either.
    return false;
}

bool cListenHighlightWidget::ActOnPress()
{
    // By default the press asks to listen and the release only checks;
    // StateChangesOnMouseRelease(true) swaps the two.
    return Act(!StateChangesOnRelease());
}

bool cListenHighlightWidget::ActOnRelease()
{
    return Act(StateChangesOnRelease());
}
