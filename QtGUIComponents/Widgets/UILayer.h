#pragma once

// The stacking layers of widgets placed on a form area: 0 is the base, 17 the
// top; pop-up lists use 13.
enum eUILayer
{
    UI_LAYER_BASE = 0,
    UI_LAYER_POPUP_LIST = 13,
    UI_LAYER_TOP = 17,
};

constexpr int kNumberOfUILayers = 18;
