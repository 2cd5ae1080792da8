#include "utils/failure_translation.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#include "utils/failure_pattern.h"

namespace FailureTranslation {

namespace {

// The number of the %1 ... %99 placeholder at `at` in text, with its length; 0 when there is
// none.
int placeholderAt(const QString& text, qsizetype at, qsizetype& length) {
    if (text[at] != QLatin1Char('%') || at + 1 >= text.size() || text[at + 1] < QLatin1Char('1') ||
        text[at + 1] > QLatin1Char('9')) {
        return 0;
    }
    int number = text[at + 1].digitValue();
    length = 2;
    if (at + 2 < text.size() && text[at + 2].isDigit()) {
        number = number * 10 + text[at + 2].digitValue();
        length = 3;
    }
    return number;
}

// A pattern as an expression that matches the whole of a text it makes.
struct ReadPattern {
    QRegularExpression expression;
    // The placeholder each capture stands for, in the order of the captures.
    std::vector<int> numbers;
    qsizetype fixedLength = 0;
};

ReadPattern read(const QString& source) {
    ReadPattern pattern;
    QString expression = QStringLiteral("\\A");
    QString fixed;
    for (qsizetype at = 0; at < source.size();) {
        qsizetype length = 0;
        const int number = placeholderAt(source, at, length);
        if (number == 0) {
            fixed += source[at];
            ++pattern.fixedLength;
            ++at;
            continue;
        }
        expression += QRegularExpression::escape(fixed);
        fixed.clear();
        const auto seen = std::find(pattern.numbers.begin(), pattern.numbers.end(), number);
        if (seen == pattern.numbers.end()) {
            pattern.numbers.push_back(number);
            expression += QStringLiteral("(.*?)");
        } else {
            expression += QStringLiteral("\\g{%1}").arg(seen - pattern.numbers.begin() + 1);
        }
        at += length;
    }
    expression += QRegularExpression::escape(fixed) + QStringLiteral("\\z");
    pattern.expression =
        QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// Puts the values in for their placeholders, in one pass, so that a value holding "%2" stays as
// it is.
QString fill(const QString& pattern, const QHash<int, QString>& values) {
    QString text;
    for (qsizetype at = 0; at < pattern.size();) {
        qsizetype length = 0;
        const int number = placeholderAt(pattern, at, length);
        if (number != 0 && values.contains(number)) {
            text += values.value(number);
            at += length;
        } else {
            text += pattern[at];
            ++at;
        }
    }
    return text;
}

QString fromCatalogue(const QString& source) {
    const QByteArray bytes = source.toUtf8();
    return QCoreApplication::translate(context, bytes.constData());
}

}  // namespace

QString translated(const QString& text) {
    const QString direct = fromCatalogue(text);
    if (direct != text) {
        return direct;
    }
    struct Found {
        QString source;
        std::vector<int> numbers;
        QStringList values;
        qsizetype fixedLength;
    };
    std::optional<Found> best;
    for (const QString& source : FailurePattern::registered()) {
        const ReadPattern pattern = read(source);
        // A pattern of placeholders alone would make any text; each value being shorter than
        // the text also ends the translation of values in turn.
        if (pattern.fixedLength == 0 || (best && best->fixedLength >= pattern.fixedLength)) {
            continue;
        }
        const QRegularExpressionMatch match = pattern.expression.match(text);
        if (match.hasMatch()) {
            best =
                Found{source, pattern.numbers, match.capturedTexts().mid(1), pattern.fixedLength};
        }
    }
    if (!best) {
        return text;
    }
    QHash<int, QString> values;
    for (std::size_t i = 0; i < best->numbers.size(); ++i) {
        values.insert(best->numbers[i], translated(best->values[static_cast<qsizetype>(i)]));
    }
    return fill(fromCatalogue(best->source), values);
}

}  // namespace FailureTranslation
