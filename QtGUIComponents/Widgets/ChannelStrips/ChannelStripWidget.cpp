/*
 * Builds the picture of a channel strip from its key and keeps name, colour and mute in step with
 * the channel. Init does the work for every constructor: it finds the channel, builds the panel,
 * then sets colour, mute channel and name, in that order, because making the name panel needs all
 * the others. SetName makes a fresh name panel, and a mute overlay if one is wanted, on each call.
 * An empty slot stops before the panel is built, so its panel and name pointers stay null and the
 * methods that use them check for that; its text is painted directly in paintEvent.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
int Scaled(double size)
{
    return int(size * cScreenScaling::GetScalingFactor());
}

QFont FontOf(const sFontStyle& style)
{
    return style.mFont != nullptr ? style.mFont->mFont : QFont();
}

QColor ColourOf(const sFontStyle& style)
{
    return style.mColour != nullptr ? *style.mColour : QColor(Qt::white);
}

// A long stereo number ("63/64" is not; "101/102" is) breaks after its slash.
QString SplitLongNumber(QString number)
{
    // Counted in characters with the slash: 99/100 has six and breaks, 63/64 has five and stays on
    // one line.
    if (number.length() >= 6)
    {
        number.replace(QLatin1Char('/'), QStringLiteral("/\n"));
    }
    return number;
}

const cStageBoxDiscoveryObjectBase* StageBox()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    return discovery != nullptr
               ? dynamic_cast<const cStageBoxDiscoveryObjectBase*>(discovery->GetStageBoxDiscoveryObject())
               : nullptr;
}
} // namespace

// Only the channel's key is passed on; Init looks the channel up again, so the strip can end up
// following the paired channel instead of the one given.
cChannelStripWidget::cChannelStripWidget(cChannel* channel, sChannelStripWidgetStyle style, QWidget* parent,
                                         bool showMute)
    : cSquishableWidget(parent, true), mStyle(std::move(style)), mShowMute(showMute)
{
    DynamicWidget = true;
    if (channel == nullptr)
    {
        Squishable = false;
    }
    Init(channel != nullptr ? channel->GetKey() : sChannelStripKey());
}

cChannelStripWidget::cChannelStripWidget(sChannelStripKey key, sChannelStripWidgetStyle style, QWidget* parent,
                                         bool showMute)
    : cSquishableWidget(parent, true), mStyle(std::move(style)), mShowMute(showMute)
{
    DynamicWidget = true;
    if (key.mChannelStripType == NO_CHANNEL)
    {
        Squishable = false;
    }
    Init(key);
}

// Builds a new widget from the requested key instead of copying children, so name, colour and mute
// are read from the channel afresh. Selection and spacer width are not carried over.
cChannelStripWidget::cChannelStripWidget(cChannelStripWidget& other)
    : cSquishableWidget(nullptr, false), mStyle(other.mStyle), mShowMute(other.mShowMute)
{
    Init(other.mRequestedKey);
}

void cChannelStripWidget::Init(sChannelStripKey key)
{
    const int type = int(key.mChannelStripType);
    // Guards the lookups by type further down: a number outside the range is shown as an invalid
    // strip instead of being looked up.
    const bool knownType = type >= 0 && type < kNumberOfStripTypes;
    if (!knownType)
    {
        DEBUG_ERR_TRACE("Creating channel strip with invalid type %d", type);
    }
    mDisabledLayer = new cImageWidget(this);
    mDisabledLayer->resize(size());
    SetDisabledLayerPixmap();
    mDisabledLayer->hide();
    mFixedWidthSpacer = false;
    mSelected = false;
    mSizeHintValid = false;
    mNamePanel = nullptr;

    // Must come before BuildLayout, which measures the type text against width().
    resize(sizeHint());
    setAttribute(Qt::WA_DeleteOnClose);
    setSizePolicy(QSizePolicy::Fixed, mStyle.mFixedSize ? QSizePolicy::Fixed : QSizePolicy::MinimumExpanding);

    mRequestedKey = key;
    cChannel* channel = knownType ? FindChannel(key) : nullptr;
    if (channel != nullptr)
    {
        mValid = true;
        // The right-hand channel of a pair is shown as its left-hand partner. mKey then names the
        // partner, while mRequestedKey still holds the key asked for, from which a copy is built.
        if (!channel->LeftHandSide() && channel->GetPairedChannel() != nullptr)
        {
            channel = channel->GetPairedChannel();
        }
        mKey = channel->GetKey();
    }
    else
    {
        mValid = false;
        mKey = key;
    }
    if (key.mChannelStripType == NO_CHANNEL)
    {
        return;
    }

    const QString typeName =
        knownType ? cProjectUIUtility::GetChannelTypeFullName(key.mChannelStripType, true) : QString();
    // Strip numbers count from 0 and the dynamic name from 1, so strip number 0 is named with 1.
    SetDynamicName(QStringLiteral("%1 Channel Strip").arg(typeName), UBYTE(key.mChannelStripTypeNumber + 1));
    BuildLayout(knownType ? MakeTypeText(channel) : QString());

    if (channel != nullptr)
    {
        // The colour comes first because SetName paints the new name panel with mColour.
        SetColour(channel->GetColour());
        ConnectChannel(channel);
        if (mShowMute)
        {
            // Set before SetName, which makes the overlay only when a mute channel is known.
            mMuteChannel = channel;
        }
        SetName(channel->GetName(), true);
    }
    else
    {
        // mValid is false here, so SetColour leaves the panel's background alone, and the stripes
        // set next also survive later resizes.
        SetColour(QColor(255, 255, 255, 255));
        mPanel->SetBackground(QStringLiteral("CONSTRUCTION_STRIPES"));
        // Not cut, since the limit of six characters would leave INVALI.
        SetName(tr("INVALID"), false);
    }
}

cChannel* cChannelStripWidget::FindChannel(sChannelStripKey key) const
{
    if (key.mChannelStripType == NO_CHANNEL)
    {
        return nullptr;
    }
    // For these two types the mixer configuration is asked before the channel manager, and a send
    // it does not have counts as no channel. Without a stage box a default configuration answers.
    if (key.mChannelStripType == MONO_FX_SEND_CHANNEL || key.mChannelStripType == STEREO_FX_SEND_CHANNEL)
    {
        const cStageBoxDiscoveryObjectBase* const stageBox = StageBox();
        const sMixerConfigurationSettings configuration =
            stageBox != nullptr ? stageBox->GetMixerConfiguration() : sMixerConfigurationSettings();
        if (!configuration.DoesMixChannelExist(key))
        {
            return nullptr;
        }
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    return channels != nullptr ? channels->GetChannel(key) : nullptr;
}

QString cChannelStripWidget::MakeTypeText(const cChannel* channel) const
{
    const eChannelStripType type = mKey.mChannelStripType;
    if (type == MAIN_CHANNEL)
    {
        QString text = cProjectUIUtility::GetMainChannelTypeDescription(mKey.mChannelStripTypeNumber);
        if (mStyle.mShowTypeText && mStyle.mTypeOnOwnLine)
        {
            text.replace(QLatin1Char(' '), QLatin1Char('\n'));
        }
        return text;
    }
    const QString number = SplitLongNumber(channel != nullptr ? channel->GetChannelNumberString() : QString());
    if (!mStyle.mShowTypeText)
    {
        return number;
    }
    QString shortName = cProjectUIUtility::GetChannelTypeShortName(type, true);
    if (type == INPUT_CHANNEL)
    {
        const cStageBoxDiscoveryObjectBase* const stageBox = StageBox();
        // Two neighbouring inputs share one entry: numbers 6 and 7 both give pair 3. The bound
        // below keeps the index inside the stereo table.
        const int pair = mKey.mChannelStripTypeNumber / 2;
        if (stageBox != nullptr && pair < sInputConfigurationSettings::kNumberOfInputPairs &&
            stageBox->GetInputConfiguration().mIsStereo[pair])
        {
            shortName.prepend(cProjectUIUtility::GetChannelTypeShortStereoPrefix());
        }
    }
    return QStringLiteral("%1%2%3").arg(shortName, mStyle.mTypeOnOwnLine ? QStringLiteral("\n") : QStringLiteral(" "),
                                        number);
}

void cChannelStripWidget::BuildLayout(const QString& typeText)
{
    QVBoxLayout* const outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    mPanel = new cTrelonStyledPanel(this);
    mPanel->setFixedWidth(minimumSizeHint().width());
    mPanel->SetStyle(mStyle.mPanelStyle);
    outer->addWidget(mPanel, 1, Qt::AlignHCenter);

    mPanelLayout = new QVBoxLayout(mPanel);
    mPanelLayout->setContentsMargins(mStyle.mPanelMargins);
    mPanelLayout->setSpacing(Scaled(3));

    QWidget* const typeArea = new QWidget(mPanel);
    typeArea->setFixedHeight(mStyle.mTypeAreaHeight);
    QVBoxLayout* const typeLayout = new QVBoxLayout(typeArea);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->setSpacing(0);
    mTypeDisplay = new cTextDisplay(typeText, mStyle.mTypeFont, typeArea);
    mTypeDisplay->setGeometry(typeArea->rect());
    typeLayout->addWidget(mTypeDisplay, 0, Qt::AlignHCenter);
    mPanelLayout->addWidget(typeArea);

    if (mStyle.mShowTypeText)
    {
        // Only the first line is measured. When it is too wide it gets the narrow font, and the
        // remaining lines move to a second display in the normal font. A text of one line gets no
        // second display.
        const QStringList lines = typeText.split(QLatin1Char('\n'));
        const QFontMetrics metrics(FontOf(mStyle.mTypeFont));
        const int room = width() - mPanelLayout->contentsMargins().left() - mPanelLayout->contentsMargins().right();
        // The last pixel of the advance may hang over: 31 pixels still fit a room of 30.
        if (metrics.horizontalAdvance(lines.first()) - 1 > room)
        {
            int fontHeight = metrics.height();
            if (mStyle.mTypeFont.mFont != nullptr)
            {
                mStyle.mTypeFont.mFont->ValidateMetrics();
                fontHeight = mStyle.mTypeFont.mFont->mHeight;
            }
            // Centres the lines in the type area: a height of 36 with two lines of 14 gives (36 -
            // 28) / 2 = 4. Three such lines need 42, and the negative result is raised to 0.
            const int margin = std::max(0, (mStyle.mTypeAreaHeight - fontHeight * int(lines.size())) / 2);
            typeLayout->setContentsMargins(0, margin, 0, margin);
            mTypeDisplay->SetText(lines.first());
            mTypeDisplay->SetFontStyle(mStyle.mNarrowTypeFont);
            QString rest;
            for (int index = 1; index < lines.size(); ++index)
            {
                rest += lines[index] + QLatin1Char('\n');
            }
            rest = rest.trimmed();
            if (!rest.isEmpty())
            {
                mSecondTypeDisplay = new cTextDisplay(rest, mStyle.mTypeFont, typeArea);
                typeLayout->addWidget(mSecondTypeDisplay, 0, Qt::AlignHCenter);
            }
        }
    }

    mNameArea = new QWidget(mPanel);
    QVBoxLayout* const nameAreaLayout = new QVBoxLayout(mNameArea);
    nameAreaLayout->setContentsMargins(1, 0, 1, 0);
    nameAreaLayout->setSpacing(0);
    mPanelLayout->addWidget(mNameArea);
}

void cChannelStripWidget::ConnectChannel(cChannel* channel)
{
    // A rename is cut as the first name was.
    connect(channel, &cChannel::ChannelNameChanged, this, [this](QString name, cChannel*) { SetName(name, true); });
    // Both connections have this widget as their context, so they end with it. The enum is passed
    // on, not the QColor beside it, so that the pastel step is applied.
    connect(channel, &cChannel::ChannelColourChanged, this,
            [this](eRGBLEDColours colour, QColor, cChannel*) { SetColour(colour); });
}

void cChannelStripWidget::AddMuteOverlay()
{
    if (mMuteChannel == nullptr || mNamePanel == nullptr)
    {
        return;
    }
    // A child of the name panel, so deleting that panel deletes the overlay too.
    mMuteOverlay = new cColouredWidget(mNamePanel, QColor(250, 50, 50, 100));
    mMuteOverlay->SetRoundedCornerFlags(7);
    mMuteOverlay->SetCornerRadius(Scaled(3), Scaled(3));
    mMuteOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (mStyle.mOrientation == Qt::Horizontal)
    {
        mMuteOverlay->setMinimumSize(mStyle.mNameWidth, mStyle.mNameHeight);
    }
    else
    {
        mMuteOverlay->setMinimumSize(mStyle.mNameHeight, mStyle.mNameWidth);
    }
    mMuteOverlay->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // Over the whole name panel, not beside the name in its layout.
    mMuteOverlay->setGeometry(mNamePanel->rect());
    // No layout moves the overlay, so eventFilter has to resize it with the panel.
    mNamePanel->installEventFilter(this);
    // The overlay is the receiver, so the connection ends when a rename deletes it, and old
    // connections do not pile up.
    connect(mMuteChannel.data(), &cChannel::IsMutedChanged, mMuteOverlay, &QWidget::setVisible);
    // The signal tells of changes only, so the present state is set by hand.
    mMuteOverlay->setVisible(mMuteChannel->IsMuted());
    mMuteOverlay->raise();
}

bool cChannelStripWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mNamePanel && mMuteOverlay != nullptr && event->type() == QEvent::Resize)
    {
        mMuteOverlay->setGeometry(mNamePanel->rect());
    }
    return cSquishableWidget::eventFilter(watched, event);
}

void cChannelStripWidget::SetName(QString name, bool truncate)
{
    if (mNameArea == nullptr)
    {
        // An empty slot has no name area to show a name in.
        return;
    }
    // The name display, its layout and the overlay are children of the panel and go with it, so
    // the pointers to them must not be used until they are cleared or set again below.
    delete mNamePanel;
    mMuteOverlay = nullptr;
    mNameDisplay = nullptr;
    mNamePanel = new cTrelonStyledPanel(mNameArea);
    mNameArea->layout()->addWidget(mNamePanel);
    mNamePanel->SetStyle(mStyle.mNamePanelStyle);
    mNamePanel->SetForeground(mColour);
    mNamePanel->SetBackground(mColour.darker(200));
    mNamePanel->setGeometry(mNameArea->geometry());
    mNameLayout = new QVBoxLayout(mNamePanel);
    mNameLayout->setContentsMargins(0, 0, 0, 0);
    mNameLayout->setSpacing(Scaled(1));
    if (truncate)
    {
        name.truncate(kNameLength);
    }
    mNameDisplay = new cTextDisplay(name, mStyle.mNameFont, mNamePanel);
    if (mStyle.mOrientation == Qt::Horizontal)
    {
        mNameArea->setMinimumSize(mStyle.mNameWidth, mStyle.mNameHeight);
        mNamePanel->setMinimumSize(mStyle.mNameWidth, mStyle.mNameHeight);
        mNameArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        mNamePanel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    }
    else
    {
        // Turned text needs the sides swapped: a name of 54 by 19 gets an area 19 wide and 54
        // high.
        mNameArea->setMinimumSize(mStyle.mNameHeight, mStyle.mNameWidth);
        mNamePanel->setMinimumSize(mStyle.mNameHeight, mStyle.mNameWidth);
        mNameDisplay->SetTextOrientation(Qt::Vertical);
    }
    mNameLayout->addWidget(mNameDisplay, 0, Qt::AlignCenter);
    mNamePanel->show();
    // Comes after the display is in place, so that the overlay can raise itself above it.
    AddMuteOverlay();
    InvalidateSizeHint();
    updateGeometry();
}

void cChannelStripWidget::SetColour(eRGBLEDColours colour)
{
    QColor display = cProjectUIUtility::GetQColour(colour);
    SetColour(cUIUtility::GetPastel(display, 60));
}

void cChannelStripWidget::SetColour(QColor colour)
{
    // The caller's alpha is replaced by 200. The result is kept because later name panels and
    // resizeEvent take their colour from it.
    mColour = colour;
    mColour.setAlpha(200);
    SetBackground(mColour);
    if (mNamePanel != nullptr)
    {
        mNamePanel->SetForeground(mColour);
    }
}

void cChannelStripWidget::SetBackground(QColor colour)
{
    // An invalid strip keeps its stripes, although SetColour and resizeEvent both come through
    // here.
    if (!mValid)
    {
        return;
    }
    const QColor dark = colour.darker(200);
    if (mNamePanel != nullptr)
    {
        mNamePanel->SetBackground(dark);
    }
    if (mPanel != nullptr)
    {
        mPanel->SetBackground(dark);
    }
}

void cChannelStripWidget::SetIsFixedWidthSpacer(UWORD width)
{
    // Takes the place of all the width minimums in minimumSizeHint and is used as given, without
    // scaling.
    mFixedWidth = width;
    mFixedWidthSpacer = true;
    InvalidateSizeHint();
    updateGeometry();
}

void cChannelStripWidget::SetSelected(bool selected)
{
    mSelected = selected;
    cDrawingUtility::Update(this);
}

bool cChannelStripWidget::ToggleSelected()
{
    SetSelected(!mSelected);
    return mSelected;
}

int cChannelStripWidget::GetGlobalXCoordinate()
{
    return mapToGlobal(QPoint(0, 0)).x();
}

int cChannelStripWidget::GetGlobalYCoordinate()
{
    return mapToGlobal(QPoint(0, 0)).y();
}

void cChannelStripWidget::UpdateLabel()
{
    if (mStyle.mDrawFrame && (mRequestedKey.mChannelStripType == NO_CHANNEL || mFixedWidthSpacer))
    {
        cDrawingUtility::Update(this);
    }
}

QString cChannelStripWidget::GetTypeText() const
{
    return mTypeDisplay != nullptr ? mTypeDisplay->GetText() : QString();
}

QString cChannelStripWidget::GetSecondTypeLine() const
{
    return mSecondTypeDisplay != nullptr ? mSecondTypeDisplay->GetText() : QString();
}

QString cChannelStripWidget::GetName() const
{
    return mNameDisplay != nullptr ? mNameDisplay->GetText() : QString();
}

QSize cChannelStripWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize cChannelStripWidget::minimumSizeHint() const
{
    // Code that changes anything the width depends on must call InvalidateSizeHint, or the old
    // size is returned.
    if (mSizeHintValid)
    {
        return mSizeHintCache;
    }
    // In 16 bits, as the strip layouts were sized.
    UWORD width = UWORD(mStyle.mMinimumWidth);
    const UWORD height = UWORD(mStyle.mHeight);
    if (mFixedWidthSpacer)
    {
        width = mFixedWidth;
    }
    else
    {
        const double scale = cScreenScaling::GetScalingFactor();
        const UWORD padding = UWORD(Scaled(4));
        const UWORD textWidth =
            mStyle.mTypeOnOwnLine ? UWORD(int(padding + 23 * scale)) : UWORD(mStyle.mTypeTextWidth + padding);
        const UWORD nameWidth =
            UWORD(padding + (mStyle.mOrientation == Qt::Vertical ? mStyle.mNameHeight : mStyle.mNameWidth) + 4);
        // The widest need wins. With the default style at scale 1 and a horizontal name, 27, 36 +
        // 4 = 40 and 4 + 54 + 4 = 62 give 62. With a vertical name that part is only 4 + 19 + 4 =
        // 27, so the type text's 40 decides.
        width = std::max({width, textWidth, nameWidth});
    }
    mSizeHintCache = QSize(width, height);
    mSizeHintValid = true;
    return mSizeHintCache;
}

void cChannelStripWidget::InvalidateSizeHint()
{
    mSizeHintValid = false;
}

void cChannelStripWidget::paintEvent(QPaintEvent*)
{
    const bool empty = mRequestedKey.mChannelStripType == NO_CHANNEL;
    QPainter painter(this);
    if (mStyle.mDrawFrame)
    {
        painter.setPen(QColor(0, 0, 0, 255));
        painter.setBrush(mSelected ? QColor(255, 200, 0, 200) : QColor(255, 255, 255, 50));
        // The half-pixel offset puts the one-pixel outline on pixel centres: a width of 62 is
        // drawn from 0.5 to 61.5.
        painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
        if (empty || mFixedWidthSpacer)
        {
            // Moves the origin to the top right corner and turns clockwise, so x runs down the
            // strip and y to the left. That is why the text rectangle below has height and width
            // swapped.
            painter.translate(width(), 0);
            painter.rotate(90);
            painter.setFont(FontOf(mStyle.mInfoFont));
            painter.setPen(ColourOf(mStyle.mInfoFont));
            cDrawingUtility::SetHighQuality(painter);
            painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, tr("Spacer"));
        }
    }
    else if (mStyle.mShowUnassigned && empty)
    {
        QFont font = FontOf(mStyle.mInfoFont);
        // Changes a local copy, so the style's shared font keeps its size.
        font.setPointSize(9);
        painter.setFont(font);
        painter.setPen(ColourOf(mStyle.mInfoFont));
        cDrawingUtility::SetHighQuality(painter);
        painter.drawText(rect(), Qt::AlignCenter, tr("Unassigned"));
    }
}

void cChannelStripWidget::resizeEvent(QResizeEvent* event)
{
    cSquishableWidget::resizeEvent(event);
    InvalidateSizeHint();
    updateGeometry();
    if (mPanel != nullptr)
    {
        SetBackground(mColour);
    }
    if (mDisabledLayer != nullptr)
    {
        mDisabledLayer->resize(size());
        SetDisabledLayerPixmap();
    }
}

void cChannelStripWidget::changeEvent(QEvent* event)
{
    cSquishableWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange || mDisabledLayer == nullptr)
    {
        return;
    }
    if (!isEnabled())
    {
        SetDisabledLayerPixmap();
        mDisabledLayer->show();
        mDisabledLayer->setAttribute(Qt::WA_NoMousePropagation, true);
        // The layer was made before the panel and so lies under it until it is raised.
        mDisabledLayer->raise();
    }
    else
    {
        mDisabledLayer->hide();
        mDisabledLayer->setAttribute(Qt::WA_NoMousePropagation, false);
        mDisabledLayer->lower();
        // The widget is enabled again by now, so this call swaps the picture for an empty image.
        SetDisabledLayerPixmap();
    }
}

void cChannelStripWidget::SetDisabledLayerPixmap()
{
    if (mDisabledLayer == nullptr)
    {
        return;
    }
    const int w = mDisabledLayer->width();
    const int h = mDisabledLayer->height();
    // Drawn only while the strip is disabled and so shows it: most strips never are, and each
    // picture is the strip's size.
    if (w <= 0 || h <= 0 || isEnabled())
    {
        mDisabledLayer->SetImage(QImage(), cImageWidget::UNSCALED);
        return;
    }
    const int d = Scaled(10);
    const int r = mStyle.mCornerRadius;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);

    // A diagonal band from the top right to the bottom left.
    QPainterPath band;
    // With w 62, h 130 and d 10 the corners are (52, 0), (62, 0), (10, 130) and (0, 130).
    band.moveTo(w - d, 0);
    band.lineTo(w, 0);
    band.lineTo(d, h);
    band.lineTo(0, h);
    band.lineTo(w - d, 0);
    const QColor yellow(255, 255, 0, 160);
    painter.setClipPath(band);
    painter.setPen(yellow);
    painter.setBrush(yellow);
    // The clip limits the yellow to the band, while the rounded rectangle makes it follow the
    // strip's corners.
    painter.drawRoundedRect(QRectF(0, 0, w, h), r, r);

    painter.setClipping(false);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, w, h), r, r);
    QPainterPath rest = band;
    rest.addPath(rounded);
    // Odd-even filling leaves out what lies in both shapes, so the white veil stays off the yellow
    // band.
    rest.setFillRule(Qt::OddEvenFill);
    painter.fillPath(rest, QColor(255, 255, 255, 80));

    painter.setClipPath(rounded);
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawLine(QLineF(w - d, 0, 0, h));
    painter.drawLine(QLineF(w, 0, d, h));
    // Painting has to end before the image is handed on, as the painter is bound to it until then.
    painter.end();
    mDisabledLayer->SetImage(image, cImageWidget::UNSCALED);
}
