/*
 * Checks voucher validation and the refresh of the local voucher cache against a sandbox back
 * office. An online validation writes a row to vouchers_cache, and offline validation is decided
 * from such a row. Tests go offline by stopping the sandbox or by injecting a fault, and shape
 * single answers with answerNext. They then compare the returned result or failure text with the
 * rows read straight from the table.
 */
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/pos_service_fixture.h"

namespace {

// Expected when the back office cannot be reached and the code has no cached row. The text is
// compared whole, so a change of wording in the service breaks the test.
const QString kNotCached =
    QStringLiteral("No internet connection and voucher not found in offline cache.");

class PosVoucherTest : public PosServiceFixture {
protected:
    // Ordering by id lets tests compare the whole vector whatever order the rows were written in.
    std::vector<JsonMap> cachedVouchers() {
        return rows(
            "SELECT id, code, discount_type, discount_value, is_active "
            "FROM vouchers_cache ORDER BY id");
    }

    void clearFaults() { m_sandbox.control("POST", QStringLiteral("/__control/faults/clear")); }
};

TEST_F(PosVoucherTest, OnlineValidationCachesACopyThatServesOfflineValidation) {
    const VoucherValidation online =
        syncWait(m_service.validateVoucher(kBusiness, QStringLiteral("save500"), 3850.0));

    // The code is sent as typed, in lower case; the upper-case SAVE500 checked below comes with
    // the answer.
    EXPECT_EQ(bodiesSentTo("/api/vouchers/validate").at(0),
              JsonMap::parse(R"({"business_id":"biz_freshmart","code":"save500",)"
                             R"("subtotal":3850.0})"));
    EXPECT_EQ(online.voucherId, QStringLiteral("vch_save500"));
    EXPECT_EQ(online.voucherCode, QStringLiteral("SAVE500"));
    EXPECT_EQ(online.discountAmount, 500.0);
    EXPECT_EQ(online.discountType, QStringLiteral("fixed"));
    EXPECT_EQ(cachedVouchers(), (std::vector<JsonMap>{{{"id", "vch_save500"},
                                                       {"code", "SAVE500"},
                                                       {"discount_type", "fixed"},
                                                       {"discount_value", 500.0},
                                                       {"is_active", 1}}}));

    m_sandbox.stop();
    const VoucherValidation offline =
        syncWait(m_service.validateVoucher(kBusiness, QStringLiteral("Save500"), 300.0));
    // The cached fixed discount of 500 is cut to the subtotal of 300, so a voucher never takes off
    // more than is being paid. The differently typed "Save500" still finds the row, so the lookup
    // ignores case.
    EXPECT_EQ(offline, (VoucherValidation{QStringLiteral("vch_save500"), QStringLiteral("SAVE500"),
                                          300.0, QStringLiteral("fixed"),
                                          QStringLiteral("Voucher SAVE500 (offline)")}));
    EXPECT_EQ(failureOf(m_service.validateVoucher(kBusiness, QStringLiteral("TENOFF"), 300.0)),
              kNotCached);
}

TEST_F(PosVoucherTest, AnswerWithoutCodeKeepsTheTypedCode) {
    answerNext("/api/vouchers/validate", 200,
               R"({"success":true,"voucher_id":"vch_x","discount_amount":250})");

    const VoucherValidation online =
        syncWait(m_service.validateVoucher(kBusiness, QStringLiteral("save10"), 1000.0));

    // With only an id and an amount in the answer, the type falls back to fixed, the description
    // stays empty and the code keeps its typed spelling.
    EXPECT_EQ(online, (VoucherValidation{QStringLiteral("vch_x"), QStringLiteral("save10"), 250.0,
                                         QStringLiteral("fixed"), std::nullopt}));
    // The cached code is in upper case although the result above kept "save10". The discount
    // granted, 250, becomes the cached value.
    EXPECT_EQ(cachedVouchers(), (std::vector<JsonMap>{{{"id", "vch_x"},
                                                       {"code", "SAVE10"},
                                                       {"discount_type", "fixed"},
                                                       {"discount_value", 250.0},
                                                       {"is_active", 1}}}));
}

TEST_F(PosVoucherTest, RefusalsCarryTheBackOfficeMessageEvenWhenCached) {
    // The cached row gives an offline decision something to find, so the refusal text below shows
    // that the back office's answer was not overruled by the cache.
    syncWait(db().cacheVoucher(kBusiness, {{"id", "vch_xmas20"}, {"code", "XMAS20"}}));

    const QString expired =
        failureOf(m_service.validateVoucher(kBusiness, QStringLiteral("XMAS20"), 9000.0));
    EXPECT_TRUE(expired.startsWith(QStringLiteral("Voucher"))) << expired.toStdString();
    EXPECT_TRUE(expired.contains(QStringLiteral("expired"))) << expired.toStdString();

    // A 200 answer with success false is still a refusal; as it brings no message, the service's
    // own default text is used.
    answerNext("/api/vouchers/validate", 200, R"({"success":false})");
    EXPECT_EQ(failureOf(m_service.validateVoucher(kBusiness, QStringLiteral("XMAS20"), 9000.0)),
              "Invalid voucher code");
}

TEST_F(PosVoucherTest, OnlyConnectionFailuresAreJudgedOffline) {
    syncWait(db().cacheVoucher(kBusiness, {{"voucher_id", "vch_tenoff"},
                                           {"code", "TENOFF"},
                                           {"discount_type", "percentage"},
                                           {"discount_value", 10},
                                           {"max_discount", 1000}}));
    struct Case {
        const char* name;
        JsonMap fault;
        std::optional<QString> message;  // none: the offline decision
    };
    // The status alone does not decide. A 502 whose JSON error speaks of a refused connection is
    // judged offline, while a 502 with an HTML page or a 500 with an empty object is reported as a
    // failure, even though TENOFF is cached.
    const std::vector<Case> cases = {
        // Qt resends a request dropped on a reused connection, so every resend is dropped.
        {"dropped connection", {{"mode", "drop"}, {"count", 3}}, std::nullopt},
        {"refusal naming a refused connection",
         {{"mode", "status"}, {"status", 502}, {"body", R"({"error":"Connection refused"})"}},
         std::nullopt},
        {"HTML page",
         {{"mode", "html"}},
         QStringLiteral("Server returned HTML (502). Check that baseUrl is correct and the API "
                        "endpoint exists.")},
        {"server error",
         {{"mode", "status"}, {"status", 500}, {"body", "{}"}},
         QStringLiteral("Request failed")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A dropped connection leaves the back office known unreachable until a check sees it
        // answer: each case starts with one that answers.
        ASSERT_TRUE(syncWait(m_backOffice.answersNow()));
        // Works on a copy because the cases are const. The path prefix keeps the fault on voucher
        // validation, and a case without its own count fails one request.
        JsonMap fault = test.fault;
        fault["path_prefix"] = "/api/vouchers/validate";
        if (!fault.contains("count")) {
            fault["count"] = 1;
        }
        m_sandbox.injectFault(fault);
        if (test.message) {
            EXPECT_EQ(
                failureOf(m_service.validateVoucher(kBusiness, QStringLiteral("tenoff"), 12000.0)),
                *test.message);
        } else {
            const VoucherValidation offline =
                syncWait(m_service.validateVoucher(kBusiness, QStringLiteral("tenoff"), 12000.0));
            // Ten percent of 12000 is 1200, which max_discount brings down to 1000.
            EXPECT_EQ(offline.discountAmount, 1000.0);
            EXPECT_EQ(offline.description, QStringLiteral("Voucher TENOFF (offline)"));
        }
        // A fault may have uses left, such as the drop with a count of 3; left in place it could
        // hit the next case.
        clearFaults();
    }
}

TEST_F(PosVoucherTest, ProgrammingErrorsPassThroughUnexamined) {
    answerNext("/api/vouchers/validate", 200,
               R"({"success":true,"voucher_id":"vch_x","discount_amount":"no internet"})");

    // The amount is text where a number is needed, so reading it throws the JSON library's type
    // error. That exception must reach the caller as it is, neither turned into a Failure nor
    // taken for a lost connection.
    EXPECT_THROW(syncWait(m_service.validateVoucher(kBusiness, QStringLiteral("X"), 100.0)),
                 JsonMap::type_error);
}

TEST_F(PosVoucherTest, VoucherCacheRefreshWritesTheActiveVouchers) {
    const std::int64_t written = syncWait(m_service.syncVoucherCache(kBusiness));

    EXPECT_GE(written, 5);
    // The returned count must match the rows really in the table, not just the vouchers received.
    EXPECT_EQ(static_cast<std::int64_t>(cachedVouchers().size()), written);
    for (const JsonMap& row : cachedVouchers()) {
        EXPECT_NE(row.at("code"), "OLDPROMO");
    }
}

TEST_F(PosVoucherTest, VoucherCacheRefreshCountsOnlyBooleanActiveAndStopsAtAFailure) {
    struct Case {
        const char* body;
        std::int64_t written;
    };
    // In the first body only v1 counts: v2 has the number 1, v3 has false and v4 has no flag. In
    // the second the bare 7 stops the run before v6, and in the third the textual min_subtotal
    // stops it at v8; rows written before the stop stay and are counted. An answer with success
    // false writes nothing.
    const std::vector<Case> cases = {
        {R"({"success":true,"vouchers":[{"id":"v1","code":"A","is_active":true},)"
         R"({"id":"v2","code":"B","is_active":1},{"id":"v3","code":"C","is_active":false},)"
         R"({"id":"v4","code":"D"}]})",
         1},
        {R"({"success":true,"vouchers":[{"id":"v5","code":"E","is_active":true},7,)"
         R"({"id":"v6","code":"F","is_active":true}]})",
         1},
        {R"({"success":true,"vouchers":[{"id":"v7","code":"G","is_active":true},)"
         R"({"id":"v8","code":"H","is_active":true,"min_subtotal":"5000"}]})",
         1},
        {R"({"success":false,"vouchers":[{"id":"v9","code":"I","is_active":true}]})", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.body);
        answerNext("/api/vouchers", 200, test.body);
        EXPECT_EQ(syncWait(m_service.syncVoucherCache(kBusiness)), test.written);
    }
    std::vector<std::string> ids;
    for (const JsonMap& row : cachedVouchers()) {
        ids.push_back(row.at("id").get<std::string>());
    }
    // The cache is not emptied between cases, so v1 and v5 surviving the later runs shows that a
    // refresh leaves rows alone that the new list lacks.
    EXPECT_EQ(ids, (std::vector<std::string>{"v1", "v5", "v7"}));

    m_sandbox.stop();
    // An unreachable back office gives a count of 0 rather than a failure.
    EXPECT_EQ(syncWait(m_service.syncVoucherCache(kBusiness)), 0);
}

}  // namespace
