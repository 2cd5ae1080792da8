#pragma once

#include <QCoroTimer>
#include <QSignalSpy>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/preference_keys.h"
#include "sale/pos_sale_state.h"
#include "stores/cart_store.h"
#include "support/database_wait.h"
#include "support/recording_audit_trail.h"
#include "support/release_gate.h"
#include "support/scripted_approval_prompt.h"
#include "support/scripted_receipt_printer.h"
#include "support/session_fixture.h"
#include "support/till_session.h"
#include "utils/failure.h"

// A sale state over the sandbox back office with FreshMart's session, Chidi at "Till 1" with
// an open shift, and a printer that records what it was asked to print.
class PosSaleStateFixture : public SessionFixture {
protected:
    using SessionFixture::SessionFixture;

    // A receipt the printer was asked for: the sale, whole, and the business it is for.
    struct PrintCall : Sale {
        BusinessInfo business;
    };

    // The demo catalogue's first products.
    static inline const QString kMilkBarcode = QStringLiteral("6150000010005");     // 3850
    static inline const QString kBigMilkBarcode = QStringLiteral("6150000010012");  // 7900

    void SetUp() override {
        SessionFixture::SetUp();
        signIn();
    }

    void TearDown() override {
        m_state.reset();
        SessionFixture::TearDown();
    }

    void signIn(const QString& staffExtra = QString()) { signInAtTill(m_preferences, staffExtra); }

    // The print service's answer: on the next turn of the event loop, or, while the test holds
    // the printer, once it releases it.
    static QCoro::Task<> answerPrint(ReleaseGate* held, bool fail) {
        if (held) {
            co_await held->waitForRelease();
        } else {
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        }
        if (fail) {
            throw Failure(QStringLiteral("Printer out of paper"));
        }
    }

    // approvals: the terminal's own, with the default rules, unless the test has a table of its
    // own.
    PosSaleState& makeState(ApprovalService* approvals = nullptr) {
        m_state = std::make_unique<PosSaleState>(
            PosSaleState::Services{m_auth,
                                   m_pos,
                                   m_preferences,
                                   m_cartStore,
                                   m_receiptPrinter,
                                   approvals ? *approvals : m_terminal.approvals(),
                                   m_audit,
                                   m_terminal.journal(),
                                   ScaleLabelRule::demoRules(),
                                   {},
                                   CashMovements::defaultReasons(),
                                   m_terminal.devices().scale()},
            m_prompt);
        m_notices.clear();
        QObject::connect(m_state.get(), &PosSaleState::noticeRequested,
                         [this](const QString& text, bool isError) {
                             m_notices.push_back({text, isError});
                         });
        QObject::connect(m_state.get(), &PosSaleState::receiptReady,
                         [this](const Sale& sale) { m_receipts.push_back(sale); });
        QObject::connect(m_state.get(), &PosSaleState::loggedOut,
                         [this] { m_routes.push_back(QStringLiteral("/login")); });
        QObject::connect(m_state.get(), &PosSaleState::tillSwitchRequested,
                         [this] { m_routes.push_back(QStringLiteral("/till")); });
        return *m_state;
    }

    // A state with the session loaded and, unless the back office is stopped, VAT read.
    PosSaleState& loadedState(bool waitForVat = true, ApprovalService* approvals = nullptr) {
        PosSaleState& state = makeState(approvals);
        syncWait(state._loadData());
        if (waitForVat) {
            EXPECT_TRUE(waitUntil([&] { return state.saleCart().vatEnabled(); }));
        }
        return state;
    }

    // Scans a code as the scanner does and waits for the lookup to end.
    void scan(const QString& code) {
        m_state->setBarcodeText(code);
        syncWait(m_state->_onScan());
    }

    static Product product(const char* id, double price, std::optional<QString> barcode = {}) {
        Product item;
        item.id = QString::fromLatin1(id);
        item.name = QStringLiteral("Item ") + item.id;
        item.sellingPrice = price;
        item.barcode = std::move(barcode);
        return item;
    }

    void applyVoucher(const QString& code) {
        m_state->setVoucherText(code);
        syncWait(m_state->_applyVoucher());
    }

    // Holds the next request under the path until m_sandbox.releaseHeld(), then answers it
    // normally.
    void holdNext(const char* pathPrefix) {
        m_sandbox.injectFault({{"mode", "slow"},
                               {"count", 1},
                               {"path_prefix", pathPrefix},
                               {"delay_ms", 0},
                               {"hold", true}});
    }

    // Makes the next request under the path fail, as a back office in trouble; held until
    // m_sandbox.releaseHeld() when `held`.
    void failNext(const char* pathPrefix, bool held = false) {
        m_sandbox.injectFault({{"mode", "status"},
                               {"count", 1},
                               {"path_prefix", pathPrefix},
                               {"status", 503},
                               {"hold", held}});
    }

    // Answers the next request under the path with the status and JSON body.
    void answerNext(const char* pathPrefix, int status, const char* body) {
        m_sandbox.injectFault({{"mode", "status"},
                               {"count", 1},
                               {"path_prefix", pathPrefix},
                               {"status", status},
                               {"body", body},
                               {"content_type", "application/json"}});
    }

    std::vector<JsonMap> queuedSales() { return rows("SELECT * FROM offline_sales ORDER BY id"); }

    QStringList errorNotices() const {
        QStringList texts;
        for (const auto& [text, isError] : m_notices) {
            if (isError) {
                texts << text;
            }
        }
        return texts;
    }

    // Approvals are typed as the test says; every correction lands here.
    ScriptedApprovalPrompt m_prompt;
    RecordingAuditTrail m_audit;
    std::unique_ptr<PosSaleState> m_state;
    std::vector<std::pair<QString, bool>> m_notices;
    std::vector<Sale> m_receipts;
    std::vector<QString> m_routes;
    std::vector<PrintCall> m_prints;
    bool m_failPrint = false;
    bool m_holdPrint = false;
    ReleaseGate m_printer;
    // Without a cash drawer until a test gives it one.
    ScriptedReceiptPrinter m_receiptPrinter{[this](BusinessInfo business, Sale sale) {
        PrintCall call{std::move(sale), {}};
        call.business = std::move(business);
        m_prints.push_back(std::move(call));
        return answerPrint(m_holdPrint ? &m_printer : nullptr, m_failPrint);
    }};
};
