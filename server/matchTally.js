// Both sides' count of one online match (one game to 11, won by two), kept from the AwardPoint
// frames each side sends: the side that decides a point sends it as its claim and the other
// side, when it agrees, sends its own as confirmation. A result counts only when the two counts
// agree point for point; otherwise the match is void (no win, no loss).
const GAME_POINTS = 11;
const LEAD = 2;
// No honest game runs this long; a side that never lets the game end cannot grow the room.
const MAX_POINTS = 200;

function gameOver([a, b]) {
  return (a >= GAME_POINTS || b >= GAME_POINTS) && Math.abs(a - b) >= LEAD;
}

class Tally {
  constructor() {
    this.points = []; // seat of each point's winner, in order
    this.score = [0, 0];
    this.over = false;
    this.overflowed = false;
  }

  add(seat) {
    if (this.over || this.overflowed) return false;
    if (this.points.length >= MAX_POINTS) {
      this.overflowed = true;
      return false;
    }
    this.points.push(seat);
    this.score[seat]++;
    this.over = gameOver(this.score);
    return true;
  }
}

function samePoints(a, b) {
  return a.length === b.length && a.every((seat, i) => seat === b[i]);
}

// The score over the points both sides counted alike, up to where they first part.
function commonScore(a, b) {
  const score = [0, 0];
  for (let i = 0; i < a.length && i < b.length && a[i] === b[i]; i++) score[a[i]]++;
  return score;
}

class MatchTally {
  constructor() {
    this.tallies = [new Tally(), new Tally()]; // by the seat of the side that sent the awards
    this.rematch = [false, false];
    this.finished = false;
  }

  // An award from the side in `senderSeat`; tag 0 is its own player. False when it no longer
  // counts (that side's game is over).
  award(senderSeat, tag) {
    return this.tallies[senderSeat].add(tag === 0 ? senderSeat : 1 - senderSeat);
  }

  // A side may ask for a rematch once its own game is over.
  acceptRematch(seat) {
    if (!this.tallies[seat].over) return false;
    this.rematch[seat] = true;
    return true;
  }

  bothOver() {
    return this.tallies[0].over && this.tallies[1].over;
  }

  wantsRematch() {
    return this.finished && this.rematch[0] && this.rematch[1];
  }

  // The result when the match ends for `end` ("game-over" when both counts say so; otherwise
  // why the room or a side went). `stayingSeat` is the side still seated when the other left
  // for good, which wins by forfeit when everything played so far was agreed.
  verdict(end, stayingSeat = null) {
    this.finished = true;
    const [t0, t1] = this.tallies;
    const agreed = !t0.overflowed && !t1.overflowed && samePoints(t0.points, t1.points);
    const claimed = [t0.score.slice(), t1.score.slice()];
    if (!agreed) {
      const scores = commonScore(t0.points, t1.points);
      return { outcome: "void", scores, winnerSeat: null, voidReason: "tallies disagree", claimed };
    }
    const scores = t0.score.slice();
    if (end === "game-over") return { outcome: "confirmed", scores, winnerSeat: scores[0] > scores[1] ? 0 : 1 };
    if (stayingSeat !== null && end !== "room-closed") return { outcome: "confirmed", scores, winnerSeat: stayingSeat };
    return { outcome: "void", scores, winnerSeat: null, voidReason: "unfinished", claimed };
  }
}

module.exports = { MatchTally, gameOver, MAX_POINTS };
