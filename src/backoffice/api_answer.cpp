#include "backoffice/api_answer.h"

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <optional>
#include <string>

#include "backoffice/answer_fields.h"
#include "utils/failure.h"
#include "utils/failure_pattern.h"

namespace {

const QString kRequestFailed = QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Request failed"));

// The charset the answer names; Latin-1 when it names one that cannot be decoded; UTF-8 for
// JSON that names none; else Latin-1.
QStringConverter::Encoding answerEncoding(const QByteArray& contentType) {
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset") {
            continue;
        }
        QByteArray charset = parameter.mid(equals + 1).trimmed();
        if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"')) {
            charset = charset.mid(1, charset.size() - 2);
        }
        const auto encoding = QStringConverter::encodingForName(charset.constData());
        return encoding ? *encoding : QStringConverter::Latin1;
    }
    if (parts.value(0).trimmed().toLower() == "application/json") {
        return QStringConverter::Utf8;
    }
    return QStringConverter::Latin1;
}

// Writing or copying a value recurses once per level, so an answer some hundred thousand levels
// deep would overflow the stack; real answers nest a few levels.
constexpr int kMaxDepth = 64;

// The answer as JSON: discarded when it is not JSON or nests deeper than kMaxDepth.
JsonMap parseAnswer(const std::string& text) {
    bool tooDeep = false;
    JsonMap answer = JsonMap::parse(
        text,
        [&tooDeep](int depth, JsonMap::parse_event_t event, JsonMap&) {
            if (depth >= kMaxDepth && (event == JsonMap::parse_event_t::object_start ||
                                       event == JsonMap::parse_event_t::array_start)) {
                tooDeep = true;
            }
            return !tooDeep;
        },
        false);
    if (tooDeep) {
        return JsonMap(JsonMap::value_t::discarded);
    }
    return answer;
}

const FailurePattern kHtmlAnswer(QT_TRANSLATE_NOOP(
    "Failure",
    "Server returned HTML (%1). Check that baseUrl is correct and the API endpoint exists."));

Failure htmlFailure(int status) {
    return Failure(kHtmlAnswer.arg(QString::number(status)));
}

bool isSuccessStatus(int status) {
    return status >= 200 && status <= 299;
}

// The first character that is not white space, looked at in place: trimming a long answer would
// copy it.
std::optional<char> firstVisible(const QByteArray& text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') {
            return c;
        }
    }
    return std::nullopt;
}

QString errorText(const JsonMap& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return QString::fromStdString(value.dump());
}

}  // namespace

JsonMap readApiAnswer(int status, const QByteArray& contentType, const QByteArray& body) {
    QStringDecoder decoder(answerEncoding(contentType));
    const QString text = decoder.decode(body);
    if (decoder.hasError()) {
        throw AnswerFields::invalidAnswer();
    }
    if (text.trimmed().startsWith(QLatin1Char('<'))) {
        throw htmlFailure(status);
    }
    const JsonMap answer = parseAnswer(text.toStdString());
    if (answer.is_discarded()) {
        throw AnswerFields::invalidAnswer();
    }
    if (isSuccessStatus(status)) {
        if (!answer.is_object()) {
            throw Failure(QStringLiteral(QT_TRANSLATE_NOOP(
                "Failure", "Network error: The server's answer is not a JSON object")));
        }
        return answer;
    }
    if (answer.is_object()) {
        const auto error = answer.find("error");
        if (error != answer.end() && !error->is_null()) {
            throw Failure(errorText(*error));
        }
    }
    throw Failure(kRequestFailed);
}

AnswerTextDecoder::AnswerTextDecoder(int status, const QByteArray& contentType) : m_status(status) {
    const QStringConverter::Encoding encoding = answerEncoding(contentType);
    if (encoding != QStringConverter::Utf8) {
        m_decoder.emplace(encoding);
    }
}

QByteArray AnswerTextDecoder::decode(QByteArray piece) {
    if (m_decoder) {
        const QString text = m_decoder->decode(piece);
        if (m_decoder->hasError()) {
            throw AnswerFields::invalidAnswer();
        }
        piece = text.toUtf8();
    }
    // The JSON reader itself refuses bytes that are not UTF-8.
    if (!m_textSeen) {
        const std::optional<char> first = firstVisible(piece);
        if (first) {
            m_textSeen = true;
            if (*first == '<') {
                throw htmlFailure(m_status);
            }
        }
    }
    return piece;
}
