/*
 * Builds the sale screen through a TerminalPages that lives only for this call, so the returned
 * screen outlives the object that made it.
 */
#include "support/sale_screen.h"

#include "app/terminal_pages.h"
#include "screens/sale/pos_screen.h"

PosScreen* buildSaleScreen(TerminalServices& services, PreferencesStore& preferences,
                           const Config& config, UrlOpener& urlOpener, Navigator& navigator,
                           NoticeBar& notices, ReceiptPrinter& printer) {
    const TerminalPages pages({services, preferences, config, urlOpener, nullptr, &printer});
    return pages.salePage(navigator, notices);
}
