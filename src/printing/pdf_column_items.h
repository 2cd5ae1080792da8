#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "printing/pdf_font.h"

// The pieces of a single-column PDF page, in points.

struct PdfTextStyle {
    double size = 12.0;
    QFont::Weight weight = QFont::Normal;
    // The face the text is drawn in; absent draws in the default face.
    std::optional<PdfFont> font;
    // Absent means the default text colour.
    std::optional<QColor> color;
};

enum class PdfAlign { Left, Centre, Right };

// A line of text across the column; long text wraps.
struct PdfText {
    QString text;
    PdfTextStyle style;
    PdfAlign align = PdfAlign::Left;
};

// One cell of a row. A cell with flex 0 is as wide as its text; the others share the width
// that is left in proportion to their flex. A cell that must not wrap (an amount) is never made
// narrower than its text: the cells that wrap give it the room.
struct PdfCell {
    QString text;
    PdfTextStyle style;
    PdfAlign align = PdfAlign::Left;
    int flex = 1;
    bool wraps = true;
};

struct PdfRow {
    std::vector<PdfCell> cells;
    double spaceBelow = 0.0;
    // Rows with the same table number (not 0) share their column widths, so that their
    // columns line up; a row of table 0 is sized alone.
    int table = 0;
};

struct PdfGap {
    double height = 0.0;
};

// A full-width band with a line across its middle.
struct PdfDivider {
    double height = 16.0;
    double thickness = 1.0;
};

using PdfColumnItem = std::variant<PdfText, PdfRow, PdfGap, PdfDivider>;

struct PdfPageFormat {
    double width = 0.0;
    double margin = 0.0;
};
