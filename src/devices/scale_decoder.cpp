/*
 * Chooses the decoder for the configured protocol and hands it to the caller to own; only the
 * Toledo one is given the unit, and a value outside the enum yields null.
 */
#include "devices/scale_decoder.h"

#include "devices/cas_enq_ack_decoder.h"
#include "devices/continuous_scale_decoder.h"
#include "devices/toledo_8217_decoder.h"

std::unique_ptr<ScaleDecoder> ScaleDecoder::make(const ScaleSetting& setting) {
    switch (setting.protocol) {
        case ScaleSetting::Protocol::Toledo8217:
            return std::make_unique<Toledo8217Decoder>(setting.unit);
        case ScaleSetting::Protocol::CasEnqAck:
            return std::make_unique<CasEnqAckDecoder>();
        case ScaleSetting::Protocol::Continuous:
            return std::make_unique<ContinuousScaleDecoder>();
    }
    return nullptr;
}
