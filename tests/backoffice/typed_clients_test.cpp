/*
 * Runs the typed back office clients against a loopback server whose answers the test writes byte
 * by byte, and checks what they make of them. Each case of the table pairs one raw answer with a
 * reader, which calls a client and writes the result, or the way it failed, as a single text; that
 * lets results of different types share one table. All clients share one server, so an answer has
 * to be set before the request that is to receive it. The second test looks the other way, at the
 * requests the server recorded, to check the key header on checkout posts.
 */
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backoffice/api_service.h"
#include "backoffice/app_version_client.h"
#include "backoffice/catalogue_client.h"
#include "backoffice/checkout_client.h"
#include "backoffice/history_client.h"
#include "backoffice/till_client.h"
#include "backoffice/vat_client.h"
#include "backoffice/voucher_client.h"
#include "models/record_type_error.h"
#include "platform/config.h"
#include "support/database_wait.h"
#include "support/raw_http_server.h"
#include "utils/failure.h"

namespace {

using namespace std::chrono_literals;

const std::string kInvalidResponse = "Invalid response from server. Please contact support.";

// Every typed client over one API client of a loopback server that answers each request with
// the bytes the case sets.
struct Clients {
    // Has to stay first: the config reads the server's address while the struct is being built,
    // and the API client below is built from the config. Members are initialised in the order they
    // are declared, whatever order a constructor would suggest.
    RawHttpServer server;
    Config config = [this] {
        Config settings;
        settings.baseUrl = server.baseUrl();
        settings.requestTimeout = 10s;
        return settings;
    }();
    ApiService api{config};
    CatalogueClient catalogue{api};
    VoucherClient vouchers{api};
    CheckoutClient sales{api};
    TillClient tills{api};
    HistoryClient history{api};
    VatClient vat{api};
    AppVersionClient versions{api};
};

// The dash marks an absent value, so it can be told from an empty text, which shows as nothing at
// all.
std::string text(const std::optional<QString>& value) {
    return value ? value->toStdString() : "-";
}

// Going through JSON keeps a whole number recognisable as a double and adds no spare digits: 0 is
// written "0.0" and 7.5 is written "7.5".
std::string number(const std::optional<double>& value) {
    return value ? JsonMap(*value).dump() : "-";
}

// What the operation gave, as describe writes it, or how it failed.
template <typename T, typename Describe>
std::string outcomeOf(QCoro::Task<T> task, Describe describe) {
    // The wait is inside the try because syncWait throws again here what the task ended with.
    try {
        if constexpr (std::is_void_v<T>) {
            syncWait(std::move(task));
            return describe();
        } else {
            return describe(syncWait(std::move(task)));
        }
    } catch (const Failure& failure) {
        return "fails: " + failure.message().toStdString();
    } catch (const RecordTypeError&) {
        // Kept apart from a Failure, so a case can state which kind of error leaves the client. A
        // barcode product whose name is 5 ends here, while a till with the same fault is reported
        // as a Failure.
        return "record type error";
    } catch (const JsonMap::type_error&) {
        // Reached by a voucher discount sent as text. Its content, "no internet", must not come
        // out as a failure message that someone could take for a network fault.
        return "JSON type error";
    }
}

struct Case {
    const char* name;
    const char* body;
    // Receives the clients when the case runs, so the readers below capture nothing and can serve
    // several cases.
    std::function<std::string(Clients&)> read;
    std::string outcome;
    // Only the sale detail answer that is not JSON sets another type.
    QByteArray contentType = "application/json";
};

// Where reading an answer can go wrong: a refusal without its text, an accepted answer that
// cannot be read, and a value of the wrong kind, for each area of the contract.
TEST(TypedClientsTest, EachClientReadsRefusalsAndOddAnswers) {
    // Writes the receipt number, total, change due and VAT rate in that order. A receipt number
    // sent as 17 and a total sent as "967.50" are of the wrong kind and show as dashes, so only
    // the rate is left in "- - - 7.5".
    const auto checkout = [](Clients& c) {
        return outcomeOf(c.sales.checkout(JsonMap::object(), QStringLiteral("key"), 10s),
                         [](const CheckoutAnswer& answer) {
                             return text(answer.receiptNumber) + " " + number(answer.total) + " " +
                                    number(answer.changeDue) + " " + number(answer.vatRate);
                         });
    };
    // What an accepted post returns is not looked at; this reader serves a case about the refusal
    // text. An answer without a success field counts as a refusal.
    const auto sendQueued = [](Clients& c) {
        return outcomeOf(c.sales.sendQueued(JsonMap::object(), QString()),
                         [](const std::optional<QString>&) { return std::string("sent"); });
    };
    // Left of the bar stand the values the terminal works with, right of it the map meant for the
    // cache. The two differ on purpose: a voucher id of 7 is absent on the left but kept as
    // received on the right, where the code, the discount value and the type "fixed" are added
    // under the names voucher_code, discount_value and discount_type.
    const auto validate = [](Clients& c) {
        return outcomeOf(c.vouchers.validate("biz", "save5", 100.0),
                         [](const VoucherClient::Accepted& accepted) {
                             const VoucherValidation& v = accepted.validation;
                             return text(v.voucherId) + " " + text(v.voucherCode) + " " +
                                    JsonMap(v.discountAmount).dump() + " " +
                                    v.discountType.toStdString() + " | " +
                                    accepted.cacheCopy.dump();
                         });
    };
    // Shows the ids that were read, then why reading ended. In the table's list, "a" is kept, "b"
    // is left out because its is_active is 1 and not true, and the bare text "c" stops the
    // reading, so "d" is not reached although it is active.
    const auto activeVouchers = [](Clients& c) {
        return outcomeOf(
            c.vouchers.activeVouchers("biz"),
            [](const std::optional<VoucherClient::ActiveList>& list) {
                if (!list) {
                    return std::string("refused");
                }
                std::string ids;
                for (const JsonMap& voucher : list->vouchers) {
                    ids += voucher.at("id").get<std::string>() + " ";
                }
                return ids + "| " +
                       (list->stoppedBy ? list->stoppedBy->message().toStdString() : "whole");
            });
    };
    // Counts the raw maps next to the converted products, because the two may differ: of three
    // listed entries only p1 converts, yet the result is "p1 | 3 maps".
    const auto search = [](Clients& c) {
        return outcomeOf(c.catalogue.search("biz", "milk"),
                         [](const std::optional<CatalogueClient::Listed>& listed) {
                             if (!listed) {
                                 return std::string("refused");
                             }
                             std::string ids;
                             for (const Product& product : listed->products) {
                                 ids += product.id.toStdString() + " ";
                             }
                             return ids + "| " + std::to_string(listed->maps.size()) + " maps";
                         });
    };
    // A refusal is "not found" even when the answer carries a product that would convert.
    const auto barcode = [](Clients& c) {
        return outcomeOf(c.catalogue.barcode("biz", "6150000010005"),
                         [](const std::optional<CatalogueClient::Found>& found) {
                             return found ? found->product.name.toStdString() : "not found";
                         });
    };
    const auto tills = [](Clients& c) {
        return outcomeOf(c.tills.tills("biz", "staff"), [](const TillClient::Listed& listed) {
            return std::to_string(listed.tills.size()) + " tills";
        });
    };
    const auto openShift = [](Clients& c) {
        return outcomeOf(c.tills.openShift("biz", "staff", "till", 0.0),
                         [](const QString& id) { return id.toStdString(); });
    };
    // The values are kept as texts, exactly as they were written: 15000 gains no decimals, 15000.5
    // keeps its one and "0.00" keeps both. A null discrepancy and a missing transaction count both
    // show as a dash.
    const auto closeShift = [](Clients& c) {
        return outcomeOf(c.tills.closeShift(std::nullopt, "shift", 0.0),
                         [](const Reconciliation& r) {
                             return text(r.expectedCash) + " " + text(r.closingCount) + " " +
                                    text(r.discrepancy) + " " + text(r.totalSales) + " " +
                                    text(r.transactionCount);
                         });
    };
    // Numbers are accepted where text is expected, and text where a number is: the id 12 and the
    // item count 3 become texts, while the total "12.50" becomes 12.5. A record without a receipt
    // number shows "N/A", one without a payment method "cash", and an element that is no map is
    // skipped.
    const auto sales = [](Clients& c) {
        return outcomeOf(c.history.sales("biz"), [](const std::vector<SalesHistoryRecord>& list) {
            std::string shown;
            for (const SalesHistoryRecord& r : list) {
                shown += text(r.id) + " " + r.receiptNumber.toStdString() + " " +
                         r.itemCount.toStdString() + " " + r.paymentMethod.toStdString() + " " +
                         number(r.total) + ";";
            }
            return shown.empty() ? std::string("no sales") : shown;
        });
    };
    // Unlike the history list, an item that is no map still gives a line. The session "x" leaves
    // the receipt number empty and the total absent, and the item 7 becomes a line with no name or
    // quantity, which explains the two spaces in "[] -: Milk x2.5 -;  x -;".
    const auto saleDetail = [](Clients& c) {
        return outcomeOf(c.history.saleDetail("s1"), [](const SaleDetail& detail) {
            std::string shown =
                "[" + detail.receiptNumber.toStdString() + "] " + number(detail.total) + ":";
            for (const SaleDetailLine& line : detail.items) {
                shown += " " + line.productName.toStdString() + " x" + line.quantity.toStdString() +
                         " " + number(line.totalPrice) + ";";
            }
            return shown;
        });
    };
    // Values of the wrong kind fall back to VAT off at rate 0, whereas a refusal gives no settings
    // at all, even when it carries valid ones.
    const auto vat = [](Clients& c) {
        return outcomeOf(c.vat.businessVat("biz"), [](const std::optional<VatSettings>& settings) {
            if (!settings) {
                return std::string("refused");
            }
            return std::string(settings->enabled ? "on " : "off ") + JsonMap(settings->rate).dump();
        });
    };
    // A version that is no text makes the whole release absent, though the update flag beside it
    // is valid. A missing flag means there is no update.
    const auto version = [](Clients& c) {
        return outcomeOf(c.versions.latest("linux"), [](const std::optional<AppRelease>& release) {
            if (!release) {
                return std::string("no result");
            }
            return text(release->version) + (release->updateAvailable ? " update" : " current");
        });
    };

    // An empty outcome is never expected: "refused", "not found", "no sales" and "no result" are
    // written out by the readers, so each row says which kind of nothing the client gave.
    const std::vector<Case> cases = {
        {"checkout refused with an empty error", R"({"success":false,"error":""})", checkout,
         "fails: Checkout failed"},
        {"checkout figures of the wrong kind are absent",
         R"({"success":true,"receipt_number":17,"total":"967.50","change_due":null,)"
         R"("vat_rate":7.5})",
         checkout, "- - - 7.5"},
        {"queued sale answered without success", R"({"error":"Voucher expired"})", sendQueued,
         "fails: Voucher expired"},
        {"voucher id that is no text, code from \"code\"",
         R"({"success":true,"voucher_id":7,"code":"SAVE5","discount_amount":5})", validate,
         R"(- SAVE5 5.0 fixed | {"success":true,"voucher_id":7,"code":"SAVE5",)"
         R"("discount_amount":5,"voucher_code":"SAVE5","discount_value":5,)"
         R"("discount_type":"fixed"})"},
        {"voucher discount as text is a type error, never a failure to examine",
         R"({"success":true,"voucher_id":"v","discount_amount":"no internet"})", validate,
         "JSON type error"},
        {"voucher refused without error", R"({"success":false})", validate,
         "fails: Invalid voucher code"},
        {"voucher list stops at an element that is no map",
         R"({"success":true,"vouchers":[{"id":"a","is_active":true},{"id":"b","is_active":1},)"
         R"("c",{"id":"d","is_active":true}]})",
         activeVouchers, "a | A listed voucher is not a map"},
        {"product list that is no list", R"({"success":true,"products":{"id":"p1"}})", search,
         "fails: " + kInvalidResponse},
        {"listed products that do not convert are left out but kept for the cache",
         R"({"success":true,"products":[{"id":"p1","name":"Milk"},{"id":"p2","name":5},"x"]})",
         search, "p1 | 3 maps"},
        {"barcode refused", R"({"success":false,"product":{"id":"p1","name":"Milk"}})", barcode,
         "not found"},
        {"barcode product that does not convert", R"({"success":true,"product":{"name":5}})",
         barcode, "record type error"},
        {"till list refused without error", R"({"success":false})", tills,
         "fails: Failed to load tills"},
        {"till of the wrong kind", R"({"success":true,"tills":[{"id":"t1","name":5}]})", tills,
         "fails: " + kInvalidResponse},
        {"shift id that is no text", R"({"success":true,"shift_id":42})", openShift,
         "fails: " + kInvalidResponse},
        {"reconciliation values as the back office wrote them",
         R"({"success":true,"reconciliation":{"expected_cash":15000,"closing_count":15000.5,)"
         R"("discrepancy":null,"total_sales":"0.00"}})",
         closeShift, "15000 15000.5 - 0.00 -"},
        {"history refused without error", R"({"success":false})", sales,
         "fails: Failed to load sales"},
        {"history records with numbers for text and elements that are no map",
         R"({"success":true,"sessions":[{"id":12,"item_count":3,"total":"12.50"},"x"]})", sales,
         "12 N/A 3 cash 12.5;"},
        {"history answer without a list", R"({"success":true})", sales, "no sales"},
        {"sale detail refused with its text", R"({"success":false,"error":"Sale not found"})",
         saleDetail, "fails: Sale not found"},
        {"sale detail that cannot be read at all", "not json", saleDetail,
         "fails: Failed to load details", "text/plain"},
        {"sale detail with a session that is no map",
         R"({"success":true,"session":"x","items":[{"product_name":"Milk","quantity":2.5},7]})",
         saleDetail, "[] -: Milk x2.5 -;  x -;"},
        {"VAT values of the wrong kind",
         R"({"success":true,"vat_enabled":"true","vat_rate":"7.5"})", vat, "off 0.0"},
        {"VAT refused", R"({"success":false,"vat_enabled":true,"vat_rate":7.5})", vat, "refused"},
        {"version of the wrong kind", R"({"success":true,"version":2,"update_available":true})",
         version, "no result"},
        {"version without update flag", R"({"success":true,"version":"2.1.0"})", version,
         "2.1.0 current"},
    };
    Clients clients;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The status is 200 for refusals as well, so what is tested is how a client reads the
        // success field and the body, not how it treats an HTTP error.
        clients.server.setAnswer(RawHttpServer::answer(200, test.contentType, test.body));
        EXPECT_EQ(test.read(clients), test.outcome);
    }
}

// The sale key goes out as the one extra header of a checkout post, and only when there is one.
TEST(TypedClientsTest, CheckoutPostsCarryTheSaleKeyHeader) {
    Clients clients;
    // One answer serves all three posts below.
    clients.server.setAnswer(RawHttpServer::answer(200, "application/json",
                                                   R"({"success":true,"receipt_number":"R1"})"));

    // Each post is awaited before the next goes out, so the recorded requests stand in the same
    // order as the keys expected at the end.
    syncWait(clients.sales.checkout(JsonMap::object(), QStringLiteral("key-1"), 10s));
    syncWait(clients.sales.sendQueued(JsonMap::object(), QStringLiteral("key-2")));
    syncWait(clients.sales.sendQueued(JsonMap::object(), QString()));

    QStringList keys;
    for (const QByteArray& raw : clients.server.requests()) {
        const RawRequest request = RawRequest::parse(raw);
        // The space after the path ends it, so a longer path or an added query would not match.
        EXPECT_TRUE(request.requestLine.startsWith("POST /api/sales/checkout "));
        keys << QString::fromUtf8(request.header("Idempotency-Key"));
    }
    EXPECT_EQ(keys, (QStringList{"key-1", "key-2", ""}));
}

}  // namespace
