#include "platform/heap_trim.h"

#include <QFile>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Resident bytes of this process.
qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}

TEST(HeapTrimTest, GivesBackPagesFreedBetweenLiveBlocks) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator holds freed blocks in its quarantine";
#endif
    constexpr std::size_t kBlock = 1024;
    constexpr std::size_t kBlocks = 48 * 1024;
    constexpr std::size_t kKeepEvery = 64;
    std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
    for (auto& block : blocks) {
        block = std::make_unique<char[]>(kBlock);
        block[0] = 1;  // touched, so it is resident
    }
    // Free all but one block in 64: the heap's top stays in use, so freeing alone hands
    // nothing back, and every page freed lies between blocks still alive.
    for (std::size_t i = 0; i < kBlocks; ++i) {
        if (i % kKeepEvery != kKeepEvery - 1) {
            blocks[i].reset();
        }
    }
    const qint64 before = residentBytes();
    ASSERT_GT(before, 0);

    returnFreedHeap();

    const qint64 after = residentBytes();
    // About 47 MB were freed; most of their pages go back.
    EXPECT_LT(after, before - 24 * 1024 * 1024) << before << " -> " << after;
}

}  // namespace
