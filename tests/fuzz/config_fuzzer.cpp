// A config file's bytes over the built-in settings: applied, or refused with a Failure.
#include <QByteArray>

#include "fuzz_target.h"
#include "platform/config.h"
#include "utils/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Config config;
    try {
        config.applyJson(bytes, QStringLiteral("config.json"));
    } catch (const Failure&) {
        return 0;
    }
    if (config.requestTimeout.count() <= 0) {
        fuzzFault("a request time limit that is not positive was accepted");
    }
    return 0;
}
