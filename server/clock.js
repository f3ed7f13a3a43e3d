// The services' wall clock (milliseconds since 1970). Tests may move it, when the server runs
// with COURTHERO_TEST_CLOCK=1, to see a rankings window end or a link code expire without
// waiting; nothing else can.
class Clock {
  constructor() {
    this.offset = 0;
  }

  now() {
    return Date.now() + this.offset;
  }

  set(ms) {
    this.offset = ms - Date.now();
  }
}

module.exports = { Clock };
