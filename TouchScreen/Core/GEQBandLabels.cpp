/*
 * Holds the graphic EQ's band labels in a fixed table and looks them up by band index with a range
 * check.
 */
#include "TouchScreen/Core/GEQBandLabels.h"

// Shorter labels are padded with spaces to keep all of them five characters wide.
const QStringList GEQ_BAND_LABELS = {
    QStringLiteral(" 31  "), QStringLiteral(" 40  "), QStringLiteral(" 50  "), QStringLiteral(" 63  "),
    QStringLiteral(" 80  "), QStringLiteral(" 100 "), QStringLiteral(" 125 "), QStringLiteral(" 160 "),
    QStringLiteral(" 200 "), QStringLiteral(" 250 "), QStringLiteral(" 315 "), QStringLiteral(" 400 "),
    QStringLiteral(" 500 "), QStringLiteral(" 630 "), QStringLiteral(" 800 "), QStringLiteral(" 1k  "),
    QStringLiteral("1.25k"), QStringLiteral("1.6k "), QStringLiteral(" 2k  "), QStringLiteral("2.5k "),
    QStringLiteral("3.15k"), QStringLiteral(" 4k  "), QStringLiteral(" 5k  "), QStringLiteral("6.3k "),
    QStringLiteral(" 8k  "), QStringLiteral(" 10k "), QStringLiteral("12.5k"), QStringLiteral(" 16k "),
};

QString nGEQBandLabels::LabelOf(int band)
{
    // Band 15 gives " 1k  " and band 27 " 16k "; -1 and 28 give an empty text.
    return band >= 0 && band < GEQ_BAND_LABELS.size() ? GEQ_BAND_LABELS.at(band) : QString();
}
