#pragma once

// What the campaign and the driven terminal say to each other, one line each.
//
// Commands, JSON objects on the terminal's standard input:
//   {"sale": N, "lines": [["BARCODE", QUANTITY], ...], "voucher": "CODE" or null,
//    "method": "cash"|"card"|"transfer", "tender": "exact"|"note"|"none",
//    "disk_full": true or absent}   the disk refuses every file write during the first payment
//                                   attempt; a refused attempt is paid again as a cashier would
//   {"sync": RUNS}   RUNS sync runs started together
//   {"count": true}  the number of queued sales
//
// Announcements, words on the terminal's standard output, each as soon as the step is reached:
//   ready | paying N | queueing N | refused N | told N online|offline|failed | synced |
//   count N | error TEXT
// "refused N": the full disk refused sale N's queue write and the cashier was told it failed;
// the same cart is paid again at once ("paying N" once more).
namespace TerminalProtocol {

inline constexpr char kReady[] = "ready";
inline constexpr char kPaying[] = "paying";
inline constexpr char kQueueing[] = "queueing";
inline constexpr char kRefused[] = "refused";
inline constexpr char kTold[] = "told";
inline constexpr char kSynced[] = "synced";
inline constexpr char kCount[] = "count";
inline constexpr char kError[] = "error";

// Cash tendered: the total to the kobo, or the total rounded up to the next 1,000 note; card
// and transfer sales may carry no amount.
inline constexpr char kTenderExact[] = "exact";
inline constexpr char kTenderNote[] = "note";
inline constexpr char kTenderNone[] = "none";

}  // namespace TerminalProtocol
