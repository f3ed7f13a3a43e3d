// How far behind the event loop is. A server behind on its work reads each client's frames in
// bursts: frames that were sent evenly arrive together. The rate limits add this lag to what a
// client may send at once, so only a client that really sends too much is blamed.
const TICK_MS = 100;
// A lag is remembered this long: the backlog it caused is read over the next few turns.
const MEMORY_MS = 2000;

class LoopLag {
  constructor(now = () => performance.now()) {
    this.now = now;
    this.recent = 0;
    this.recentAt = now();
    this.expected = now() + TICK_MS;
    this.timer = null;
  }

  start() {
    if (this.timer) return this;
    this.expected = this.now() + TICK_MS;
    this.timer = setInterval(() => this.tick(), TICK_MS);
    this.timer.unref();
    return this;
  }

  stop() {
    clearInterval(this.timer);
    this.timer = null;
  }

  tick() {
    const now = this.now();
    this.note(Math.max(0, now - this.expected), now);
    this.expected = now + TICK_MS;
  }

  note(lag, now) {
    if (lag >= this.recent || now - this.recentAt > MEMORY_MS) {
      this.recent = lag;
      this.recentAt = now;
    }
  }

  // Milliseconds: the largest delay seen in the last two seconds, or the delay of the tick that
  // is overdue right now (after a stall the loop reads its sockets before it runs its timers).
  ms(now = this.now()) {
    const overdue = this.timer ? Math.max(0, now - this.expected) : 0;
    return Math.max(overdue, now - this.recentAt > MEMORY_MS ? 0 : this.recent);
  }
}

module.exports = LoopLag;
