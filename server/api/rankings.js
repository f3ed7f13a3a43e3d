// The rankings: the competition window, the country table, the table of players of one
// country, and the previous window's tables, in the fields the rankings screen reads
// (`Rankings`, `CountryRank`, `PlayerRank`). A match's points are reported once per match,
// bounded by what one match can give; they raise the player's score and wait, as the player's
// pending points, until the player adds them to the country's score.
const { ApiError, bad, onlyFields, integer } = require("./http");
const { windowAt } = require("../rankingWindow");
const { MAX_POINTS_PER_MATCH, FLAG_COUNT } = require("../gameRules");

const PLAYERS_SHOWN = 100;

async function rankingsFor(store, settings, flag, now) {
  const w = windowAt(now, settings.rankingsDays);
  const [national, prevNational, byCountry, prevByCountry] = await Promise.all([
    store.countryTable(w.start),
    store.countryTable(w.previousStart),
    flag >= 0 ? store.playerTable(w.start, flag, PLAYERS_SHOWN) : [],
    flag >= 0 ? store.playerTable(w.previousStart, flag, PLAYERS_SHOWN) : [],
  ]);
  return {
    national,
    prevNational,
    byCountry,
    prevByCountry,
    playerCountry: flag,
    nationalStart: w.start,
    nationalEnd: w.end,
    playerStart: w.start,
    playerEnd: w.end,
  };
}

function needsCountry(account) {
  if (account.flag < 0) throw new ApiError(409, "the account has no country yet; set it with PUT /api/v1/account/profile");
}

function rankingRoutes({ store, settings, limits }) {
  return [
    {
      method: "GET",
      path: "/api/v1/rankings",
      auth: true,
      async handle({ account, query, now }) {
        let flag = account.flag;
        if (query.has("country")) {
          const raw = query.get("country");
          if (!/^\d{1,3}$/.test(raw)) throw bad(`country must be a whole number from 0 to ${FLAG_COUNT - 1}`);
          flag = integer(Number(raw), "country", 0, FLAG_COUNT - 1);
        }
        // The account's pool rides along, so a second computer of the account can offer the
        // points its other computer earned.
        const [lists, pending] = await Promise.all([rankingsFor(store, settings, flag, now), store.pendingPoints(account.id)]);
        return { body: { ...lists, pending } };
      },
    },
    {
      method: "POST",
      path: "/api/v1/rankings/points",
      auth: true,
      body: true,
      async handle({ body, account, now }) {
        onlyFields(body, ["points"]);
        if (!Number.isSafeInteger(body.points) || body.points < 0) throw bad("points must be a whole number, 0 or more");
        if (body.points > MAX_POINTS_PER_MATCH)
          throw new ApiError(422, `one match gives at most ${MAX_POINTS_PER_MATCH} points`, { max: MAX_POINTS_PER_MATCH });
        needsCountry(account);
        limits.take("matchReports", account.id);
        const w = windowAt(now, settings.rankingsDays);
        const mine = await store.addMatchPoints({ accountId: account.id, flag: account.flag, points: body.points, windowStart: w.start });
        return { body: mine };
      },
    },
    {
      method: "POST",
      path: "/api/v1/rankings/country",
      auth: true,
      body: true,
      async handle({ body, account, now }) {
        onlyFields(body, ["points"]);
        const points = integer(body.points, "points", 1, Number.MAX_SAFE_INTEGER);
        needsCountry(account);
        const w = windowAt(now, settings.rankingsDays);
        const added = await store.addCountryPoints({ accountId: account.id, flag: account.flag, points, windowStart: w.start });
        if (!added.ok)
          throw new ApiError(422, "more points than this account's matches earned and has not added yet", { pending: added.pending });
        return { body: { added: points, pending: added.pending, rankings: await rankingsFor(store, settings, account.flag, now) } };
      },
    },
  ];
}

module.exports = { rankingRoutes };
