// Project value texts and the QML value interpreter, each beside plain code doing the same work.
// 1. 10^6 values in six mixed project types (delay time, delay distance, meter hold, non-level
//    gain, fader label, decay rate), through the static formatter and through format objects'
//    virtual InterpretValue, beside plain code that does the same arithmetic and writes the texts
//    with QString::number(x, 'f', dp) and units made once. Goal: within 2x of the plain code.
// 2. 2,000 interpreter calls (value and units joined) in those types, from C++ and from a QML
//    function, beside the same formats called directly. Goals: the C++ calls within 1.5x of the
//    direct ones, and the 2,000 QML calls under 8 ms.
// Before timing, every text of the plain and direct code is checked against the formatter's, so
// both sides do the same work. Every benchmark runs quiet, then again beside a busy load of "yes"
// processes at nice 19 on every core, with uptime before, between and after. Release build; the
// defaults give 9 repetitions, interleaved.
#include "JVNet/Core/Convert.h"
#include "QtGUIComponents/ProjectCCFormat.h"
#include "QtGUIComponents/QmlValueInterpreterSingleton.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"

#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/CollectingReporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariant>

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace
{
constexpr int kValues = 1000000;
constexpr int kInterpreterCalls = 2000;

struct sTexts
{
    QString mValue;
    QString mUnits;
};

// The plain code: each type's arithmetic written out, its units made once.
class cPlainTexts
{
public:
    sTexts DelayTime(UWORD value) const
    {
        return {QString::number(double(qint64(value) * 100 / 96) / 100.0, 'f', 2), mMilliseconds};
    }

    sTexts DelayMetres(UWORD value) const
    {
        return {QString::number(double(qint64(value / 96000.0 * 343.0 * 100.0)) / 100.0, 'f', 2), mMetres};
    }

    sTexts FramesToTime(UWORD value) const
    {
        if (value == 500 || value == 65535)
        {
            return {mInfinite, QString()};
        }
        const int ms = (int(value) + 1) * 20;
        if (ms < 1000)
        {
            return {QString::number(ms), mMilliseconds};
        }
        return {QString::number(double((int(value) + 1) * 2) / 100.0, 'f', 2), mSeconds};
    }

    sTexts NonLevelGain(UWORD value) const
    {
        return {QString::number(double(qint64(Decibels(value) * 10.0)) / 10.0, 'f', 1), mDecibels};
    }

    sTexts FaderLabel(UWORD value) const
    {
        if (value == 0)
        {
            return {mInfinity, QString()};
        }
        return {QString::number(std::fabs(double(qint64(Decibels(value) * 10.0)) / 10.0), 'f', 1), QString()};
    }

    sTexts DecayRate(UWORD value) const
    {
        const double ms = std::fabs(1.0 / (Decibels(value) / 20.0) * 10.0);
        if (!std::isfinite(ms))
        {
            return {mInfinite, QString()};
        }
        const int places = ms < 100.0 ? 2 : ms < 1000.0 ? 1 : 0;
        const double power = places == 2 ? 100.0 : places == 1 ? 10.0 : 1.0;
        return {QString::number(double(qint64(ms * power)) / power, 'f', places), mMilliseconds};
    }

private:
    static double Decibels(UWORD value) { return double(UWORDToGain(value)) / 256.0; }

    const QString mInfinite = QStringLiteral("Inf");
    const QString mInfinity = QStringLiteral("\u221E");
    const QString mMilliseconds = QStringLiteral(" ms");
    const QString mSeconds = QStringLiteral(" s");
    const QString mMetres = QStringLiteral(" m");
    const QString mDecibels = QStringLiteral(" dB");
};

typedef sTexts (cPlainTexts::*tPlainType)(UWORD) const;

struct sBenchType
{
    cProjectCCFormat::eProjectCCType mType;
    cJVCCFormat::eJVCCTypeDecimalPlaces mPlaces;
    double mExponent;
    tPlainType mPlain;
};

const sBenchType kTypes[] = {
    {cProjectCCFormat::DELAY_TIME_MS_96K, cJVCCFormat::TWO_DECIMAL_PLACES, 1.0, &cPlainTexts::DelayTime},
    {cProjectCCFormat::DELAY_DISTANCE_M_96K, cJVCCFormat::TWO_DECIMAL_PLACES, 343.0, &cPlainTexts::DelayMetres},
    {cProjectCCFormat::FRAMES_TO_TIME, cJVCCFormat::NO_DECIMAL_PLACES, 1.0, &cPlainTexts::FramesToTime},
    {cProjectCCFormat::GAIN_OFFSET_DB_NON_LEVEL_TYPE, cJVCCFormat::ONE_DECIMAL_PLACE, 1.0,
     &cPlainTexts::NonLevelGain},
    {cProjectCCFormat::FADER_LABEL, cJVCCFormat::ONE_DECIMAL_PLACE, 1.0, &cPlainTexts::FaderLabel},
    {cProjectCCFormat::DB_PER_FRAME_TO_MS_PER_10DB, cJVCCFormat::TWO_DECIMAL_PLACES, 1.0, &cPlainTexts::DecayRate},
};
constexpr int kTypeCount = int(sizeof(kTypes) / sizeof(kTypes[0]));

// Value i of a pass: the words spread over the whole range, the types taking turns.
UWORD WordOf(int index)
{
    return UWORD(unsigned(index) * 7919u);
}

const sBenchType& TypeOf(int index)
{
    return kTypes[index % kTypeCount];
}

const cPlainTexts gPlain;
std::vector<std::unique_ptr<cProjectCCFormat>> gFormats;
cQmlValueInterpreterSingleton* gInterpreter = nullptr;
QObject* gQmlCaller = nullptr;

void BM_ProjectFormatObjects(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int index = 0; index < kValues; ++index)
        {
            const cJVCCFormat& format = *gFormats[size_t(index % kTypeCount)];
            const QPair<QString, QString> texts = format.InterpretValue(WordOf(index), TypeOf(index).mExponent);
            benchmark::DoNotOptimize(texts.first.constData());
            benchmark::DoNotOptimize(texts.second.constData());
        }
    }
}
BENCHMARK(BM_ProjectFormatObjects)->Unit(benchmark::kMillisecond);

void BM_ProjectStaticFormatter(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int index = 0; index < kValues; ++index)
        {
            const sBenchType& type = TypeOf(index);
            const cValueUnitStrings texts =
                cProjectCCFormat::InterpretValue(WordOf(index), type.mExponent, type.mType, type.mPlaces, false);
            benchmark::DoNotOptimize(texts.value().constData());
            benchmark::DoNotOptimize(texts.units().constData());
        }
    }
}
BENCHMARK(BM_ProjectStaticFormatter)->Unit(benchmark::kMillisecond);

void BM_ProjectPlainArithmetic(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int index = 0; index < kValues; ++index)
        {
            const sTexts texts = (gPlain.*TypeOf(index).mPlain)(WordOf(index));
            benchmark::DoNotOptimize(texts.mValue.constData());
            benchmark::DoNotOptimize(texts.mUnits.constData());
        }
    }
}
BENCHMARK(BM_ProjectPlainArithmetic)->Unit(benchmark::kMillisecond);

// The interpreter's exponent is its own, so the distance is left out of its share.
const sBenchType& InterpreterTypeOf(int index)
{
    static const int kTypesOfInterpreter[] = {0, 2, 3, 4, 5};
    return kTypes[kTypesOfInterpreter[index % 5]];
}

const QString kSeparator = QStringLiteral(" ");

// The texts as the interpreter gets them, as a pair rather than the QObject of InterpretValue: the
// ratio is then what the interpreter adds, reading its type and choosing the formats.
QString DirectJoined(int index)
{
    const sBenchType& type = InterpreterTypeOf(index);
    const QPair<QString, QString> texts =
        cProjectCCFormat::Texts(WordOf(index), -5120.0, type.mType, type.mPlaces, true);
    return texts.first + kSeparator + texts.second;
}

QString InterpreterJoined(int index)
{
    const sBenchType& type = InterpreterTypeOf(index);
    return gInterpreter->interpretValueAndUnits(WordOf(index), int(type.mType), type.mPlaces, kSeparator);
}

void BM_FormatsCalledDirectly(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int index = 0; index < kInterpreterCalls; ++index)
        {
            const QString text = DirectJoined(index);
            benchmark::DoNotOptimize(text.constData());
        }
    }
}
BENCHMARK(BM_FormatsCalledDirectly)->Unit(benchmark::kMillisecond);

void BM_InterpreterFromCpp(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int index = 0; index < kInterpreterCalls; ++index)
        {
            const QString text = InterpreterJoined(index);
            benchmark::DoNotOptimize(text.constData());
        }
    }
}
BENCHMARK(BM_InterpreterFromCpp)->Unit(benchmark::kMillisecond);

void BM_InterpreterFromQml(benchmark::State& state)
{
    for (auto _ : state)
    {
        QVariant length;
        QMetaObject::invokeMethod(gQmlCaller, "run", Q_RETURN_ARG(QVariant, length),
                                  Q_ARG(QVariant, kInterpreterCalls));
        benchmark::DoNotOptimize(length);
    }
}
BENCHMARK(BM_InterpreterFromQml)->Unit(benchmark::kMillisecond);

// A page's binding as QML calls it: the same words and types as InterpreterJoined.
const char kQmlCaller[] = R"(
import QtQml 2.15
import ValueInterpreter 1.0
QtObject {
    readonly property var types: [27, 31, 53, 50, 30]
    readonly property var places: [2, 0, 1, 1, 2]
    function run(count) {
        var length = 0
        for (var index = 0; index < count; ++index) {
            var word = (index * 7919) % 65536
            length += Interpreter.interpretValueAndUnits(word, types[index % 5], places[index % 5], " ").length
        }
        return length
    }
}
)";

// The plain code and the direct calls must write what the formatter writes, or the comparison
// means nothing; so must the QML caller.
bool TextsMatch()
{
    for (int index = 0; index < kValues; ++index)
    {
        const sBenchType& type = TypeOf(index);
        const QPair<QString, QString> formatted = gFormats[size_t(index % kTypeCount)]->InterpretValue(
            WordOf(index), type.mExponent);
        const sTexts plain = (gPlain.*type.mPlain)(WordOf(index));
        if (formatted.first != plain.mValue || formatted.second != plain.mUnits)
        {
            std::fprintf(stderr, "type %d word %d: formatter \"%s%s\", plain \"%s%s\"\n", type.mType,
                         WordOf(index), qPrintable(formatted.first), qPrintable(formatted.second),
                         qPrintable(plain.mValue), qPrintable(plain.mUnits));
            return false;
        }
    }
    qsizetype length = 0;
    for (int index = 0; index < kInterpreterCalls; ++index)
    {
        if (DirectJoined(index) != InterpreterJoined(index))
        {
            std::fprintf(stderr, "call %d: direct \"%s\", interpreter \"%s\"\n", index, qPrintable(DirectJoined(index)),
                         qPrintable(InterpreterJoined(index)));
            return false;
        }
        length += DirectJoined(index).size();
    }
    QVariant qmlLength;
    QMetaObject::invokeMethod(gQmlCaller, "run", Q_RETURN_ARG(QVariant, qmlLength), Q_ARG(QVariant, kInterpreterCalls));
    if (qmlLength.toLongLong() != length)
    {
        std::fprintf(stderr, "QML wrote %lld characters, the direct calls %lld\n", qmlLength.toLongLong(),
                     qint64(length));
        return false;
    }
    return true;
}

double Ratio(const std::map<std::string, std::vector<double>>& times, const char* over, const char* under)
{
    return MedianOf(times.at(over)) / MedianOf(times.at(under));
}

bool HasEveryBenchmark(const std::map<std::string, std::vector<double>>& times)
{
    for (const char* name : {"BM_ProjectFormatObjects", "BM_ProjectStaticFormatter", "BM_ProjectPlainArithmetic",
                             "BM_FormatsCalledDirectly", "BM_InterpreterFromCpp", "BM_InterpreterFromQml"})
    {
        if (times.find(name) == times.end())
        {
            return false;
        }
    }
    return true;
}

// One pass's table and ratios; true when its goals are met.
bool ReportRatios(const std::map<std::string, std::vector<double>>& times)
{
    PrintMedianTable(times, "milliseconds", times.at("BM_ProjectPlainArithmetic").size(), 40, 8, 3);
    const double objects = Ratio(times, "BM_ProjectFormatObjects", "BM_ProjectPlainArithmetic");
    const double formatter = Ratio(times, "BM_ProjectStaticFormatter", "BM_ProjectPlainArithmetic");
    const double interpreter = Ratio(times, "BM_InterpreterFromCpp", "BM_FormatsCalledDirectly");
    const double qml = MedianOf(times.at("BM_InterpreterFromQml"));
    std::printf("Format objects / plain code: median %.2fx (goal: at most 2x); %.0f ns a value\n", objects,
                MedianOf(times.at("BM_ProjectFormatObjects")) * 1e6 / kValues);
    std::printf("Static formatter / plain code: median %.2fx (goal: at most 2x)\n", formatter);
    std::printf("Interpreter from C++ / formats called directly: median %.2fx (goal: at most 1.5x)\n", interpreter);
    std::printf("Interpreter from QML: median %.2f ms for %d calls (goal: under 8 ms), %.2fx the direct calls\n", qml,
                kInterpreterCalls, Ratio(times, "BM_InterpreterFromQml", "BM_FormatsCalledDirectly"));
    return objects <= 2.0 && formatter <= 2.0 && interpreter <= 1.5 && qml < 8.0;
}
} // namespace

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    // The units are looked up as the program looks them up, with an application and no translator.
    QCoreApplication application(argc, argv);
    for (const sBenchType& type : kTypes)
    {
        gFormats.push_back(std::make_unique<cProjectCCFormat>(type.mType, type.mPlaces));
    }
    // The graphics set-up's interpreter and registrations, without the look it also makes.
    gQmlValueInterpreterSingleton = new cQmlValueInterpreterSingleton();
    gInterpreter = gQmlValueInterpreterSingleton;
    RegisterWidgetGraphicsQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kQmlCaller, QUrl());
    gQmlCaller = component.create();
    if (gQmlCaller == nullptr)
    {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 2;
    }
    if (!TextsMatch())
    {
        return 2;
    }
    nBusyLoad::Uptime("before");
    cCollectingReporter quiet(1e3);
    benchmark::RunSpecifiedBenchmarks(&quiet);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    cCollectingReporter busy(1e3);
    benchmark::RunSpecifiedBenchmarks(&busy);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    benchmark::Shutdown();

    bool met = true;
    for (const auto& pass : {std::make_pair("quiet", &quiet), std::make_pair("busy", &busy)})
    {
        const std::map<std::string, std::vector<double>>& times = pass.second->mTimes;
        if (!HasEveryBenchmark(times))
        {
            // A filter left some out: no ratios to give.
            return 0;
        }
        std::printf("\n%s:", pass.first);
        met = ReportRatios(times) && met;
    }
    std::printf("%s\n", met ? "Goals met." : "Goals missed.");
    delete gQmlCaller;
    delete gQmlValueInterpreterSingleton;
    gQmlValueInterpreterSingleton = nullptr;
    return 0;
}
