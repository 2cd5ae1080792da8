#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "app/cashier_surface.h"
#include "models/product.h"
#include "platform/config.h"
#include "platform/preferences_store.h"
#include "platform/url_opener.h"
#include "support/scripted_receipt_printer.h"
#include "terminal/terminal_services.h"
#include "utils/json_map.h"

class PosSaleState;
class PosScreen;
class QEvent;
class QLineEdit;

// The barcode and the product of the index-th line of the benchmarks' catalogue.
QString benchBarcode(int index);
Product benchProduct(int index);
// Turn n's line of a catalogue of that many products: a prime stride, so that lines do not
// repeat within as many turns and land all over the cache.
int benchSpreadIndex(int turn, int products);

// Counts the paints of the sale's total, drawn in every frame that shows a change of the cart,
// and those of the cart row of the product named `rowName`.
class PaintWatch : public QObject {
public:
    int totals = 0;
    QString rowName;
    int rows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The sale screen as the application shows it, signed in with an open shift, over a product
// cache of the benchmarks' catalogue and the back office at baseUrl, with the devices at the
// counter that the config names (none unless given). The shift is "shift_open_1" unless one
// the back office opened is given.
class SaleScreenHarness {
public:
    struct Devices {
        std::optional<ScaleSetting> scale;
        std::optional<PoleDisplaySetting> poleDisplay;
    };

    SaleScreenHarness(const QString& baseUrl, int cachedProducts, Devices devices = {},
                      const QString& shiftId = {});
    ~SaleScreenHarness();
    SaleScreenHarness(const SaleScreenHarness&) = delete;
    SaleScreenHarness& operator=(const SaleScreenHarness&) = delete;

    PosSaleState& state() const;
    PosScreen& screen() const { return *m_screen; }
    BackOfficeStatus& backOffice() { return m_terminal.backOffice(); }
    TerminalServices& terminal() { return m_terminal; }

    // The bare cache lookup a scan falls back on.
    std::optional<JsonMap> lookUpLocally(const QString& code);

    // Runs the event loop as the application would (layout, scrolling, the paint of the
    // changed region) until the first frame that shows a change of the cart is drawn (its new
    // total with it); false when none was within 2 s.
    bool drawFrame();
    // The same until the row of the product named `name` has been drawn: below the fold of a
    // long cart, that is on the first step of the glide to the cart's end.
    bool drawRowOf(const QString& name);
    // Lets a cleared or shortened cart settle outside the measurement: the glide to the cart's
    // end over, its frames drawn.
    void settle();
    // Types the code and Enter into the barcode field and returns when the frame that shows
    // the line it added or changed is drawn.
    bool scan(const QString& code);
    // Scans turn n's product (benchSpreadIndex), a new line, and gives the milliseconds to the
    // frame that shows it; none when no new line was drawn. The cart is emptied every 50 lines,
    // outside the measurement.
    std::optional<double> scanNewLine(int turn);
    // Pays the cart by card: "Checkout", the "Card" chip and "Complete Sale"; the milliseconds
    // from "Complete Sale" to the receipt dialog on display, which is then closed with "New Sale"
    // and the screen let settle. None when no dialog came within 60 s.
    std::optional<double> payByCard();

private:
    int m_cachedProducts;
    QTemporaryDir m_folder;
    PreferencesStore m_preferences;
    Config m_config;
    UrlOpener m_urlOpener;
    TerminalServices m_terminal;
    // Receipts print at once, on paper nowhere.
    ScriptedReceiptPrinter m_printer;
    CashierSurface m_window;
    PosScreen* m_screen = nullptr;
    QLineEdit* m_field = nullptr;
    int m_answers = 0;
    PaintWatch m_paints;
};
