#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <string>

#include "platform/preferences_store.h"
#include "utils/json_map.h"

// A preferences store in a fresh temporary folder, with readers for the stored JSON texts.
class AuthTestStore {
public:
    AuthTestStore() : m_store(m_folder.filePath(QStringLiteral("preferences.json"))) {}

    PreferencesStore& store() { return m_store; }

    // The decoded JSON text under key; null when the key is absent.
    JsonMap object(const char* key) const {
        const auto text = m_store.getString(key);
        return text ? JsonMap::parse(text->toStdString()) : JsonMap();
    }

    void setObject(const char* key, const JsonMap& value) {
        m_store.setString(key, QString::fromStdString(value.dump()));
    }

    // Everything the store wrote to disk.
    QByteArray fileContents() const {
        QFile file(m_store.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_folder;
    PreferencesStore m_store;
};
