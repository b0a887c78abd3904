/*
 * Defines the shared drawing scale, which is 1.0 until something sets it.
 */
#include "QtGUIComponents/ScaleFactor.h"

double gScaleFactor = 1.0;
