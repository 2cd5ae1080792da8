#pragma once

class Navigator;
class NoticeBar;
class PosScreen;
class PreferencesStore;
class ReceiptPrinter;
class TerminalServices;
class UrlOpener;
struct Config;

// The sale screen as the terminal builds it (TerminalPages), with the real history, settings
// and close-shift pages behind its menu; the receipts go to the printer given.
PosScreen* buildSaleScreen(TerminalServices& services, PreferencesStore& preferences,
                           const Config& config, UrlOpener& urlOpener, Navigator& navigator,
                           NoticeBar& notices, ReceiptPrinter& printer);
