#pragma once

struct CloseShiftParams;
class ConnectivityProbe;
class Navigator;
class NoticeBar;
class PosScreen;
class PreferencesStore;
class QWidget;
class ReceiptPrinter;
class TerminalServices;
class UrlOpener;
struct Config;

// The terminal's pages over its services: the named routes, the start page, the pages the sale
// screen pushes and the customer's. The composition root fills its navigator from it; the
// screen tests and benchmarks build their sale screen with it, exactly as the terminal does.
// A value: the pages it builds hold a copy of its platform, never the builder itself.
class TerminalPages {
public:
    struct Platform {
        TerminalServices& services;
        PreferencesStore& preferences;
        const Config& config;
        UrlOpener& urlOpener;
        // Asked by the start and login pages; the others build without one.
        ConnectivityProbe* connectivity = nullptr;
        // Where receipts go; null: the services' own printer.
        ReceiptPrinter* receiptPrinter = nullptr;
    };

    explicit TerminalPages(Platform platform);

    // Registers "/login", "/till" and "/pos".
    void fillRoutes(Navigator& navigator, NoticeBar& notices) const;
    QWidget* startPage(Navigator& navigator) const;
    PosScreen* salePage(Navigator& navigator, NoticeBar& notices) const;
    QWidget* settingsPage(Navigator& navigator, NoticeBar& notices) const;
    QWidget* closeShiftPage(CloseShiftParams params, Navigator& navigator,
                            NoticeBar& notices) const;
    QWidget* customerPage(QWidget* window) const;

private:
    ReceiptPrinter* printer() const;

    Platform m_platform;
};
