#pragma once

#include <QString>
#include <optional>

#include "utils/json_map.h"

// The per-workstation key-value store of texts and flags: an in-memory copy written through
// to one JSON file. Texts and flags are kept apart: reading a flag as text gives nothing.
class PreferencesStore {
public:
    // Loads the file when it exists. A file that holds no preferences is moved aside and the
    // store starts empty. Throws Failure naming the file and the reason when it cannot be read
    // or moved aside: such a file may hold the session and is never written over.
    explicit PreferencesStore(QString filePath);

    // preferences.json in the application's config folder.
    static QString defaultFilePath();

    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    bool containsKey(const QString& key) const;

    // Each write reaches the file before it returns; a write that cannot be saved throws
    // Failure and leaves the store as it was.
    void setString(const QString& key, const QString& value);
    void setBool(const QString& key, bool value);
    void remove(const QString& key);

    const QString& filePath() const { return m_filePath; }

private:
    void load();
    void moveAsideUnreadable(const QString& reason);
    void commit(JsonMap values);

    QString m_filePath;
    JsonMap m_values = JsonMap::object();
};
