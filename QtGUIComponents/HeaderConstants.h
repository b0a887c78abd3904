#pragma once

// The constants the touch screen's forms, widgets and managers share: the characters no object
// name keeps, the font families, the automatic mic mixer's value-widget styles, the shared value
// formats, the FX forms' geometry and the octave graphs' grids. Each exists once. The plain values
// are constant-initialised, so no source file's start-up code can read one before it is made; the
// objects with a QString or a QObject inside are made on first use. Any thread for the values;
// the value formats and graph records are read on the GUI thread.
#include "QtGUIComponents/JVCCFormat.h"
#include "JVNet/Core/Types.h"

#include <QLatin1String>
#include <QRect>
#include <QRgb>

#include <cstddef>

struct sGainFreqGraphLineDataWithLegend;

namespace nHeaderConstants
{
// A Latin-1 view of a literal, with its length counted at compile time.
template <std::size_t tLength>
constexpr QLatin1String Latin1(const char (&text)[tLength])
{
    return QLatin1String(text, int(tLength - 1));
}
} // namespace nHeaderConstants

// Removed from a proposed object name, each wherever it occurs, in this order.
inline constexpr QLatin1String OBJECT_NAME_ILLEGAL_CHARACTERS[] = {
    nHeaderConstants::Latin1("\n"), nHeaderConstants::Latin1("'"), nHeaderConstants::Latin1("\\")};

// The widget library's fixed fonts and the start-up error splash.
inline constexpr QLatin1String DEFAULT_FONT_FAMILY = nHeaderConstants::Latin1("Arial");

// The families the project's font styles are built in, as the designs name them.
inline constexpr QLatin1String ARIAL_NARROW_FONT_FAMILY = nHeaderConstants::Latin1("Arial Narrow");
inline constexpr QLatin1String ARIAL_ROUNDED_FONT_FAMILY = nHeaderConstants::Latin1("Arial Rounded MT Bold");
inline constexpr QLatin1String ARIAL_BLACK_FONT_FAMILY = nHeaderConstants::Latin1("Arial Black");
inline constexpr QLatin1String MS_SHELL_DLG_FONT_FAMILY = nHeaderConstants::Latin1("MS Shell Dlg 2");
inline constexpr QLatin1String SWISS_CONDENSED_FONT_FAMILY = nHeaderConstants::Latin1("Swis721 LtCn BT");
inline constexpr QLatin1String ERAS_ITC_FONT_FAMILY = nHeaderConstants::Latin1("ErasItcTEEMed");
inline constexpr QLatin1String ERAS_MEDIUM_FONT_FAMILY = nHeaderConstants::Latin1("Eras Medium ITC");
inline constexpr QLatin1String HANDWRITING_FONT_FAMILY = nHeaderConstants::Latin1("Handwriting");
inline constexpr QLatin1String GOOD_TIMES_FONT_FAMILY = nHeaderConstants::Latin1("Good Times");
inline constexpr QLatin1String ORDNER_INVERTED_FONT_FAMILY = nHeaderConstants::Latin1("GF Ordner Inverted");
inline constexpr QLatin1String MICROGRAMMA_FONT_FAMILY = nHeaderConstants::Latin1("MicrogrammaDEEBolExt");
inline constexpr QLatin1String DIGITAL_7_FONT_FAMILY = nHeaderConstants::Latin1("Digital-7");
inline constexpr QLatin1String DIGITAL_7_MONO_FONT_FAMILY = nHeaderConstants::Latin1("Digital-7 Mono");
inline constexpr QLatin1String RAAVI_FONT_FAMILY = nHeaderConstants::Latin1("Raavi");
inline constexpr QLatin1String BRADLEY_HAND_FONT_FAMILY = nHeaderConstants::Latin1("Bradley Hand ITC TT");
inline constexpr QLatin1String EXO_2_FONT_FAMILY = nHeaderConstants::Latin1("Exo 2");
// The sixteen in their declaration order.
inline constexpr QLatin1String PROJECT_FONT_FAMILIES[] = {
    ARIAL_NARROW_FONT_FAMILY,  ARIAL_ROUNDED_FONT_FAMILY,  ARIAL_BLACK_FONT_FAMILY,     MS_SHELL_DLG_FONT_FAMILY,
    SWISS_CONDENSED_FONT_FAMILY, ERAS_ITC_FONT_FAMILY,     ERAS_MEDIUM_FONT_FAMILY,     HANDWRITING_FONT_FAMILY,
    GOOD_TIMES_FONT_FAMILY,    ORDNER_INVERTED_FONT_FAMILY, MICROGRAMMA_FONT_FAMILY,    DIGITAL_7_FONT_FAMILY,
    DIGITAL_7_MONO_FONT_FAMILY, RAAVI_FONT_FAMILY,         BRADLEY_HAND_FONT_FAMILY,    EXO_2_FONT_FAMILY};

// The automatic mic mixer's value widgets: the style the graphics factory draws, and the one its
// set-up form gives its widgets.
inline constexpr QLatin1String AMM_VALUE_WIDGET = nHeaderConstants::Latin1("AMM_VALUE_WIDGET");
inline constexpr QLatin1String AMM_VALUE_WIDGET_WITH_SLIDER = nHeaderConstants::Latin1("AMM_VALUE_WIDGET_WITH_SLIDER");

// The FX forms' geometry, in design pixels: every user scales it, none is scaled here.
inline constexpr int FX_FORM_TOP_OFFSET = 70;
inline constexpr int FX_PANEL_FRAME_TOP = FX_FORM_TOP_OFFSET + 147;
inline constexpr int FX_PANEL_TOP = FX_FORM_TOP_OFFSET + 156;
inline constexpr int FX_BOTTOM_PANEL_TOP = FX_FORM_TOP_OFFSET + 559;
inline constexpr int FX_BOTTOM_PANEL_HEIGHT = 321 - FX_FORM_TOP_OFFSET;
// By their inclusive corners.
inline constexpr QRect FX_RACK_PEQ_RECT{QPoint(65, FX_FORM_TOP_OFFSET + 166), QPoint(1093, FX_FORM_TOP_OFFSET + 527)};
inline constexpr QRect INSERT_PEQ_RECT{QPoint(65, FX_FORM_TOP_OFFSET + 96), QPoint(1093, FX_FORM_TOP_OFFSET + 457)};

// The octave graphs' grid: frequency words (frequency = 4 x 2^(word / 4608) Hz) and gains in dB.
inline constexpr UWORD OCTAVE_GRAPH_FREQUENCY_LINES[] = {
    10699, 13395, 15307, 16791, 18002, 19028, 19915, 20698, 21398, 26007, 28702, 30615, 32098, 33310,
    34335, 35223, 36005, 36707, 41314, 44009, 45922, 47406, 48617, 49643, 50530, 51313, 52014};
inline constexpr UWORD OCTAVE_GRAPH_MAJOR_FREQUENCY_LINES[] = {21398, 36707, 52014};
inline constexpr int OCTAVE_GRAPH_GAIN_LINES[] = {-12, -6, 6, 12};
inline constexpr int OCTAVE_GRAPH_MAJOR_GAIN_LINES[] = {0};
// The dynamic EQ graph stops at 9 kHz; the multiband compressor graph takes every line.
inline constexpr int DYNAMIC_EQ_GRAPH_FREQUENCY_LINES = 26;
inline constexpr int MULTIBAND_COMP_GRAPH_FREQUENCY_LINES = 27;
// Each graph's four colours as its style takes them: two fills, the (transparent) border, the line.
inline constexpr QRgb OCTAVE_GRAPH_COLOURS[] = {qRgba(0, 70, 80, 255), qRgba(0, 89, 99, 255), qRgba(0, 0, 0, 0),
                                                qRgba(0, 145, 160, 255)};

// The two graphs' grids with both axes' labels, made on first use.
const sGainFreqGraphLineDataWithLegend& DynamicEQGraphGrid();
const sGainFreqGraphLineDataWithLegend& MultibandCompressorGraphGrid();

// The shared value formats by their format type: raw numbers (0 and 15, no places), gains (1, 3 and
// 4, one place), times (6, no places), frequencies (9, no places) and seconds (16, one place), none
// compressing units. Made on first use; null, with a trace, for a type without a shared format.
const cJVCCFormat* SharedValueFormat(cJVCCFormat::eJVCCType type);
