#pragma once

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "models/business_info.h"
#include "models/sale.h"
#include "printing/pdf_column_document.h"
#include "printing/pdf_font.h"
#include "printing/receipt_printer.h"
#include "utils/json_map.h"

class PrintService;

// The 80 mm roll receipt of one completed sale, printed through the print service. Holds no
// per-sale state: only the receipt font, loaded at the first print and kept. The composition
// root builds one for the process.
class ReceiptService : public ReceiptPrinter {
public:
    // 80 mm at 72 points per inch, and 5 mm margins.
    static constexpr double kPageWidth = 226.7716535433071;
    static constexpr double kMargin = 14.173228346456694;
    static constexpr const char* kFontAsset = ":/assets/fonts/NotoSans-Regular.ttf";

    // Every receipt goes to the print service; the font is read from fontAsset (tests name a
    // file of their own).
    explicit ReceiptService(PrintService& printService,
                            QString fontAsset = QString::fromLatin1(kFontAsset));

    // Builds the receipt of the sale and submits it as the job "Receipt_" + its receipt
    // number. Completes when the print service is done with the job (printed or cancelled).
    // The cashier line is left out when the sale has no cashier name.
    QCoro::Task<> print(PrintedReceipt receipt) override;
    QCoro::Task<> printDocument(RollDocument document) override;
    // printSale with the sale's values one by one; the sale lines as their checkout maps.
    QCoro::Task<> printReceipt(BusinessInfo business, std::optional<QString> cashierName,
                               std::vector<JsonMap> items, QString paymentMethod,
                               QString receiptNumber, std::optional<QString> tillName,
                               double amountPaid, double changeDue, double discount,
                               double subtotal, double total, double vatAmount, double vatRate,
                               std::optional<QString> voucherCode);

    // Fills the two font slots from the font asset, once.
    QCoro::Task<> _loadFonts();
    // The receipt's own currency table; any other code stands for itself.
    static QString _getCurrencySymbol(const QString& code);
    // A text style of the size; bold sets the bold weight and takes the bold font slot.
    PdfTextStyle _style(double size, bool bold = false,
                        std::optional<QColor> color = std::nullopt) const;
    // A label at the left edge and its value at the right edge, size 9, 2 pt below.
    PdfRow _row(QString label, QString value, bool bold = false) const;
    // The receipt page of a sale, dated as the receipt says.
    PdfColumnDocument _buildDocument(const PrintedReceipt& receipt) const;

private:
    // Submits the page; the service may ask for its bytes more than once and gets the same.
    QCoro::Task<> submit(QString jobName, PdfColumnDocument page);

    PrintService& m_printService;
    QString m_fontAsset;
    // Both made from the same bytes: bold text prints in the regular face.
    std::optional<PdfFont> m_regularFont;
    std::optional<PdfFont> m_boldFont;
};
