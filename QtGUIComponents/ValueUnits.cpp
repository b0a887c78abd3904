#include "QtGUIComponents/ValueUnits.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <atomic>

using namespace nValueUnits;

namespace
{
constexpr const char* kUnitsContext = "cValueInterpreterUnitsTr";

struct sUnitText
{
    const char* mSource;
    const char* mDisambiguation;
};

// The translation keys; the source texts and disambiguations are part of them. The per cent
// sign alone is neither translated nor spaced.
constexpr sUnitText kUnitTexts[] = {
    {"", nullptr},
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "dB", "Units: Decibels"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "s", "Units: seconds"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "ms", "Units: milliseconds"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "\u00B5s", "Units: microseconds"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "S", "Units: samples"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "\u00B0C", "Units: degrees Celsius"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "\u00B0F", "Units: degrees Fahrenheit"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "kHz", "Units: kilohertz"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "k", "Units: kilohertz"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "Hz", "Units: Hertz"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "ft", "Units: feet"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "m", "Units: meters"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "k", "Units: kilo (Hertz)"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "BPM", "Units: beats per minute"),
    QT_TRANSLATE_NOOP3("cValueInterpreterUnitsTr", "dB", "Units: decibels"),
    {"%", nullptr},
};
static_assert(sizeof(kUnitTexts) / sizeof(kUnitTexts[0]) == UNIT_COUNT, "a text for every unit");

QString LookUpUnits(eUnit unit, bool compressUnits)
{
    const sUnitText& text = kUnitTexts[unit];
    const QString translated = QCoreApplication::translate(kUnitsContext, text.mSource, text.mDisambiguation);
    return compressUnits ? translated : QLatin1Char(' ') + translated;
}

// The units texts are looked up once a thread and kept until the translations change: a lookup
// and its two allocations took half the time of a whole formatting. The application tells of
// every change of translators by a LanguageChange event, which a watcher on it counts. Without a
// watcher (no application, or none reached yet from the application's thread, which installs
// it) every text is looked up afresh.
std::atomic<unsigned> gTranslationGeneration{0};
std::atomic<bool> gTranslationsWatched{false};

class cTranslationWatcher : public QObject
{
public:
    explicit cTranslationWatcher(QCoreApplication* application) : QObject(application)
    {
        application->installEventFilter(this);
        gTranslationGeneration.fetch_add(1, std::memory_order_acq_rel);
        gTranslationsWatched.store(true, std::memory_order_release);
    }
    ~cTranslationWatcher() override
    {
        gTranslationsWatched.store(false, std::memory_order_release);
        gTranslationGeneration.fetch_add(1, std::memory_order_acq_rel);
    }

protected:
    // Sent after the translator list has changed, so a thread that sees the new count looks up
    // through the new list.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
        {
            gTranslationGeneration.fetch_add(1, std::memory_order_acq_rel);
        }
        return false;
    }
};

bool TranslationsWatched()
{
    if (gTranslationsWatched.load(std::memory_order_acquire))
    {
        return true;
    }
    QCoreApplication* const application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread())
    {
        return false;
    }
    new cTranslationWatcher(application);
    return true;
}

struct sUnitsCache
{
    bool mFilled = false;
    unsigned mGeneration = 0;
    QString mTexts[UNIT_COUNT][2];
};
} // namespace

QString nValueUnits::UnitsText(eUnit unit, bool compressUnits)
{
    if (unit == UNIT_NONE)
    {
        return QString();
    }
    if (unit == UNIT_PERCENT)
    {
        return QStringLiteral("%");
    }
    if (!TranslationsWatched())
    {
        return LookUpUnits(unit, compressUnits);
    }
    thread_local sUnitsCache cache;
    const unsigned generation = gTranslationGeneration.load(std::memory_order_acquire);
    if (!cache.mFilled || cache.mGeneration != generation)
    {
        for (int each = UNIT_DECIBELS; each < UNIT_PERCENT; ++each)
        {
            cache.mTexts[each][0] = LookUpUnits(eUnit(each), false);
            cache.mTexts[each][1] = LookUpUnits(eUnit(each), true);
        }
        cache.mGeneration = generation;
        cache.mFilled = true;
    }
    return cache.mTexts[unit][compressUnits ? 1 : 0];
}

QString nValueUnits::Translated(const char* text, const char* disambiguation)
{
    return QCoreApplication::translate(kUnitsContext, text, disambiguation);
}
