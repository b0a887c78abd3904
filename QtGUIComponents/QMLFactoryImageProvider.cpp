/*
 * Turns an image id from QML into a painted picture by walking one ordered rule table.
 * requestImage strips an optional prefix, takes the first rule whose key matches and passes it to
 * Apply, which runs the rule's painter or picks one from further words in the id. An id that no
 * rule matches is traced and comes back as a magenta block. The table is constant and the
 * functions keep no state between calls, so concurrent requests share nothing written here.
 */
#include "QtGUIComponents/QMLFactoryImageProvider.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include <QColor>
#include <QQmlEngine>

namespace
{
using tFactory = cProjectGraphicsFactory;

// What a rule does with the id once it matches.
enum class eAction
{
    PAINT,         // the painter, the whole id, the requested size
    PAINT_AFTER,   // the painter, the id after mSkip characters
    PAINT_FIXED,   // the painter, the whole id, at 40 x 20
    RTA_FILL,      // no painter: a plain fill
    FADER,         // knob, background or nothing
    PROGRESS_BAR,  // background or bar
};

// The containment test lets a key match in the middle of an id, so row order decides between
// overlapping keys: "TINY_GR_METER" also contains "GR_METER", but its own row comes earlier and
// sends it to MeterGradient instead of ScaledMeter.
enum class eTest
{
    BEGINS,
    CONTAINS,
};

using tGetImage = QImage (*)(QSize, const QString&);

// Gives each painter type a plain function with the one signature of tGetImage, so that the
// constant table can hold its address.
template <class tPainter>
QImage Get(QSize size, const QString& style)
{
    return tProjectGraphicsFactory::GetImage<tPainter>(size, style);
}

struct sRule
{
    eTest mTest;
    const char* mKey;
    eAction mAction;
    // Null for RTA_FILL, FADER and PROGRESS_BAR, so Apply must not call it for those actions.
    tGetImage mPainter;
    // Read for PAINT_AFTER alone, and to be kept in step with the key. The 7 for "BUTTON" covers
    // its six letters and one separator: "BUTTON_X" reaches the painter as "X". The 25 for
    // "METER_BORDERED_BACKGROUND" is exactly the key's length, so whatever follows the key is
    // passed on whole.
    int mSkip;
};

// In order: where one key begins another the longer comes first, and the containment rows come
// before every later row.
constexpr sRule kRules[] = {
    {eTest::BEGINS, "ICON", eAction::PAINT, &Get<tFactory::Icon>, 0},
    {eTest::BEGINS, "CELL_STEREO", eAction::PAINT, &Get<tFactory::Cell>, 0},
    {eTest::BEGINS, "CELL", eAction::PAINT, &Get<tFactory::Cell>, 0},
    {eTest::BEGINS, "SLIDER", eAction::PAINT_FIXED, &Get<tFactory::ListboxSlider>, 0},
    {eTest::BEGINS, "METER_BORDERED_BACKGROUND", eAction::PAINT_AFTER, &Get<tFactory::MeterBorderedBackground>, 25},
    {eTest::CONTAINS, "GEQ_RTA", eAction::RTA_FILL, nullptr, 0},
    {eTest::CONTAINS, "TINY_GR_METER", eAction::PAINT, &Get<tFactory::MeterGradient>, 0},
    {eTest::CONTAINS, "TINY_GREY_GR_METER", eAction::PAINT, &Get<tFactory::MeterGradient>, 0},
    {eTest::CONTAINS, "TINY_METER", eAction::PAINT, &Get<tFactory::MeterGradient>, 0},
    {eTest::CONTAINS, "PEAK_HOLD_PEAK_BAND_METER", eAction::PAINT, &Get<tFactory::MeterGradient>, 0},
    {eTest::CONTAINS, "PEAK_HOLD_METER", eAction::PAINT, &Get<tFactory::MeterGradient>, 0},
    {eTest::CONTAINS, "GR_METER", eAction::PAINT, &Get<tFactory::ScaledMeter>, 0},
    {eTest::BEGINS, "METER_STYLE_", eAction::PAINT, &Get<tFactory::ScaledMeter>, 0},
    {eTest::BEGINS, "HISTOGRAM", eAction::PAINT, &Get<tFactory::ScaledMeter>, 0},
    {eTest::BEGINS, "GREY_HISTOGRAM", eAction::PAINT, &Get<tFactory::ScaledMeter>, 0},
    {eTest::BEGINS, "METER_STEREO_STYLE_", eAction::PAINT, &Get<tFactory::ScaledStereoMeter>, 0},
    {eTest::BEGINS, "METER_SCALE", eAction::PAINT, &Get<tFactory::SeparateMeterScale>, 0},
    {eTest::BEGINS, "BUTTON", eAction::PAINT_AFTER, &Get<tFactory::ButtonPixmap>, 7},
    {eTest::BEGINS, "TAB", eAction::PAINT, &Get<tFactory::TabBackground>, 0},
    {eTest::BEGINS, "ROTARY_DIAL", eAction::PAINT, &Get<tFactory::RotaryDial>, 0},
    {eTest::BEGINS, "ROTARY", eAction::PAINT, &Get<tFactory::Rotary>, 0},
    {eTest::BEGINS, "VALUE", eAction::PAINT, &Get<tFactory::ValueWidgetBase>, 0},
    {eTest::BEGINS, "PANEL", eAction::PAINT, &Get<tFactory::Panel>, 0},
    {eTest::BEGINS, "PAN", eAction::PAINT, &Get<tFactory::PanWidgetBase>, 0},
    {eTest::BEGINS, "LIST_SELECTION_HANDLE", eAction::PAINT, &Get<tFactory::ListSelectionWidgetHandle>, 0},
    {eTest::BEGINS, "LIST_SELECTION", eAction::PAINT, &Get<tFactory::ListSelectionWidgetBase>, 0},
    {eTest::BEGINS, "LIST_ITEM", eAction::PAINT, &Get<tFactory::ListboxItemBackground>, 0},
    {eTest::BEGINS, "LIST_BOX_BACKGROUND", eAction::PAINT, &Get<tFactory::ListboxBackground>, 0},
    {eTest::BEGINS, "FX_BUTTON_LOGO_OFF", eAction::PAINT, &Get<tFactory::Icon>, 0},
    {eTest::BEGINS, "COPY_INDICATOR_ICON", eAction::PAINT, &Get<tFactory::Icon>, 0},
    {eTest::BEGINS, "PASTE_INDICATOR_ICON", eAction::PAINT, &Get<tFactory::Icon>, 0},
    {eTest::BEGINS, "RESET_INDICATOR_ICON", eAction::PAINT, &Get<tFactory::Icon>, 0},
    {eTest::BEGINS, "WHITE_LOCK", eAction::PAINT, &Get<tFactory::Icon>, 0},
    {eTest::BEGINS, "LISTEN_INDICATOR_ICON", eAction::PAINT, &Get<tFactory::Icon>, 0},
    {eTest::BEGINS, "FADER_STYLE_", eAction::FADER, nullptr, 0},
    {eTest::BEGINS, "EDITOR_ARROW", eAction::PAINT, &Get<tFactory::EditorArrow>, 0},
    {eTest::BEGINS, "GLOW_EFFECT", eAction::PAINT, &Get<tFactory::SelectionGlow>, 0},
    {eTest::BEGINS, "LED", eAction::PAINT, &Get<tFactory::LED>, 0},
    {eTest::BEGINS, "RADIO_BUTTON", eAction::PAINT, &Get<tFactory::RadioButton>, 0},
    {eTest::BEGINS, "PROGRESS_BAR", eAction::PROGRESS_BAR, nullptr, 0},
    {eTest::BEGINS, "PAGER_DOT", eAction::PAINT, &Get<tFactory::FlickablePagerDot>, 0},
    {eTest::BEGINS, "STEPPED_METER", eAction::PAINT, &Get<tFactory::SteppedMeterFace>, 0},
    {eTest::BEGINS, "SONOGRAM_GRADIENT", eAction::PAINT, &Get<tFactory::SonogramGradient>, 0},
};

bool Matches(const sRule& rule, const QString& id)
{
    const QLatin1String key(rule.mKey);
    // Case counts: "icon" does not match the "ICON" rule.
    return rule.mTest == eTest::BEGINS ? id.startsWith(key, Qt::CaseSensitive) : id.contains(key, Qt::CaseSensitive);
}

QImage Filled(const QSize& size, QRgb pixel)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(pixel);
    return image;
}

QImage RTAFill(const QString& id, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    // Tested before PEAK, so an id holding both words is filled as inactive.
    if (id.contains(QLatin1String("INACTIVE")))
    {
        // Qt's transparent colour on a format without alpha: black.
        image.fill(Qt::transparent);
    }
    else if (id.contains(QLatin1String("PEAK")))
    {
        image.fill(QColor(255, 0, 0));
    }
    else
    {
        image.fill(QColor(0, 255, 0));
    }
    return image;
}

// Runs a matched rule. A null result is still an answer: the caller returns it and tries no later
// rule.
QImage Apply(const sRule& rule, const QString& id, const QSize& requested)
{
    switch (rule.mAction)
    {
    case eAction::PAINT:
        return rule.mPainter(requested, id);
    case eAction::PAINT_AFTER:
        return rule.mPainter(requested, id.mid(rule.mSkip));
    case eAction::PAINT_FIXED:
        // The requested size is ignored here, so the caller reports the size of the image it gets
        // back, not the size asked for.
        return rule.mPainter(QSize(40, 20), id);
    case eAction::RTA_FILL:
        return RTAFill(id, requested);
    case eAction::FADER:
        // KNOB is tested first and wins when the id also holds BACKGROUND.
        if (id.contains(QLatin1String("KNOB")))
        {
            return Get<tFactory::FaderKnob>(requested, id);
        }
        if (id.contains(QLatin1String("BACKGROUND")))
        {
            return Get<tFactory::FaderBackground>(requested, id);
        }
        // A fader id with neither word gives a null image, without the trace or the magenta block
        // of an unmatched id.
        return QImage();
    case eAction::PROGRESS_BAR:
        return id.contains(QLatin1String("BACKGROUND")) ? Get<tFactory::ProgressBarBackground>(requested, id)
                                                         : Get<tFactory::ProgressBar>(requested, id);
    }
    return QImage();
}
} // namespace

// The flag makes the engine load these images off the GUI thread even where the QML Image does not
// ask for asynchronous loading.
cQMLFactoryImageProvider::cQMLFactoryImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image, QQmlImageProviderBase::ForceAsynchronousImageLoading)
{
}

QImage cQMLFactoryImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QString style = id;
    // "BI_" images are drawn at whatever size is asked, even none.
    if (style.startsWith(QLatin1String("BI_")))
    {
        // Removed before the search because most rules test the beginning: "BI_ICON" has to arrive
        // as "ICON" to match, and the painter never sees the prefix.
        style.remove(0, 3);
    }
    else if (requestedSize.width() < 1 || requestedSize.height() < 1)
    {
        // Both sides must be at least 1, so a request for 40 x 0 ends here with a null image and
        // *size left unwritten.
        return QImage();
    }
    for (const sRule& rule : kRules)
    {
        if (Matches(rule, style))
        {
            const QImage image = Apply(rule, style, requestedSize);
            if (size != nullptr)
            {
                *size = image.size();
            }
            return image;
        }
    }
    DEBUG_ERR_TRACE("Unhandled style in cQMLFactoryImageProvider: %s", style.toLocal8Bit().constData());
    if (size != nullptr)
    {
        *size = requestedSize;
    }
    // Opaque magenta, as alpha, red, green, blue: FF, FF, 00, FF. A prefixed id can get here with
    // an empty size, and the result is then a null image.
    return Filled(requestedSize, 0xFFFF00FF);
}

void cQMLFactoryImageProvider::InstallOn(QQmlEngine* engine)
{
    // The name is looked up before anything is allocated, so a repeated call creates no second
    // provider and leaves the installed one in use.
    if (engine == nullptr || engine->imageProvider(QLatin1String(kProviderName)) != nullptr)
    {
        return;
    }
    engine->addImageProvider(QLatin1String(kProviderName), new cQMLFactoryImageProvider());
}
