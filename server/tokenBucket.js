// A token bucket: `rate` tokens a second up to `capacity`. Times are milliseconds from one
// monotonic clock (performance.now()), passed in so tests and callers decide what "now" is.
class TokenBucket {
  constructor(rate, capacity, now) {
    this.rate = rate / 1000;
    this.capacity = capacity;
    this.tokens = capacity;
    this.at = now;
  }

  // Takes one token; false when there is none. `extra` raises the cap for this refill only
  // (the server's own lag, see loopLag.js).
  take(now, extra = 0) {
    const cap = this.capacity + extra;
    if (now > this.at) {
      this.tokens = Math.min(cap, this.tokens + (now - this.at) * this.rate);
      this.at = now;
    }
    if (this.tokens < 1) return false;
    this.tokens -= 1;
    return true;
  }

  // Full again (nothing taken for long enough), so a map of buckets may forget it.
  isFull(now) {
    return this.tokens + (now - this.at) * this.rate >= this.capacity;
  }
}

module.exports = TokenBucket;
