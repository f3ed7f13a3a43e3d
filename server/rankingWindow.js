// The competition windows of the rankings: back-to-back periods of `days` days from the
// server's clock, starting on Mondays at 00:00 UTC (for the default of seven days, one a week).
const DAY_MS = 24 * 3600 * 1000;
const FIRST_MONDAY = Date.UTC(1970, 0, 5);

function windowAt(now, days = 7) {
  const length = days * DAY_MS;
  const start = FIRST_MONDAY + Math.floor((now - FIRST_MONDAY) / length) * length;
  return { start, end: start + length, previousStart: start - length };
}

module.exports = { windowAt, DAY_MS };
