/*
 * Drives the settings screen through its widgets and checks what it shows, stores, prints and asks
 * of the back office sandbox. A fixture pushes the screen on the navigator, tests find widgets by
 * object name, and leaving pops the page and waits until the widget is gone, so one test can open
 * several screens in turn. Version answers are scripted before the screen opens, because opening
 * starts the check. Preferences, notice bar and recording fakes outlive a single screen within a
 * test. A derived fixture adds a scale and a pole display on pseudo-terminals.
 */
#include "screens/settings/settings_screen.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "models/cart_item.h"
#include "platform/preference_keys.h"
#include "platform/print_service.h"
#include "printing/receipt_service.h"
#include "services/device_service.h"
#include "services/pos_sale.h"
#include "services/pos_service.h"
#include "support/auth_fakes.h"
#include "support/counter_devices_on_pty.h"
#include "support/database_wait.h"
#include "support/demo_sale.h"
#include "support/mock_clock.h"
#include "support/qt_printers.h"
#include "support/shift_screen_fixture.h"
#include "utils/failure.h"

namespace {

namespace Keys = PreferenceKeys;
using Rows = std::vector<std::pair<QString, QString>>;

const QString kSupportPage = QStringLiteral("https://support.example/customer_tickets/");
const QString kDownloadPage = QStringLiteral("https://support.example/dorix/download/");

// What the updates card shows, widget by widget.
struct UpdatesCard {
    // Stays empty when the card has no "Latest version" row, which differs from a row with an
    // empty value.
    std::optional<QString> latestVersion;
    bool updateBox = false;
    bool downloadUpdate = false;
    bool unavailable = false;
    bool visitDownloadPage = false;
    bool upToDate = false;

    // Comparing all fields at once means a widget that is wrongly visible fails a test just as a
    // missing one does.
    bool operator==(const UpdatesCard&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages, so
// it has to stay in the namespace of the type.
void PrintTo(const UpdatesCard& card, std::ostream* out) {
    *out << "latest=" << card.latestVersion.value_or("(none)").toStdString()
         << " box=" << card.updateBox << " download=" << card.downloadUpdate
         << " unavailable=" << card.unavailable << " visit=" << card.visitDownloadPage
         << " upToDate=" << card.upToDate;
}

// The version CMake gives the project, read from the top-level build file.
QString projectVersion() {
    // The macro has to expand to a string literal, since the compiler joins it with the file name.
    QFile file(QStringLiteral(DORIX_SOURCE_DIR "/CMakeLists.txt"));
    // An unreadable file gives an empty string, the same as a file without a match, so a caller
    // has to check for empty before trusting a comparison.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Captures the digits and dots after the project name and VERSION: "project(till VERSION
    // 1.4.2" would give "1.4.2". White space may include line breaks, so the call can span lines.
    static const QRegularExpression pattern(QStringLiteral(R"(project\(\w+\s+VERSION\s+([\d.]+))"));
    return pattern.match(QString::fromUtf8(file.readAll())).captured(1);
}

// The next version answer is this body with status 200; held until the test releases it
// when `held`.
void answerVersionOnce(SandboxServer& sandbox, const std::string& body, bool held = false) {
    // The count of 1 uses the fault up with one request. Two calls in a row therefore script two
    // answers, taken in the order they were added, and requests after that get the sandbox's own
    // answer.
    sandbox.injectFault({{"mode", "status"},
                         {"count", 1},
                         {"path_prefix", "/api/app/version"},
                         {"status", 200},
                         {"hold", held},
                         {"content_type", "application/json"},
                         {"body", body}});
}

// Takes each job at once, or refuses it as a printer without paper would.
class RecordingPrintService : public PrintService {
public:
    // As this is a coroutine, the failure thrown here is kept in the task and reaches the caller
    // when it awaits the result, as an asynchronous printer error would.
    QCoro::Task<> submit(QString jobName, Layout layout) override {
        if (refuse) {
            throw Failure(QStringLiteral("Printer is out of paper"));
        }
        // Running the layout here records the finished document bytes. A refused job throws before
        // this line and leaves the list unchanged.
        jobs.emplace_back(jobName, layout());
        co_return;
    }

    bool refuse = false;
    std::vector<std::pair<QString, QByteArray>> jobs;
};

class SettingsScreenTest : public ShiftScreenFixture {
protected:
    SettingsScreenTest() {
        // The addresses are set in the constructor because the screen is handed the config when a
        // test opens it.
        m_config.supportPageUrl = kSupportPage;
        m_config.downloadPageUrl = kDownloadPage;
    }

    // Pushes the screen as the sale screen's menu does.
    void open(UrlOpener* opener = nullptr) { open(opener, &m_receipts); }
    // A null opener or device service is replaced by the fixture's own, but a null printer is
    // passed on as it is: that is how a test gets a terminal without printing.
    void open(UrlOpener* opener, ReceiptPrinter* printer, DeviceService* devices = nullptr) {
        m_screen = new SettingsScreen({m_auth, m_versions, m_pos, m_preferences, m_config,
                                       opener ? *opener : m_opener, m_navigator, *m_notices,
                                       printer, devices ? *devices : m_noDevices});
        // Keeps the task of the pushed page so that leaving can await its end. Opening again
        // replaces the finished task of the screen before.
        m_result.emplace(m_navigator.push(m_screen));
    }

    // Needs an earlier open, since it takes the task out of the optional unchecked. Popping comes
    // first because the task ends with the page; waiting for the deletion keeps widgets of the old
    // screen out of the next part of a test.
    void leave() {
        m_navigator.pop();
        QCoro::waitFor(std::move(*m_result));
        // A failed assertion returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return m_screen.isNull(); }));
    }

    // Returns null when the screen is gone, when no child has the name, or when the child is of
    // another type than the one asked for.
    template <typename T = QWidget>
    T* find(const QString& name) const {
        return m_screen ? m_screen->findChild<T*>(name) : nullptr;
    }

    // Once the queued shows and deletions of a redraw are done.
    bool shown(const QString& name) {
        // Without this a widget replaced by a redraw could still be found, or a new one not yet be
        // visible.
        settle();
        const QWidget* widget = find(name);
        return widget && widget->isVisible();
    }

    // A screen without a visible spinner counts as done, so this says something about a check only
    // once one has been started.
    bool versionCheckDone() { return !shown("versionSpinner"); }

    // Reads the version from the card's rows and the rest from widget visibility, so a widget that
    // exists but is hidden counts as absent.
    UpdatesCard updatesCard() {
        settle();
        UpdatesCard card;
        for (const auto& [label, value] : rowsOf(find("updatesCard"))) {
            if (label == "Latest version") {
                card.latestVersion = value;
            }
        }
        card.updateBox = shown("updateAvailableBox");
        card.downloadUpdate = shown("downloadUpdateButton");
        card.unavailable = shown("updatesUnavailable");
        card.visitDownloadPage = shown("visitDownloadPageButton");
        card.upToDate = shown("upToDateText");
        return card;
    }

    // Writes the business in the JSON form in which the preferences hold it. Just the id varies,
    // which is enough to switch whose products are counted.
    void setBusiness(const char* id) {
        m_preferences.setString(Keys::business,
                                QStringLiteral(R"({"id":"%1","business_name":"FreshMart",)"
                                               R"("currency":"NGN"})")
                                    .arg(QString::fromLatin1(id)));
    }

    // Gives the demo sale its own key, so that a test can queue several distinct sales. The
    // leading colons are needed because this method hides the free function of the same name.
    void queueSale(const QString& saleKey) {
        ::queueSale(m_pos, [&](Sale& sale) { sale.saleKey = saleKey; });
    }

    RecordingUrlOpener m_opener;
    // Declared before the receipt service, which is built from it: members are initialised in the
    // order of declaration.
    RecordingPrintService m_printService;
    ReceiptService m_receipts{m_printService};
    // The config file names no scale and no pole display.
    DeviceService m_noDevices{std::nullopt, std::nullopt};
    // Turns null by itself when the widget is deleted, which is how the tests notice that a page
    // has really gone.
    QPointer<SettingsScreen> m_screen;
    // Empty until the first open, as there is no page to wait for before that.
    std::optional<QCoro::Task<QVariant>> m_result;
};

TEST_F(SettingsScreenTest, ShowsTheSystemTheBuildAndTheBackOffice) {
    open();
    // These rows are compared straight after opening, so they may not depend on the version
    // answer.
    EXPECT_EQ(rowsOf(find("platformSection")), (Rows{{"Platform", "Linux"},
                                                     {"App Version", projectVersion()},
                                                     {"API", m_sandbox.baseUrl()}}));
    // Guards the comparison above: if the build file could not be read, an empty version on both
    // sides would otherwise pass.
    EXPECT_FALSE(projectVersion().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return versionCheckDone(); }));
    const JsonMap requests = m_sandbox.receivedRequests();
    // Opening the screen costs exactly one request, the version check.
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].at("path"), "/api/app/version");
    EXPECT_EQ(requests[0].at("query_string"), "platform=linux");

    std::vector<QString> captions;
    for (QLabel* caption : m_screen->findChildren<QLabel*>("sectionCaption")) {
        captions.push_back(caption->text());
    }
    // Comparing whole lists also catches a section that is added, missing or out of order.
    EXPECT_EQ(captions,
              (std::vector<QString>{"Platform", "Receipt Printing", "Customer Display",
                                    "Devices at the Counter", "Offline Data", "Updates", "About"}));
    EXPECT_EQ(find<QLabel>("offlineDataNote")->text(),
              "Products are cached automatically when you browse or scan them. Use \"Refresh "
              "Product Catalog\" from the POS menu to download all products for full offline "
              "use.");
}

TEST_F(SettingsScreenTest, SwitchesAreStoredAsFlagsAndShownAgain) {
    struct Case {
        const char* switchName;
        const char* rowName;
        const char* key;
        bool initially;
    };
    const std::vector<Case> cases = {
        {"autoPrintSwitch", "autoPrintRow", Keys::autoPrint, true},
        {"dualScreenSwitch", "dualScreenRow", Keys::dualScreen, false},
    };
    // Both cases share one preferences store, so each works on its own key and removes it at the
    // end.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.key);
        open();
        auto* control = find<QAbstractButton>(test.switchName);
        EXPECT_EQ(control->isChecked(), test.initially);
        // The state shown comes from a default while the key is absent; merely showing the switch
        // must not store it.
        EXPECT_FALSE(m_preferences.containsKey(test.key));

        control->click();
        EXPECT_EQ(control->isChecked(), !test.initially);
        EXPECT_EQ(m_preferences.getBool(test.key), !test.initially);
        // The value must be stored as a flag and not as text such as "true", which the string
        // getter would return.
        EXPECT_EQ(m_preferences.getString(test.key), std::nullopt);
        leave();

        // A new screen has just the preferences to go by, so this shows that the switch was stored
        // and not merely flipped on the widget.
        open();
        control = find<QAbstractButton>(test.switchName);
        EXPECT_EQ(control->isChecked(), !test.initially);
        // A click on the row's text turns it back.
        find<QPushButton>(test.rowName)->click();
        EXPECT_EQ(control->isChecked(), test.initially);
        EXPECT_EQ(m_preferences.getBool(test.key), test.initially);
        leave();
        m_preferences.remove(test.key);
    }
}

TEST_F(SettingsScreenTest, SwitchThatCannotBeStoredTurnsBackWithANotice) {
    // A folder where the preferences file should go: every write fails.
    ASSERT_TRUE(QDir().mkpath(m_preferences.filePath()));
    open();
    auto* control = find<QAbstractButton>("dualScreenSwitch");
    control->click();
    EXPECT_FALSE(control->isChecked());
    // Still unset, so neither the click nor the turning back left a value behind.
    EXPECT_EQ(m_preferences.getBool(Keys::dualScreen), std::nullopt);
    EXPECT_TRUE(m_notices->isVisible());
    // Just the start is compared, because the reason after the colon comes from the failed write.
    EXPECT_TRUE(m_notices->text().startsWith("Could not save the setting: "));
    EXPECT_EQ(m_notices->kind(), NoticeBar::Kind::error);
}

TEST_F(SettingsScreenTest, UpdatesCardFollowsTheVersionAnswer) {
    struct Case {
        const char* name;
        std::function<void(SandboxServer&)> arrange;
        UpdatesCard card;
    };
    // The common result of answers that cannot be used: no version row, the unavailable text and a
    // button to the download page in place of the update button.
    const UpdatesCard unavailable{std::nullopt, false, false, true, true, false};
    // An answer counts when it reports success and its version is a string. A missing update flag
    // then means up to date, while an update flag without a version is not enough for an update.
    const std::vector<Case> cases = {
        {"update available",
         [](SandboxServer& sandbox) {
             answerVersionOnce(sandbox,
                               R"({"success":true,"version":"2.1.0","update_available":true})");
         },
         {"2.1.0", true, true, false, false, false}},
        {"no update flag",
         [](SandboxServer& sandbox) {
             answerVersionOnce(sandbox, R"({"success":true,"version":"1.0.0"})");
         },
         {"1.0.0", false, false, false, false, true}},
        {"sandbox release", [](SandboxServer&) {}, {"1.0.0", false, false, false, false, true}},
        {"no version",
         [](SandboxServer& sandbox) {
             answerVersionOnce(sandbox, R"({"success":true,"update_available":true})");
         },
         unavailable},
        {"refused",
         [](SandboxServer& sandbox) {
             // The version in a refused answer must not reach the card, which is why the body
             // carries one at all.
             answerVersionOnce(sandbox, R"({"success":false,"version":"9.9.9"})");
         },
         unavailable},
        {"version of the wrong kind",
         [](SandboxServer& sandbox) {
             answerVersionOnce(sandbox, R"({"success":true,"version":2,"update_available":true})");
         },
         unavailable},
        {"unreachable", [](SandboxServer& sandbox) { sandbox.stop(); }, unavailable},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Has to run before the screen opens, as the version is asked for at that moment.
        test.arrange(m_sandbox);
        open();
        ASSERT_TRUE(waitUntil([&] { return versionCheckDone(); }));
        EXPECT_EQ(updatesCard(), test.card);
        EXPECT_TRUE(shown("checkAgainButton"));
        leave();
        // Brings the sandbox back after the case that stops it, and runs after the others as well,
        // so that a case does not depend on its place in the list.
        m_sandbox.restart();
    }
}

TEST_F(SettingsScreenTest, CheckAgainKeepsAnEarlierResultAndTheLastAnswerWins) {
    answerVersionOnce(m_sandbox, R"({"success":true,"version":"2.0.0","update_available":true})");
    open();
    ASSERT_TRUE(waitUntil([&] { return versionCheckDone(); }));
    const UpdatesCard update{"2.0.0", true, true, false, false, false};
    EXPECT_EQ(updatesCard(), update);

    auto* again = find<QPushButton>("checkAgainButton");
    // Held back so that the spinner can be seen while the check runs; the status 500 arrives once
    // the test releases it.
    m_sandbox.injectFault({{"mode", "status"},
                           {"count", 1},
                           {"path_prefix", "/api/app/version"},
                           {"status", 500},
                           {"hold", true}});
    again->click();
    EXPECT_TRUE(shown("versionSpinner"));
    m_sandbox.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return versionCheckDone(); }));
    // A failed check leaves the earlier result standing: the card still offers 2.0.0 instead of
    // turning to unavailable.
    EXPECT_EQ(updatesCard(), update);

    // A slow check, then a quick one while it runs: the slow answer comes last and stays.
    answerVersionOnce(m_sandbox, R"({"success":true,"version":"3.0.0"})", true);
    // Scripted second, so it goes to the second click. Both bodies leave out the update flag, so
    // the version number tells which answer won.
    answerVersionOnce(m_sandbox, R"({"success":true,"version":"2.5.0"})");
    again->click();
    // Counts the opening check, the failed one and the slow one. Waiting for the third before
    // clicking again makes sure that the held answer belongs to the first click and the quick one
    // to the second.
    ASSERT_TRUE(waitUntil([&] { return m_sandbox.receivedRequests().size() == 3; }));
    // The button has to stay usable during a check, or the second click would do nothing.
    EXPECT_TRUE(again->isEnabled());
    again->click();
    // Each answer draws the card afresh: a new spinner shows the quick answer was taken in,
    // and the spinner stays until the held one is too.
    settle();
    // Taken after the redraw caused by the click has settled; a spinner from before that redraw
    // would vanish too early and prove nothing about the quick answer.
    const QPointer<QWidget> spinnerBefore = find("versionSpinner");
    ASSERT_FALSE(spinnerBefore.isNull());
    ASSERT_TRUE(waitUntil([&] {
        settle();
        return spinnerBefore.isNull();
    }));
    EXPECT_TRUE(shown("versionSpinner"));
    m_sandbox.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return versionCheckDone(); }));
    // 2.5.0 was asked for last, but 3.0.0 was answered last and stays.
    EXPECT_EQ(updatesCard(), (UpdatesCard{"3.0.0", false, false, false, false, true}));
    EXPECT_EQ(m_sandbox.receivedRequests().size(), 4U);
}

TEST_F(SettingsScreenTest, OfflineDataCountsTheCurrentBusinessAndTheQueue) {
    // Three products for one business and two for the other, so that a count over both, five, or
    // of the wrong one would show.
    syncWait(db().cacheProducts(kBusiness, {{{"id", "p1"}, {"name", "Milk"}},
                                            {{"id", "p2"}, {"name", "Eggs"}},
                                            {{"id", "p3"}, {"name", "Rice"}}}));
    syncWait(db().cacheProducts(
        "biz_other", {{{"id", "q1"}, {"name", "Milk"}}, {{"id", "q2"}, {"name", "Soap"}}}));
    // The oldest waiting sale is shown at the time it was queued.
    MockClock::install(QDateTime(QDate(2024, 5, 1), QTime(9, 30)));
    // Queued at 09:30 and so the older of the two; the second follows at 11:05 and should change
    // the number of sales but not the time shown.
    queueSale(QStringLiteral("key-1"));
    MockClock::install(QDateTime(QDate(2024, 5, 1), QTime(11, 5)));
    queueSale(QStringLiteral("key-2"));
    MockClock::uninstall();

    const Rows queue = {{"Unsynced Sales", "2 sales"}, {"Oldest Unsent Sale", "2024-05-01 09:30"}};
    // The queue rows are the same in all cases: waiting sales are counted whatever business is
    // current, and just the product count changes.
    const auto rowsWith = [&](const char* cached) {
        Rows rows = {{"Cached Products", cached}};
        rows.insert(rows.end(), queue.begin(), queue.end());
        return rows;
    };
    // The case without a business has to come first, because the loop stores a business and does
    // not remove it again.
    const std::vector<std::pair<const char*, Rows>> cases = {
        {nullptr, rowsWith("0 items")},
        {"biz_freshmart", rowsWith("3 items")},
        {"biz_other", rowsWith("2 items")},
    };
    for (const auto& [business, rows] : cases) {
        SCOPED_TRACE(business ? business : "no business");
        if (business) {
            setBusiness(business);
        }
        open();
        // The counts are read from the database after the page opens, so the rows are polled until
        // they match; on a timeout the number of rows found is printed.
        EXPECT_TRUE(waitUntil([&] { return rowsOf(find("offlineDataSection")) == rows; }))
            << rowsOf(find("offlineDataSection")).size();
        leave();
    }
}

TEST_F(SettingsScreenTest, SupportAndDownloadButtonsOpenTheirPages) {
    // The download button appears just when an update is available, so the answer has to offer
    // one.
    answerVersionOnce(m_sandbox, R"({"success":true,"version":"2.1.0","update_available":true})");
    open();
    ASSERT_TRUE(waitUntil([&] { return versionCheckDone(); }));
    find<QPushButton>("helpCenterButton")->click();
    find<QPushButton>("contactSupportButton")->click();
    find<QPushButton>("downloadUpdateButton")->click();
    leave();

    // With a browser that cannot be asked, nothing is said.
    m_sandbox.stop();
    // This opener records the address but reports failure, which separates a button that did
    // nothing from a browser that would not open.
    RecordingUrlOpener failing(false);
    open(&failing);
    ASSERT_TRUE(waitUntil([&] { return versionCheckDone(); }));
    find<QPushButton>("visitDownloadPageButton")->click();
    find<QPushButton>("helpCenterButton")->click();
    EXPECT_FALSE(m_notices->isVisible());

    // The help and contact buttons lead to the same page. The later clicks must not turn up here,
    // as the second screen was given its own opener.
    EXPECT_EQ(m_opener.opened(),
              (QList<QUrl>{QUrl(kSupportPage), QUrl(kSupportPage), QUrl(kDownloadPage)}));
    EXPECT_EQ(failing.opened(), (QList<QUrl>{QUrl(kDownloadPage), QUrl(kSupportPage)}));
}

TEST_F(SettingsScreenTest, ResultsAfterLeavingAreDropped) {
    answerVersionOnce(m_sandbox, R"({"success":true,"version":"2.1.0"})", true);
    open();
    // The request must have arrived before the page is left, or there would be no answer
    // outstanding.
    ASSERT_TRUE(waitUntil([&] { return m_sandbox.receivedRequests().size() == 1; }));
    find<QPushButton>("backButton")->click();
    ASSERT_TRUE(waitUntil([&] { return m_screen.isNull(); }));
    m_sandbox.releaseHeld();
    // The released answer is written as the release returns; an exchange started after it
    // ends after that answer has reached the client.
    ApiService::QueryParams params;
    params.append({QStringLiteral("platform"), QStringLiteral("linux")});
    // The held fault was used up by the first request, so this one is answered at once. It is the
    // test's own request and accounts for the second line in the list below.
    syncWait(m_api.get(QStringLiteral("/app/version"), params));
    settle();
    EXPECT_EQ(currentPage(), "start");
    // Nothing was asked for after the page had gone.
    EXPECT_EQ(requestLines(),
              (std::vector<std::string>{"GET /api/app/version", "GET /api/app/version"}));
}

TEST_F(SettingsScreenTest, TestPrinterPrintsASampleReceiptOrSaysWhyNot) {
    struct Case {
        const char* name;
        const char* business;
        bool refuse;
        bool hasPrinter;
        // Empty: printed, no notice.
        QString notice;
    };
    const std::vector<Case> cases = {
        {"printed", "biz_freshmart", false, true, {}},
        {"printer refuses", "biz_freshmart", true, true,
         "Test receipt not printed: Printer is out of paper"},
        {"no business", nullptr, false, true,
         "Test receipt not printed: no business is signed in on this terminal"},
        {"no printing at all", "biz_freshmart", false, false,
         "Print test not available in this build. Use a sale to test printing."},
    };
    // A new printer and receipt service for each case, so that the job list starts empty.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingPrintService printer;
        printer.refuse = test.refuse;
        ReceiptService receipts(printer);
        // Clears the business set by the case before; otherwise the case without one would print.
        m_preferences.remove(Keys::business);
        if (test.business) {
            setBusiness(test.business);
        }
        // Notices belong to the fixture and outlast a screen, so an old one could be taken for the
        // result of this case.
        m_notices->hide();
        open(nullptr, test.hasPrinter ? &receipts : nullptr);
        find<QPushButton>("testPrinterRow")->click();
        ASSERT_TRUE(waitUntil([&] { return find<QPushButton>("testPrinterRow")->isEnabled(); }));
        if (test.notice.isEmpty()) {
            ASSERT_EQ(printer.jobs.size(), 1U);
            EXPECT_EQ(printer.jobs[0].first, "Receipt_TEST");
            // A PDF file begins with these characters, which shows that a real document was laid
            // out without fixing its content.
            EXPECT_TRUE(printer.jobs[0].second.startsWith("%PDF"));
            EXPECT_FALSE(m_notices->isVisible());
        } else {
            EXPECT_TRUE(printer.jobs.empty());
            EXPECT_TRUE(m_notices->isVisible());
            EXPECT_EQ(m_notices->text(), test.notice);
        }
        // The screen was given a pointer to this pass's receipt service, so it has to be gone
        // before that object is destroyed.
        leave();
    }
}

// What a device's row says: its port line, its state and whether "Test" can be pressed.
struct DeviceRowShown {
    QString port;
    QString state;
    bool testable = false;
    bool operator==(const DeviceRowShown&) const = default;
};

void PrintTo(const DeviceRowShown& row, std::ostream* out) {
    *out << row.port.toStdString() << " | " << row.state.toStdString() << " | " << row.testable;
}

class SettingsDevicesTest : public SettingsScreenTest {
protected:
    // Builds the object names from a prefix: "scale" gives "scalePort", "scaleState" and
    // "scaleTestButton". The screen must be open, since the widgets are used without a null check.
    DeviceRowShown row(const char* name) {
        const QString prefix = QString::fromLatin1(name);
        return {find<QLabel>(prefix + "Port")->text(), find<QLabel>(prefix + "State")->text(),
                find<QPushButton>(prefix + "TestButton")->isEnabled()};
    }

    // Presses the row's "Test" and waits for the notice it ends with.
    void test(const char* name) {
        // Hidden first so that the wait below ends with the notice of this test and not with an
        // earlier one. A disabled button would bring no notice, and the wait would time out.
        m_notices->hide();
        find<QPushButton>(QString::fromLatin1(name) + "TestButton")->click();
        ASSERT_TRUE(waitUntil([&] { return m_notices->isVisible(); }));
    }

    CounterDevicesOnPty m_pty;
};

TEST_F(SettingsDevicesTest, WithoutDevicesBothRowsSayNotConfigured) {
    open();
    const DeviceRowShown none{"None in the config file", "Not configured", false};
    EXPECT_EQ(row("scale"), none);
    EXPECT_EQ(row("poleDisplay"), none);
}

TEST_F(SettingsDevicesTest, EachRowFollowsItsDeviceAndItsTestSaysWhatTheDeviceDid) {
    using namespace std::chrono_literals;
    // The simulator takes grams: 532 appears below as 0.532 kg.
    m_pty.m_scaleSimulator.place(532);
    DeviceTiming timing;
    timing.scale = {20ms, 1'000ms, 50ms};
    timing.poleDisplay = {2'000ms, 50ms};
    timing.poleDisplayTest = 100ms;
    // Declared before the screen is opened and kept to the end of the test, because the screen
    // works with this object until it is left.
    DeviceService devices(m_pty.m_scaleSimulator.setting(), m_pty.m_poleDisplay.setting(), timing);
    open(nullptr, &m_receipts, &devices);
    const QString scalePort = m_pty.m_scaleSimulator.portPath();
    const QString displayPort = m_pty.m_poleDisplay.setting().line.port;
    ASSERT_TRUE(waitUntil([&] { return row("scale").state == "Connected"; }));
    EXPECT_EQ(row("scale"), (DeviceRowShown{scalePort, "Connected", true}));
    EXPECT_EQ(row("poleDisplay"), (DeviceRowShown{displayPort, "Connected", true}));

    test("scale");
    EXPECT_EQ(m_notices->text(), "Scale answers: 0.532 kg, stable");
    EXPECT_EQ(m_notices->kind(), NoticeBar::Kind::success);
    test("poleDisplay");
    EXPECT_EQ(m_notices->text(), "The pole display shows its test lines");
    // The display holds two lines of 20 characters, so the 17 characters of the first text are
    // filled up with three spaces. They are polled because they reach the display over the port,
    // apart from the notice.
    EXPECT_TRUE(waitUntil([&] {
        return m_pty.m_poleDisplay.shown() ==
               QStringList({"Pole display test   ", "12345678901234567890"});
    }));

    m_pty.m_scaleSimulator.setBehaviour(PtyScaleSimulator::Behaviour::Silent);
    ASSERT_TRUE(waitUntil([&] { return row("scale").state == "Not responding"; }));
    test("scale");
    EXPECT_EQ(m_notices->text(), "Scale not responding");
    EXPECT_EQ(m_notices->kind(), NoticeBar::Kind::error);

    m_pty.m_poleDisplay.unplug();
    ASSERT_TRUE(waitUntil([&] { return row("poleDisplay").state == "Not responding"; }));
    // The row keeps naming the configured port after the device is gone, so that staff can see
    // which one to look at.
    EXPECT_EQ(row("poleDisplay").port, displayPort);
    EXPECT_FALSE(find<QLabel>("poleDisplayProblem")->text().isEmpty());
    EXPECT_TRUE(find<QLabel>("poleDisplayProblem")->isVisible());
    // The test button has to remain usable for a device that does not respond, as the click would
    // otherwise have no effect.
    test("poleDisplay");
    EXPECT_EQ(m_notices->text(), "Pole display not responding");
    leave();
}

}  // namespace
