/*
 * Turns the bytes of an ESC/POS job into strings a test can compare. The walk in tokens gathers
 * text up to each line feed and, at an ESC or GS byte, asks command for a tag and the number of
 * bytes to skip. An unknown command ends the walk, since its length cannot be told, and lines
 * keeps just the text from the same result.
 */
#include "escpos_readback.h"

namespace EscPosReadback {

namespace {

// Any other value, such as the -1 of a command cut short, shows as a question mark and so fails a
// comparison.
QString onOff(char value) {
    return value == 1   ? QStringLiteral("on")
           : value == 0 ? QStringLiteral("off")
                        : QStringLiteral("?");
}

// The command at the start of `rest` as a tag, and how many bytes it takes; 0 when unknown.
std::pair<QString, qsizetype> command(const QByteArray& rest) {
    // Reading past the end gives -1, so a command cut short at the end of the job stays within the
    // array.
    const auto at = [&rest](qsizetype index) {
        return index < rest.size() ? rest[index] : char(-1);
    };
    const unsigned char argument = static_cast<unsigned char>(at(2));
    if (at(0) == 0x1B) {
        switch (at(1)) {
            case '@':
                return {QStringLiteral("<init>"), 2};
            case 't':
                return {QStringLiteral("<codepage %1>").arg(argument), 3};
            case 'a':
                return {argument == 0   ? QStringLiteral("<align left>")
                        : argument == 1 ? QStringLiteral("<align centre>")
                                        : QStringLiteral("<align right>"),
                        3};
            case 'E':
                return {QStringLiteral("<bold %1>").arg(onOff(at(2))), 3};
            case 'M':
                return {argument == 0 ? QStringLiteral("<font A>") : QStringLiteral("<font B>"), 3};
            case 'p':
                // Times are sent in units of 2 ms: bytes 25 and 250 read as 50 ms on and 500 ms
                // off.
                return {QStringLiteral("<kick pin %1, %2 ms on, %3 ms off>")
                            .arg(argument == 0 ? 2 : 5)
                            .arg(static_cast<unsigned char>(at(3)) * 2)
                            .arg(static_cast<unsigned char>(at(4)) * 2),
                        5};
            default:
                break;
        }
    }
    if (at(0) == 0x1D && at(1) == '!') {
        return {QStringLiteral("<double height %1>").arg(onOff(at(2))), 3};
    }
    // This form of the cut has a fourth byte, which is skipped without being shown.
    if (at(0) == 0x1D && at(1) == 'V' && at(2) == 66) {
        return {QStringLiteral("<cut>"), 4};
    }
    return {QStringLiteral("<unknown %1>").arg(QString::fromLatin1(rest.left(3).toHex(' '))), 0};
}

}  // namespace

QStringList tokens(const QByteArray& job) {
    QStringList result;
    QString line;
    for (qsizetype index = 0; index < job.size();) {
        const unsigned char byte = static_cast<unsigned char>(job[index]);
        if (byte == 0x1B || byte == 0x1D) {
            const auto [tag, length] = command(job.mid(index));
            result << tag;
            // A length of 0 would leave the index where it is and loop forever.
            if (length == 0) {
                return result;
            }
            // Text already gathered is not flushed here, so a tag in the middle of a line comes
            // before that line.
            index += length;
            continue;
        }
        if (byte == '\n') {
            result << line;
            line.clear();
        } else if (byte >= 0x80) {
            // Byte 0xD5 becomes {D5}: two hex digits, in capitals.
            line += QStringLiteral("{%1}").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        } else {
            line += QLatin1Char(static_cast<char>(byte));
        }
        ++index;
    }
    if (!line.isEmpty()) {
        result << QStringLiteral("<unfinished %1>").arg(line);
    }
    return result;
}

QStringList lines(const QByteArray& job) {
    QStringList result;
    for (const QString& token : tokens(job)) {
        // Tags are known by their first character alone, so printed text must not begin with one.
        if (!token.startsWith(QLatin1Char('<'))) {
            result << token;
        }
    }
    return result;
}

}  // namespace EscPosReadback
