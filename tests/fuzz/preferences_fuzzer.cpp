// A preferences file's bytes into the store's values, or a reason to move the file aside.
#include <QByteArray>
#include <string>

#include "fuzz_target.h"
#include "platform/preferences_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PreferencesContent content = PreferencesContent::fromBytes(bytes);
    if (!content.values) {
        if (content.unreadableReason.isEmpty()) {
            fuzzFault("a file was refused without a reason");
        }
        return 0;
    }
    // The store writes its values with dump(); a file it wrote must read back the same.
    const std::string written = content.values->dump();
    const PreferencesContent reread =
        PreferencesContent::fromBytes(QByteArray::fromStdString(written));
    if (!reread.values || *reread.values != *content.values) {
        fuzzFault("the values the store would write do not read back the same");
    }
    return 0;
}
