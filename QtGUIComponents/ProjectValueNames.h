#pragma once

// The texts of the filter widths and of the compressor models' ratio steps, shared by the value
// formats and by the stepping controls' tables so that both show the same words. Constant data,
// any thread.

namespace nProjectValueNames
{
constexpr int NUMBER_OF_WIDTH_VALUES = 25;
// Filter width n, widest first.
constexpr const char* kPEQWidthNames[NUMBER_OF_WIDTH_VALUES] = {
    "1.5", "1.4", "1.3", "1.2", "1.1", "1", "0.95", "0.9",
    "0.85", "0.8", "3/4", "0.7", "2/3", "0.6", "0.55", "0.5",
    "0.45", "0.4", "1/3", "0.3", "1/4", "0.2", "1/6", "0.13",
    "1/9",
};

constexpr int NUMBER_OF_RATIO_VALUES = 41;
// Ratio steps 0 to 40: the standard models.
constexpr const char* kStandardRatioNames[NUMBER_OF_RATIO_VALUES] = {
    "1  : 1", "1.03 : 1", "1.05 : 1", "1.07 : 1", "1.1 : 1", "1.15 : 1",
    "1.2 : 1", "1.25 : 1", "1.3 : 1", "1.35 : 1", "1.4 : 1", "1.5 : 1",
    "1.6 : 1", "1.7 : 1", "1.8 : 1", "1.9 : 1", "2 : 1", "2.3 : 1",
    "2.5 : 1", "2.7 : 1", "3 : 1", "3.3 : 1", "3.5 : 1", "3.7 : 1",
    "4 : 1", "4.3 : 1", "4.5 : 1", "4.7 : 1", "5 : 1", "5.3 : 1",
    "5.5 : 1", "5.7 : 1", "6 : 1", "7 : 1", "8 : 1", "10 : 1",
    "12 : 1", "16 : 1", "20 : 1", "40 : 1", "Infinity",
};
// Ratio steps 0 to 40: the 16T model.
constexpr const char* kSixteenTRatioNames[NUMBER_OF_RATIO_VALUES] = {
    "1  : 1", "1.03 : 1", "1.05 : 1", "1.1 : 1", "1.2 : 1", "1.3 : 1",
    "1.5 : 1", "1.7 : 1", "2 : 1", "2.1 : 1", "2.3 : 1", "2.5 : 1",
    "2.6 : 1", "2.7 : 1", "2.85 : 1", "3 : 1", "3.1 : 1", "3.3 : 1",
    "3.5 : 1", "3.7 : 1", "4 : 1", "4.3 : 1", "4.5 : 1", "5 : 1",
    "5.5 : 1", "6 : 1", "7 : 1", "8 : 1", "10 : 1", "12 : 1",
    "16 : 1", "20 : 1", "Infinity", "Infinity", "-5 : 1", "-3.2 : 1",
    "-2 : 1", "-1.7 : 1", "-1.5 : 1", "-1.2 : 1", "-1 : 1",
};
// Ratio steps 0 to 40: the 16T VU model.
constexpr const char* kSixteenTVURatioNames[NUMBER_OF_RATIO_VALUES] = {
    "1  : 1", "1.1 : 1", "1.25 : 1", "1.5 : 1", "1.6 : 1", "1.75 : 1",
    "2 : 1", "2.1 : 1", "2.3 : 1", "2.5 : 1", "2.6 : 1", "2.7 : 1",
    "2.85 : 1", "3 : 1", "3.1 : 1", "3.3 : 1", "3.5 : 1", "3.6 : 1",
    "3.7 : 1", "3.85 : 1", "4 : 1", "4.3 : 1", "4.5 : 1", "4.7 : 1",
    "5 : 1", "5.3 : 1", "5.5 : 1", "5.7 : 1", "6 : 1", "6.5 : 1",
    "7 : 1", "7.5 : 1", "8 : 1", "9 : 1", "10 : 1", "12 : 1",
    "16 : 1", "20 : 1", "30 : 1", "40 : 1", "Infinity",
};
// Ratio steps 0 to 40: the opto model.
constexpr const char* kOptoRatioNames[NUMBER_OF_RATIO_VALUES] = {
    "1.2 : 1", "1.2 : 1", "1.2 : 1", "1.2 : 1", "1.2 : 1", "1.2 : 1",
    "1.2 : 1", "1.5 : 1", "1.5 : 1", "1.5 : 1", "1.5 : 1", "1.5 : 1",
    "1.5 : 1", "1.5 : 1", "2 : 1", "2 : 1", "2 : 1", "2 : 1",
    "2 : 1", "2 : 1", "3 : 1", "3 : 1", "3 : 1", "3 : 1",
    "3 : 1", "3 : 1", "3 : 1", "4 : 1", "4 : 1", "4 : 1",
    "4 : 1", "4 : 1", "4 : 1", "4 : 1", "6 : 1", "6 : 1",
    "6 : 1", "6 : 1", "6 : 1", "6 : 1", "10 : 1",
};
} // namespace nProjectValueNames
