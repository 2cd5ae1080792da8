#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class NoticeBar;
class PreferencesStore;
class QComboBox;

// The settings row that chooses the language of the cashier's texts for the next start, stored
// as "dorix_language". When the config file or the command line sets the language, those decide
// (see LanguageSetup::chosen): the row shows their choice and cannot change it.
class LanguageRow : public QWidget {
    Q_OBJECT

public:
    // configured: the language set by the config file or the command line, if any.
    LanguageRow(PreferencesStore& preferences, const std::optional<QString>& configured,
                NoticeBar& notices, QWidget* parent = nullptr);

private:
    void select(const QString& choice);
    void choose(int index);

    PreferencesStore& m_preferences;
    NoticeBar& m_notices;
    QComboBox* m_choice;
    // What is stored, shown again when a new choice cannot be stored.
    QString m_stored;
};
