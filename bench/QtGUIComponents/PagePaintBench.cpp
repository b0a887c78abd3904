// A cold paint of one channel-processing page: every image that the page's preamp, filter, EQ,
// gate and compressor sections show (panels, meters with their scales, the fader, rotaries and
// value boxes, switch faces, icons and LEDs) at scale 1, once through the graphics factory and
// once by calling the same painters directly on the same sizes and styles, with no key, cache or
// request log. Cold: the factory's cache is cleared before each side of each repetition (the
// button painters that derive a pressed look ask the frame for the up image on both sides, so
// both start from the same empty cache). Nothing else is cold: the painters' one-time gradients,
// textures, resources and fonts are made by painting the whole page once directly and once
// through the factory before anything is timed, so the two sides compare like with like.
// The sides alternate, 101 times quiet and 101 times while 15 "yes" processes at nice 19 keep the
// cores busy; the medians give the ratio and the factory's page time. The goals: the factory
// within 1.2x of the direct painters, and under 150 ms a page. The load average (uptime) is
// printed before, between and after. Run it as QtGUIComponentsPagePaintBench (Release, offscreen).
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "bench/Support/BusyLoad.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
using tFactory = cProjectGraphicsFactory;
constexpr int kRepetitions = 101;
constexpr double kRatioGoal = 1.2;
constexpr double kPageGoalMs = 150.0;

// One image of the page: the painter through the frame and called directly.
struct sRow
{
    QImage (*mThroughFactory)(QSize, const QString&);
    QImage (*mDirect)(QSize, QString);
    QSize mSize;
    QString mStyle;
};

template <class tPainter>
sRow Row(QSize size, const char* style)
{
    return {[](QSize rowSize, const QString& text) { return tProjectGraphicsFactory::GetImage<tPainter>(rowSize, text); },
            &tPainter::GetPixmap, size, QLatin1String(style)};
}

std::vector<sRow> ProcessingPage()
{
    const char* const inputMeter = "METER_STEREO_STYLE_DEFAULT LEFT Min:**-12288** Max:**4608** ACTIVE_LINE_SCALE";
    const char* const inputMeterRight = "METER_STEREO_STYLE_DEFAULT RIGHT Min:**-12288** Max:**4608** ACTIVE_LINE_SCALE";
    return {
        // The page's background and the five section panels with their title bars.
        Row<tFactory::Panel>(QSize(1280, 640), "DEFAULT"),
        Row<tFactory::Panel>(QSize(200, 600), "TITLE"),  // preamp
        Row<tFactory::Panel>(QSize(220, 600), "TITLE_SIDE"), // filters
        Row<tFactory::Panel>(QSize(400, 600), "TITLE_TWO_LINE"), // EQ
        Row<tFactory::Panel>(QSize(210, 600), "PANEL"), // gate
        Row<tFactory::Panel>(QSize(250, 600), "DEFAULT_TOP"), // compressor
        // Input meter pair: bordered halves, their gradients and the scale between them.
        Row<tFactory::StereoMeterBorderedBackground>(QSize(12, 300), inputMeter),
        Row<tFactory::StereoMeterBorderedBackground>(QSize(12, 300), inputMeterRight),
        Row<tFactory::ScaledStereoMeter>(QSize(10, 296), inputMeter),
        Row<tFactory::ScaledStereoMeter>(QSize(10, 296), inputMeterRight),
        Row<tFactory::SeparateMeterScale>(QSize(30, 296), inputMeter),
        // Gate and compressor: gain-reduction meters and the threshold meters beside their rotaries.
        Row<tFactory::MeterBorderedBackground>(QSize(14, 200), "GR_METER Mono Min:**-10240** Max:**0** ACTIVE_LINE_SCALE"),
        Row<tFactory::MeterGradient>(QSize(10, 196), "GR_METER Mono Min:**-10240** Max:**0** ACTIVE_LINE_SCALE"),
        Row<tFactory::ThreeColourMeter>(QSize(10, 200), "SQUARE_THRESHOLD_FOCUSED_METER Min:**-18432** Max:**4608** "),
        Row<tFactory::ThreeColourMeter>(QSize(10, 200), "SQUARE_THREE_COLOUR_METER Min:**-18432** Max:**4608** "),
        // The channel fader: background with its scale, slot and knob.
        Row<tFactory::FaderBackground>(QSize(60, 300), "FADER_STYLE_DEFAULT ACTIVE"),
        Row<tFactory::FaderSlot>(QSize(40, 300), "FADER_STYLE_DEFAULT ACTIVE"),
        Row<tFactory::FaderKnob>(QSize(40, 30), "FADER_STYLE_KNOB_BRUSHED_ALU_FADER_ACTIVE"),
        // Rotaries: gain, HPF and LPF, three EQ bands (gain, frequency, width), threshold,
        // ratio, attack, release, and the lit and unlit dials and the touch glow.
        Row<tFactory::Rotary>(QSize(80, 80), "ROTARY_RED*ON*"),
        Row<tFactory::Rotary>(QSize(80, 80), "ROTARY_BLUE*OFF*"),
        Row<tFactory::Rotary>(QSize(80, 80), "ROTARY_BLUE*ON*"),
        Row<tFactory::Rotary>(QSize(64, 64), "ROTARY_GREEN*ON*"),
        Row<tFactory::Rotary>(QSize(64, 64), "ROTARY_GREEN*OFF*"),
        Row<tFactory::Rotary>(QSize(64, 64), "ROTARY*DISABLED*"),
        Row<tFactory::Rotary>(QSize(72, 72), "ROTARY_ORANGE*ON*"),
        Row<tFactory::RotaryDial>(QSize(80, 80), "ROTARY_DIAL*ON*"),
        Row<tFactory::RotaryDial>(QSize(80, 80), "ROTARY_DIAL*OFF*"),
        Row<tFactory::RotaryDial>(QSize(64, 64), "ROTARY_DIAL*ON*"),
        Row<tFactory::RotaryDial>(QSize(72, 72), "ROTARY_DIAL*ON*"),
        Row<tFactory::SelectionGlow>(QSize(100, 100), "GLOW_EFFECT_ROTARY"),
        // Value boxes under the rotaries: in use, not in use, switched off, with a label.
        Row<tFactory::ValueWidgetBase>(QSize(100, 60), "VALUE_ACTIVE_GREEN"),
        Row<tFactory::ValueWidgetBase>(QSize(100, 60), "VALUE_INACTIVE_GREEN"),
        Row<tFactory::ValueWidgetBase>(QSize(100, 60), "VALUE_DISABLED_GREEN"),
        Row<tFactory::ValueWidgetBase>(QSize(100, 60), "VALUE_INACTIVE_LABEL_BLUE"),
        Row<tFactory::ValueWidgetBase>(QSize(100, 60), "VALUE_ACTIVE_SLIDER_BLUE"),
        // Switches: phantom power, polarity, filter and section ins, on and off and pressed.
        Row<tFactory::Button>(QSize(90, 50), "LATCHING_GREY_RED*ON**UP*"),
        Row<tFactory::Button>(QSize(90, 50), "LATCHING_GREY_RED*OFF**UP*"),
        Row<tFactory::Button>(QSize(90, 50), "LATCHING_GREY_GREEN*ON**UP*"),
        Row<tFactory::Button>(QSize(90, 50), "LATCHING_GREY_GREEN*OFF**UP*"),
        Row<tFactory::Button>(QSize(90, 50), "LATCHING_GREY_GREEN*ON**DOWN*"),
        Row<tFactory::Button>(QSize(90, 50), "LATCHING_GREY_YELLOW*ON**UP*"),
        Row<tFactory::Button>(QSize(90, 50), "LATCHING_DEFAULT*ON**UP*"),
        Row<tFactory::Button>(QSize(90, 50), "LATCHING_DEFAULT*OFF**DOWN*"),
        Row<tFactory::Button>(QSize(120, 50), "MOMENTARY_DEFAULT*ON**DOWN*"),
        Row<tFactory::Button>(QSize(60, 40), "EDITOR_BLUE_RECT_BUTTON *OFF*"),
        Row<tFactory::Button>(QSize(60, 40), "EDITOR_BLUE_RECT_BUTTON *State:1*"),
        // The EQ and filter type icons, and the gate's and compressor's activity LEDs.
        Row<tFactory::Icon>(QSize(32, 32), "ICON_HPASS"),
        Row<tFactory::Icon>(QSize(32, 32), "ICON_LPASS"),
        Row<tFactory::Icon>(QSize(32, 32), "ICON_LF_SHELF"),
        Row<tFactory::Icon>(QSize(32, 32), "ICON_HF_SHELF"),
        Row<tFactory::Icon>(QSize(32, 32), "ICON_BELL"),
        Row<tFactory::LED>(QSize(14, 14), "LED_GREEN *ON*"),
        Row<tFactory::LED>(QSize(14, 14), "LED_GREEN"),
        Row<tFactory::LED>(QSize(14, 14), "LED_YELLOW *ON*"),
        Row<tFactory::LED>(QSize(14, 14), "LED *ON*"),
    };
}

double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Paints the page one way; returns the time and counts the null images.
double PaintPage(const std::vector<sRow>& page, bool throughFactory, int& nullImages)
{
    tProjectGraphicsFactory::Instance()->ClearCache();
    const double start = NowMs();
    for (const sRow& row : page)
    {
        const QImage image = throughFactory ? row.mThroughFactory(row.mSize, row.mStyle) : row.mDirect(row.mSize, row.mStyle);
        nullImages += image.isNull() ? 1 : 0;
    }
    return NowMs() - start;
}

struct sFigures
{
    double mFactoryMs;
    double mDirectMs;
};

sFigures Measure(const std::vector<sRow>& page, int& nullImages)
{
    std::vector<double> factory;
    std::vector<double> direct;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        // Alternate which side goes first, so that neither always follows the other.
        const bool factoryFirst = (repetition % 2) == 0;
        const double first = PaintPage(page, factoryFirst, nullImages);
        const double second = PaintPage(page, !factoryFirst, nullImages);
        factory.push_back(factoryFirst ? first : second);
        direct.push_back(factoryFirst ? second : first);
    }
    return {nBusyLoad::Median(factory), nBusyLoad::Median(direct)};
}

bool Report(const char* load, const sFigures& figures)
{
    const double ratio = figures.mFactoryMs / figures.mDirectMs;
    const bool met = ratio <= kRatioGoal && figures.mFactoryMs < kPageGoalMs;
    std::printf("%-5s factory %.2f ms, direct %.2f ms a page: %.3fx (goal <= %.1fx, < %.0f ms): %s\n", load,
                figures.mFactoryMs, figures.mDirectMs, ratio, kRatioGoal, kPageGoalMs, met ? "met" : "MISSED");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    // No request log: this measures the painting and the cache's miss path.
    unsetenv("OSTRAND_GRAPHICS_LOG");
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    gScaleFactor = 1.0;
    InitWidgetGraphicsGlobals(1.0f);

    const std::vector<sRow> page = ProcessingPage();
    int nullImages = 0;
    // Warm both sides the same way: every one-time gradient, texture, resource and font.
    PaintPage(page, false, nullImages);
    PaintPage(page, true, nullImages);
    int differing = 0;
    for (const sRow& row : page)
    {
        differing += row.mThroughFactory(row.mSize, row.mStyle) == row.mDirect(row.mSize, row.mStyle) ? 0 : 1;
    }
    if (nullImages != 0 || differing != 0)
    {
        std::printf("%d images differ between the sides\n", differing);
        std::printf("%d of the page's %zu images are null: the table names a style no painter knows\n",
                    nullImages / 2, page.size());
        return 1;
    }
    std::printf("one processing page: %zu images, %d repetitions a load\n", page.size(), kRepetitions);

    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(page, nullImages);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(page, nullImages);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);

    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    UnInitWidgetGraphicsGlobals();
    return quietMet && busyMet ? 0 : 2;
}
