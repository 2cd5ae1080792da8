#include "backoffice/api_answer.h"

#include <string>

#include <gtest/gtest.h>

#include "utils/failure.h"

namespace {

const std::string kInvalidResponse = "Invalid response from server. Please contact support.";

// levels nested lists around a number.
QByteArray nestedLists(int levels) {
    return QByteArray(levels, '[') + "1" + QByteArray(levels, ']');
}

std::string failureOf(int status, const QByteArray& body) {
    try {
        readApiAnswer(status, "application/json", body);
    } catch (const Failure& failure) {
        return failure.message().toStdString();
    }
    ADD_FAILURE() << "the answer was accepted";
    return {};
}

// An answer nested a few hundred thousand levels once overflowed the stack while its error was
// written out; any answer deeper than 64 levels is now refused as malformed.
TEST(ApiAnswer, AnswerNestedTooDeepIsAnInvalidResponse) {
    const QByteArray deep = nestedLists(200'000);
    EXPECT_EQ(failureOf(400, "{\"error\":" + deep + "}"), kInvalidResponse);
    EXPECT_EQ(failureOf(200, "{\"success\":true,\"extra\":" + deep + "}"), kInvalidResponse);
    EXPECT_EQ(failureOf(200, "{\"success\":true,\"extra\":" + nestedLists(64) + "}"),
              kInvalidResponse);

    const JsonMap deepest =
        readApiAnswer(200, "application/json", "{\"extra\":" + nestedLists(63) + "}");
    EXPECT_TRUE(deepest.contains("extra"));
    EXPECT_EQ(failureOf(400, "{\"error\":" + nestedLists(63) + "}"),
              std::string(63, '[') + "1" + std::string(63, ']'));
}

}  // namespace
