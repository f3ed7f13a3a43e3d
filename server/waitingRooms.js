// Who may be paired with whom, and which lone players should move. A room open for a second
// player carries in its listing the rating of the player it holds (`rating`), since when that
// player waits (`since`; `opened` before anyone is present). Two players may meet when their
// ratings differ by no more than the band of the one who waited longer: `band` at first, wider
// the longer the wait, the whole ladder after `widenSeconds`. Listings come from every process
// through the matchmaking driver.
const LADDER = 3000; // wider than any Glicko-2 rating seen in practice

function band(settings, waitedMs) {
  const widen = settings.matchWidenSeconds * 1000;
  if (waitedMs >= widen) return Infinity;
  return settings.matchBand + (LADDER - settings.matchBand) * (Math.max(0, waitedMs) / widen);
}

const waitedSince = (l) => l.metadata.since || l.metadata.opened || 0;
const ratingOf = (l) => (typeof l.metadata.rating === "number" ? l.metadata.rating : 1500);

// The open rooms a player of `rating` may take a seat in, best first: rooms with a player
// waiting before rooms whose first player is still on the way, the longest wait first.
function roomsFor(listings, rating, now, settings) {
  return listings
    .filter((l) => l && !l.locked && l.metadata && Math.abs(rating - ratingOf(l)) <= band(settings, now - waitedSince(l)))
    .sort((a, b) => (b.metadata.waiting || 0) - (a.metadata.waiting || 0) || waitedSince(a) - waitedSince(b) || (a.roomId < b.roomId ? -1 : 1));
}

// Two lone players of one version in two rooms never meet by themselves: the matchmaker sends
// only new players to waiting rooms. Of each such pair that may meet, the one who waited less
// is asked to take a seat again (and then finds the other's room). Gives those rooms' ids.
function roomsToRelease(listings, now, settings) {
  const waiting = listings
    .filter((l) => l && !l.locked && l.metadata && l.metadata.waiting === 1)
    .sort((a, b) => waitedSince(a) - waitedSince(b) || (a.roomId < b.roomId ? -1 : 1));
  const released = [];
  const taken = new Set();
  for (let i = 0; i < waiting.length; i++) {
    const young = waiting[i];
    for (let j = 0; j < i; j++) {
      const old = waiting[j];
      if (taken.has(old.roomId) || old.metadata.app !== young.metadata.app) continue;
      const reach = Math.max(band(settings, now - waitedSince(old)), band(settings, now - waitedSince(young)));
      if (Math.abs(ratingOf(old) - ratingOf(young)) <= reach) {
        released.push(young.roomId);
        taken.add(old.roomId).add(young.roomId);
        break;
      }
    }
  }
  return released;
}

module.exports = { band, roomsFor, roomsToRelease, LADDER };
