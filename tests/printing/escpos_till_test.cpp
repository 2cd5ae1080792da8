// The till as a shop with an ESC/POS receipt printer and a cash drawer runs it: the terminal
// built by its composition root from the config, receipts and drawer pulses going to a raw
// queue of a private CUPS scheduler; and, beside it, the till that prints PDF receipts.
#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include "app/composition_root.h"
#include "capturing_print_service.h"
#include "escpos_readback.h"
#include "pdf_readback.h"
#include "platform/config.h"
#include "platform/connectivity_probe.h"
#include "platform/preferences_store.h"
#include "platform/url_opener.h"
#include "printing/escpos_receipt.h"
#include "private_cups_scheduler.h"
#include "screens/sale/pos_receipt_dialog.h"
#include "screens/sale/pos_screen.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"
#include "support/log_capture.h"
#include "support/sandbox_server.h"
#include "support/till_session.h"
#include "support/wait_for.h"
#include "widgets/navigator.h"
#include "widgets/notice_bar.h"

namespace {

// Answers at once that the till is online, so the tests do not depend on the network of the
// machine they run on.
class OnlineProbe : public ConnectivityProbe {
public:
    QCoro::Task<bool> isOnline() override { co_return true; }
};

// Two queues of the same scheduler: the first keeps what it is sent for the tests to read, the
// second turns jobs away.
const QString kCounter = QStringLiteral("counter");
const QString kClosed = QStringLiteral("closed");
const QString kMilk = QStringLiteral("6150000010005");  // 3850, 4138.75 with VAT

// Runs a whole till against a sandbox server, a test database and a private print scheduler. The
// queue name given to the constructor decides the kind of till: with a name, receipts and drawer
// pulses go to that queue; without one, the configuration keeps its default printer. Derived
// classes only make that choice. The scheduler is shared by the tests of a suite, so its job list
// outlives a test and each test looks only at jobs newer than those it found at the start.
class TillFixture : public DatabaseFixture {
protected:
    // Runs once for each derived suite, so each gets a new scheduler. A queue must be added before
    // it can be set to reject jobs.
    static void SetUpTestSuite() {
        s_scheduler = std::make_unique<PrivateCupsScheduler>();
        s_scheduler->addCaptureQueue(kCounter);
        s_scheduler->addCaptureQueue(kClosed);
        s_scheduler->rejectJobs(kClosed);
    }
    static void TearDownTestSuite() { s_scheduler.reset(); }

    explicit TillFixture(std::optional<QString> escPosQueue)
        : m_preferences(QDir(m_preferencesFolder.path()).filePath("prefs.json")) {
        m_config.baseUrl = m_sandbox.baseUrl();
        m_config.requestTimeout = std::chrono::seconds(5);
        // Without a queue name both printer settings stay untouched, which is how the PDF till is
        // made. This has to happen before SetUp, where the composition root receives the
        // configuration.
        if (escPosQueue) {
            m_config.receiptPrinter = Config::ReceiptPrinter::EscPos;
            m_config.receiptQueue = *escPosQueue;
        }
    }

    // Chidi is signed in at "Till 1" with an open shift, and the sale screen replaces the start
    // page at once (the start page then leaves the navigation alone).
    void SetUp() override {
        DatabaseFixture::SetUp();
        // libcups keeps the scheduler it first used; make it read CUPS_SERVER again.
        cupsSetServer(nullptr);
        // The sign-in comes before the terminal is built on the same preferences, so the terminal
        // starts with a signed-in user and a till.
        signInAtTill(m_preferences);
        m_root = std::make_unique<CompositionRoot>(CompositionRoot::Platform{
            m_preferences, m_config, m_urlOpener, &m_probe, m_folder.path(), &m_printService});
        m_window.resize(1366, 768);
        m_root->app().build({&m_window});
        m_window.show();
        ASSERT_TRUE(m_root->app().navigator().replaceWith(Routes::pos));
        // Checks that the sale screen is the current page before reading its state, since the
        // pointer is null until then. It also waits for VAT to be on in the cart, because the
        // expected totals include it: 4138.75, not 3850.00.
        ASSERT_TRUE(waitFor([&] { return screen() && screen()->state().saleCart().vatEnabled(); }));
        // Read last in the set-up, so jobs left by earlier tests of the suite are not counted as
        // this test's.
        m_lastJob = lastJobId();
    }

    // The sale screen's background refreshes must not outlive the services they run on.
    void TearDown() override {
        // A failed wait is reported without leaving the function, so the terminal is still
        // destroyed, and destroyed before the database it uses is taken down.
        EXPECT_TRUE(waitForExchangesToEnd());
        m_root.reset();
        DatabaseFixture::TearDown();
    }

    QWidget* page() const { return m_root->app().navigator().currentPage(); }
    // Null while another page is showing. The state accessor below does not check for that, so it
    // may be called only while the sale screen is the current page.
    PosScreen* screen() const { return qobject_cast<PosScreen*>(page()); }
    PosSaleState& state() const { return screen()->state(); }

    // Zero when the queue has had no job yet; CUPS numbers its jobs from 1, so the first one still
    // counts as new.
    static int lastJobId() {
        int last = 0;
        for (const PrivateCupsScheduler::Job& job : s_scheduler->jobs(kCounter)) {
            last = std::max(last, job.id);
        }
        return last;
    }

    // The titles of the counter queue's jobs made since the test began, oldest first.
    std::vector<QString> newJobTitles() const {
        std::vector<PrivateCupsScheduler::Job> jobs = s_scheduler->jobs(kCounter);
        // CUPS gives later jobs higher numbers, so sorting by id puts them in the order they were
        // sent, whatever order the scheduler lists them in.
        std::sort(jobs.begin(), jobs.end(),
                  [](const auto& a, const auto& b) { return a.id < b.id; });
        std::vector<QString> titles;
        for (const PrivateCupsScheduler::Job& job : jobs) {
            if (job.id > m_lastJob) {
                titles.push_back(job.title);
            }
        }
        return titles;
    }

    // Scans the milk and pays by the method, "Exact" for cash; the sale as the dialog shows it.
    Sale sellMilk(const QString& method) {
        std::optional<Sale> recorded;
        const QMetaObject::Connection watch =
            QObject::connect(&state(), &PosSaleState::receiptReady,
                             [&recorded](const Sale& sale) { recorded = sale; });
        state().setBarcodeText(kMilk);
        syncWait(state()._onScan());
        state().setPaymentMethod(method);
        state().quickCash(std::nullopt);
        syncWait(state()._processPayment());
        // The slot writes to a local variable, so it must be cut off before the function returns.
        // A second sale in the same test would otherwise write to a variable that no longer
        // exists.
        QObject::disconnect(watch);
        // GoogleTest's fatal assertions need a void function, so a missing sale is reported here
        // and an empty one returned.
        EXPECT_TRUE(recorded.has_value());
        return recorded.value_or(Sale{});
    }

    // The drawer without a sale is a cashier's only with a manager's approval: Amaka types
    // hers into the approval dialog.
    void approveAsManager() {
        QDialog* dialog = nullptr;
        ASSERT_TRUE(waitFor([&] {
            dialog = page()->findChild<QDialog*>("approvalDialog");
            return dialog && dialog->isVisible();
        }));
        dialog->findChild<QLineEdit*>("approverNameInput")->setText(QStringLiteral("Amaka Obi"));
        dialog->findChild<QLineEdit*>("approverPasswordInput")
            ->setText(QStringLiteral("manager123"));
        dialog->findChild<QAbstractButton*>("approvalApproveButton")->click();
    }

    // "Print Receipt" in the receipt dialog; waits until the cart is cleared after the print.
    void printFromTheDialog() {
        PosReceiptDialog* dialog = nullptr;
        ASSERT_TRUE(waitFor([&] {
            dialog = page()->findChild<PosReceiptDialog*>("receiptDialog");
            return dialog && dialog->isVisible();
        }));
        dialog->findChild<QAbstractButton*>("printReceiptButton")->click();
        // An empty cart marks the end of the print step, so a caller can look for the job straight
        // away or ring up the next sale.
        ASSERT_TRUE(waitFor([&] { return state().saleCart().lines().empty(); }));
    }

    // Static because the suite-level set-up creates it before any test object exists.
    static std::unique_ptr<PrivateCupsScheduler> s_scheduler;
    SandboxServer m_sandbox{sandboxExecutable()};
    Config m_config;
    // Must stay above the preferences: members are built in the order they are declared, and the
    // preferences file path is made from this folder.
    QTemporaryDir m_preferencesFolder;
    PreferencesStore m_preferences;
    UrlOpener m_urlOpener;
    OnlineProbe m_probe;
    // Where a PDF till's receipts go instead of the print dialog.
    CapturingPrintService m_printService;
    // Declared after the services it is handed, so even without the reset in TearDown it would be
    // destroyed before them.
    std::unique_ptr<CompositionRoot> m_root;
    QWidget m_window;
    // The highest job number on the counter queue when the test began; only jobs above it belong
    // to the test.
    int m_lastJob = 0;
};

std::unique_ptr<PrivateCupsScheduler> TillFixture::s_scheduler;

// A till whose receipts and drawer pulses reach a queue that accepts them.
class EscPosTillTest : public TillFixture {
protected:
    EscPosTillTest() : TillFixture(kCounter) {}
};

// A till set up in the same way, but with its queue turning jobs away, to show what the cashier is
// told.
class ClosedQueueTillTest : public TillFixture {
protected:
    ClosedQueueTillTest() : TillFixture(kClosed) {}
};

// A till with no queue named, so receipts go to the print service.
class PdfTillTest : public TillFixture {
protected:
    PdfTillTest() : TillFixture(std::nullopt) {}
};

// Lists the menu in its order as "name=text", so one comparison covers the order, names and
// labels. A separator has neither name nor text and comes out as a bare "=".
QStringList menuEntries(const QWidget* screen) {
    QStringList entries;
    for (const QAction* action : screen->findChild<QMenu*>("posMenu")->actions()) {
        entries << action->objectName() + QLatin1Char('=') + action->text();
    }
    return entries;
}

const QStringList kEntries = {
    "menu_history=Sales History",   "menu_settings=Settings",
    "menu_sync=Sync Offline Sales", "menu_sync_products=Refresh Product Catalog",
    "menu_switch_till=Switch Till", "menu_close_shift=Close Shift",
    "menu_logout=Logout",
};
// The shift's commands and the return, apart from the sale screen's own.
const QStringList kShiftEntries = {
    "=",
    "menu_shift_report=Shift Report",
    "menu_reprint_last=Reprint Last Receipt",
    "menu_paid_in=Paid In",
    "menu_paid_out=Paid Out",
    "menu_safe_drop=Safe Drop",
    "menu_return=Return",
};

TEST_F(EscPosTillTest, CashSaleKicksTheDrawerAndReceiptsPrintRaw) {
    LogCapture log("dorix.pos");
    const Sale cash = sellMilk(QStringLiteral("cash"));
    const QString milk = cash.items.at(0).product.name;
    // The drawer pulse is awaited before the receipt is printed, which shows that taking the cash
    // opens the drawer, not printing. The next wait on the same queue is then for the receipt.
    const auto kick = s_scheduler->waitForJob(kCounter);
    ASSERT_TRUE(kick.has_value()) << "the drawer was not kicked";
    EXPECT_EQ(kick->title, QStringLiteral("Cash drawer"));
    EXPECT_EQ(kick->document, EscPosReceipt::drawerKick());
    EXPECT_TRUE(waitFor([&] {
        return log.lines().contains(QStringLiteral("[POS] Cash drawer opened by Chidi Eze (cash "
                                                   "sale ") +
                                    cash.receiptNumber + QLatin1Char(')'));
    })) << log.lines().join('\n').toStdString();

    printFromTheDialog();
    const auto receipt = s_scheduler->waitForJob(kCounter);
    ASSERT_TRUE(receipt.has_value()) << "no receipt reached the printer";
    EXPECT_EQ(receipt->title, QStringLiteral("Receipt_") + cash.receiptNumber);
    const QStringList tokens = EscPosReadback::tokens(receipt->document);
    ASSERT_GE(tokens.size(), 3);
    // The receipt is checked at its ends, and for having no drawer pulse inside: the pulse is a
    // job of its own, so printing a receipt does not open the drawer.
    EXPECT_EQ(tokens.mid(0, 2), (QStringList{"<init>", "<codepage 19>"}));
    EXPECT_EQ(tokens.back(), "<cut>");
    EXPECT_TRUE(tokens.filter(QStringLiteral("<kick")).isEmpty());
    const QStringList lines = EscPosReadback::lines(receipt->document);
    const std::string shown = lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Receipt: ") + cash.receiptNumber)) << shown;
    EXPECT_TRUE(lines.contains(QStringLiteral("Date: 2024-05-01 09:30:00"))) << shown;
    EXPECT_TRUE(lines.contains(QStringLiteral("Cashier: Chidi Eze"))) << shown;
    EXPECT_TRUE(lines.contains(QStringLiteral("Till: Till 1"))) << shown;
    // The demo's milk powder has a name too long for its column: it goes on below.
    const QString amounts = QStringLiteral(" 1 NGN3850.00 NGN3850.00");
    // The pattern has to match the whole line, so the amounts must close it and whatever stands
    // before them is the start of the name.
    const qsizetype item = lines.indexOf(QRegularExpression(QStringLiteral(".*") + amounts));
    ASSERT_GT(item, 0) << shown;
    ASSERT_LT(item + 1, lines.size()) << shown;
    // The start of the name beside the amounts and the line below, joined by one space, must give
    // the full product name. This expects the name to take exactly two lines.
    EXPECT_EQ(lines[item].chopped(amounts.size()).trimmed() + QLatin1Char(' ') + lines[item + 1],
              milk)
        << shown;
    // The label is padded to 38 columns and the amount takes 10, which fills the 48 columns of the
    // roll.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("TOTAL").leftJustified(38) + QStringLiteral("NGN4138.75")))
        << shown;
    EXPECT_TRUE(lines.contains(QStringLiteral("Paid (cash)").leftJustified(38) +
                               QStringLiteral("NGN4138.75")))
        << shown;

    // A card sale prints its receipt and leaves the drawer shut.
    const Sale card = sellMilk(QStringLiteral("card"));
    printFromTheDialog();
    ASSERT_TRUE(s_scheduler->waitForJob(kCounter).has_value());
    // The list is compared whole after the card receipt has arrived. A pulse for the card payment
    // would have been sent before that receipt and would show between the two.
    EXPECT_EQ(newJobTitles(),
              (std::vector<QString>{QStringLiteral("Cash drawer"),
                                    QStringLiteral("Receipt_") + cash.receiptNumber,
                                    QStringLiteral("Receipt_") + card.receiptNumber}));
}

TEST_F(EscPosTillTest, OpenDrawerIsTheLastMenuEntryAndIsLoggedWithTheStaffName) {
    QStringList expected = kEntries + kShiftEntries;
    // Appended last and compared in order, so the drawer entry must close the menu.
    expected << "menu_open_drawer=Open Drawer";
    EXPECT_EQ(menuEntries(screen()), expected);

    // Capturing starts before the action is triggered so the log line cannot be missed. The line
    // names Chidi, who is signed in, and not Amaka, who approved.
    LogCapture log("dorix.pos");
    screen()->findChild<QAction*>("menu_open_drawer")->trigger();
    approveAsManager();
    const auto kick = s_scheduler->waitForJob(kCounter);
    ASSERT_TRUE(kick.has_value()) << "the drawer was not kicked";
    EXPECT_EQ(kick->title, QStringLiteral("Cash drawer"));
    EXPECT_EQ(kick->document, EscPosReceipt::drawerKick());
    EXPECT_TRUE(waitFor([&] {
        return log.lines().contains(
            QStringLiteral("[POS] Cash drawer opened by Chidi Eze (Open Drawer)"));
    })) << log.lines().join('\n').toStdString();
    // One approval gives exactly one pulse and nothing else on the queue.
    EXPECT_EQ(newJobTitles(), std::vector<QString>{QStringLiteral("Cash drawer")});
}

TEST_F(ClosedQueueTillTest, TestPrinterAndTheDrawerSayWhyTheQueueTookNothing) {
    const QString refusal = QStringLiteral(
        "The printer \"closed\" is not accepting jobs: Destination \"closed\" is not accepting "
        "jobs.");
    // The notice bar is looked up in the window and not in the page, because the same bar is read
    // again after the sale screen has given way to the settings.
    auto* notices = m_window.findChild<NoticeBar*>();
    ASSERT_NE(notices, nullptr);

    screen()->findChild<QAction*>("menu_open_drawer")->trigger();
    approveAsManager();
    EXPECT_TRUE(waitFor([&] {
        return notices->isVisible() &&
               notices->text() == QStringLiteral("Cash drawer did not open: ") + refusal;
    })) << notices->text().toStdString();

    // The sale screen must still be current here to reach its menu. From the next wait on, the
    // page is looked up afresh, since the settings replace it.
    screen()->findChild<QAction*>("menu_settings")->trigger();
    QAbstractButton* testPrinter = nullptr;
    ASSERT_TRUE(waitFor([&] {
        testPrinter = page()->findChild<QAbstractButton*>("testPrinterRow");
        return testPrinter && testPrinter->isVisible();
    }));
    testPrinter->click();
    // The text is compared with the new prefix, so the drawer's notice, if it is still showing,
    // does not satisfy this wait.
    EXPECT_TRUE(waitFor([&] {
        return notices->isVisible() &&
               notices->text() == QStringLiteral("Test receipt not printed: ") + refusal;
    })) << notices->text().toStdString();
    // Both attempts were refused before a job was made, so nothing is left waiting to print or to
    // open the drawer once the queue accepts jobs again.
    EXPECT_TRUE(s_scheduler->jobs(kClosed).empty());
}

TEST_F(PdfTillTest, MenuHasNoDrawerEntryWithoutADrawer) {
    // The same entries in the same order as on the till with a drawer, less the final one.
    EXPECT_EQ(menuEntries(screen()), kEntries + kShiftEntries);
    EXPECT_FALSE(state().hasCashDrawer());
}

TEST_F(PdfTillTest, ReceiptsAndTheTestReceiptGoToThePrintServiceAsPdf) {
    const Sale cash = sellMilk(QStringLiteral("cash"));
    printFromTheDialog();
    // No wait is needed: the helper returns once the cart is cleared, which comes after the print.
    ASSERT_EQ(m_printService.jobs().size(), 1u);
    const CapturingPrintService::Job& receipt = m_printService.jobs()[0];
    EXPECT_EQ(receipt.name, QStringLiteral("Receipt_") + cash.receiptNumber);
    const QStringList lines = PdfReadback::lines(receipt.firstLayout);
    EXPECT_TRUE(lines.contains(QStringLiteral("Receipt: ") + cash.receiptNumber))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Cashier: Chidi Eze")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Till: Till 1")));

    screen()->findChild<QAction*>("menu_settings")->trigger();
    QAbstractButton* testPrinter = nullptr;
    ASSERT_TRUE(waitFor([&] {
        testPrinter = page()->findChild<QAbstractButton*>("testPrinterRow");
        return testPrinter && testPrinter->isVisible();
    }));
    testPrinter->click();
    // The test receipt leaves no cleared cart to wait for, so the test waits for the second job
    // itself.
    ASSERT_TRUE(waitFor([&] { return m_printService.jobs().size() == 2; }));
    EXPECT_EQ(m_printService.jobs()[1].name, QStringLiteral("Receipt_TEST"));
    // A PDF file begins with these characters, so the test receipt is a document and not raw
    // printer bytes.
    EXPECT_TRUE(m_printService.jobs()[1].firstLayout.startsWith("%PDF-"));
    // Nothing went to a queue by itself: no drawer pulse, no raw job.
    EXPECT_TRUE(newJobTitles().empty());
}

}  // namespace
