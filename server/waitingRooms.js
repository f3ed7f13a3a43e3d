// Two lone players of one version in two rooms never meet: the matchmaker only sends new
// players to waiting rooms. This finds, among the room listings (every process's, through the
// matchmaking driver), the rooms whose lone player should move: all but the one of each version
// that has waited longest.
function roomsToRelease(listings) {
  const longest = new Map(); // app -> the listing that has waited longest
  const waiting = listings.filter((l) => l && !l.locked && l.metadata && l.metadata.waiting === 1);
  for (const l of waiting) {
    const best = longest.get(l.metadata.app);
    if (!best || earlier(l, best)) longest.set(l.metadata.app, l);
  }
  return waiting.filter((l) => longest.get(l.metadata.app) !== l).map((l) => l.roomId);
}

function earlier(a, b) {
  const sa = a.metadata.since || 0;
  const sb = b.metadata.since || 0;
  return sa !== sb ? sa < sb : a.roomId < b.roomId;
}

module.exports = { roomsToRelease };
