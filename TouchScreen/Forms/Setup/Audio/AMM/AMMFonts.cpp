#include "TouchScreen/Forms/Setup/Audio/AMM/AMMFonts.h"

#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QFontMetrics>

namespace
{
const QColor kLabelColour(255, 255, 255);
const QColor kDisabledLabelColour(120, 120, 120);
// The label's room inside its switch: the switch's edges, and the label's own inset.
constexpr int kLabelMargin = 8;
} // namespace

sFontStyle nAMMFonts::Exo(int designFont, const QColor& colour)
{
    if (cProjectFontManager::HasInstance())
    {
        if (sScaledFont* const font = cProjectFontManager::Instance()->ScaledEntryOf(designFont))
        {
            return sFontStyle{font, &colour};
        }
    }
    sFontStyle style = cFontManager::HasInstance() ? cFontManager::Instance()->mStyle12White : sFontStyle{};
    style.mColour = &colour;
    return style;
}

void nAMMFonts::SetSwitchFace(cSwitchWidget* widget, cAMMImages::eSwitchSet set)
{
    if (widget == nullptr)
    {
        return;
    }
    widget->SetSwitchImages(cAMMImages::ForHolder()->GetSwitchSet(set));
    // A label too wide for its switch (the narrow best-mic switch's) takes the smaller label font.
    const QString text = cAMMImages::LabelOf(set);
    const sFontStyle wide = Exo(kExo11Bold, kLabelColour);
    const QFont font = wide.mFont != nullptr ? wide.mFont->mFont : widget->font();
    const int design = QFontMetrics(font).horizontalAdvance(text) + kLabelMargin > widget->width() ? kExo8Bold : kExo11Bold;
    const sFontStyle label = Exo(design, kLabelColour);
    widget->SetFonts(label, label, Exo(design, kDisabledLabelColour));
    widget->SetLabelText(text);
    widget->GetLabel()->SetAlignment(Qt::AlignCenter);
    // The choice above is made at the console's size; where the program draws at its own factor the
    // switch and its font shrink by different roundings, and the label steps down until it fits.
    widget->GetLabel()->SetShrinkToFit(true);
}

cSwitchWidget* nAMMFonts::NewSwitch(QWidget* parent, cAMMImages::eSwitchSet set, const QRect& geometry,
                                    const QString& name)
{
    auto* const widget = new cSwitchWidget(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    SetSwitchFace(widget, set);
    return widget;
}

cTextDisplay* nAMMFonts::LabelLogo(cImageWidget* logo, cAMMImages::ePicture picture)
{
    if (logo == nullptr)
    {
        return nullptr;
    }
    auto* const label = new cTextDisplay(cAMMImages::LogoLabelOf(picture), Exo(kExo11Bold, kLabelColour), logo);
    label->setObjectName(logo->objectName() + QStringLiteral("Label"));
    label->setGeometry(logo->rect());
    label->SetAlignment(Qt::AlignCenter);
    // The logos are only as high as their capitals: where the program draws at its own factor the
    // font's line is taller than the logo, and the label steps down until it fits.
    label->SetShrinkToFit(true);
    return label;
}
