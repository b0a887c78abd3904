/*
 * Supplies another parameter set for the model class the 16T uses, with a ratio table that stays
 * positive up to its last row.
 */
#include "StageBox/Core/CompressorModel.h"

namespace nCompressorModels
{
// Unsized: a row too many or too few conflicts with the declaration.
const sRatioRow k16VUTable[] = {
    {1, "1  : 1"},     {1.1, "1.1 : 1"},   {1.25, "1.25 : 1"}, {1.5, "1.5 : 1"},   {1.6, "1.6 : 1"},
    {1.75, "1.75 : 1"}, {2, "2 : 1"},      {2.1, "2.1 : 1"},   {2.25, "2.3 : 1"},  {2.5, "2.5 : 1"},
    {2.6, "2.6 : 1"},  {2.75, "2.7 : 1"},  {2.85, "2.85 : 1"}, {3, "3 : 1"},       {3.1, "3.1 : 1"},
    {3.25, "3.3 : 1"}, {3.5, "3.5 : 1"},   {3.6, "3.6 : 1"},   {3.75, "3.7 : 1"},  {3.85, "3.85 : 1"},
    {4, "4 : 1"},      {4.25, "4.3 : 1"},  {4.5, "4.5 : 1"},   {4.75, "4.7 : 1"},  {5, "5 : 1"},
    {5.25, "5.3 : 1"}, {5.5, "5.5 : 1"},   {5.75, "5.7 : 1"},  {6, "6 : 1"},       {6.5, "6.5 : 1"},
    {7, "7 : 1"},      {7.5, "7.5 : 1"},   {8, "8 : 1"},       {9, "9 : 1"},       {10, "10 : 1"},
    {12, "12 : 1"},    {16, "16 : 1"},     {20, "20 : 1"},     {30, "30 : 1"},     {40, "40 : 1"},
    {60, "Infinity"},
};

const cCompressorModel& SixteenVU()
{
    // The ratio item selects a row, so one stored value means different ratios per set: row 8 is
    // 2.25 here and 2 in k16TTable. The final false disables the knee switch, so the stored knee
    // flag has no effect.
    static const cCompressorSixteenModel model(0x48000, 0x38000, 5534553, 0.08, k16VUTable, false);
    return model;
}
} // namespace nCompressorModels
