#include "platform/config.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "utils/failure.h"

namespace {

QString writeConfig(const QTemporaryDir& dir, const QByteArray& json) {
    const QString path = dir.filePath("config.json");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(json);
    return path;
}

TEST(Config, DefaultsThenFileThenOptions) {
    const Config defaults = Config::load({"ovanta-dorix"});
    EXPECT_TRUE(defaults.baseUrl.startsWith("https://"));
    EXPECT_TRUE(defaults.baseUrl.endsWith("/api"));
    EXPECT_EQ(defaults.requestTimeout, std::chrono::seconds(30));

    QTemporaryDir dir;
    const QString path = writeConfig(dir, R"({"baseUrl": "https://shop.example/api",
        "requestTimeoutMs": 5000, "supportPageUrl": "https://help.example/customer_tickets/"})");
    const Config fromFile = Config::load({"ovanta-dorix", "--config", path});
    EXPECT_EQ(fromFile.baseUrl, "https://shop.example/api");
    EXPECT_EQ(fromFile.requestTimeout, std::chrono::milliseconds(5000));
    EXPECT_EQ(fromFile.supportPageUrl, "https://help.example/customer_tickets/");

    const Config overridden =
        Config::load({"ovanta-dorix", "--config", path, "--base-url", "http://127.0.0.1:8080/api",
                      "--request-timeout-ms", "250", "--ca-file", "/etc/shop-ca.pem"});
    EXPECT_EQ(overridden.baseUrl, "http://127.0.0.1:8080/api");
    EXPECT_EQ(overridden.requestTimeout, std::chrono::milliseconds(250));
    EXPECT_EQ(overridden.caCertificatesFile, "/etc/shop-ca.pem");
    EXPECT_EQ(overridden.supportPageUrl, "https://help.example/customer_tickets/");
}

TEST(Config, WrongInputIsReportedClearly) {
    QTemporaryDir dir;
    const std::vector<QStringList> wrong = {
        {"ovanta-dorix", "--request-timeout-ms", "soon"},
        {"ovanta-dorix", "--request-timeout-ms", "0"},
        {"ovanta-dorix", "--no-such-option"},
        {"ovanta-dorix", "--config", dir.filePath("missing.json")},
        {"ovanta-dorix", "--config", writeConfig(dir, R"({"baseUrl": 7})")},
        {"ovanta-dorix", "--config", writeConfig(dir, R"({"baseURL": "x"})")},
        {"ovanta-dorix", "--config", writeConfig(dir, "not json")},
    };
    for (const QStringList& arguments : wrong) {
        EXPECT_THROW(Config::load(arguments), Failure) << arguments.join(' ').toStdString();
    }
}

}  // namespace
