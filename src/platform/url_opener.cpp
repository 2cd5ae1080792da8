/*
 * Passes a valid URL to the desktop's handler and refuses others.
 */
#include "platform/url_opener.h"

#include <QDesktopServices>

bool UrlOpener::open(const QUrl& url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}
