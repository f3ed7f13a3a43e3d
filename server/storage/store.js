// Everything the services keep, as the operations they need, written once over either database
// (sqlite.js, postgres.js: `all`, `get`, `run`, `exec` and `transaction`). Every query takes its
// values as parameters; no text from outside is ever part of an SQL string. Operations whose
// writes must agree run in one transaction.
const crypto = require("node:crypto");

const { DEFAULT } = require("../glicko2");

const newId = () => crypto.randomBytes(12).toString("base64url");

class Store {
  constructor(db) {
    this.db = db;
  }

  // --- Accounts -----------------------------------------------------------------------------

  // A new account for an install that has none, with the token of that install. Null when the
  // install id already belongs to an account.
  async createAccount({ installId, name, flag, tokenHash, now }) {
    return this.db.transaction(async (tx) => {
      const id = newId();
      const added = await tx.run(
        "INSERT INTO accounts (id, install_id, name, flag, created_at) VALUES ($1, $2, $3, $4, $5) ON CONFLICT (install_id) DO NOTHING",
        [id, installId, name, flag, now],
      );
      if (added === 0) return null;
      await tx.run("INSERT INTO tokens (token_hash, account_id, install_id, created_at) VALUES ($1, $2, $3, $4)", [
        tokenHash,
        id,
        installId,
        now,
      ]);
      return id;
    });
  }

  async accountByToken(tokenHash) {
    const row = await this.db.get(
      "SELECT a.id, a.name, a.flag, a.created_at FROM tokens t JOIN accounts a ON a.id = t.account_id WHERE t.token_hash = $1",
      [tokenHash],
    );
    return row ? { id: row.id, name: row.name, flag: Number(row.flag), createdAt: Number(row.created_at) } : null;
  }

  async devices(accountId) {
    const row = await this.db.get("SELECT COUNT(*) AS n FROM tokens WHERE account_id = $1", [accountId]);
    return Number(row.n);
  }

  async setProfile(accountId, { name, flag }) {
    await this.db.run("UPDATE accounts SET name = $1, flag = $2 WHERE id = $3", [name, flag, accountId]);
  }

  async createLinkCode(accountId, codeHash, expiresAt, now) {
    // Codes are short-lived; the ones long gone are cleared as new ones are made.
    await this.db.run("DELETE FROM link_codes WHERE expires_at < $1", [now - 24 * 3600 * 1000]);
    await this.db.run("INSERT INTO link_codes (code_hash, account_id, expires_at, used_at) VALUES ($1, $2, $3, NULL)", [
      codeHash,
      accountId,
      expiresAt,
    ]);
  }

  // Uses the code (once: the update that marks it used is the test) and gives the install a
  // token of the code's account. Null for a code that is wrong, used or expired.
  async redeemLinkCode({ codeHash, installId, tokenHash, now }) {
    return this.db.transaction(async (tx) => {
      const row = await tx.get(
        "UPDATE link_codes SET used_at = $1 WHERE code_hash = $2 AND used_at IS NULL AND expires_at > $1 RETURNING account_id",
        [now, codeHash],
      );
      if (!row) return null;
      await tx.run("INSERT INTO tokens (token_hash, account_id, install_id, created_at) VALUES ($1, $2, $3, $4)", [
        tokenHash,
        row.account_id,
        installId,
        now,
      ]);
      return row.account_id;
    });
  }

  // --- Cloud saves --------------------------------------------------------------------------

  async getSave(accountId) {
    const row = await this.db.get("SELECT version, records, updated_at FROM saves WHERE account_id = $1", [accountId]);
    return row
      ? { version: Number(row.version), records: row.records, updatedAt: Number(row.updated_at) }
      : { version: 0, records: "{}", updatedAt: 0 };
  }

  // Writes the records when `baseVersion` is the version stored (0: none yet), as one compare
  // and set, so two devices (or processes) writing at once cannot both win. Gives the new
  // version, or the current save when the base was stale.
  async putSave(accountId, baseVersion, recordsText, now) {
    const written =
      baseVersion === 0
        ? await this.db.run(
            "INSERT INTO saves (account_id, version, records, updated_at) VALUES ($1, 1, $2, $3) ON CONFLICT (account_id) DO NOTHING",
            [accountId, recordsText, now],
          )
        : await this.db.run(
            "UPDATE saves SET version = version + 1, records = $1, updated_at = $2 WHERE account_id = $3 AND version = $4",
            [recordsText, now, accountId, baseVersion],
          );
    if (written === 1) return { ok: true, version: baseVersion + 1 };
    return { ok: false, current: await this.getSave(accountId) };
  }

  // --- Rankings -----------------------------------------------------------------------------

  // One match's points: to the player's score in the window and to its points still to add to
  // the country.
  async addMatchPoints({ accountId, flag, points, windowStart }) {
    return this.db.transaction(async (tx) => {
      await tx.run(
        "INSERT INTO player_scores (window_start, account_id, flag, points) VALUES ($1, $2, $3, $4) " +
          "ON CONFLICT (window_start, account_id) DO UPDATE SET points = player_scores.points + excluded.points, flag = excluded.flag",
        [windowStart, accountId, flag, points],
      );
      await tx.run(
        "INSERT INTO ranking_pending (account_id, points) VALUES ($1, $2) " +
          "ON CONFLICT (account_id) DO UPDATE SET points = ranking_pending.points + excluded.points",
        [accountId, points],
      );
      const mine = await tx.get("SELECT points FROM player_scores WHERE window_start = $1 AND account_id = $2", [windowStart, accountId]);
      const pending = await tx.get("SELECT points FROM ranking_pending WHERE account_id = $1", [accountId]);
      return { points: Number(mine.points), pending: Number(pending.points) };
    });
  }

  async pendingPoints(accountId) {
    const row = await this.db.get("SELECT points FROM ranking_pending WHERE account_id = $1", [accountId]);
    return row ? Number(row.points) : 0;
  }

  // Moves `points` of the account's pending points to its country's score in the window; none
  // move when it has fewer pending.
  async addCountryPoints({ accountId, flag, points, windowStart }) {
    return this.db.transaction(async (tx) => {
      const taken = await tx.run("UPDATE ranking_pending SET points = points - $1 WHERE account_id = $2 AND points >= $1", [
        points,
        accountId,
      ]);
      const left = await tx.get("SELECT points FROM ranking_pending WHERE account_id = $1", [accountId]);
      const pending = left ? Number(left.points) : 0;
      if (taken === 0) return { ok: false, pending };
      await tx.run(
        "INSERT INTO country_scores (window_start, flag, points) VALUES ($1, $2, $3) " +
          "ON CONFLICT (window_start, flag) DO UPDATE SET points = country_scores.points + excluded.points",
        [windowStart, flag, points],
      );
      return { ok: true, pending };
    });
  }

  async countryTable(windowStart) {
    const rows = await this.db.all("SELECT flag, points FROM country_scores WHERE window_start = $1 ORDER BY points DESC, flag", [
      windowStart,
    ]);
    return rows.map((r, i) => ({ flag: Number(r.flag), score: Number(r.points), position: i }));
  }

  async playerTable(windowStart, flag, limit) {
    const rows = await this.db.all(
      "SELECT p.account_id, p.flag, p.points, a.name FROM player_scores p JOIN accounts a ON a.id = p.account_id " +
        "WHERE p.window_start = $1 AND p.flag = $2 ORDER BY p.points DESC, p.account_id LIMIT $3",
      [windowStart, flag, limit],
    );
    return rows.map((r) => ({ flag: Number(r.flag), name: r.name, score: Number(r.points), pid: r.account_id }));
  }

  // --- Leaderboard and achievements ---------------------------------------------------------

  // Keeps the larger of the stored and the given score; gives the one kept.
  async submitScore(accountId, score, now) {
    await this.db.run(
      "INSERT INTO leaderboard (account_id, score, updated_at) VALUES ($1, $2, $3) ON CONFLICT (account_id) DO UPDATE SET " +
        "score = CASE WHEN excluded.score > leaderboard.score THEN excluded.score ELSE leaderboard.score END, updated_at = excluded.updated_at",
      [accountId, score, now],
    );
    return this.leaderboardEntry(accountId);
  }

  async leaderboardEntry(accountId) {
    const row = await this.db.get("SELECT score FROM leaderboard WHERE account_id = $1", [accountId]);
    if (!row) return null;
    const above = await this.db.get("SELECT COUNT(*) AS n FROM leaderboard WHERE score > $1", [row.score]);
    return { rank: Number(above.n) + 1, score: Number(row.score) };
  }

  async leaderboard(limit) {
    const rows = await this.db.all(
      "SELECT l.account_id, l.score, a.name, a.flag FROM leaderboard l JOIN accounts a ON a.id = l.account_id " +
        "ORDER BY l.score DESC, l.updated_at, l.account_id LIMIT $1",
      [limit],
    );
    // Equal scores share a rank, as the ranks of `leaderboardEntry` do.
    let rank = 0;
    let last = null;
    return rows.map((r, i) => {
      const score = Number(r.score);
      if (score !== last) (rank = i + 1), (last = score);
      return { rank, accountId: r.account_id, name: r.name, flag: Number(r.flag), score };
    });
  }

  async unlockAchievement(accountId, achievement, now) {
    await this.db.run(
      "INSERT INTO achievements (account_id, achievement, unlocked_at) VALUES ($1, $2, $3) ON CONFLICT (account_id, achievement) DO NOTHING",
      [accountId, achievement, now],
    );
    const row = await this.db.get("SELECT unlocked_at FROM achievements WHERE account_id = $1 AND achievement = $2", [
      accountId,
      achievement,
    ]);
    return Number(row.unlocked_at);
  }

  async achievements(accountId) {
    const rows = await this.db.all(
      "SELECT achievement, unlocked_at FROM achievements WHERE account_id = $1 ORDER BY unlocked_at, achievement",
      [accountId],
    );
    return rows.map((r) => ({ id: r.achievement, unlockedAt: Number(r.unlocked_at) }));
  }

  // --- Ratings and results ------------------------------------------------------------------

  async rating(accountId, tx = this.db) {
    const row = await tx.get(`SELECT rating, deviation, volatility, games FROM ratings WHERE account_id = $1${tx.forUpdate || ""}`, [
      accountId,
    ]);
    return row
      ? { rating: row.rating, deviation: row.deviation, volatility: row.volatility, games: Number(row.games) }
      : { ...DEFAULT, games: 0 };
  }

  async putRating(accountId, r, now, tx = this.db) {
    await tx.run(
      "INSERT INTO ratings (account_id, rating, deviation, volatility, games, updated_at) VALUES ($1, $2, $3, $4, $5, $6) " +
        "ON CONFLICT (account_id) DO UPDATE SET rating = excluded.rating, deviation = excluded.deviation, " +
        "volatility = excluded.volatility, games = excluded.games, updated_at = excluded.updated_at",
      [accountId, r.rating, r.deviation, r.volatility, r.games, now],
    );
  }

  // Stores a room's result and, when `rateIt` says the result counts for the ratings, both
  // players' new ratings: all in one transaction, so no rating moves without its result.
  // `rateIt(r0, r1)` gives the two new ratings, or null when nothing is to change.
  async recordResult(result, accounts, rateIt, now) {
    return this.db.transaction(async (tx) => {
      let rated = null;
      if (accounts[0] && accounts[1] && accounts[0] !== accounts[1]) {
        // Rows first, then locked in one order, so two results of one player queue up and two
        // results of the same two players cannot lock each other out.
        for (const id of [...accounts].sort()) {
          await tx.run(
            "INSERT INTO ratings (account_id, rating, deviation, volatility, games, updated_at) VALUES ($1, $2, $3, $4, 0, $5) ON CONFLICT (account_id) DO NOTHING",
            [id, DEFAULT.rating, DEFAULT.deviation, DEFAULT.volatility, now],
          );
        }
        const sorted = [...accounts].sort();
        const before = {};
        for (const id of sorted) before[id] = await this.rating(id, tx);
        const after = rateIt(before[accounts[0]], before[accounts[1]]);
        if (after) {
          for (const seat of [0, 1]) {
            await this.putRating(accounts[seat], { ...after[seat], games: before[accounts[seat]].games + 1 }, now, tx);
          }
          rated = after;
        }
      }
      await tx.run(
        "INSERT INTO match_results (id, room, app, ended_at, account0, account1, score0, score1, outcome, winner_seat, end_reason, rated) " +
          "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)",
        [
          newId(),
          result.room,
          result.app,
          now,
          accounts[0],
          accounts[1],
          result.scores[0],
          result.scores[1],
          result.outcome,
          result.winnerSeat,
          result.end,
          rated ? 1 : 0,
        ],
      );
      return rated;
    });
  }
}

module.exports = { Store };
