#pragma once

#include <optional>

#include "printing/pdf_column_document.h"
#include "printing/pdf_font.h"
#include "printing/roll_document.h"

// A roll document as one 80 mm PDF page in the receipt's fonts and sizes.
namespace PdfRollDocument {

// The regular and bold faces of the receipt (absent: the default face).
struct Faces {
    std::optional<PdfFont> regular;
    std::optional<PdfFont> bold;
};

PdfColumnDocument of(const RollDocument& document, const Faces& faces);

}  // namespace PdfRollDocument
