/*
 * Checks and reads the part of a config entry that describes a serial line. Unknown keys are
 * rejected first, then a port is demanded, while baud rate and framing may fall back to defaults.
 * The framing text, whether given or default, goes through applyFraming, which splits it into data
 * bits, parity and stop bits. The caller names its own extra keys and reads their values itself.
 */
#include "platform/serial_line_setting.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <string>

#include "utils/failure.h"

namespace {

// The refusal text in parse repeats these rates by hand, so the two must be changed together.
constexpr std::array<int, 8> kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr std::array<const char*, 3> kLineKeys = {"port", "baudRate", "framing"};

bool isKnown(const std::string& key, std::initializer_list<const char*> otherKeys) {
    // The key is a std::string, so this compares the text and not the pointers.
    const auto same = [&key](const char* known) { return key == known; };
    return std::any_of(kLineKeys.begin(), kLineKeys.end(), same) ||
           std::any_of(otherKeys.begin(), otherKeys.end(), same);
}

// Splits the text by its three captures: "7E1" gives 7 data bits, even parity and 1 stop bit. The
// line is written to only after the whole text has matched.
void applyFraming(SerialLineSetting& line, const QString& framing, const QString& path,
                  const char* entry) {
    // Upper case only, so "8n1" is refused, as are 5 or 6 data bits and 1.5 stop bits.
    static const QRegularExpression pattern(QStringLiteral("^([78])([NEO])([12])$"));
    const QRegularExpressionMatch match = pattern.match(framing);
    if (!match.hasMatch()) {
        SerialLineSetting::refuse(
            path, entry,
            QStringLiteral("\"framing\" must be data bits, parity and stop bits such as \"8N1\" "
                           "or \"7E1\", got \"") +
                framing + QLatin1Char('"'));
    }
    line.dataBits = match.captured(1).toInt();
    const QChar parity = match.captured(2).at(0);
    // None stands for the one letter left, N: the pattern lets no other letter through.
    line.parity = parity == QLatin1Char('E')   ? SerialLineSetting::Parity::Even
                  : parity == QLatin1Char('O') ? SerialLineSetting::Parity::Odd
                                               : SerialLineSetting::Parity::None;
    line.stopBits = match.captured(3).toInt();
}

}  // namespace

// Puts the file and the entry before the fault, as in: path: "scale": must be an object.
void SerialLineSetting::refuse(const QString& path, const char* entry, const QString& fault) {
    throw Failure(path + QStringLiteral(": \"") + QLatin1String(entry) + QStringLiteral("\": ") +
                  fault);
}

SerialLineSetting SerialLineSetting::parse(const JsonMap& value, const char* entry,
                                           const QString& path, const QString& framing,
                                           std::initializer_list<const char*> otherKeys) {
    if (!value.is_object()) {
        refuse(path, entry, QStringLiteral("must be an object"));
    }
    // Looks at names alone; a wrong value under one of otherKeys is for the caller to find.
    for (const auto& item : value.items()) {
        if (!isKnown(item.key(), otherKeys)) {
            refuse(path, entry,
                   QStringLiteral("unknown key \"") + QString::fromStdString(item.key()) +
                       QLatin1Char('"'));
        }
    }
    SerialLineSetting line;
    const auto port = value.find("port");
    // The type is tested before the text is read. The path must be absolute, so "ttyUSB0" is
    // refused, but whether the device exists is not looked at.
    if (port == value.end() || !port->is_string() || !port->get<std::string>().starts_with('/')) {
        refuse(path, entry,
               QStringLiteral("\"port\" must be the device's path, such as \"/dev/ttyUSB0\""));
    }
    line.port = QString::fromStdString(port->get<std::string>());
    if (const auto baud = value.find("baudRate"); baud != value.end()) {
        // Compared as 64 bits, before any narrowing: 4294976896 read as a 32-bit int would be 9600
        // and pass.
        const bool standard =
            baud->is_number_integer() && std::find(kBaudRates.begin(), kBaudRates.end(),
                                                   baud->get<qint64>()) != kBaudRates.end();
        if (!standard) {
            refuse(path, entry,
                   QStringLiteral("\"baudRate\" must be one of 1200, 2400, 4800, 9600, 19200, "
                                  "38400, 57600, 115200"));
        }
        line.baudRate = baud->get<int>();
    }
    // The caller's default takes the same way as a configured text, so it must have the same form;
    // a malformed default would be reported as a fault in the config.
    QString framingText = framing;
    if (const auto given = value.find("framing"); given != value.end()) {
        if (!given->is_string()) {
            refuse(path, entry, QStringLiteral("\"framing\" must be a string such as \"8N1\""));
        }
        framingText = QString::fromStdString(given->get<std::string>());
    }
    applyFraming(line, framingText, path, entry);
    return line;
}
