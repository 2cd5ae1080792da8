/*
 * Keeps preferences in memory and writes the whole set to one JSON file on each change. The
 * constructor loads the file, so a file that cannot be read stops the store from being built at
 * all. Each change is made on a copy, which is saved first and replaces the values in memory only
 * after the save succeeded. Memory therefore never runs ahead of the file. Reads are answered from
 * memory without touching the disk.
 */
#include "platform/preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <utility>

#include "platform/clock.h"
#include "platform/preferences_content.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"
#include "utils/log_categories.h"

namespace {

// The file can hold the session and cached credentials, so other accounts on the machine get no
// access to it.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Starts with a full stop because it is appended straight after the system's error text.
const QString kLeftUntouched = QStringLiteral(
    ". The file was left as it is: make it readable or move it away, then start again.");
// Told at the counter when a choice or the session cannot be stored.
const FailurePattern kNoFolder(QT_TRANSLATE_NOOP("Failure",
                                                 "Could not create the preferences folder %1"));
const FailurePattern kNotSaved(QT_TRANSLATE_NOOP("Failure", "Could not save preferences: %1"));

}  // namespace

PreferencesStore::PreferencesStore(QString filePath) : m_filePath(std::move(filePath)) {
    load();
}

QString PreferencesStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/preferences.json");
}

std::optional<QString> PreferencesStore::getString(const QString& key) const {
    const auto found = m_values.find(key.toStdString());
    // A value of another type reads as absent, although containsKey still reports the key.
    if (found == m_values.end() || !found->is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(found->get<std::string>());
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const {
    const auto found = m_values.find(key.toStdString());
    if (found == m_values.end() || !found->is_boolean()) {
        return std::nullopt;
    }
    return found->get<bool>();
}

bool PreferencesStore::containsKey(const QString& key) const {
    return m_values.contains(key.toStdString());
}

void PreferencesStore::setString(const QString& key, const QString& value) {
    // Changing the copy leaves m_values as it was if commit throws.
    JsonMap next = m_values;
    next[key.toStdString()] = value.toStdString();
    commit(std::move(next));
}

void PreferencesStore::setBool(const QString& key, bool value) {
    JsonMap next = m_values;
    next[key.toStdString()] = value;
    commit(std::move(next));
}

void PreferencesStore::remove(const QString& key) {
    // Removing an absent key succeeds without rewriting the file.
    if (!containsKey(key)) {
        return;
    }
    JsonMap next = m_values;
    next.erase(key.toStdString());
    commit(std::move(next));
}

void PreferencesStore::load() {
    QFile file(m_filePath);
    // A missing file is a normal first start: the values stay an empty object, and the first
    // change creates the file.
    if (!file.exists()) {
        return;
    }
    // A file that cannot be read may still hold the session and the credential cache: stop
    // rather than start empty and write over it.
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(QStringLiteral("Cannot read the preferences file ") + m_filePath +
                      QStringLiteral(": ") + file.errorString() + kLeftUntouched);
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got, even after an error. Without this check a partly read file
    // could be taken for damaged content and moved aside.
    if (file.error() != QFileDevice::NoError) {
        throw Failure(QStringLiteral("Cannot read the preferences file ") + m_filePath +
                      QStringLiteral(": ") + file.errorString() + kLeftUntouched);
    }
    // Closed before its content is judged, since moveAsideUnreadable may rename the file.
    file.close();
    PreferencesContent content = PreferencesContent::fromBytes(bytes);
    if (!content.values) {
        moveAsideUnreadable(content.unreadableReason);
        return;
    }
    m_values = std::move(*content.values);
}

void PreferencesStore::moveAsideUnreadable(const QString& reason) {
    const QString stamp =
        Clock::now().toQDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString aside = m_filePath + QStringLiteral(".unreadable-") + stamp;
    QFile file(m_filePath);
    // QFile::rename does not overwrite: if the target name is taken it fails, and the start stops
    // with both files kept. The milliseconds in the stamp make such a clash unlikely.
    if (!file.rename(aside)) {
        throw Failure(QStringLiteral("The preferences file ") + m_filePath +
                      QStringLiteral(" is ") + reason +
                      QStringLiteral(" and cannot be moved aside to ") + aside +
                      QStringLiteral(": ") + file.errorString() + kLeftUntouched);
    }
    qCInfo(preferencesLog).noquote().nospace()
        << "Preferences file " << m_filePath << " is " << reason << "; moved it to " << aside
        << " and started with empty preferences";
}

void PreferencesStore::commit(JsonMap values) {
    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath())) {
        throw Failure(kNoFolder.arg(info.absolutePath()));
    }
    // QSaveFile writes to a temporary file and puts it in place of the real one at commit, so a
    // failure midway leaves the previous preferences intact.
    QSaveFile file(m_filePath);
    const std::string text = values.dump();
    // The order matters: permissions are narrowed before the first byte is written, and a short
    // write stops the chain before commit, so the incomplete temporary file is dropped.
    const bool saved = file.open(QIODevice::WriteOnly) && file.setPermissions(kOwnerOnly) &&
                       file.write(text.data(), static_cast<qint64>(text.size())) ==
                           static_cast<qint64>(text.size()) &&
                       file.commit();
    if (!saved) {
        throw Failure(kNotSaved.arg(file.errorString()));
    }
    // Reached only once the file holds these values.
    m_values = std::move(values);
}
