#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "services/approval_prompt.h"
#include "utils/failure.h"

// An approval prompt that types what the test says: each try in turn until one is accepted;
// once they run out, the cashier cancels. It keeps what it was asked and every refusal.
class ScriptedApprovalPrompt : public ApprovalPrompt {
public:
    struct Try {
        QString staffName;
        QString password;
    };

    void type(std::vector<Try> tries) { m_tries = std::move(tries); }

    QCoro::Task<std::optional<Approver>> ask(ApprovalRequest request, Check check) override {
        m_requests.push_back(std::move(request));
        while (!m_tries.empty()) {
            const Try next = m_tries.front();
            m_tries.erase(m_tries.begin());
            try {
                // Named before the await: GCC 12 mishandles temporaries in a co_await.
                QCoro::Task<Approver> checking = check(next.staffName, next.password);
                Approver approver = co_await std::move(checking);
                co_return approver;
            } catch (const Failure& failure) {
                m_refusals.push_back(failure.message());
            }
        }
        co_return std::nullopt;
    }

    const std::vector<ApprovalRequest>& requests() const { return m_requests; }
    const std::vector<QString>& refusals() const { return m_refusals; }

private:
    std::vector<Try> m_tries;
    std::vector<ApprovalRequest> m_requests;
    std::vector<QString> m_refusals;
};
