// The FX image catalogue's getters that one effect panel (the gated reverb's) calls, on a fresh
// catalogue each round (cold: every picture decoded, the pots built, the three-position switch
// composed and its disabled looks derived), beside plain code loading the same files once each
// and deriving the same pictures; then the same getters again on the filled catalogue (warm).
// Quiet and busy (15 "yes" at nice 19) in one run. Goals: cold within 1.5x of plain, warm under
// 1 ms. Run with QT_QPA_PLATFORM=offscreen.
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/RotaryWidget.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "bench/Support/BusyLoad.h"

#include <QGuiApplication>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tClock = std::chrono::steady_clock;

double Milliseconds(tClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// What the panel's constructor and component builders ask for.
int CatalogueCold(cFXImages& images)
{
    int seen = 0;
    seen += images.GetGatedVerbFXUnitBackground().isNull() ? 0 : 1;
    seen += images.GetBackpanelSystemFXBackground(FX_UNIT_GATED_VERB).isNull() ? 0 : 1;
    seen += images.GetBackpanelInsertFXBackground(FX_UNIT_GATED_VERB).isNull() ? 0 : 1;
    seen += images.GetGatedVerbAffinePot() != nullptr ? 1 : 0;
    seen += images.GetGatedVerb360AffinePot() != nullptr ? 1 : 0;
    seen += images.GetGatedVerbSwitch() != nullptr ? 1 : 0;
    seen += images.GetFXUnitLogo(FX_UNIT_GATED_VERB).isNull() ? 0 : 1;
    seen += images.GetFXUnitBorder().isNull() ? 0 : 1;
    return seen;
}

// The same files, each decoded once, and the same pictures made from them.
struct sPlainSets
{
    QImage mBackground;
    QImage mRear;
    QImage mRearInsert;
    sAffinePotImages mPointer;
    sAffinePotImages mGrating;
    std::unique_ptr<cSwitchImages> mSwitch;
};

int Plain(sPlainSets& sets, const QImage& logo, const QImage& border)
{
    const QString folder = QStringLiteral(":/FXImages/GatedVerb/");
    sets.mBackground = QImage(folder + "GatedVerbFXUnitBackground.png");
    sets.mRear = QImage(folder + "GatedVerb_Rear.png");
    sets.mRearInsert = QImage(folder + "GatedVerb_Rear_02.png");
    const QImage rotary(folder + "GV_Rotary.png");
    const QImage rotaryOn(folder + "GV_Rotary_ON.png");
    sets.mPointer.mOffImage = rotary;
    sets.mPointer.mOnImage = rotaryOn;
    sets.mPointer.mDisabledImage = rotary;
    sets.mPointer.mKnobImage = QImage(folder + "GV_Rotary_Pointer.png");
    sets.mGrating = sets.mPointer;
    sets.mGrating.mKnobImage = QImage(folder + "Rotary_Grating.png");
    sets.mGrating.mSteps = 180;
    const QImage on(folder + "GV_LED_ON.png");
    const QImage off(folder + "GV_LED_OFF.png");
    const QImage faces[2] = {QImage(folder + "GV_Switch_UP.png"), QImage(folder + "GV_Switch_Down.png")};
    sets.mSwitch = std::make_unique<cSwitchImages>(3);
    const QPoint leds[3] = {QPoint(39, 5), QPoint(39, 34), QPoint(39, 58)};
    for (UBYTE state = 0; state < 3; ++state)
    {
        for (int look = 0; look < 2; ++look)
        {
            QImage image = faces[look].convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            for (int led = 0; led < 3; ++led)
            {
                painter.drawImage(leds[led], led == state ? on : off);
            }
            painter.end();
            sets.mSwitch->SetPixmap(state, look == 0 ? cSwitchImages::UP : cSwitchImages::DOWN, image);
        }
    }
    cProjectUIUtility::SetDisabledPixmapsFromUpPixmaps(sets.mSwitch.get());
    // The icon and border the catalogue holds from its making, copied as the getters copy them.
    const QImage copies[2] = {logo, border};
    return (sets.mBackground.isNull() ? 0 : 1) + (copies[0].isNull() ? 0 : 1) + (copies[1].isNull() ? 0 : 1) + 5;
}

struct sFigures
{
    double mCatalogue;
    double mPlain;
    double mWarm;
    double mMaking;
};

sFigures Measure(int rounds)
{
    std::vector<double> catalogue;
    std::vector<double> plain;
    std::vector<double> warm;
    std::vector<double> making;
    int seen = 0;
    for (int round = 0; round < rounds; ++round)
    {
        const tClock::time_point made = tClock::now();
        auto images = std::make_unique<cFXImages>();
        making.push_back(Milliseconds(tClock::now() - made));
        const QImage logo = images->GetFXUnitLogo(FX_UNIT_GATED_VERB);
        const QImage border = images->GetFXUnitBorder();

        // Alternate which side goes first, so neither always meets a warmer cache.
        const bool catalogueFirst = round % 2 == 0;
        for (int side = 0; side < 2; ++side)
        {
            if ((side == 0) == catalogueFirst)
            {
                const tClock::time_point start = tClock::now();
                seen += CatalogueCold(*images);
                catalogue.push_back(Milliseconds(tClock::now() - start));
            }
            else
            {
                sPlainSets sets;
                const tClock::time_point start = tClock::now();
                seen += Plain(sets, logo, border);
                plain.push_back(Milliseconds(tClock::now() - start));
            }
        }
        const tClock::time_point start = tClock::now();
        seen += CatalogueCold(*images);
        warm.push_back(Milliseconds(tClock::now() - start));
    }
    if (seen == 0)
    {
        std::printf("nothing loaded\n");
    }
    return {nBusyLoad::Median(catalogue), nBusyLoad::Median(plain), nBusyLoad::Median(warm), nBusyLoad::Median(making)};
}

std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string line;
    std::getline(file, line);
    return line;
}

bool Report(const char* when, const sFigures& figures)
{
    const double ratio = figures.mPlain > 0.0 ? figures.mCatalogue / figures.mPlain : 0.0;
    const bool met = ratio <= 1.5 && figures.mWarm < 1.0;
    std::printf("%-5s catalogue cold %.3f ms, plain %.3f ms, ratio %.2f (goal <= 1.5); warm %.4f ms (goal < 1); "
                "catalogue made in %.3f ms; load %s\n",
                when, figures.mCatalogue, figures.mPlain, ratio, figures.mWarm, figures.mMaking, LoadAverage().c_str());
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    // The resources registered and the decoder loaded before anything is timed.
    {
        cFXImages first;
        CatalogueCold(first);
    }
    constexpr int kRounds = 200;
    Measure(10);
    const bool quiet = Report("quiet", Measure(kRounds));
    const std::vector<pid_t> load = nBusyLoad::Start();
    const bool busy = Report("busy", Measure(kRounds));
    nBusyLoad::Stop(load);
    std::printf("%s\n", quiet && busy ? "goals met" : "GOALS MISSED");
    return quiet && busy ? 0 : 1;
}
