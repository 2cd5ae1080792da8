#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <cstdint>
#include <optional>

#include "models/business_info.h"
#include "models/staff_info.h"
#include "platform/config.h"
#include "platform/preferences_store.h"
#include "sale/shift_session.h"
#include "sale_ledger.h"
#include "terminal/terminal_services.h"
#include "utils/json_map.h"

// A terminal without widgets that a fault campaign drives: it sells through the sale core
// (cart, voucher, checkout snapshot and record) and syncs its queue as its commands say,
// writing each sale to the ledger before paying it. Its preferences and database live under
// its HOME, as the terminal's do, and outlast its deaths.
class SoakTerminal : public QObject {
    Q_OBJECT

public:
    struct Options {
        QString ledgerPath;
        bool vatEnabled = false;
        double vatRate = 0.0;
    };

    SoakTerminal(const Config& config, Options options);

    // Takes up the session the preferences hold, or signs in, opens a shift and fills the
    // catalogue caches when they hold none; then announces "ready" and reads commands.
    QCoro::Task<> start();

private:
    QCoro::Task<> signIn();
    void readCommands();
    void run(const JsonMap& command);
    QCoro::Task<> sell(JsonMap order);
    QCoro::Task<> sync(int runs);
    QCoro::Task<> count();
    void fail(const QString& text);

    Config m_config;
    Options m_options;
    PreferencesStore m_preferences;
    TerminalServices m_terminal;
    SaleLedger m_ledger;
    std::optional<BusinessInfo> m_business;
    std::optional<StaffInfo> m_staff;
    ShiftSession m_shift;
    QSocketNotifier m_commands;
    QByteArray m_pending;
};
