#include "support/sale_screen.h"

#include <utility>

#include "screens/history/sales_history_screen.h"
#include "screens/sale/pos_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/shift/close_shift_screen.h"

PosScreen* buildSaleScreen(const SaleScreenServices& services, Navigator& navigator,
                           NoticeBar& notices, ReceiptPrinter& printer) {
    PosScreen::Pages pages{
        [services, &navigator](QString businessId, QString currencySymbol) -> QWidget* {
            return new SalesHistoryScreen(std::move(businessId), std::move(currencySymbol),
                                          services.pos, navigator);
        },
        [services, &navigator, &notices, &printer]() -> QWidget* {
            return new SettingsScreen({services.auth, services.versions, services.pos,
                                       services.preferences, services.config, services.urlOpener,
                                       navigator, notices, &printer});
        },
        [services, &navigator, &notices](CloseShiftParams params) -> QWidget* {
            return new CloseShiftScreen(std::move(params), services.tills, services.pos,
                                        services.preferences, navigator, notices);
        }};
    return new PosScreen({{services.auth, services.pos, services.preferences, services.cartStore,
                           printer},
                          navigator,
                          notices,
                          std::move(pages)});
}
