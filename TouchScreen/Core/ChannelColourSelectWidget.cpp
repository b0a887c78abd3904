/*
 * Draws a row of colour buttons and turns their radio group's indices into colours. The
 * constructor makes the buttons and glow effects, then lays them out; each resize lays them out
 * and redraws their images again. The glow is switched by SetSelectedColour alone, so it follows
 * that call and not the group's own signals.
 */
#include "TouchScreen/Core/ChannelColourSelectWidget.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/FillStyle.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/RadioButtonContainer.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

#include <cmath>

namespace
{
constexpr int kGlowBlurRadius = 20;
constexpr float kDownDarkening = 0.95f;
// Before scaling: the row's outer margin and the widget's width, height at scale 1.
constexpr int kOuterMargin = 10;
constexpr int kMinimumWidth = 355;
constexpr int kMinimumHeight = 40;

// The rim of every button: grey, light in the middle, grey.
const sFillStyle& RimStyle()
{
    // Built on first use, then shared by all buttons; being static, it keeps the returned
    // reference valid.
    static const sFillStyle rim(false, QColor(167, 169, 172), QColor(230, 230, 230), QColor(167, 169, 172));
    return rim;
}

QGraphicsDropShadowEffect* GlowOf(const cSwitchWidget* button)
{
    // The cast gives null for any other kind of effect and callers use the result unchecked, so
    // each button must keep the glow the constructor gave it.
    return qobject_cast<QGraphicsDropShadowEffect*>(button->graphicsEffect());
}
} // namespace

cChannelColourSelectWidget::cChannelColourSelectWidget(QWidget* parent)
    : QWidget(parent), mRadioGroup(new cRadioButtonContainer(this))
{
    // The static makes this run once, however many widgets are made. Qt needs the type registered
    // before a queued connection can carry it.
    static const int registered = qRegisterMetaType<eRGBLEDColours>("eRGBLEDColours");
    (void)registered;
    for (int index = 0; index < kNumberOfButtons; ++index)
    {
        auto* const button = new cSwitchWidget(this);
        button->SetState(0);
        button->setObjectName(QStringLiteral("mColourSelectButton%1").arg(index));
        auto* const glow = new QGraphicsDropShadowEffect(button);
        glow->setColor(Qt::white);
        glow->setBlurRadius(kGlowBlurRadius);
        glow->setOffset(0, 0);
        glow->setEnabled(false);
        button->setGraphicsEffect(glow);
        // The signal handlers use the group's index to look up COLOURS, so the buttons must be
        // added in that order.
        mRadioGroup->AddButton(button);
        mButtons[size_t(index)] = button;
    }
    connect(mRadioGroup, &cRadioButtonContainer::SelectedIndexChanged, this,
            &cChannelColourSelectWidget::RadioSelectionChanged);
    connect(mRadioGroup, QOverload<UBYTE>::of(&cRadioButtonContainer::UserButtonSelection), this,
            &cChannelColourSelectWidget::UserRadioSelection);
    CreateColourButtons();
}

cChannelColourSelectWidget::~cChannelColourSelectWidget()
{
    for (size_t index = 0; index < mButtons.size(); ++index)
    {
        // The child buttons are deleted later, by the QWidget destructor, so they must let go of
        // their images before these are freed.
        mButtons[index]->SetSwitchImages(nullptr);
        delete mSwitchImages[index];
    }
}

void cChannelColourSelectWidget::SetSelectedColour(eRGBLEDColours colour)
{
    // The colour's value serves directly as the button index, which relies on COLOURS being in the
    // order of the values, from 0.
    mRadioGroup->SetSelectedButtonIndex(UBYTE(colour));
    for (int index = 0; index < kNumberOfButtons; ++index)
    {
        // A colour outside 0 to 7 matches no button and turns every glow off.
        GlowOf(mButtons[size_t(index)])->setEnabled(index == int(colour));
    }
}

eRGBLEDColours cChannelColourSelectWidget::GetSelectedColour() const
{
    return eRGBLEDColours(mRadioGroup->GetSelectedIndex());
}

void cChannelColourSelectWidget::SetButtonSize(int size)
{
    // A size of 30 gives 295 by 50. The screen scaling factor is not applied here.
    setFixedSize(kNumberOfButtons * size + 55, size + 20);
}

bool cChannelColourSelectWidget::IsGlowing(int index) const
{
    return GlowOf(mButtons[size_t(index)])->isEnabled();
}

QSize cChannelColourSelectWidget::minimumSizeHint() const
{
    const double scale = cScreenScaling::GetScalingFactor();
    // Rounded to the nearest pixel: at scale 1.5 the width 532.5 becomes 533 and the height 60.
    return QSize(int(std::lround(kMinimumWidth * scale)), int(std::lround(kMinimumHeight * scale)));
}

void cChannelColourSelectWidget::UserRadioSelection(UBYTE index)
{
    if (index >= kNumberOfButtons)
    {
        DEBUG_ERR_TRACE("Too many buttons");
        return;
    }
    emit UserColourSelection(COLOURS[index]);
}

void cChannelColourSelectWidget::RadioSelectionChanged(UBYTE index)
{
    if (index >= kNumberOfButtons)
    {
        DEBUG_ERR_TRACE("Too many buttons");
        return;
    }
    emit ColourSelectionChanged(COLOURS[index]);
}

void cChannelColourSelectWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CreateColourButtons();
}

void cChannelColourSelectWidget::CreateColourButtons()
{
    const double scale = cScreenScaling::GetScalingFactor();
    // Takes the seven gaps and both outer margins off the width and gives each button an eighth of
    // the rest. At scale 1 and width 355 that is 355 - 35 - 20 = 300, then 37.5, cut to 37.
    mButtonWidth = int((width() - (kNumberOfButtons - 1) * MARGIN * scale - 2 * kOuterMargin * scale) * 0.125);
    mButtonHeight = int(height() - 2 * kOuterMargin * scale);
    // Must follow the two size calculations, because the images are drawn at the new button size.
    CreateSwitchImages();
    for (int index = 0; index < kNumberOfButtons; ++index)
    {
        cSwitchWidget* const button = mButtons[size_t(index)];
        button->SetSwitchImages(mSwitchImages[size_t(index)]);
        // A narrow widget gives negative sizes: width 40 at scale 1 gives -15 * 0.125, cut to -1,
        // which is raised to 0 here.
        button->setFixedSize(qMax(mButtonWidth, 0), qMax(mButtonHeight, 0));
        // At scale 1 with buttons 37 wide, button 2 starts at 74 + 10 + 10 = 94.
        button->move(int(index * mButtonWidth + index * MARGIN * scale + kOuterMargin * scale),
                     int(kOuterMargin * scale));
    }
}

void cChannelColourSelectWidget::CreateSwitchImages()
{
    for (int index = 0; index < kNumberOfButtons; ++index)
    {
        const QColor colour = cProjectUIUtility::GetQColour(COLOURS[size_t(index)]);
        std::array<QImage, 2>& images = mImages[size_t(index)];
        images[0] = CreateColourButtonPixmap(colour, 0);
        images[1] = CreateColourButtonPixmap(colour, 1);
        auto* const set = new cSwitchImages(2);
        set->SetPixmap(0, cSwitchImages::UP, images[0]);
        set->SetPixmap(1, cSwitchImages::UP, images[1]);
        // The down and disabled images are made from the UP ones, so both UP images must be set
        // before this.
        cProjectUIUtility::SetDownPixmapsFromUpPixmaps(set, kDownDarkening);
        cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(set);
        // The button leaves the old set before it goes.
        mButtons[size_t(index)]->SetSwitchImages(set);
        // Null on the first pass, when delete does nothing.
        delete mSwitchImages[size_t(index)];
        mSwitchImages[size_t(index)] = set;
    }
}

QImage cChannelColourSelectWidget::CreateColourButtonPixmap(const QColor& colour, int state) const
{
    // At least 1 by 1, since a painter cannot draw on an empty image.
    const QSize size(qMax(mButtonWidth, 1), qMax(mButtonHeight, 1));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const double scale = cScreenScaling::GetScalingFactor();
    // The selected image has a rim twice as thick: 3 instead of 1.5 at scale 1.5.
    const double pen = state == 0 ? scale : state == 1 ? 2 * scale : 0;
    QPainter painter(&image);
    cDrawingUtility::SetHighQuality(painter);
    painter.setPen(QPen(RimStyle().CreateBrush(QSizeF(size)), pen, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(colour);
    // A stroke is centred on its outline, so the inset keeps the rim inside the image. With size
    // 37 by 20 and pen 2 the ellipse is 33 by 16, and its rim reaches 1 pixel beyond that.
    painter.drawEllipse(QRectF(pen, pen, size.width() - 2 * pen, size.height() - 2 * pen));
    return image;
}
