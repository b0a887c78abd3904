#include "QtGUIComponents/QMLFactoryImageProvider.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include <QColor>

namespace
{
using tFactory = tProjectGraphicsFactory;
using tPaint = QImage (*)(QSize, const QString&);
using tPainters = cProjectGraphicsFactory;

enum class eMatch
{
    BEGINS,
    CONTAINS,
};

// One rule of the dispatch; the first that matches decides. A rule whose painter is null is
// handled by its own code below (by its key).
struct sRule
{
    eMatch mMatch;
    const char* mKey;
    tPaint mPaint;
    // Characters taken off the front of the id before it is the painter's style.
    int mDropCharacters;
};

// In order: where one key begins another, the longer comes first, and the containment rules come
// before every later prefix (a "BUTTON" id that contains "GR_METER" is a meter).
const sRule kRules[] = {
    {eMatch::BEGINS, "ICON", &tFactory::GetImage<tPainters::Icon>, 0},
    {eMatch::BEGINS, "CELL_STEREO", &tFactory::GetImage<tPainters::Cell>, 0},
    {eMatch::BEGINS, "CELL", &tFactory::GetImage<tPainters::Cell>, 0},
    {eMatch::BEGINS, "SLIDER", nullptr, 0},
    {eMatch::BEGINS, "METER_BORDERED_BACKGROUND", &tFactory::GetImage<tPainters::MeterBorderedBackground>, 25},
    {eMatch::CONTAINS, "GEQ_RTA", nullptr, 0},
    {eMatch::CONTAINS, "TINY_GR_METER", &tFactory::GetImage<tPainters::MeterGradient>, 0},
    {eMatch::CONTAINS, "TINY_GREY_GR_METER", &tFactory::GetImage<tPainters::MeterGradient>, 0},
    {eMatch::CONTAINS, "TINY_METER", &tFactory::GetImage<tPainters::MeterGradient>, 0},
    {eMatch::CONTAINS, "PEAK_HOLD_PEAK_BAND_METER", &tFactory::GetImage<tPainters::MeterGradient>, 0},
    {eMatch::CONTAINS, "PEAK_HOLD_METER", &tFactory::GetImage<tPainters::MeterGradient>, 0},
    {eMatch::CONTAINS, "GR_METER", &tFactory::GetImage<tPainters::ScaledMeter>, 0},
    {eMatch::BEGINS, "METER_STYLE_", &tFactory::GetImage<tPainters::ScaledMeter>, 0},
    {eMatch::BEGINS, "HISTOGRAM", &tFactory::GetImage<tPainters::ScaledMeter>, 0},
    {eMatch::BEGINS, "GREY_HISTOGRAM", &tFactory::GetImage<tPainters::ScaledMeter>, 0},
    {eMatch::BEGINS, "METER_STEREO_STYLE_", &tFactory::GetImage<tPainters::ScaledStereoMeter>, 0},
    {eMatch::BEGINS, "METER_SCALE", &tFactory::GetImage<tPainters::SeparateMeterScale>, 0},
    {eMatch::BEGINS, "BUTTON", &tFactory::GetImage<tPainters::ButtonPixmap>, 7},
    {eMatch::BEGINS, "TAB", &tFactory::GetImage<tPainters::TabBackground>, 0},
    {eMatch::BEGINS, "ROTARY_DIAL", &tFactory::GetImage<tPainters::RotaryDial>, 0},
    {eMatch::BEGINS, "ROTARY", &tFactory::GetImage<tPainters::Rotary>, 0},
    {eMatch::BEGINS, "VALUE", &tFactory::GetImage<tPainters::ValueWidgetBase>, 0},
    {eMatch::BEGINS, "PANEL", &tFactory::GetImage<tPainters::Panel>, 0},
    {eMatch::BEGINS, "PAN", &tFactory::GetImage<tPainters::PanWidgetBase>, 0},
    {eMatch::BEGINS, "LIST_SELECTION_HANDLE", &tFactory::GetImage<tPainters::ListSelectionWidgetHandle>, 0},
    {eMatch::BEGINS, "LIST_SELECTION", &tFactory::GetImage<tPainters::ListSelectionWidgetBase>, 0},
    {eMatch::BEGINS, "LIST_ITEM", &tFactory::GetImage<tPainters::ListboxItemBackground>, 0},
    {eMatch::BEGINS, "LIST_BOX_BACKGROUND", &tFactory::GetImage<tPainters::ListboxBackground>, 0},
    {eMatch::BEGINS, "FX_BUTTON_LOGO_OFF", &tFactory::GetImage<tPainters::Icon>, 0},
    {eMatch::BEGINS, "COPY_INDICATOR_ICON", &tFactory::GetImage<tPainters::Icon>, 0},
    {eMatch::BEGINS, "PASTE_INDICATOR_ICON", &tFactory::GetImage<tPainters::Icon>, 0},
    {eMatch::BEGINS, "RESET_INDICATOR_ICON", &tFactory::GetImage<tPainters::Icon>, 0},
    {eMatch::BEGINS, "WHITE_LOCK", &tFactory::GetImage<tPainters::Icon>, 0},
    {eMatch::BEGINS, "LISTEN_INDICATOR_ICON", &tFactory::GetImage<tPainters::Icon>, 0},
    {eMatch::BEGINS, "FADER_STYLE_", nullptr, 0},
    {eMatch::BEGINS, "EDITOR_ARROW", &tFactory::GetImage<tPainters::EditorArrow>, 0},
    {eMatch::BEGINS, "GLOW_EFFECT", &tFactory::GetImage<tPainters::SelectionGlow>, 0},
    {eMatch::BEGINS, "LED", &tFactory::GetImage<tPainters::LED>, 0},
    {eMatch::BEGINS, "RADIO_BUTTON", &tFactory::GetImage<tPainters::RadioButton>, 0},
    {eMatch::BEGINS, "PROGRESS_BAR", nullptr, 0},
    {eMatch::BEGINS, "PAGER_DOT", &tFactory::GetImage<tPainters::FlickablePagerDot>, 0},
    {eMatch::BEGINS, "SONOGRAM_GRADIENT", &tFactory::GetImage<tPainters::SonogramGradient>, 0},
};

const sRule* FindRule(const QString& id)
{
    for (const sRule& rule : kRules)
    {
        const QLatin1String key(rule.mKey);
        if (rule.mMatch == eMatch::BEGINS ? id.startsWith(key) : id.contains(key))
        {
            return &rule;
        }
    }
    return nullptr;
}

QImage Filled(QSize size, QRgb pixel)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(pixel);
    return image;
}

// The rules that pick by more than their key.
QImage PaintSpecial(const QString& key, const QString& id, QSize requested)
{
    if (key == QLatin1String("SLIDER"))
    {
        return tFactory::GetImage<tPainters::ListboxSlider>(QSize(40, 20), id);
    }
    if (key == QLatin1String("GEQ_RTA"))
    {
        QImage image(requested, QImage::Format_RGB32);
        if (id.contains(QLatin1String("INACTIVE")))
        {
            image.fill(Qt::transparent);
        }
        else
        {
            image.fill(id.contains(QLatin1String("PEAK")) ? QColor(255, 0, 0) : QColor(0, 255, 0));
        }
        return image;
    }
    if (key == QLatin1String("FADER_STYLE_"))
    {
        if (id.contains(QLatin1String("KNOB")))
        {
            return tFactory::GetImage<tPainters::FaderKnob>(requested, id);
        }
        if (id.contains(QLatin1String("BACKGROUND")))
        {
            return tFactory::GetImage<tPainters::FaderBackground>(requested, id);
        }
        return QImage();
    }
    // "PROGRESS_BAR"
    return id.contains(QLatin1String("BACKGROUND")) ? tFactory::GetImage<tPainters::ProgressBarBackground>(requested, id)
                                                    : tFactory::GetImage<tPainters::ProgressBar>(requested, id);
}
} // namespace

cQMLFactoryImageProvider::cQMLFactoryImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading)
{
}

QImage cQMLFactoryImageProvider::requestImage(const QString& requestId, QSize* size, const QSize& requestedSize)
{
    QString id = requestId;
    // "BI_" hands the requested size on as it is, even an invalid one.
    if (id.startsWith(QLatin1String("BI_")))
    {
        id.remove(0, 3);
    }
    else if (requestedSize.width() < 1 || requestedSize.height() < 1)
    {
        return QImage();
    }
    QImage image;
    const sRule* const rule = FindRule(id);
    if (rule == nullptr)
    {
        DEBUG_ERR_TRACE("Unhandled style in cQMLFactoryImageProvider: %s", qPrintable(id));
        image = Filled(requestedSize, 0xFFFF00FF);
    }
    else if (rule->mPaint == nullptr)
    {
        image = PaintSpecial(QLatin1String(rule->mKey), id, requestedSize);
    }
    else
    {
        image = rule->mPaint(requestedSize, id.mid(rule->mDropCharacters));
    }
    if (size != nullptr)
    {
        *size = rule == nullptr ? requestedSize : image.size();
    }
    return image;
}
