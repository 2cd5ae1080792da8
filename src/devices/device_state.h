#pragma once

// What the till knows of a serial device, as the settings show it.
enum class DeviceState {
    // The config file names no such device.
    NotConfigured,
    // Started, with no answer and no fault yet.
    Connecting,
    // The port is open and the device answers (a scale) or takes what is written (a display).
    Connected,
    // The port is gone, or the device is silent or answers garbage; the till keeps trying.
    NotResponding,
};
