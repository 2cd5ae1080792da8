/*
 * Checks the drawing of the settings page: its switches, the updates card through its changing
 * states, and the printer entry. Version answers are queued in the sandbox server before the
 * screen asks for them, by opening or by a click on the check button. The tests then wait for the
 * widget that belongs to the answer, take a picture and look for the theme's colours in it.
 */
#include "screens/settings/settings_screen.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "backoffice/staff_client.h"
#include "services/auth_service.h"
#include "support/auth_fakes.h"
#include "support/scripted_receipt_printer.h"
#include "widgets/progress_spinner.h"
#include "x11/history_and_settings_surface.h"

namespace {

class SettingsScreenX11Test : public HistoryAndSettingsSurface {
protected:
    // A held answer waits until the test releases it.
    void answerVersionOnce(const char* body, bool held = false) {
        // With a count of 1 the prepared answer serves a single request, so a further check needs
        // a further call, made before that check starts.
        m_sandbox.injectFault({{"mode", "status"},
                               {"count", 1},
                               {"path_prefix", "/api/app/version"},
                               {"status", 200},
                               {"hold", held},
                               {"content_type", "application/json"},
                               {"body", body}});
    }

    SettingsScreen* open() {
        auto* screen =
            new SettingsScreen({m_auth, m_versions, m_pos, m_preferences, m_settings, m_opener,
                                navigator(), m_surface.notices(), &m_printer, m_devices});
        navigator().push(screen);
        return screen;
    }

    // Scrolls the page so that the widget is in view.
    static void reveal(SettingsScreen* screen, QWidget* widget) {
        // The horizontal margin is 0 and the vertical one 24 pixels, which keeps the widget off
        // the edge of the view.
        screen->findChild<QScrollArea*>("settingsScroll")->ensureWidgetVisible(widget, 0, 24);
    }

    // Declaration order matters here: m_auth is built from m_staffClient and m_settings, which
    // must already exist.
    Config m_settings = config();
    StaffClient m_staffClient{m_api};
    AuthService m_auth{m_preferences, m_staffClient, m_settings};
    RecordingUrlOpener m_opener;
    ScriptedReceiptPrinter m_printer;
};

TEST_F(SettingsScreenX11Test, PageAndUpdatesCardInItsThreeStatesAreDrawn) {
    // Queued before open(), because the screen asks for the version without a click. Holding the
    // answer keeps the card in its checking state long enough to be pictured.
    answerVersionOnce(R"({"success":true,"version":"1.4.0","update_available":true})", true);
    SettingsScreen* screen = open();
    QWidget* updates = screen->findChild<QWidget*>("updatesCard");
    auto* spinner = screen->findChild<ProgressSpinner*>("versionSpinner");
    ASSERT_NE(spinner, nullptr);
    QImage image = shot("settings-top");
    expectDrawnWell(screen);
    // The switches show their stored state in colour: auto-print on, dual-screen off.
    EXPECT_TRUE(
        showsColour(image, screen->findChild<QWidget*>("autoPrintSwitch"), AppColors::primary));
    // The primary colour marks a switch that is on, so its absence shows the off state.
    EXPECT_FALSE(
        showsColour(image, screen->findChild<QWidget*>("dualScreenSwitch"), AppColors::primary));
    const QWidget* column = screen->findChild<QWidget*>("platformSection");
    // The column is capped at 500 pixels, however wide the window is.
    EXPECT_LE(column->width(), 500);

    // The picture is taken after scrolling, since the colour check reads the spinner's pixels from
    // it.
    reveal(screen, updates);
    image = shot("settings-updates-checking");
    EXPECT_TRUE(spinner->isSpinning());
    EXPECT_TRUE(showsColour(image, spinner, AppColors::primary));

    // Nothing may release the answer earlier, or the spinner checks above would race with the
    // result.
    m_sandbox.releaseHeld();
    // The box does not exist until the answer is handled: findChild gives null up to then, which
    // the wait reads as not yet.
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<QWidget*>("updateAvailableBox"); }));
    reveal(screen, screen->findChild<QWidget*>("aboutSection"));
    image = shot("settings-updates-available");
    expectDrawnWell(screen);
    EXPECT_TRUE(showsColour(image, screen->findChild<QPushButton*>("downloadUpdateButton"),
                            AppColors::primary));
    EXPECT_TRUE(
        showsColour(image, screen->findChild<QLabel*>("updateAvailableText"), AppColors::success));

    // Without update_available the answer counts as no update, and the card says the terminal is
    // up to date.
    answerVersionOnce(R"({"success":true,"version":"1.0.0"})");
    screen->findChild<QPushButton*>("checkAgainButton")->click();
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<QLabel*>("upToDateText"); }));
    image = shot("settings-updates-latest");
    expectDrawnWell(screen);

    // A successful answer that lacks a version is treated as no usable result: the card offers the
    // download page instead.
    answerVersionOnce(R"({"success":true})");
    screen->findChild<QPushButton*>("checkAgainButton")->click();
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<QLabel*>("updatesUnavailable"); }));
    image = shot("settings-updates-unavailable");
    expectDrawnWell(screen);
    EXPECT_TRUE(showsColour(image, screen->findChild<QPushButton*>("visitDownloadPageButton"),
                            AppColors::primary));
}

TEST_F(SettingsScreenX11Test, SwitchRedrawsWhenTurnedOn) {
    SettingsScreen* screen = open();
    auto* dual = screen->findChild<QAbstractButton*>("dualScreenSwitch");
    // The switch starts off, so one click turns it on. The click goes straight to the widget, at
    // its centre.
    QTest::mouseClick(dual, Qt::LeftButton);
    const QImage image = shot("settings-dual-screen-on");
    // State and paint are checked apart, as a switch could change its state without being redrawn.
    EXPECT_TRUE(dual->isChecked());
    EXPECT_TRUE(showsColour(image, dual, AppColors::primary));
    // The printer entry is one control with a name and a description.
    auto* printer = screen->findChild<QPushButton*>("testPrinterRow");
    // Assistive tools read these two strings, so the row's title and explanation must be on the
    // button itself, not just in labels inside it.
    EXPECT_EQ(printer->accessibleName(), "Test Printer");
    EXPECT_EQ(printer->accessibleDescription(), "Send a test receipt to your default printer");
}

}  // namespace
