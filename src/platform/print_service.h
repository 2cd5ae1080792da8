#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <functional>

// Hands a document to the system's printing. The real one asks the cashier for a printer
// first; tests give one of their own.
class PrintService {
public:
    // Makes the document's PDF bytes; called only once the job goes ahead.
    using Layout = std::function<QByteArray()>;

    virtual ~PrintService() = default;

    // Completes once the job was handed over, or when the cashier cancelled. Fails with a
    // Failure that says why when the system refused the job.
    virtual QCoro::Task<> submit(QString jobName, Layout layout) = 0;
};
