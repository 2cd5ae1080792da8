#include "screens/settings/language_row.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QVBoxLayout>
#include <chrono>

#include "platform/language_setting.h"
#include "platform/preference_keys.h"
#include "platform/preferences_store.h"
#include "utils/failure.h"
#include "utils/failure_translation.h"
#include "utils/log_categories.h"
#include "widgets/notice_bar.h"
#include "widgets/plain_label.h"
#include "widgets/theme.h"

using namespace std::chrono_literals;

namespace {

const QColor kCaptionGrey{0x64, 0x74, 0x8B};

// Each language by its own name, which is never translated, so that a cashier finds it whatever
// the screen speaks now; "System language" is the screen's own text.
QString choiceName(const QString& choice) {
    if (choice == LanguageSetting::english()) {
        return QStringLiteral("English");
    }
    if (choice == LanguageSetting::followSystem()) {
        return QCoreApplication::translate("LanguageRow", "System language");
    }
    const QString name = QLocale(choice).nativeLanguageName();
    return name.left(1).toUpper() + name.mid(1);
}

}  // namespace

LanguageRow::LanguageRow(PreferencesStore& preferences, const std::optional<QString>& configured,
                         NoticeBar& notices, QWidget* parent)
    : QWidget(parent), m_preferences(preferences), m_notices(notices), m_choice(new QComboBox) {
    setObjectName(QStringLiteral("languageRow"));
    m_choice->setObjectName(QStringLiteral("languageChoice"));
    m_choice->setAccessibleName(tr("Language"));
    // Drawn by the platform's style in the page's colours: the theme's button colour is the
    // primary blue.
    QPalette colours = m_choice->palette();
    colours.setColor(QPalette::Button, AppColors::surface);
    colours.setColor(QPalette::ButtonText, AppColors::textStrong);
    m_choice->setPalette(colours);
    setTextLook(m_choice, 14, 400, AppColors::textStrong);
    for (const QString& choice : LanguageSetting::choices()) {
        m_choice->addItem(choiceName(choice), choice);
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(4);
    auto* line = new QHBoxLayout;
    line->setSpacing(16);
    QLabel* name =
        wrappedLabel(tr("Language"), 14, 400, kCaptionGrey, QStringLiteral("languageLabel"));
    name->setWordWrap(false);
    name->setBuddy(m_choice);
    line->addWidget(name);
    line->addStretch(1);
    line->addWidget(m_choice);
    column->addLayout(line);
    column->addWidget(wrappedLabel(configured ? tr("Set by the config file or the command line.")
                                              : tr("Takes effect at the next start."),
                                   12, 400, kCaptionGrey, QStringLiteral("languageNote")));

    if (configured) {
        select(*configured);
        m_choice->setEnabled(false);
        return;
    }
    const std::optional<QString> stored =
        m_preferences.getString(QString::fromLatin1(PreferenceKeys::language));
    m_stored = stored && LanguageSetting::choices().contains(*stored) ? *stored
                                                                      : LanguageSetting::english();
    select(m_stored);
    connect(m_choice, &QComboBox::activated, this, &LanguageRow::choose);
}

void LanguageRow::select(const QString& choice) {
    m_choice->setCurrentIndex(m_choice->findData(choice));
}

void LanguageRow::choose(int index) {
    const QString choice = m_choice->itemData(index).toString();
    try {
        m_preferences.setString(QString::fromLatin1(PreferenceKeys::language), choice);
        m_stored = choice;
    } catch (const Failure& failure) {
        qCWarning(settingsLog).noquote().nospace()
            << "Could not store " << PreferenceKeys::language << ": " << failure.message();
        m_notices.showNotice(tr("Could not save the setting: %1")
                                 .arg(FailureTranslation::translated(failure.message())),
                             NoticeBar::Kind::error, 4s);
        select(m_stored);
    }
}
