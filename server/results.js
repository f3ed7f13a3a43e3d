// Match results as the room saw them, handed to a sink. The record:
//
//   { room, app, at,                       room id, application version, ISO time of the end
//     players: [{ session, name, account }, x2],  in seat order (the first to be present is
//                                          seat 0); account: the seat's, as the server looked
//                                          it up from the seat request's token, or null
//     scores: [p0, p1],                    the points both sides agreed on
//     outcome: "confirmed" | "void",
//     winner: session | null,              null for a void match
//     end: "game-over" | "left" | "link-lost" | "removed" | "room-closed",
//     voidReason?: "tallies disagree" | "unfinished",
//     claimed?: [[p0, p1], [p0, p1]] }     each side's own count, for a void match
//
// A sink is any object with `record(result)` (it may return a promise). KeepingSink logs each
// result and keeps the latest few in memory; the server's sink (ratingSink.js) wraps it and
// stores every result, rating confirmed ones only.
const KEEP = 1000;

class KeepingSink {
  constructor(log, keep = KEEP) {
    this.log = log;
    this.keep = keep;
    this.kept = [];
  }

  record(result) {
    this.log.info({ result }, `match result: ${result.outcome}`);
    this.kept.push(result);
    if (this.kept.length > this.keep) this.kept.splice(0, this.kept.length - this.keep);
  }

  recent() {
    return this.kept.slice();
  }
}

class Results {
  constructor(sink, log, counts) {
    this.sink = sink;
    this.log = log;
    this.counts = counts || { confirmed: 0, void: 0 };
  }

  // Never throws: a sink that fails must not take the room (or the server) with it.
  submit(result) {
    this.counts[result.outcome] = (this.counts[result.outcome] || 0) + 1;
    try {
      const done = this.sink.record(result);
      if (done && typeof done.catch === "function") {
        done.catch((e) => this.log.error({ err: e, room: result.room }, "the results sink failed"));
      }
    } catch (e) {
      this.log.error({ err: e, room: result.room }, "the results sink failed");
    }
  }
}

module.exports = { Results, KeepingSink };
