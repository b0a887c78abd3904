/*
 * Lays out a message box from a title, text lines, an icon and a row of buttons, and shows it on a
 * parent's layer. The constructor measures and places everything, so size and content are fixed
 * before Display puts the pop-up at its centred location. A released button leads to Report, which
 * emits the result and then closes a pop-up that has buttons. The background picture is made at
 * the first paint after showing and dropped on closing.
 */
#include "QtGUIComponents/Widgets/PopupMessage.h"

#include "QtGUIComponents/GraphicsFactoryInterface.h"
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/LayeredParent.h"
#include "QtGUIComponents/Widgets/ProgressBar.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QPainter>

#include <algorithm>

namespace
{
constexpr int kTitleFontSlot = 19;
constexpr int kMessageFontSlot = 18;

double Scale()
{
    return cScreenScaling::GetScalingFactor();
}

// Cuts off the fraction: 40 at a scaling of 1.33 is 53.2 and gives 53.
int Scaled(double reference)
{
    return int(reference * Scale());
}

const QColor& White()
{
    // Static because PopupStyle hands out its address, which must stay valid as long as a style
    // uses it.
    static const QColor white(255, 255, 255);
    return white;
}

sFontStyle PopupStyle(int slot)
{
    sFontStyle style;
    if (cProjectFontManager::HasInstance())
    {
        style.mFont = cProjectFontManager::Instance()->GetScaledFont(slot);
    }
    style.mColour = &White();
    return style;
}

const char* IconStyle(eMessageIcon icon)
{
    switch (icon)
    {
    case WARNING_ICON:
        return "WARNING";
    case INFORMATION_ICON:
        return "INFORMATION";
    case QUESTION_ICON:
        return "QUESTION";
    case ERROR_ICON:
        return "ERROR";
    case POWER_ICON:
        return "POWER";
    default:
        return nullptr;
    }
}

// Null and a set of empty entries both count as no buttons. Anything else must point to
// kButtonSetSize entries, as all of them may be read.
bool IsNoButtonsSet(const sButtonDetail* buttons)
{
    if (buttons == nullptr)
    {
        return true;
    }
    for (int index = 0; index < kButtonSetSize; ++index)
    {
        if (buttons[index] != nDialogButtons::EmptyButton())
        {
            return false;
        }
    }
    return true;
}

// An even size halves without a remainder when the content is centred: 301 becomes 302.
int MakeEven(int value)
{
    return (value % 2) != 0 ? value + 1 : value;
}

using tFactory = cGraphicsFactoryInterface<cProjectGraphicsFactory>;
} // namespace

// Whether there are buttons decides how the pop-up ends: with them a result closes it, without
// them it stays until Close is called. An area size below 1 is replaced by a scaled default of
// 1160 by 892.
cPopupMessage::cPopupMessage(cLayeredParent* parent, QString title, QString text, const sButtonDetail* buttons,
                             eMessageIcon icon, bool blocking, QWidget* resultReceiver, bool showProgress,
                             int areaWidth, int areaHeight)
    : cSquishableWidget(nullptr, true),
      mParentLayer(parent),
      mBlocking(blocking),
      mSelfClosing(!IsNoButtonsSet(buttons)),
      mExternalCloseAllowed(false),
      mDisplaying(false),
      mAreaHeight(areaHeight >= 1 ? areaHeight : Scaled(892)),
      mAreaWidth(areaWidth >= 1 ? areaWidth : Scaled(1160))
{
    Squishable = true;
    SquishNominalParent = true;
    DynamicWidget = false;
    // The title as it is, whatever letter it starts with.
    QObject::setObjectName(title.endsWith(QLatin1String("Popup")) ? title : title + QStringLiteral("Popup"));
    // Gives null when the layered parent is not a widget or is null itself; the pop-up then has no
    // Qt parent.
    QWidget* const parentWidget = dynamic_cast<QWidget*>(parent);
    if (parentWidget != nullptr)
    {
        setParent(parentWidget);
    }
    hide();
    BuildContent(title, text, buttons, icon, showProgress);
    if (!IsNoButtonsSet(buttons))
    {
        QWidget* const receiver = resultReceiver != nullptr ? resultReceiver : parentWidget;
        if (receiver != nullptr)
        {
            // Matched by text at run time, so the receiver must declare a slot of this name with
            // the same parameter types. A mismatch compiles and shows up as a warning from Qt when
            // connecting.
            connect(this, SIGNAL(PopupResult(cPopupMessage*, eMessageResult)), receiver,
                    SLOT(PopupResult(cPopupMessage*, eMessageResult)));
        }
    }
}

cPopupMessage::~cPopupMessage()
{
    // A displayed pop-up would leave its entry behind on the parent's layer.
    if (mDisplaying)
    {
        TakeOffLayer();
    }
}

// Measures first and places afterwards: the labels and buttons are created to find the width, the
// size is fixed, and then lines and buttons are centred in it.
void cPopupMessage::BuildContent(const QString& title, const QString& text, const sButtonDetail* buttons,
                                 eMessageIcon icon, bool showProgress)
{
    const double s = Scale();
    cTextDisplay* const titleLabel = new cTextDisplay(title, PopupStyle(kTitleFontSlot), this);
    titleLabel->setObjectName(QStringLiteral("Title Label"));
    titleLabel->resize(titleLabel->sizeHint());
    titleLabel->move(Scaled(8), Scaled(8));
    // The width grows to the widest of the title row with its icon, the text lines and the button
    // row, and is at least 300 scaled.
    double width = titleLabel->sizeHint().width() + 16 * s;

    const QImage iconImage = GetIconPixmap(icon);
    if (!iconImage.isNull())
    {
        width += iconImage.width() + 20 * s;
    }

    // Empty parts are kept, so a blank line in the text takes up a line's height in the box.
    const QStringList parts = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    QList<cTextDisplay*> lines;
    for (int index = 0; index < parts.size(); ++index)
    {
        cTextDisplay* const line = new cTextDisplay(parts[index], PopupStyle(kMessageFontSlot), this);
        line->setObjectName(QStringLiteral("Message Label Line %1").arg(index + 1));
        width = std::max(width, line->sizeHint().width() + 20 * s);
        lines.append(line);
    }
    const int lineHeight = Scaled(24);
    const int textHeight = lines.size() * lineHeight;
    const int spacing = Scaled(10);
    // Counts a space before the first button and after the last: two buttons of 110 at a scaling
    // of 1 need 10 + 120 + 120 = 250.
    int rowWidth = spacing;

    QList<cSwitchWidget*> buttonWidgets;
    for (int index = 0; buttons != nullptr && index < kButtonSetSize; ++index)
    {
        const sButtonDetail& detail = buttons[index];
        // The first empty entry ends the row, so buttons must be listed without gaps.
        if (detail == nDialogButtons::EmptyButton())
        {
            break;
        }
        cSwitchWidget* const button = new cSwitchWidget(this);
        button->setObjectName(detail.mText + QStringLiteral(" Button"));
        ApplySwitchStyle(button, detail.mStyle);
        button->SetLabelText(detail.mText);
        button->setFixedSize(GetButtonSize(detail.mRequestedWidth));
        ConnectSwitchWidget(button, detail.mResult);
        rowWidth += spacing + button->width();
        buttonWidgets.append(button);
    }

    width = std::max(width, double(rowWidth));
    // At a scaling of 1, four lines take 96 and get the fixed height 200; five take 120 and get
    // 220.
    double height = textHeight <= 100 * s ? 200 * s : textHeight + 100 * s;
    if (width < 300 * s)
    {
        width = Scaled(300);
    }
    mWidth = MakeEven(int(width));
    mHeight = MakeEven(int(height));
    setFixedSize(mWidth, mHeight);

    const int count = lines.size();
    // Centres the block of lines. At a height of 200 with lines of 24, two lines start at 76 and
    // three at 64, so both blocks have their middle at 100.
    int top = (count % 2) == 0 ? mHeight / 2 - (count / 2) * lineHeight
                               : mHeight / 2 - lineHeight / 2 - ((count - 1) / 2) * lineHeight;
    for (cTextDisplay* line : lines)
    {
        const int hint = line->sizeHint().width();
        line->setGeometry(mWidth / 2 - hint / 2, top, hint, lineHeight);
        top += lineHeight;
    }

    int buttonsWidth = 0;
    for (cSwitchWidget* button : buttonWidgets)
    {
        buttonsWidth += button->width();
    }
    // One gap more than there are buttons, which also keeps the divisor above zero when there are
    // none. In a width of 300, two buttons of 110 leave 80 / 3 = 26 for a gap.
    const int gap = (mWidth - buttonsWidth) / (buttonWidgets.size() + 1);
    const int buttonTop = int(mHeight - Scaled(40) - 10 * s);
    int left = gap;
    for (cSwitchWidget* button : buttonWidgets)
    {
        button->move(left, buttonTop);
        left += button->width() + gap;
    }

    if (showProgress)
    {
        mProgressBar = new cProgressBar(this, 1);
        mProgressBar->setGeometry(Scaled(20), int(mHeight - 40 * s), int(mWidth - 40 * s), Scaled(20));
    }
    ComputeLocation();
    mIcon = iconImage;
}

void cPopupMessage::ConnectSwitchWidget(cSwitchWidget* button, eMessageResult result)
{
    switch (result)
    {
    case POSITIVE_ACTION:
        connect(button, &cSwitchWidget::Released, this, &cPopupMessage::ReportPositiveAction);
        break;
    case NEGATIVE_ACTION:
        connect(button, &cSwitchWidget::Released, this, &cPopupMessage::ReportNegativeAction);
        break;
    case NO_ACTION:
        connect(button, &cSwitchWidget::Released, this, &cPopupMessage::ReportNoAction);
        break;
    case CUSTOM_ACTION:
        connect(button, &cSwitchWidget::Released, this, &cPopupMessage::ReportCustomAction);
        break;
    default:
        // Left unconnected: such a button does nothing.
        break;
    }
}

// Rounds a request to one of four widths. At a scaling of 1, a request of 79 gives 84, 100 gives
// 110, 120 gives 140, and 136 or more gives 180. The request is compared with scaled limits but is
// not scaled itself.
QSize cPopupMessage::GetButtonSize(int requestedWidth) const
{
    const double s = Scale();
    double width = 180 * s;
    if (requestedWidth < 80 * s)
    {
        width = 84 * s;
    }
    else if (requestedWidth < 106 * s)
    {
        width = 110 * s;
    }
    else if (requestedWidth < 136 * s)
    {
        width = 140 * s;
    }
    return QSize(int(width), Scaled(40));
}

QImage cPopupMessage::GetIconPixmap(eMessageIcon icon)
{
    const char* const style = IconStyle(icon);
    if (style == nullptr)
    {
        // A null image tells BuildContent to reserve no room and PaintBackground to draw no icon.
        return QImage();
    }
    return tFactory::GetImage<cProjectGraphicsFactory::Icon>(QSize(Scaled(44), Scaled(44)), QString::fromLatin1(style));
}

void cPopupMessage::ComputeLocation()
{
    // A pop-up of 300 by 200 in an area of 1160 by 892 lands at 430, 346.
    mLocation = QRect((mAreaWidth - mWidth) / 2, (mAreaHeight - mHeight) / 2, mWidth, mHeight);
}

void cPopupMessage::PaintBackground()
{
    mBackground = tFactory::GetImage<cProjectGraphicsFactory::Panel>(QSize(mWidth, mHeight),
                                                                      QStringLiteral("FAKE_QML_STYLE"));
    if (mIcon.isNull() || mBackground.isNull())
    {
        return;
    }
    const double s = Scale();
    QPainter painter(&mBackground);
    cDrawingUtility::SetHighQuality(painter);
    painter.drawImage(QPoint(int(mWidth - mIcon.width() - 20 * s), Scaled(10)), mIcon);
}

// Changes the location that the next Display uses; a pop-up already on the layer is not moved from
// here. Unlike in the constructor, sizes below 1 are not replaced.
void cPopupMessage::SetScreenDimensions(int width, int height)
{
    mAreaWidth = width;
    mAreaHeight = height;
    ComputeLocation();
}

void cPopupMessage::Display()
{
    if (mParentLayer == nullptr)
    {
        return;
    }
    mParentLayer->AddToLocalLayer(this, mLocation, kPopupLayer, mBlocking);
    mDisplaying = true;
}

void cPopupMessage::TakeOffLayer()
{
    if (mParentLayer != nullptr)
    {
        mParentLayer->RemoveFromLocalLayer(this);
    }
    mDisplaying = false;
    // A form holds its pop-ups for its whole life and shows them seldom: a closed one keeps no
    // picture of its own (the icon drawn in detaches it from the factory's), painted again at its
    // next showing.
    mBackground = QImage();
}

void cPopupMessage::Close()
{
    TakeOffLayer();
}

// Forgets a parent that is going away, so that neither Close nor the destructor calls into it
// afterwards; Display then does nothing. Notices about another parent are ignored.
void cPopupMessage::ParentLayerGone(const cLayeredParent* parent)
{
    if (parent == mParentLayer)
    {
        mParentLayer = nullptr;
        mDisplaying = false;
    }
}

void cPopupMessage::Report(eMessageResult result)
{
    // A directly connected receiver runs before the pop-up leaves the layer. It must not delete
    // the pop-up in its slot, because members are still read after the signal.
    emit PopupResult(this, result);
    if (mSelfClosing)
    {
        TakeOffLayer();
    }
}

void cPopupMessage::UpdateProgress(UBYTE progress)
{
    if (mProgressBar != nullptr)
    {
        mProgressBar->setValue(progress);
    }
}

void cPopupMessage::ExternalCloseRequest(QPoint position)
{
    // The position must be in the same coordinates as mLocation, the area's and not the pop-up's
    // own. A point inside the pop-up does not close it.
    if (!mExternalCloseAllowed || mLocation.contains(position))
    {
        return;
    }
    // Counts as an answer of no action. A pop-up without buttons emits the result but stays on its
    // layer, since it is not self-closing.
    Report(NO_ACTION);
}

void cPopupMessage::paintEvent(QPaintEvent*)
{
    // Painted on demand, as closing drops the picture. If the factory gives no image it stays
    // null, nothing is drawn, and the next paint event tries again.
    if (mBackground.isNull())
    {
        PaintBackground();
    }
    if (mBackground.isNull())
    {
        return;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), mBackground);
}
