// The whole-catalogue answer read in one pass, in pieces as it arrives, as the refresh's worker
// reads it. Its promises: it hands over as many elements as it counts, accepts only JSON, and
// reads an ordinary answer exactly as the whole-document parser does, however it is cut up.
#include <QByteArray>
#include <string>
#include <vector>

#include "backoffice/catalogue_answer.h"
#include "fuzz_target.h"
#include "utils/failure.h"
#include "utils/json_map.h"

namespace {

// The answer as the document parser reads it; null when it is not JSON.
JsonMap parsedWhole(const QByteArray& text) {
    return JsonMap::parse(text.constBegin(), text.constEnd(), nullptr, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Pieces of one to sixteen bytes, the length of each taken from the text itself.
    qsizetype at = 0;
    const CatalogueAnswer::NextPiece nextPiece = [&text, &at] {
        if (at >= text.size()) {
            return QByteArray();
        }
        const qsizetype length = 1 + static_cast<unsigned char>(text.at(at)) % 16;
        const QByteArray piece = text.mid(at, length);
        at += piece.size();
        return piece;
    };
    std::vector<JsonMap> handed;
    CatalogueAnswer::Outcome outcome;
    try {
        outcome = CatalogueAnswer::read(
            nextPiece, [&handed](const JsonMap& element) { handed.push_back(element); });
    } catch (const Failure&) {
        return 0;
    }
    if (static_cast<std::int64_t>(handed.size()) != outcome.products) {
        fuzzFault("the count of products differs from the elements handed over");
    }
    const JsonMap whole = parsedWhole(text);
    if (whole.is_discarded()) {
        fuzzFault("text that is not JSON was read as an answer");
    }
    // A key given twice is read differently by the two readers; any other answer, alike.
    if (text.count("\"products\"") > 1 || text.count("\"success\"") > 1) {
        return 0;
    }
    const bool accepted = whole.is_object() && whole.contains("success") &&
                          whole.at("success").is_boolean() && whole.at("success").get<bool>();
    if (outcome.accepted != accepted) {
        fuzzFault("the answer's acceptance differs from the whole document's");
    }
    const bool hasList =
        whole.is_object() && whole.contains("products") && whole.at("products").is_array();
    if (outcome.hasList != hasList) {
        fuzzFault("the products list is found where the whole document has none, or missed");
    }
    if (hasList && JsonMap(handed) != whole.at("products")) {
        fuzzFault("the elements handed over differ from the whole document's list");
    }
    return 0;
}
