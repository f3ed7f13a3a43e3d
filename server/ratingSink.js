// The results sink of a server with storage: every result the rooms record is stored, and a
// confirmed result between two accounts moves both players' Glicko-2 ratings in the same
// transaction. Void results, and players without an account, change no rating. The accounts
// are the ones the server looked up for each seat, never anything a client said.
const { rateMatch } = require("./glicko2");

class RatingSink {
  constructor({ store, log, clock, inner }) {
    this.store = store;
    this.log = log;
    this.clock = clock;
    this.inner = inner;
    this.pending = new Set();
  }

  record(result) {
    this.inner.record(result);
    const accounts = result.players.map((p) => (p && p.account) || null);
    const winnerSeat = result.winner === null ? null : result.players.findIndex((p) => p && p.session === result.winner);
    const counts = result.outcome === "confirmed" && (winnerSeat === 0 || winnerSeat === 1);
    const rateIt = (r0, r1) => (counts ? rateMatch(r0, r1, winnerSeat) : null);
    const done = this.store
      .recordResult({ ...result, winnerSeat: winnerSeat === -1 ? null : winnerSeat }, accounts, rateIt, this.clock.now())
      .then((rated) => {
        if (rated) {
          const ratings = rated.map((r, seat) => ({ account: accounts[seat], rating: Math.round(r.rating), deviation: Math.round(r.deviation) }));
          this.log.info({ room: result.room, ratings }, "ratings updated");
        }
      });
    this.pending.add(done);
    const forget = () => this.pending.delete(done);
    done.then(forget, forget);
    return done;
  }

  recent() {
    return this.inner.recent();
  }

  // Resolves once every result handed over so far is stored (or failed and was logged).
  async drain() {
    await Promise.allSettled([...this.pending]);
  }
}

module.exports = { RatingSink };
