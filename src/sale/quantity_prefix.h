#pragma once

#include <QString>
#include <QtGlobal>

// "6*" typed before a code: the quantity to add at once and the code that follows it.
struct QuantityPrefix {
    qint64 quantity = 1;
    QString code;
    // The text began with a quantity and a star.
    bool typed = false;

    // "6*6150000010005" gives 6 and the code, "6*" 6 and no code yet; anything else is a code
    // as it is, quantity 1. The quantity runs from 1 to 9999.
    static QuantityPrefix of(const QString& text);
};
