/*
 * Turns the "scale" and "poleDisplay" objects of a JSON config into a Config and checks both the
 * settings that result and the message given when an entry is wrong. Every test feeds JSON text
 * through one helper that applies it to a freshly built Config, so no test sees another's values.
 * Accepted input is checked field by field, first with few keys to show the defaults and then with
 * many to show that each is read. Refused input goes through a table, and the Failure's message
 * must start with the config's path and the entry's name.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/config.h"
#include "utils/failure.h"

namespace {

// Serves as the label that messages begin with; the JSON itself is passed in as bytes.
const QString kPath = QStringLiteral("/etc/dorix/config.json");

// Starts from a default Config, so whatever the JSON leaves out shows its default. A Failure from
// applyJson passes through to the caller, which the table of wrong values relies on.
Config applied(const QByteArray& json) {
    Config config;
    config.applyJson(json, kPath);
    return config;
}

TEST(DeviceSettings, BothDevicesAreOffUnlessTheConfigNamesThem) {
    // An empty object is a valid config. The optionals stay empty, which keeps "no device" apart
    // from "a device with defaults".
    const Config none = applied("{}");
    EXPECT_FALSE(none.scale.has_value());
    EXPECT_FALSE(none.poleDisplay.has_value());
}

TEST(DeviceSettings, ScaleWithItsDefaultsAndWithEveryKey) {
    // Port and protocol are the two keys a scale cannot do without, as the refusals below show, so
    // everything else checked here is a default.
    const Config toledo =
        applied(R"({"scale": {"port": "/dev/ttyUSB0", "protocol": "toledo-8217"}})");
    ASSERT_TRUE(toledo.scale.has_value());
    EXPECT_EQ(toledo.scale->protocol, ScaleSetting::Protocol::Toledo8217);
    EXPECT_EQ(toledo.scale->line.port, "/dev/ttyUSB0");
    EXPECT_EQ(toledo.scale->line.baudRate, 9600);
    // Toledo scales speak 7E1 unless told otherwise.
    EXPECT_EQ(toledo.scale->line.dataBits, 7);
    EXPECT_EQ(toledo.scale->line.parity, SerialLineSetting::Parity::Even);
    EXPECT_EQ(toledo.scale->line.stopBits, 1);
    EXPECT_EQ(toledo.scale->unit, ScaleSetting::Unit::Kilogram);
    EXPECT_EQ(toledo.scale->capacityGrams, 15'000);
    EXPECT_TRUE(toledo.scale->soldByWeight.empty());

    // Baud rate, framing, capacity and barcodes all differ from the defaults above, so a key that
    // was dropped would show. "8O2" has the letter O for odd parity: 8 data bits, odd, 2 stop
    // bits. There is no "unit", since only "toledo-8217" takes one.
    const Config cas = applied(R"({"scale": {"port": "/dev/serial/by-id/usb-CAS-if00",
        "protocol": "cas-enq-ack", "baudRate": 19200, "framing": "8O2", "capacityGrams": 6000,
        "soldByWeight": ["2000000000015", "4000417020000"]}})");
    ASSERT_TRUE(cas.scale.has_value());
    EXPECT_EQ(cas.scale->protocol, ScaleSetting::Protocol::CasEnqAck);
    EXPECT_EQ(cas.scale->line.port, "/dev/serial/by-id/usb-CAS-if00");
    EXPECT_EQ(cas.scale->line.baudRate, 19200);
    EXPECT_EQ(cas.scale->line.dataBits, 8);
    EXPECT_EQ(cas.scale->line.parity, SerialLineSetting::Parity::Odd);
    EXPECT_EQ(cas.scale->line.stopBits, 2);
    EXPECT_EQ(cas.scale->capacityGrams, 6000);
    EXPECT_EQ(cas.scale->soldByWeight, (std::vector<QString>{"2000000000015", "4000417020000"}));

    // The default framing follows the protocol: the same missing "framing" key gave 7 bits and
    // even parity for Toledo and gives 8 bits without parity here.
    const Config stream = applied(R"({"scale": {"port": "/dev/ttyS0", "protocol": "continuous"}})");
    EXPECT_EQ(stream.scale->protocol, ScaleSetting::Protocol::Continuous);
    EXPECT_EQ(stream.scale->line.dataBits, 8);
    EXPECT_EQ(stream.scale->line.parity, SerialLineSetting::Parity::None);

    const Config pounds =
        applied(R"({"scale": {"port": "/dev/ttyUSB0", "protocol": "toledo-8217", "unit": "lb"}})");
    EXPECT_EQ(pounds.scale->unit, ScaleSetting::Unit::Pound);
}

TEST(DeviceSettings, PoleDisplayWithItsDefaultsAndWithEveryKey) {
    // A pole display needs only its port.
    const Config plain = applied(R"({"poleDisplay": {"port": "/dev/ttyUSB1"}})");
    ASSERT_TRUE(plain.poleDisplay.has_value());
    EXPECT_EQ(plain.poleDisplay->line.port, "/dev/ttyUSB1");
    EXPECT_EQ(plain.poleDisplay->line.baudRate, 9600);
    EXPECT_EQ(plain.poleDisplay->line.dataBits, 8);
    EXPECT_EQ(plain.poleDisplay->columns, 20);
    EXPECT_EQ(plain.poleDisplay->lines, 2);
    // A missing welcome stays an empty optional, not an empty text.
    EXPECT_FALSE(plain.poleDisplay->welcome.has_value());

    // 40 columns and 4 lines are the upper ends of the ranges named in the refusals below, so this
    // also shows that the limits themselves are accepted.
    const Config full = applied(R"({"poleDisplay": {"port": "/dev/ttyS1", "baudRate": 2400,
        "framing": "7E1", "columns": 40, "lines": 4, "welcome": "Bienvenue chez Léa"}})");
    EXPECT_EQ(full.poleDisplay->line.baudRate, 2400);
    EXPECT_EQ(full.poleDisplay->line.dataBits, 7);
    EXPECT_EQ(full.poleDisplay->columns, 40);
    EXPECT_EQ(full.poleDisplay->lines, 4);
    // With value_or a missing welcome reads as an empty string and fails the comparison, instead
    // of being read from an empty optional.
    EXPECT_EQ(full.poleDisplay->welcome.value_or(QString()), "Bienvenue chez Léa");
}

TEST(DeviceSettings, AWrongValueStopsTheStartNamingTheEntry) {
    struct Wrong {
        const char* json;
        const char* message;
    };
    // Each row holds a single mistake in otherwise valid JSON, so the order of the checks does not
    // matter. In the row with "unit": "kg" the value is fine and the protocol is what rules it
    // out. The "baud" row shows that a misspelt key is refused, not ignored.
    const Wrong wrong[] = {
        {R"({"scale": "/dev/ttyUSB0"})", "\"scale\": must be an object"},
        {R"({"scale": {"port": "/dev/ttyUSB0"}})", "\"scale\": \"protocol\" must be a string"},
        {R"({"scale": {"port": "/dev/ttyUSB0", "protocol": "dibal"}})",
         "\"scale\": \"protocol\" must be \"toledo-8217\", \"cas-enq-ack\" or \"continuous\", got "
         "\"dibal\""},
        {R"({"scale": {"protocol": "continuous"}})",
         "\"scale\": \"port\" must be the device's path, such as \"/dev/ttyUSB0\""},
        {R"({"scale": {"port": "ttyUSB0", "protocol": "continuous"}})",
         "\"scale\": \"port\" must be the device's path, such as \"/dev/ttyUSB0\""},
        {R"({"scale": {"port": "/dev/ttyUSB0", "protocol": "continuous", "baudRate": 9601}})",
         "\"scale\": \"baudRate\" must be one of 1200, 2400, 4800, 9600, 19200, 38400, 57600, "
         "115200"},
        {R"({"scale": {"port": "/dev/ttyUSB0", "protocol": "continuous", "baudRate": "9600"}})",
         "\"scale\": \"baudRate\" must be one of"},
        {R"({"scale": {"port": "/dev/ttyUSB0", "protocol": "continuous", "framing": "8X1"}})",
         "\"scale\": \"framing\" must be data bits, parity and stop bits such as \"8N1\" or "
         "\"7E1\", got \"8X1\""},
        {R"({"scale": {"port": "/dev/ttyUSB0", "protocol": "continuous", "unit": "kg"}})",
         "\"scale\": \"unit\" is for \"toledo-8217\" only"},
        {R"({"scale": {"port": "/dev/ttyUSB0", "protocol": "toledo-8217", "unit": "oz"}})",
         "\"scale\": \"unit\" must be \"kg\", \"g\" or \"lb\", got \"oz\""},
        {R"({"scale": {"port": "/dev/ttyUSB0", "protocol": "continuous", "capacityGrams": 0}})",
         "\"scale\": \"capacityGrams\" must be a positive whole number"},
        {R"({"scale": {"port": "/dev/ttyUSB0", "protocol": "continuous", "soldByWeight": [12]}})",
         "\"scale\": \"soldByWeight\" must be a list of barcodes"},
        {R"({"scale": {"port": "/dev/ttyUSB0", "protocol": "continuous", "baud": 9600}})",
         "\"scale\": unknown key \"baud\""},
        {R"({"poleDisplay": []})", "\"poleDisplay\": must be an object"},
        {R"({"poleDisplay": {"port": "/dev/ttyUSB1", "columns": 100}})",
         "\"poleDisplay\": \"columns\" must be a whole number from 8 to 40"},
        {R"({"poleDisplay": {"port": "/dev/ttyUSB1", "lines": 1}})",
         "\"poleDisplay\": \"lines\" must be a whole number from 2 to 4"},
        {R"({"poleDisplay": {"port": "/dev/ttyUSB1", "welcome": 5}})",
         "\"poleDisplay\": \"welcome\" must be a string"},
        {R"({"poleDisplay": {"port": "/dev/ttyUSB1", "protocol": "epson"}})",
         "\"poleDisplay\": unknown key \"protocol\""},
    };
    for (const Wrong& w : wrong) {
        try {
            applied(w.json);
            // Reached only if nothing was thrown. ADD_FAILURE does not leave the test, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted " << w.json;
        } catch (const Failure& failure) {
            // Only the start is compared, which lets a row give a shortened message, as the one
            // for the baud rate in quotes does. A full start reads: /etc/dorix/config.json:
            // "poleDisplay": must be an object.
            EXPECT_TRUE(failure.message().startsWith(kPath + QStringLiteral(": ") + w.message))
                << failure.message().toStdString();
        }
    }
}

}  // namespace
