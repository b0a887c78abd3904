// Arbitrary style texts through the meter, fader, rotary, value, pan, button, list, tab and
// progress painters, as image ids hand them (gains and numbers between "**", colours after "#",
// JSON meter objects), the button dispatcher included.
//
// Input: a width byte, a height byte (each taken modulo 64, so empty sizes come too), then the
// style as UTF-8.
//
// No input may crash or trap; a painter that paints at the requested size gives an image of that
// size, or a null one (for an empty size, or a style it refuses).
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
using tFactory = cProjectGraphicsFactory;
using tPainter = QImage (*)(QSize, QString);

struct sPainter
{
    const char* mName;
    tPainter mPaint;
    bool mRequestedSize; // false: the painter gives its own size (the 1 x 201 ramp, a square end)
};

const sPainter kPainters[] = {
    {"TabBackground", &tFactory::TabBackground::GetPixmap, true},
    {"TabBar", &tFactory::TabBar::GetPixmap, true},
    {"TabPane", &tFactory::TabPane::GetPixmap, true},
    {"Button", &tFactory::Button::GetPixmap, true},
    {"MeterBorderedBackground", &tFactory::MeterBorderedBackground::GetPixmap, true},
    {"StereoMeterBorderedBackground", &tFactory::StereoMeterBorderedBackground::GetPixmap, true},
    {"MeterGradient", &tFactory::MeterGradient::GetPixmap, true},
    {"StereoMeterGradient", &tFactory::StereoMeterGradient::GetPixmap, true},
    {"ThreeColourMeter", &tFactory::ThreeColourMeter::GetPixmap, true},
    {"UserControlMeter", &tFactory::UserControlMeter::GetPixmap, true},
    {"SonogramGradient", &tFactory::SonogramGradient::GetPixmap, false},
    {"ScaledMeter", &tFactory::ScaledMeter::GetPixmap, true},
    {"ScaledStereoMeter", &tFactory::ScaledStereoMeter::GetPixmap, true},
    {"SeparateMeterScale", &tFactory::SeparateMeterScale::GetPixmap, true},
    {"MeterJsonStyle", &tFactory::MeterJsonStyle::GetPixmap, true},
    {"MeterScale", &tFactory::GetMeterScale, true},
    {"StereoMeterScale", &tFactory::GetStereoMeterScale, true},
    {"FaderKnob", &tFactory::FaderKnob::GetPixmap, true},
    {"FaderSlot", &tFactory::FaderSlot::GetPixmap, true},
    {"FaderBackground", &tFactory::FaderBackground::GetPixmap, true},
    {"ValueWidgetBase", &tFactory::ValueWidgetBase::GetPixmap, true},
    {"PanWidgetBase", &tFactory::PanWidgetBase::GetPixmap, true},
    {"Rotary", &tFactory::Rotary::GetPixmap, true},
    {"RotaryDial", &tFactory::RotaryDial::GetPixmap, true},
    {"ListSelectionWidgetBase", &tFactory::ListSelectionWidgetBase::GetPixmap, true},
    {"ListSelectionWidgetHandle", &tFactory::ListSelectionWidgetHandle::GetPixmap, true},
    {"ListboxBackground", &tFactory::ListboxBackground::GetPixmap, true},
    {"ListboxSlider", &tFactory::ListboxSlider::GetPixmap, true},
    {"ListboxSliderGroove", &tFactory::ListboxSliderGroove::GetPixmap, true},
    {"ListboxItemBackground", &tFactory::ListboxItemBackground::GetPixmap, true},
    {"ListboxItemOverlay", &tFactory::ListboxItemOverlay::GetPixmap, true},
    {"ProgressBarBackground", &tFactory::ProgressBarBackground::GetPixmap, true},
    {"ProgressBar", &tFactory::ProgressBar::GetPixmap, true},
    {"ProgressBarEnd", &tFactory::ProgressBarEnd::GetPixmap, false},
};

void Check(const sPainter& painter, const QImage& image, QSize size, const QString& style)
{
    const bool empty = size.width() <= 0 || size.height() <= 0;
    const bool fits = !painter.mRequestedSize || (empty ? image.isNull() : image.isNull() || image.size() == size);
    if (!fits)
    {
        fprintf(stderr, "PainterStylesFuzz: %s painted %dx%d at %dx%d for \"%s\"\n", painter.mName, image.width(),
                image.height(), size.width(), size.height(), qPrintable(style));
        abort();
    }
}
} // namespace

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static char name[] = "PainterStylesFuzz";
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static int arguments = 3;
    // Kept for the process's life, as the program keeps them.
    static QGuiApplication* const application = new QGuiApplication(arguments, argv);
    static const bool globals = (InitWidgetGraphicsGlobals(1.0f), true);
    (void)application;
    (void)globals;
    if (size < 2)
    {
        return 0;
    }
    const QSize imageSize(data[0] % 64, data[1] % 64);
    const QString style = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), int(size - 2));

    // The pressed and disabled looks ask the frame for their up image: start each input empty.
    tProjectGraphicsFactory::Instance()->ClearCache();
    for (const sPainter& painter : kPainters)
    {
        Check(painter, painter.mPaint(imageSize, style), imageSize, style);
    }
    // The bitmap meters give their file's size; the RTA meter paints at the size asked.
    tFactory::ImageMeter::GetPixmap(style, data[0] & 1);
    Check({"RTAMeter", nullptr, true}, tFactory::RTAMeter::GetPixmap(imageSize, style, data[1] & 1), imageSize, style);
    return 0;
}
