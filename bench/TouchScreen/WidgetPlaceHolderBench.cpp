// One refresh of a legacy form's placeholder beside the plain code that does
// the same work: a form of the forms' design size (1160 x 892, a grid of
// labels, buttons and sliders) is grabbed and drawn into an image of its size.
// The placeholder's side is what its refresh tick and its paint do: the
// manager's registered widget grabbed into the placeholder's snapshot (with
// its change signal and repaint request), then the item's paint into the
// image. The plain side is QWidget::grab and QPainter::drawImage of the same
// form into the same image. The sides alternate, 101 times quiet and 101 times
// while 15 "yes" processes at nice 19 keep the cores busy; the medians give the
// ratio. Goal: within 1.5x. The load average (uptime) is printed before,
// between and after. Run it under xvfb-run as TouchScreenWidgetPlaceHolderBench
// (Release).
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/ScaleFactor.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/WidgetPlaceHolder.h"
#include "bench/Support/BusyLoad.h"
#include "tests/Support/SilentEventLogger.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kRepetitions = 101;
constexpr int kIterations = 10;
constexpr double kRatioGoal = 1.5;
const QSize kFormSize(1160, 892);

double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A form with the kind of content the legacy forms have: rows of labels, buttons and sliders.
std::unique_ptr<QWidget> MakeForm()
{
    auto form = std::make_unique<QWidget>();
    form->setFixedSize(kFormSize);
    auto* const layout = new QGridLayout(form.get());
    for (int row = 0; row < 12; ++row)
    {
        for (int column = 0; column < 8; ++column)
        {
            QWidget* cell = nullptr;
            switch ((row + column) % 3)
            {
            case 0:
                cell = new QLabel(QStringLiteral("Band %1.%2").arg(row).arg(column), form.get());
                break;
            case 1:
                cell = new QPushButton(QStringLiteral("In %1").arg(column), form.get());
                break;
            default:
                cell = new QSlider(Qt::Horizontal, form.get());
                break;
            }
            layout->addWidget(cell, row, column);
        }
    }
    return form;
}

struct sFigures
{
    double mPlaceHolderMs;
    double mPlainMs;
};

class cBench
{
public:
    cBench() : mTarget(kFormSize, QImage::Format_ARGB32_Premultiplied)
    {
        cUIManagerHolder::CreateInstance();
        mManager = cLegacyWidgetManager::Instance();
        mMainWidget = std::make_unique<QWidget>();
        mMainWidget->resize(1280, 960);
        mManager->SetParentWidget(mMainWidget.get());
        mForm = MakeForm();
        mManager->RegisterWidget(nTouchScreen::Left, cLegacyWidgetManager::InsertAForm, mForm.get());
        mPlaceHolder = std::make_unique<cWidgetPlaceHolder>();
        mPlaceHolder->setSize(QSizeF(kFormSize));
        mPlaceHolder->setPosition(nTouchScreen::Left);
        mPlaceHolder->setWidgetID(cLegacyWidgetManager::InsertAForm);
    }
    ~cBench()
    {
        mPlaceHolder.reset();
        mForm.reset();
        mMainWidget.reset();
        cUIManagerHolder::DeleteInstance();
    }

    // Both sides draw the same form: false when the images differ.
    bool SidesAgree()
    {
        PlaceHolderSide();
        const QImage placeholder = mTarget.copy();
        PlainSide();
        return placeholder == mTarget && !mPlaceHolder->GetPixmap().isNull();
    }

    double Time(bool placeholder)
    {
        const double start = NowMs();
        for (int iteration = 0; iteration < kIterations; ++iteration)
        {
            if (placeholder)
            {
                PlaceHolderSide();
            }
            else
            {
                PlainSide();
            }
        }
        return (NowMs() - start) / kIterations;
    }

    sFigures Measure()
    {
        std::vector<double> placeholder;
        std::vector<double> plain;
        for (int repetition = 0; repetition < kRepetitions; ++repetition)
        {
            // Alternate which side goes first, so that neither always follows the other.
            const bool placeholderFirst = (repetition % 2) == 0;
            const double first = Time(placeholderFirst);
            const double second = Time(!placeholderFirst);
            placeholder.push_back(placeholderFirst ? first : second);
            plain.push_back(placeholderFirst ? second : first);
        }
        return {nBusyLoad::Median(placeholder), nBusyLoad::Median(plain)};
    }

private:
    void PlaceHolderSide()
    {
        mPlaceHolder->Refresh();
        QPainter painter(&mTarget);
        mPlaceHolder->paint(&painter);
    }
    void PlainSide()
    {
        const QImage shot = mForm->grab().toImage();
        QPainter painter(&mTarget);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(kFormSize)), shot);
    }

    QImage mTarget;
    cLegacyWidgetManager* mManager = nullptr;
    std::unique_ptr<QWidget> mMainWidget;
    std::unique_ptr<QWidget> mForm;
    std::unique_ptr<cWidgetPlaceHolder> mPlaceHolder;
};

bool Report(const char* load, const sFigures& figures)
{
    const double ratio = figures.mPlaceHolderMs / figures.mPlainMs;
    const bool met = ratio <= kRatioGoal;
    std::printf("%-5s placeholder refresh %.3f ms, grab and drawImage %.3f ms: %.3fx (goal <= %.1fx): %s\n", load,
                figures.mPlaceHolderMs, figures.mPlainMs, ratio, kRatioGoal, met ? "met" : "MISSED");
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    gScaleFactor = 1.0;
    bool quietMet = false;
    bool busyMet = false;
    {
        cBench bench;
        // Warm both sides: fonts, styles and the first layout of the form.
        if (!bench.SidesAgree() || !bench.SidesAgree())
        {
            std::printf("the placeholder's drawing differs from the plain one\n");
            return 1;
        }
        std::printf("platform %s, form %dx%d, %d repetitions of %d refreshes a load\n",
                    qPrintable(QGuiApplication::platformName()), kFormSize.width(), kFormSize.height(), kRepetitions,
                    kIterations);
        nBusyLoad::Uptime("before");
        const sFigures quiet = bench.Measure();
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const sFigures busy = bench.Measure();
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        quietMet = Report("quiet", quiet);
        busyMet = Report("busy", busy);
    }
    cEventLoggerInterface::SetInstance(nullptr);
    return quietMet && busyMet ? 0 : 2;
}
