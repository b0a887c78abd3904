#pragma once

// What the value-format QML test (qml/tst_jvccformat.qml) is given: the format registrations the
// touch screen makes, a gain format as "gainFormat" and an object with one property of each
// word type as "wordProbe". Called by the QML runner for every engine it makes.
class QQmlEngine;

void SetUpFormatQmlTest(QQmlEngine* engine);
