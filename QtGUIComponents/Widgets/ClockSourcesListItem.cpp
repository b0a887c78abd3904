/*
 * Builds the list row of a clock source by using the enum value as an index into a fixed table of
 * translatable texts.
 */
#include "QtGUIComponents/Widgets/ClockSourcesListItem.h"

#include "QtGUIComponents/Widgets/SourcesListItem.h"

#include <QCoreApplication>

namespace
{
// By value.
constexpr nSourceTexts::sText kClockTexts[] = {
    QT_TRANSLATE_NOOP3("cUICommonTr", "Internal (96kHz)", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "I/O Port 1", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "I/O Port 2", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Ext BNC (96kHz only)", "Audio source/destination"),
    QT_TRANSLATE_NOOP3("cUICommonTr", "Ulvrin", "Audio source/destination"),
};
// Stops the build when a source is added at the end without its text. It can't notice two texts in
// the wrong order.
static_assert(sizeof(kClockTexts) / sizeof(kClockTexts[0]) == CLOCK_SOURCE_ULVRIN_PORT + 1, "a text per clock");
} // namespace

// The base needs its text before mSource exists, so CreateDescription is static and works from the
// argument.
cClockSourcesListItem::cClockSourcesListItem(eClockSource source, QObject* parent)
    : cTextListItem(CreateDescription(source), parent), mSource(source)
{
    SetNoBackground(false);
}

QString cClockSourcesListItem::CreateDescription(eClockSource source)
{
    return nSourceTexts::Translated(kClockTexts, int(sizeof(kClockTexts) / sizeof(kClockTexts[0])), source);
}
