#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

#include "devices/scale_decoder.h"

// The continuous stream many scales send without being asked, one line per reading, ended by
// CR and/or LF: "ST,GS,+0001.234kg". The first field is ST (stable), US (moving) or OL (over
// range); the second GS (gross), NT (net) or TR (the tare, remembered for the net lines that
// follow); an optional third field of two bytes (device number, lamps) is skipped; the last is
// the signed weight and its unit.
class ContinuousScaleDecoder : public ScaleDecoder {
public:
    QByteArray request() const override;
    ScaleDecoded feed(QByteArrayView bytes) override;
    void reset() override;

private:
    std::optional<ScaleReading> lineReading(const QByteArray& line);

    QByteArray m_buffer;
    // The line now arriving began in noise: it is dropped at its end.
    bool m_skipToLineEnd = false;
    std::optional<std::int64_t> m_tareGrams;
};
