#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>

#include "platform/print_service.h"

// Prints through the system: the cashier picks one of the machine's CUPS queues (or "Print to
// file") in Qt's print dialog, and the document's PDF bytes go to that queue unchanged, as a
// PDF job named after the job name. It lives beside the widgets because the dialog is one.
class SystemPrintService : public PrintService {
public:
    // Where the cashier sent the job.
    struct Choice {
        enum class Kind { Cancelled, Queue, File };
        Kind kind = Kind::Cancelled;
        // The queue ("name" or "name/instance") or the file path.
        QString target;
    };
    // Asks where a job goes; the real one is the print dialog.
    using Chooser = std::function<QCoro::Task<Choice>(QString jobName)>;

    // A job reaches the chosen queue within the limit, or fails.
    explicit SystemPrintService(std::chrono::milliseconds limit);
    // Tests replace the dialog by a fixed choice.
    SystemPrintService(Chooser chooser, std::chrono::milliseconds limit);

    QCoro::Task<> submit(QString jobName, Layout layout) override;

    // Shows the print dialog and reports the cashier's choice.
    static QCoro::Task<Choice> chooseInDialog(QString jobName);

private:
    Chooser m_chooser;
    std::chrono::milliseconds m_limit;
};
