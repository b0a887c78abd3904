// Loading the help: two help viewers (the two screens) each reading a help file of 1000 lines into
// hidden bubbles, beside plain code that makes the same hidden widgets for each line with nothing
// read: a QWidget, its QTextEdit set up as a bubble's text box, and a touch area. The file lies in
// the help folder of a temporary factory data folder (the program restarts itself from there).
// The sides alternate, 21 times quiet and 21 times while 15 "yes" processes at nice 19 keep the
// cores busy; the medians give the ratio and the two viewers' load time. The goals: within 2x of
// the plain widgets, and under 300 ms for both viewers. The load average (uptime) is printed
// before, between and after, and the peak resident set with the two viewers loaded, before the
// plain side has run, and at the end. Run it as QtGUIComponentsHelpViewerBench (Release, offscreen).
#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/HelpFile.h"
#include "QtGUIComponents/Widgets/HelpViewer.h"
#include "bench/Support/BusyLoad.h"
#include "tests/Support/SilentEventLogger.h"
#include "tests/Support/TemporaryFactoryFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kLines = 1000;
constexpr int kViewers = 2;
constexpr int kRepetitions = 21;

constexpr double kRatioGoal = 2.0;
constexpr double kLoadGoalMs = 300.0;

double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A help file as the pages have them: many tags, a few bubbles each, short rich texts.
bool WriteHelpFile()
{
    QDir().mkpath(cFileLocations::HelpDirectory());
    QFile file(cHelpFile::HelpFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        return false;
    }
    for (int line = 0; line < kLines; ++line)
    {
        const QString text = QStringLiteral("|%1|%2|%3|%4|<b>Control %5</b> sets the level of the strip.\\n"
                                            "Touch and hold to reset it; touch this note to close it.\n")
                                 .arg(100 + line % 1500)
                                 .arg(50 + line % 900)
                                 .arg(300 + line % 1400)
                                 .arg(80 + line % 850)
                                 .arg(line);
        const QByteArray bytes = (QStringLiteral("Page%1").arg(line % 60) + text).toUtf8();
        if (file.write(bytes) != bytes.size())
        {
            return false;
        }
    }
    return file.flush();
}

// The viewers' side: both screens' viewers, each loading the whole file.
double LoadViewers(QWidget& parent, std::vector<std::unique_ptr<cHelpViewer>>& viewers)
{
    const double start = NowMs();
    for (int screen = 0; screen < kViewers; ++screen)
    {
        viewers.push_back(std::make_unique<cHelpViewer>(nTouchScreen::ePosition(screen), &parent));
    }
    return NowMs() - start;
}

// The plain side: the same widgets for every line, as a bubble sets them up while hidden (its text
// box gets its style sheet when first shown), with nothing read.
double MakePlainWidgets(QWidget& parent, std::vector<std::unique_ptr<QWidget>>& holders)
{
    const QFont font = cFontManager::Instance()->mScaledFonts[cFontManager::kStandardFontSlot].mFont;
    const double start = NowMs();
    for (int screen = 0; screen < kViewers; ++screen)
    {
        holders.push_back(std::make_unique<QWidget>(&parent));
        for (int line = 0; line < kLines; ++line)
        {
            QWidget* const widget = new QWidget(holders.back().get());
            QTextEdit* const text = new QTextEdit(widget);
            text->setLineWrapMode(QTextEdit::NoWrap);
            text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            text->setAcceptRichText(false);
            text->setReadOnly(true);
            text->setFocusPolicy(Qt::NoFocus);
            text->setContentsMargins(0, 0, 0, 0);
            text->setFont(font);
            widget->setAttribute(Qt::WA_AcceptTouchEvents);
            new QWidget(widget);
            widget->setVisible(false);
        }
    }
    return NowMs() - start;
}

struct sFigures
{
    double mViewersMs;
    double mPlainMs;
};

sFigures Measure(QWidget& parent)
{
    std::vector<double> viewers;
    std::vector<double> plain;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
    {
        const bool viewersFirst = (repetition % 2) == 0;
        for (int side = 0; side < 2; ++side)
        {
            std::vector<std::unique_ptr<cHelpViewer>> loaded;
            std::vector<std::unique_ptr<QWidget>> holders;
            if ((side == 0) == viewersFirst)
            {
                viewers.push_back(LoadViewers(parent, loaded));
            }
            else
            {
                plain.push_back(MakePlainWidgets(parent, holders));
            }
        }
    }
    return {Median(viewers), Median(plain)};
}

bool Report(const char* load, const sFigures& figures)
{
    const double ratio = figures.mViewersMs / figures.mPlainMs;
    const bool met = ratio <= kRatioGoal && figures.mViewersMs < kLoadGoalMs;
    std::printf("%-5s two viewers %.1f ms, plain widgets %.1f ms: %.2fx (goal <= %.0fx, < %.0f ms): %s\n", load,
                figures.mViewersMs, figures.mPlainMs, ratio, kRatioGoal, kLoadGoalMs, met ? "met" : "MISSED");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    RunFromTemporaryFactoryFolder(argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    int result = 1;
    {
        QApplication application(argc, argv);
        InitWidgetGraphicsGlobals(1.0f);
        QWidget parent;
        if (!WriteHelpFile())
        {
            std::printf("could not write %s\n", qPrintable(cHelpFile::HelpFilePath()));
            RemoveTemporaryFactoryFolder();
            return 1;
        }
        int bubbles = 0;
        {
            std::vector<std::unique_ptr<cHelpViewer>> loaded;
            LoadViewers(parent, loaded);
            bubbles = int(loaded[0]->GetHelpBubbles().size() + loaded[1]->GetHelpBubbles().size());
        }
        std::printf("%d lines, %d bubbles in two viewers; peak resident set with them loaded %.1f MiB\n", kLines,
                    bubbles, nBusyLoad::PeakRSSMiB());
        if (bubbles != kViewers * kLines)
        {
            std::printf("the viewers did not read every line\n");
            RemoveTemporaryFactoryFolder();
            return 1;
        }
        {
            // The plain side once, untimed, as the viewers' first load above was: the first use of
            // each class, style and font.
            std::vector<std::unique_ptr<QWidget>> warmPlain;
            MakePlainWidgets(parent, warmPlain);
        }
        nBusyLoad::Uptime("before");
        const sFigures quiet = Measure(parent);
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const sFigures busy = Measure(parent);
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        const bool quietMet = Report("quiet", quiet);
        const bool busyMet = Report("busy", busy);
        std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
        UnInitWidgetGraphicsGlobals();
        result = quietMet && busyMet ? 0 : 2;
    }
    cEventLoggerInterface::SetInstance(nullptr);
    RemoveTemporaryFactoryFolder();
    return result;
}
