#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/print_service.h"

// Takes every job at once, asking for the document twice as a real service may.
class CapturingPrintService : public PrintService {
public:
    struct Job {
        QString name;
        QByteArray firstLayout;
        QByteArray secondLayout;
    };

    QCoro::Task<> submit(QString jobName, Layout layout) override {
        QByteArray first = layout();
        m_jobs.push_back({jobName, first, layout()});
        co_return;
    }

    const std::vector<Job>& jobs() const { return m_jobs; }

private:
    std::vector<Job> m_jobs;
};
