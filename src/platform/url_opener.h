#pragma once

#include <QUrl>

// Opens a web page in the default browser; tests replace it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when no browser could be asked to open the page.
    virtual bool open(const QUrl& url);
};
