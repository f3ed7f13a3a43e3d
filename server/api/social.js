// The desktop game service: one leaderboard (the players' experience, the best submitted
// score of each account) and the achievements each account has unlocked.
const { ApiError, bad, onlyFields, integer } = require("./http");
const { ACHIEVEMENTS } = require("../gameRules");

const MAX_ENTRIES = 100;
const INT32_MAX = 2 ** 31 - 1;

function socialRoutes({ store, limits }) {
  return [
    {
      method: "PUT",
      path: "/api/v1/leaderboard/score",
      auth: true,
      body: true,
      async handle({ body, account, now }) {
        onlyFields(body, ["score"]);
        const score = integer(body.score, "score", 0, INT32_MAX);
        limits.take("scores", account.id);
        return { body: await store.submitScore(account.id, score, now) };
      },
    },
    {
      method: "GET",
      path: "/api/v1/leaderboard",
      auth: true,
      async handle({ account, query }) {
        let limit = 25;
        if (query.has("limit")) {
          const raw = query.get("limit");
          if (!/^\d{1,3}$/.test(raw)) throw bad(`limit must be a whole number from 1 to ${MAX_ENTRIES}`);
          limit = integer(Number(raw), "limit", 1, MAX_ENTRIES);
        }
        const [entries, me] = await Promise.all([store.leaderboard(limit), store.leaderboardEntry(account.id)]);
        return { body: { entries, me } };
      },
    },
    {
      method: "GET",
      path: "/api/v1/achievements",
      auth: true,
      async handle({ account }) {
        return { body: { achievements: await store.achievements(account.id) } };
      },
    },
    {
      method: "PUT",
      path: /^\/api\/v1\/achievements\/([^/]+)$/,
      auth: true,
      async handle({ account, params, now }) {
        const id = params[0];
        if (!ACHIEVEMENTS.includes(id)) throw new ApiError(404, "no such achievement");
        return { body: { id, unlockedAt: await store.unlockAchievement(account.id, id, now) } };
      },
    },
  ];
}

module.exports = { socialRoutes };
