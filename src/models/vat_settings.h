#pragma once

// Whether the business charges VAT, and at which rate in percent.
struct VatSettings {
    bool enabled = false;
    double rate = 0.0;

    bool operator==(const VatSettings&) const = default;
};
