// The settings reader on any bytes: item splitting, every typed read, and the two round trips:
// each item's text written and read back is the same text, and each number written reads back to
// the same value.
#include "Check.h"

#include "platform/Files.h"
#include "platform/Settings.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace qor::settings;

namespace {

bool sameNumber(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0); }

void typedReads(const QByteArray& bytes) {
    Reader r(bytes);
    for (int turn = 0; !r.atEnd(); ++turn) {
        QString text;
        int whole = 7;
        double number = 0.5;
        bool truth = false;
        switch (turn % 6) {
        case 0: FUZZ_CHECK(r.readText(text)); break;
        case 1: r.readInt(whole); break;
        case 2:
            if (r.readInt(whole, 0, 100)) FUZZ_CHECK(whole >= 0 && whole <= 100);
            else FUZZ_CHECK(whole == 7);
            break;
        case 3:
            if (r.readDouble(number, -1, 1)) FUZZ_CHECK(number >= -1 && number <= 1);
            else FUZZ_CHECK(number == 0.5);
            break;
        case 4: r.readBool(truth); break;
        case 5: FUZZ_CHECK(r.skip()); break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader never sees more than a file may hold.
    if (size > size_t(qor::files::kMaxReadSize)) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    std::vector<QString> texts;
    Reader r(bytes);
    Item item;
    while (r.next(item)) {
        FUZZ_CHECK(texts.size() <= size);
        texts.push_back(item.text);
    }

    Writer w;
    for (const QString& text : texts) w.line({text});
    Reader again(w.bytes());
    for (const QString& text : texts) {
        QString back;
        FUZZ_CHECK(again.readText(back));
        FUZZ_CHECK(back == text);
    }
    FUZZ_CHECK(again.atEnd());

    for (const QString& text : texts) {
        double v = 0;
        if (!parseNumber(text, v)) continue;
        FUZZ_CHECK(std::isfinite(v));
        double back = 0;
        FUZZ_CHECK(parseNumber(formatNumber(v), back));
        FUZZ_CHECK(sameNumber(back, v));
        int whole = 0;
        if (toWhole(v, whole)) FUZZ_CHECK(std::fabs(double(whole) - v) <= 0.5);
        int16_t small = 0;
        if (toWhole(v, small, int16_t(-5), int16_t(5))) FUZZ_CHECK(small >= -5 && small <= 5);
    }

    typedReads(bytes);
    return 0;
}
