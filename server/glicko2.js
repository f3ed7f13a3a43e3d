// Glicko-2 (Glickman, "Example of the Glicko-2 system", 2013), on the Glicko scale at the edges
// and the Glicko-2 scale inside. Each confirmed online match is one rating period of one game
// for each of its two players.
const SCALE = 173.7178;
const DEFAULT = Object.freeze({ rating: 1500, deviation: 350, volatility: 0.06 });
// The system constant: how much the volatility may change. Glickman suggests 0.3 to 1.2.
const TAU = 0.5;
const EPSILON = 0.000001;

const g = (phi) => 1 / Math.sqrt(1 + (3 * phi * phi) / (Math.PI * Math.PI));
const expected = (mu, muJ, phiJ) => 1 / (1 + Math.exp(-g(phiJ) * (mu - muJ)));

// The player's new { rating, deviation, volatility } after `games`, each { opponent, score }
// with the opponent's rating before the period and score 1 (win), 0.5 (draw) or 0 (loss).
function rate(player, games, tau = TAU) {
  const mu = (player.rating - 1500) / SCALE;
  const phi = player.deviation / SCALE;
  const sigma = player.volatility;
  if (games.length === 0) {
    // A period without games only makes the rating less certain.
    return { ...player, deviation: Math.sqrt(phi * phi + sigma * sigma) * SCALE };
  }
  let vInverse = 0;
  let sum = 0;
  for (const { opponent, score } of games) {
    const muJ = (opponent.rating - 1500) / SCALE;
    const phiJ = opponent.deviation / SCALE;
    const e = expected(mu, muJ, phiJ);
    vInverse += g(phiJ) * g(phiJ) * e * (1 - e);
    sum += g(phiJ) * (score - e);
  }
  const v = 1 / vInverse;
  const delta = v * sum;

  // The new volatility: the root of f by the Illinois algorithm (step 5 of the example).
  const a = Math.log(sigma * sigma);
  const f = (x) => {
    const ex = Math.exp(x);
    const d = phi * phi + v + ex;
    return (ex * (delta * delta - phi * phi - v - ex)) / (2 * d * d) - (x - a) / (tau * tau);
  };
  let A = a;
  let B;
  if (delta * delta > phi * phi + v) {
    B = Math.log(delta * delta - phi * phi - v);
  } else {
    let k = 1;
    while (f(a - k * tau) < 0) k++;
    B = a - k * tau;
  }
  let fA = f(A);
  let fB = f(B);
  for (let i = 0; Math.abs(B - A) > EPSILON && i < 100; i++) {
    const C = A + ((A - B) * fA) / (fB - fA);
    const fC = f(C);
    if (fC * fB <= 0) {
      A = B;
      fA = fB;
    } else {
      fA /= 2;
    }
    B = C;
    fB = fC;
  }
  const sigmaNew = Math.exp(A / 2);

  const phiStar = Math.sqrt(phi * phi + sigmaNew * sigmaNew);
  const phiNew = 1 / Math.sqrt(1 / (phiStar * phiStar) + 1 / v);
  const muNew = mu + phiNew * phiNew * sum;
  return { rating: muNew * SCALE + 1500, deviation: phiNew * SCALE, volatility: sigmaNew };
}

// Both players' ratings after one match; `winner` is 0 or 1.
function rateMatch(r0, r1, winner) {
  return [
    rate(r0, [{ opponent: r1, score: winner === 0 ? 1 : 0 }]),
    rate(r1, [{ opponent: r0, score: winner === 1 ? 1 : 0 }]),
  ];
}

module.exports = { rate, rateMatch, DEFAULT, TAU };
