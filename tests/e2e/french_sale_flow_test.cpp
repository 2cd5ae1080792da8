// A whole sale in French against the sandbox back office, the language chosen as a shop's IT
// person chooses it (the "language" setting) and installed as the start installs it: login,
// till, shift, a sale with a voucher paid in cash, its receipt printed, then a sale queued while
// the back office is away. What the back office records is the same as in English.
#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/composition_root.h"
#include "backoffice/api_service.h"
#include "platform/config.h"
#include "platform/connectivity_probe.h"
#include "platform/language_setting.h"
#include "platform/language_setup.h"
#include "platform/preferences_store.h"
#include "platform/url_opener.h"
#include "printing/capturing_print_service.h"
#include "printing/pdf_readback.h"
#include "screens/sale/pos_screen.h"
#include "support/database_fixture.h"
#include "support/database_wait.h"
#include "support/sandbox_server.h"
#include "widgets/navigator.h"

namespace {

// Reports a connection whatever the sandbox does, so the offline sale at the end comes from
// requests that fail and not from this probe.
class OnlineProbe : public ConnectivityProbe {
public:
    QCoro::Task<bool> isOnline() override { co_return true; }
};

const QString kMilk = QStringLiteral("6150000010005");  // 3850
const QString kNaira = QString::fromUtf8("₦");

// Runs the whole terminal in one process: a sandbox server, a composition root, a cashier window
// and a customer window. The helpers find widgets by object name, which does not change with the
// language, and leave the French texts to the assertions.
class FrenchSaleFlowTest : public DatabaseFixture {
protected:
    // Uses the folder and the sandbox while members are still being set up, so m_preferencesFolder
    // must stay declared before m_preferences.
    FrenchSaleFlowTest() : m_preferences(QDir(m_preferencesFolder.path()).filePath("prefs.json")) {
        m_config.baseUrl = m_sandbox.baseUrl();
        m_config.requestTimeout = std::chrono::seconds(5);
        m_config.language = QStringLiteral("fr");
    }

    // As the start does it: the catalogues first, then the terminal and its windows.
    void SetUp() override {
        DatabaseFixture::SetUp();
        m_language.install(LanguageSetting::resolve(
            LanguageSetup::chosen(m_config.language, m_preferences), QLocale::system()));
        // With no catalogue installed each French text below would fail one by one; stopping here
        // gives the one cause.
        ASSERT_FALSE(m_language.installedFiles().isEmpty());
        m_root = std::make_unique<CompositionRoot>(CompositionRoot::Platform{
            m_preferences, m_config, m_urlOpener, &m_probe, m_folder.path(), &m_printer});
        m_window.resize(1366, 768);
        m_customerWindow.resize(1024, 768);
        m_root->app().build({&m_window, &m_customerWindow});
        // Both windows must be shown, as shown() and labelsOf() count only visible widgets and a
        // child of a hidden window is not visible.
        m_window.show();
        m_customerWindow.show();
    }

    // The root goes first, while the windows, probe and printer it was handed are still alive, and
    // only then the base fixture.
    void TearDown() override {
        m_root.reset();
        DatabaseFixture::TearDown();
    }

    QWidget* page() const { return m_root->app().navigator().currentPage(); }
    // Null while another kind of page is current, which is what the test waits on after opening
    // the shift.
    PosScreen* posScreen() const { return qobject_cast<PosScreen*>(page()); }

    // Waits up to ten seconds for a named widget to be visible, and returns null if it never is.
    // The page is asked for again on each turn, because a click or a login may replace it while
    // this waits.
    template <typename T = QWidget>
    T* shown(const QString& name) {
        T* found = nullptr;
        const bool appeared = QTest::qWaitFor(
            [&] {
                found = page() ? page()->findChild<T*>(name) : nullptr;
                return found && found->isVisible();
            },
            10'000);
        return appeared ? found : nullptr;
    }

    // ASSERT_NE ends only this helper, so a missing button is recorded as a failure but the
    // calling test carries on.
    void click(const QString& name) {
        auto* button = shown<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->click();
    }

    // linesAfter counts cart lines, not units: a second scan of the same milk still leaves 1. In
    // that case the line count is right before the scan has done anything, so the wait also needs
    // the lookup to be over.
    void scan(const QString& code, std::size_t linesAfter) {
        auto* field = shown<QLineEdit>("barcodeField");
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return posScreen()->state().saleCart().lines().size() == linesAfter &&
                   !posScreen()->state().lookup().isLookingUp();
        }));
    }

    QWidget* receiptDialog() {
        QWidget* dialog = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] {
                dialog = page()->findChild<QWidget*>("receiptDialog");
                return dialog && dialog->isVisible();
            },
            10'000);
        return opened ? dialog : nullptr;
    }

    // Hidden labels are left out, so a text that exists but is not on display cannot satisfy a
    // check.
    static QStringList labelsOf(const QWidget* root) {
        QStringList texts;
        for (const QLabel* label : root->findChildren<QLabel*>()) {
            if (label->isVisible()) {
                texts << label->text();
            }
        }
        return texts;
    }

    // A missing button gives an empty text, so the comparison fails instead of the test crashing.
    static QString buttonText(const QWidget* root, const char* name) {
        auto* button = root->findChild<QAbstractButton*>(name);
        return button ? button->text() : QString();
    }

    // Asks the sandbox through a client of its own, so the answer is what the server holds and not
    // what the till believes. It needs the sandbox running, so call it before m_sandbox.stop().
    std::vector<JsonMap> storedSales() {
        ApiService api(m_config);
        const JsonMap answer = syncWait(api.get(
            QStringLiteral("/sales/sessions"), {{QStringLiteral("business_id"), "biz_freshmart"}}));
        return answer.at("sessions").get<std::vector<JsonMap>>();
    }

    SandboxServer m_sandbox{sandboxExecutable()};
    Config m_config;
    QTemporaryDir m_preferencesFolder;
    PreferencesStore m_preferences;
    LanguageSetup m_language;
    UrlOpener m_urlOpener;
    OnlineProbe m_probe;
    CapturingPrintService m_printer;
    // Members are destroyed in reverse order, which would take the windows before the root; the
    // reset in TearDown() prevents that.
    std::unique_ptr<CompositionRoot> m_root;
    QWidget m_window;
    QWidget m_customerWindow;
};

TEST_F(FrenchSaleFlowTest, CashSaleWithAVoucherThenAnOfflineSale) {
    // Login, in French.
    auto* email = shown<QLineEdit>("emailInput");
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(buttonText(page(), "loginButton"), "Ouvrir la caisse");
    QTest::keyClicks(email, "demo@freshmart.example");
    QTest::keyClicks(shown<QLineEdit>("staffNameInput"), "Chidi Eze");
    auto* password = shown<QLineEdit>("passwordInput");
    QTest::keyClicks(password, "cashier456");
    QTest::keyClick(password, Qt::Key_Return);

    // The till and the shift.
    auto* till = shown<QAbstractButton>("tillCard_till_1");
    ASSERT_NE(till, nullptr);
    EXPECT_TRUE(labelsOf(page()).contains("Choisissez votre caisse pour ce service"));
    till->click();
    auto* floatField = shown<QLineEdit>("floatField");
    ASSERT_NE(floatField, nullptr);
    EXPECT_EQ(buttonText(page(), "openShiftButton"), "Ouvrir la caisse et vendre");
    QTest::keyClicks(floatField, "5000");
    click("openShiftButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return posScreen() != nullptr; }, 10'000));
    // This reference belongs to the current sale screen and is used to the end, so the test must
    // not leave that page.
    PosSaleState& state = posScreen()->state();
    // The totals below include VAT: 7200 after the voucher becomes 7740 at 1.075. A sale begun
    // before the VAT setting arrives would come to 7200.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.saleCart().vatEnabled(); }, 10'000));

    // Two of a milk and a voucher; the cashier reads the totals in French.
    scan(kMilk, 1);
    scan(kMilk, 1);
    QTest::keyClicks(shown<QLineEdit>("voucherField"), "SAVE500");
    click("applyVoucherButton");
    // The voucher is checked asynchronously; checking out sooner could miss the 500 discount.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.saleCart().voucherApplied(); }, 10'000));
    EXPECT_TRUE(labelsOf(page()).contains("Bon SAVE500 appliqué"));
    EXPECT_EQ(buttonText(page(), "checkoutButton"), "Encaisser");

    // Paid in cash with a note of 10000: (2 x 3850 - 500) x 1.075 = 7740.
    click("checkoutButton");
    click("methodChip_cash");
    QTest::keyClicks(shown<QLineEdit>("amountPaidField"), "10000");
    // 10000 - 7740 = 2260.
    EXPECT_EQ(shown<QLabel>("changeLine")->text(), "Rendu : " + kNaira + "2260.00");
    click("completeSaleButton");
    QWidget* receipt = receiptDialog();
    ASSERT_NE(receipt, nullptr);
    const QStringList shownOnReceipt = labelsOf(receipt);
    EXPECT_TRUE(shownOnReceipt.contains("Vente terminée"));
    EXPECT_TRUE(shownOnReceipt.contains("Rendu : " + kNaira + "2260.00"));
    // The dialog writes the discount with the minus sign U+2212, while the printed receipt checked
    // below uses a plain hyphen.
    EXPECT_TRUE(shownOnReceipt.contains("Bon : SAVE500 (\u2212" + kNaira + "500.00)"));
    EXPECT_EQ(buttonText(receipt, "printReceiptButton"), "Imprimer le ticket");

    // The back office has the sale as an English till would send it.
    const std::vector<JsonMap> online = storedSales();
    ASSERT_EQ(online.size(), 1U);
    // The stored value stays "cash" although the French receipt prints "espèces": translated words
    // must not reach the back office.
    EXPECT_EQ(online[0].at("payment_method"), "cash");
    EXPECT_DOUBLE_EQ(online[0].at("total").get<double>(), 7740.0);
    // The note handed over, not the 7740 due.
    EXPECT_DOUBLE_EQ(online[0].at("amount_paid").get<double>(), 10000.0);
    EXPECT_EQ(online[0].at("voucher_code"), "SAVE500");

    // Its printed receipt is French, with the same figures.
    click("printReceiptButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_printer.jobs().size() == 1; }, 10'000));
    const QStringList printed = PdfReadback::lines(m_printer.jobs()[0].firstLayout);
    // The number is taken from the back office's record, so the paper and the stored sale are
    // shown to carry the same one.
    const QString number =
        QString::fromStdString(online[0].at("receipt_number").get<std::string>());
    EXPECT_TRUE(printed.contains("Ticket : " + number)) << printed.join('\n').toStdString();
    EXPECT_TRUE(printed.contains("Caissier : Chidi Eze"));
    EXPECT_TRUE(printed.contains("Bon (SAVE500) -" + kNaira + "500.00"));
    EXPECT_TRUE(printed.contains("TOTAL " + kNaira + "7740.00"));
    EXPECT_TRUE(printed.contains("Payé (espèces) " + kNaira + "10000.00"));
    EXPECT_TRUE(printed.contains("Rendu " + kNaira + "2260.00"));
    EXPECT_TRUE(printed.contains("Merci de votre visite !"));
    // The next scan expects exactly one line, so the paid sale must have left the cart first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.saleCart().lines().empty(); }, 5'000));

    // The customer window thanked the customer in French.
    auto* thanks = m_customerWindow.findChild<QLabel*>("thankYouTitle");
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->text(), "Merci !");

    // The back office goes away: the next sale is kept on the till, and the header says so.
    m_sandbox.stop();
    // With the server stopped, the till has to find the milk without its help.
    scan(kMilk, 1);
    click("checkoutButton");
    // Unlike the cash sale, no amount is typed before completing.
    click("methodChip_card");
    click("completeSaleButton");
    QWidget* offline = receiptDialog();
    ASSERT_NE(offline, nullptr);
    EXPECT_TRUE(labelsOf(offline).contains("Vente enregistrée hors ligne"));
    auto* badge = page()->findChild<QLabel*>("offlineBadgeText");
    ASSERT_NE(badge, nullptr);
    // The 1 counts the card sale just queued; the cash sale had already reached the back office.
    EXPECT_EQ(badge->text(), "1 hors ligne");
}

}  // namespace
