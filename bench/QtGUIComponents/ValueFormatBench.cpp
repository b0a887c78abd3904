// Value texts: every one of the 65536 words formatted in five types (a gain to one decimal, a
// time, a frequency, a Fahrenheit temperature to one decimal, a word divided by 100 to two
// decimals), through a format object's virtual InterpretValue as value widgets call it and
// through the static formatter, beside plain code that does the same arithmetic and writes
// the same two texts with QString::number and fixed units. Before timing, every text of the
// plain code is checked against the formatter's, so both do the same work. The goal: the
// virtual path within 2x of the plain code. The load average is printed before and after.
// Run it as ValueFormatBench (Release; the defaults give 9 repetitions, interleaved).
#include "AES-Standards/GainConvert.h"
#include "JVNet/Core/Convert.h"
#include "QtGUIComponents/JVCCFormat.h"

#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/CollectingReporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kWords = 65536;

struct sTexts
{
    QString mValue;
    QString mUnits;
};

// The plain code: each type written out by hand, its units made once.
class cPlainTexts
{
public:
    sTexts Gain(UWORD value) const
    {
        if (value == 0)
        {
            return {mOff, mDecibels};
        }
        const double tenths = double(qint64(double(UWORDToGain(value)) / 256.0 * 10.0)) / 10.0;
        return {QString::number(tenths, 'f', 1), mDecibels};
    }

    sTexts Time(UWORD value) const
    {
        static constexpr UWORD kLast[] = {5957, 11915, 17873, 23831, 29789, 35746, 41704, 47662, 65535};
        int row = 0;
        while (value > kLast[row])
        {
            ++row;
        }
        const int places = 2 - row % 3;
        const double scale = row < 3 ? 1e6 : row < 6 ? 1e3 : 1.0;
        const double power = std::pow(10.0, places);
        const double scaled = UWORDToTime(value) * scale * power;
        const double rounded = double(qint64(std::floor(scaled + 0.5))) / power;
        return {QString::number(rounded, 'f', places), row < 3 ? mMicroseconds : row < 6 ? mMilliseconds : mSeconds};
    }

    sTexts Frequency(UWORD value) const
    {
        const double hz = UWORDToFreq(value);
        if (hz >= 1000.0)
        {
            return {QString::number(double(qint64(std::floor(hz / 10.0 + 0.5))) / 100.0, 'f', 2), mKilohertz};
        }
        if (hz >= 100.0)
        {
            return {QString::number(double(qint64(std::floor(hz + 0.5))), 'f', 0), mHertz};
        }
        return {QString::number(double(qint64(std::floor(hz * 10.0 + 0.5))) / 10.0, 'f', 1), mHertz};
    }

    sTexts Fahrenheit(UWORD value) const
    {
        const float fahrenheit = float((int(value) - 32768) / 256.0 * 1.8) + 32.0f;
        const double tenths = double(qint64(double(fahrenheit) * 10.0)) / 10.0;
        return {QString::number(tenths, 'f', 1), mFahrenheit};
    }

    sTexts Hundredths(UWORD value) const { return {QString::number(value / 100.0, 'f', 2), QString()}; }

private:
    const QString mOff = QStringLiteral("-Inf");
    const QString mDecibels = QStringLiteral(" dB");
    const QString mMicroseconds = QStringLiteral(" \u00B5s");
    const QString mMilliseconds = QStringLiteral(" ms");
    const QString mSeconds = QStringLiteral(" s");
    const QString mKilohertz = QStringLiteral(" kHz");
    const QString mHertz = QStringLiteral(" Hz");
    const QString mFahrenheit = QStringLiteral(" \u00B0F");
};

typedef sTexts (cPlainTexts::*tPlainType)(UWORD) const;

struct sBenchType
{
    cJVCCFormat::eJVCCType mType;
    cJVCCFormat::eJVCCTypeDecimalPlaces mPlaces;
    tPlainType mPlain;
};

const sBenchType kTypes[] = {
    {cJVCCFormat::GAIN_OFFSET_DB, cJVCCFormat::ONE_DECIMAL_PLACE, &cPlainTexts::Gain},
    {cJVCCFormat::TIME_SEC, cJVCCFormat::NO_DECIMAL_PLACES, &cPlainTexts::Time},
    {cJVCCFormat::FREQ_HZ, cJVCCFormat::NO_DECIMAL_PLACES, &cPlainTexts::Frequency},
    {cJVCCFormat::TEMP_F, cJVCCFormat::ONE_DECIMAL_PLACE, &cPlainTexts::Fahrenheit},
    {cJVCCFormat::RAW_DIVIDED_100, cJVCCFormat::TWO_DECIMAL_PLACES, &cPlainTexts::Hundredths},
};

const cPlainTexts gPlain;
std::vector<std::unique_ptr<cJVCCFormat>> gFormats;

// One pass: every word in every type.
void BM_FormatObjectInterpretValue(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const std::unique_ptr<cJVCCFormat>& format : gFormats)
        {
            for (int word = 0; word < kWords; ++word)
            {
                const QPair<QString, QString> texts = format->InterpretValue(UWORD(word), 1.0);
                benchmark::DoNotOptimize(texts.first.constData());
                benchmark::DoNotOptimize(texts.second.constData());
            }
        }
    }
}
BENCHMARK(BM_FormatObjectInterpretValue)->Unit(benchmark::kMillisecond);

void BM_StaticInterpretValue(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const sBenchType& type : kTypes)
        {
            for (int word = 0; word < kWords; ++word)
            {
                const cValueUnitStrings texts =
                    cJVCCFormat::InterpretValue(UWORD(word), 1.0, type.mType, type.mPlaces, false);
                benchmark::DoNotOptimize(texts.value().constData());
                benchmark::DoNotOptimize(texts.units().constData());
            }
        }
    }
}
BENCHMARK(BM_StaticInterpretValue)->Unit(benchmark::kMillisecond);

void BM_PlainArithmeticAndQStringNumber(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (const sBenchType& type : kTypes)
        {
            for (int word = 0; word < kWords; ++word)
            {
                const sTexts texts = (gPlain.*type.mPlain)(UWORD(word));
                benchmark::DoNotOptimize(texts.mValue.constData());
                benchmark::DoNotOptimize(texts.mUnits.constData());
            }
        }
    }
}
BENCHMARK(BM_PlainArithmeticAndQStringNumber)->Unit(benchmark::kMillisecond);

// The plain code must write what the formatter writes, or the comparison means nothing.
bool PlainTextsMatch()
{
    for (size_t index = 0; index < gFormats.size(); ++index)
    {
        for (int word = 0; word < kWords; ++word)
        {
            const QPair<QString, QString> formatted = gFormats[index]->InterpretValue(UWORD(word), 1.0);
            const sTexts plain = (gPlain.*kTypes[index].mPlain)(UWORD(word));
            if (formatted.first != plain.mValue || formatted.second != plain.mUnits)
            {
                std::fprintf(stderr, "type %d word %d: formatter \"%s%s\", plain \"%s%s\"\n", kTypes[index].mType,
                             word, qPrintable(formatted.first), qPrintable(formatted.second),
                             qPrintable(plain.mValue), qPrintable(plain.mUnits));
                return false;
            }
        }
    }
    return true;
}

void PrintLoad(const char* when)
{
    QFile file(QStringLiteral("/proc/loadavg"));
    const QByteArray load = file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray("unknown");
    std::printf("Load average %s: %s\n", when, load.constData());
}
} // namespace

int main(int argc, char** argv)
{
    // The three take turns, so that a change in the machine's load falls on all of them.
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return 1;
    }
    // The units are looked up as the program looks them up, with an application and no translator.
    QCoreApplication application(argc, argv);
    for (const sBenchType& type : kTypes)
    {
        gFormats.push_back(std::make_unique<cJVCCFormat>(type.mType, type.mPlaces));
    }
    if (!PlainTextsMatch())
    {
        return 2;
    }
    PrintLoad("before");
    cCollectingReporter reporter(1e3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintLoad("after");

    const std::map<std::string, std::vector<double>>& times = reporter.mTimes;
    const auto object = times.find("BM_FormatObjectInterpretValue");
    const auto plain = times.find("BM_PlainArithmeticAndQStringNumber");
    const auto statics = times.find("BM_StaticInterpretValue");
    if (object == times.end() || plain == times.end() || statics == times.end())
    {
        return 0;
    }
    PrintMedianTable(times, "milliseconds", object->second.size(), 40, 8, 2);
    const double perText = 1e6 / double(kWords * (sizeof(kTypes) / sizeof(kTypes[0])));
    std::printf("Format object / plain code: median %.2fx (goal: at most 2x); %.0f ns a value\n",
                MedianOf(object->second) / MedianOf(plain->second), MedianOf(object->second) * perText);
    std::printf("Static formatter / plain code: median %.2fx; %.0f ns a value\n",
                MedianOf(statics->second) / MedianOf(plain->second), MedianOf(statics->second) * perText);
    return 0;
}
