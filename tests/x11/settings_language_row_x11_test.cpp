/*
 * Checks that the language row of the settings page is drawn uncut, in its editable form and in
 * the form fixed by configuration. A test prepares the stored preference or m_settings first,
 * because open() builds the screen from them, and then passes the expected choice and note to
 * expectRowDrawn().
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

#include "backoffice/staff_client.h"
#include "platform/preference_keys.h"
#include "screens/settings/settings_screen.h"
#include "services/auth_service.h"
#include "support/auth_fakes.h"
#include "x11/drawn_text.h"
#include "x11/history_and_settings_surface.h"

namespace {

class SettingsLanguageRowX11Test : public HistoryAndSettingsSurface {
protected:
    SettingsScreen* open() {
        // The null pointer fills the receipt printer's place, as these tests print nothing.
        auto* screen =
            new SettingsScreen({m_auth, m_versions, m_pos, m_preferences, m_settings, m_opener,
                                navigator(), m_surface.notices(), nullptr, m_devices});
        navigator().push(screen);
        return screen;
    }

    // The row reads whole: its label, its note, and the choice on display in the box.
    void expectRowDrawn(SettingsScreen* screen, const QString& choice, const QString& note) {
        auto* box = screen->findChild<QComboBox*>("languageChoice");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(
            DrawnText::isDrawn(screen->findChild<QLabel*>("languageLabel"), QString("Language")));
        EXPECT_TRUE(DrawnText::isDrawn(screen->findChild<QLabel*>("languageNote"), note));
        EXPECT_EQ(box->currentText(), choice);
        // The widest choice fits, whichever shows.
        EXPECT_GE(box->width(), box->sizeHint().width());
        // Equal sizes mean that no edge of the box is cut off by a surrounding widget.
        EXPECT_EQ(DrawnText::visibleRect(box).size(), box->size());
        expectDrawnWell(screen);
    }

    // Members are constructed in the order they are declared, and m_auth takes both m_settings and
    // m_staffClient, so it has to stay below them.
    Config m_settings = config();
    StaffClient m_staffClient{m_api};
    AuthService m_auth{m_preferences, m_staffClient, m_settings};
    RecordingUrlOpener m_opener;
};

TEST_F(SettingsLanguageRowX11Test, ChoiceAndItsListAreDrawnWhole) {
    // Stored before the screen is built, so that the box starts on French.
    m_preferences.setString(PreferenceKeys::language, "fr");
    SettingsScreen* screen = open();
    shot("settings-language");
    expectRowDrawn(screen, "Français", "Takes effect at the next start.");

    auto* box = screen->findChild<QComboBox*>("languageChoice");
    box->showPopup();
    // The rows are measured once the list is showing, when its view has been laid out.
    ASSERT_TRUE(waitUntil([&] { return box->view()->isVisible(); }));
    shot("settings-language-list");
    for (int row = 0; row < box->count(); ++row) {
        const QRect item = box->view()->visualRect(box->model()->index(row, 0));
        // A row narrower than its text in the view's own font would cut the language name short.
        EXPECT_GE(item.width(), box->view()->fontMetrics().horizontalAdvance(box->itemText(row)))
            << box->itemText(row).toStdString();
    }
    box->hidePopup();
}

TEST_F(SettingsLanguageRowX11Test, LanguageOfTheConfigIsDrawnAsFixed) {
    // A language in the config decides the choice shown: the box reads "System language", the note
    // names the source, and the box is disabled.
    m_settings.language = QStringLiteral("system");
    SettingsScreen* screen = open();
    shot("settings-language-configured");
    expectRowDrawn(screen, "System language", "Set by the config file or the command line.");
    EXPECT_FALSE(screen->findChild<QComboBox*>("languageChoice")->isEnabled());
}

}  // namespace
