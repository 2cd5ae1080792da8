#pragma once

#include <QObject>
#include <QVariant>

// Emits once when its pushed page leaves the stack; the pusher awaits it.
class PageCompletion : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void finished(const QVariant& result);
};
