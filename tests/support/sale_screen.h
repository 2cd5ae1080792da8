#pragma once

class AppVersionService;
class AuthService;
class CartStore;
class Navigator;
class NoticeBar;
class PosScreen;
class PosService;
class PreferencesStore;
class ReceiptPrinter;
class TillService;
class UrlOpener;
struct Config;

// What the sale screen and the pages of its menu are built over.
struct SaleScreenServices {
    AuthService& auth;
    PosService& pos;
    TillService& tills;
    AppVersionService& versions;
    PreferencesStore& preferences;
    CartStore& cartStore;
    const Config& config;
    UrlOpener& urlOpener;
};

// The sale screen as the application builds it, with the real history, settings and
// close-shift pages behind its menu; the receipts go to the printer given.
PosScreen* buildSaleScreen(const SaleScreenServices& services, Navigator& navigator,
                           NoticeBar& notices, ReceiptPrinter& printer);
