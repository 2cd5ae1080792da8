/*
 * Tests the language row of Settings over a real preferences file in a temporary folder. open()
 * builds the row from the stored choice and an optional configured language, the arrow key changes
 * the selection, and the tests compare what the row shows with what the store holds. A configured
 * language takes precedence and locks the row, and a choice that cannot be written is taken back
 * with a notice.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <optional>

#include <gtest/gtest.h>

#include "platform/language_setup.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "screens/settings/language_row.h"
#include "support/qt_printers.h"
#include "widgets/notice_bar.h"

namespace {

namespace Keys = PreferenceKeys;

class LanguageRowTest : public ::testing::Test {
protected:
    LanguageRowTest() { m_host.resize(600, 400); }

    LanguageRow* open(const std::optional<QString>& configured = std::nullopt) {
        // A second open() starts from a new row, so what it shows has been read from the store and
        // not left over from the last one. On the first call m_row is null and the delete does
        // nothing.
        delete m_row;
        m_row = new LanguageRow(m_preferences, configured, *m_notices, &m_host);
        m_host.show();
        return m_row;
    }

    // Valid only after open(): until then there is no row to search.
    QComboBox* choice() const { return m_row->findChild<QComboBox*>("languageChoice"); }
    QString note() const { return m_row->findChild<QLabel*>("languageNote")->text(); }

    // As a cashier picks the next language with the keyboard.
    void chooseNext() {
        // Down on the closed box selects the next entry at once, with no list to confirm, so one
        // key is a complete choice.
        choice()->setFocus();
        QTest::keyClick(choice(), Qt::Key_Down);
    }

    // The order of these members matters: the folder must exist before the store's path is built
    // from it, and the host before the notice bar that is its child. The host also deletes the bar
    // and the last row.
    QTemporaryDir m_folder;
    PreferencesStore m_preferences{QDir(m_folder.path()).filePath("preferences.json")};
    QWidget m_host;
    NoticeBar* m_notices = new NoticeBar(&m_host);
    LanguageRow* m_row = nullptr;
};

TEST_F(LanguageRowTest, EnglishUntilAChoiceIsStoredForTheNextStart) {
    // Two unrelated settings, so the test can see that storing a language leaves the rest of the
    // file alone.
    m_preferences.setBool(Keys::dualScreen, true);
    m_preferences.setBool(Keys::autoPrint, false);
    open();
    ASSERT_NE(choice(), nullptr);
    EXPECT_EQ(choice()->accessibleName(), "Language");
    EXPECT_TRUE(choice()->isEnabled());
    EXPECT_EQ(choice()->currentText(), "English");
    EXPECT_EQ(note(), "Takes effect at the next start.");
    QStringList names;
    QStringList values;
    for (int i = 0; i < choice()->count(); ++i) {
        names << choice()->itemText(i);
        values << choice()->itemData(i).toString();
    }
    EXPECT_EQ(names, (QStringList{"English", "Français", "System language"}));
    EXPECT_EQ(values, (QStringList{"en", "fr", "system"}));
    // Showing English as the default stores nothing; the key appears only once a choice is made.
    EXPECT_FALSE(m_preferences.containsKey(Keys::language));

    chooseNext();
    EXPECT_EQ(choice()->currentText(), "Français");
    EXPECT_EQ(m_preferences.getString(Keys::language), QString("fr"));
    EXPECT_EQ(LanguageSetup::chosen(std::nullopt, m_preferences), "fr");
    // The other choices of Settings are as they were.
    EXPECT_EQ(m_preferences.getBool(Keys::dualScreen), true);
    EXPECT_EQ(m_preferences.getBool(Keys::autoPrint), false);

    open();
    EXPECT_EQ(choice()->currentText(), "Français");
    chooseNext();
    EXPECT_EQ(m_preferences.getString(Keys::language), QString("system"));
}

TEST_F(LanguageRowTest, LanguageOfTheConfigIsShownAndCannotBeChangedHere) {
    // The stored "fr" differs from the configured "system", so the text shown tells which of the
    // two won.
    m_preferences.setString(Keys::language, "fr");
    open(QString("system"));
    EXPECT_FALSE(choice()->isEnabled());
    EXPECT_EQ(choice()->currentText(), "System language");
    EXPECT_EQ(note(), "Set by the config file or the command line.");
    // The disabled box ignores the key, and the stored choice stays for a start without a
    // configured language.
    chooseNext();
    EXPECT_EQ(choice()->currentText(), "System language");
    EXPECT_EQ(m_preferences.getString(Keys::language), QString("fr"));
}

TEST_F(LanguageRowTest, ChoiceThatCannotBeStoredGoesBackWithANotice) {
    m_preferences.setString(Keys::language, "fr");
    open();
    // A folder where the preferences file should go: every write fails.
    ASSERT_TRUE(QFile::remove(m_preferences.filePath()));
    ASSERT_TRUE(QDir().mkpath(m_preferences.filePath()));
    chooseNext();
    // Down had moved on to "System language". Both the box and the value in the store are back at
    // French, so the row does not show a choice that was not kept.
    EXPECT_EQ(choice()->currentText(), "Français");
    EXPECT_EQ(m_preferences.getString(Keys::language), QString("fr"));
    EXPECT_TRUE(m_notices->isVisible());
    // Just the start is compared, since the reason after the colon depends on the system.
    EXPECT_TRUE(m_notices->text().startsWith("Could not save the setting: "))
        << m_notices->text().toStdString();
    EXPECT_EQ(m_notices->kind(), NoticeBar::Kind::error);
}

}  // namespace
