#pragma once

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <optional>
#include <vector>

#include "models/business_info.h"
#include "models/sale.h"
#include "printing/pdf_column_document.h"
#include "utils/json_map.h"

class PrintService;

// The 80 mm roll receipt of one completed sale, printed through the print service. Holds no
// per-sale state: only the receipt font, loaded once per process.
class ReceiptService {
public:
    ReceiptService() = delete;

    // 80 mm at 72 points per inch, and 5 mm margins.
    static constexpr double kPageWidth = 226.7716535433071;
    static constexpr double kMargin = 14.173228346456694;
    static constexpr const char* kFontAsset = ":/assets/fonts/NotoSans-Regular.ttf";

    // The print service every receipt goes to; set once at start-up, and by tests.
    static void setPrintService(PrintService* service);

    // Builds the receipt of the sale and submits it as the job "Receipt_" + its receipt
    // number. Completes when the print service is done with the job (printed or cancelled).
    // The cashier line is left out when the sale has no cashier name.
    static QCoro::Task<> printSale(BusinessInfo business, Sale sale);
    // printSale with the sale's values one by one; the sale lines as their checkout maps.
    static QCoro::Task<> printReceipt(BusinessInfo business, std::optional<QString> cashierName,
                                      std::vector<JsonMap> items, QString paymentMethod,
                                      QString receiptNumber, std::optional<QString> tillName,
                                      double amountPaid, double changeDue, double discount,
                                      double subtotal, double total, double vatAmount,
                                      double vatRate, std::optional<QString> voucherCode);

    // Fills the two font slots from the font asset, once per process.
    static QCoro::Task<> _loadFonts();
    // The receipt's own currency table; any other code stands for itself.
    static QString _getCurrencySymbol(const QString& code);
    // A text style of the size; bold sets the bold weight and takes the bold font slot.
    static PdfTextStyle _style(double size, bool bold = false,
                               std::optional<QColor> color = std::nullopt);
    // A label at the left edge and its value at the right edge, size 9, 2 pt below.
    static PdfRow _row(QString label, QString value, bool bold = false);
    // The receipt page of a sale, dated at the moment of the call.
    static PdfColumnDocument _buildDocument(const BusinessInfo& business, const Sale& sale);

    // Tests: the font file to load instead of the asset; empties the font slots.
    static void setFontAssetForTesting(QString path);
};
