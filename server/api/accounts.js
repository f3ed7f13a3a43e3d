// Accounts without passwords: the first contact of an install registers its install id and
// gets a secret token; another computer joins the same account with a one-time link code made
// on a device that has it.
const crypto = require("node:crypto");

const { ApiError, bad, newToken, hash, onlyFields, integer, text, installId } = require("./http");
const { FLAG_COUNT, MAX_NAME_CHARS } = require("../gameRules");

// Link codes: eight characters of Crockford's base 32 (no I, L, O, U), shown as XXXX-XXXX:
// 40 bits, against at most a few guesses a minute per address for the minutes a code lives.
const ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

function newLinkCode() {
  const bytes = crypto.randomBytes(8);
  const chars = Array.from(bytes, (b) => ALPHABET[b & 31]).join("");
  return `${chars.slice(0, 4)}-${chars.slice(4)}`;
}

// What a person may type for a code: any case, with or without the dash or blanks, and the
// letters that look like digits read as those digits.
function normaliseLinkCode(value) {
  if (typeof value !== "string" || value.length > 32) throw bad("code must be the 8 characters shown on the other computer");
  const code = value
    .toUpperCase()
    .replace(/[\s-]/g, "")
    .replace(/O/g, "0")
    .replace(/[IL]/g, "1");
  if (!/^[0-9A-HJKMNP-TV-Z]{8}$/.test(code)) throw bad("code must be the 8 characters shown on the other computer");
  return code;
}

function profileOf(body) {
  return {
    name: body.name === undefined ? "" : text(body.name, "name", MAX_NAME_CHARS),
    flag: body.flag === undefined ? -1 : integer(body.flag, "flag", 0, FLAG_COUNT - 1),
  };
}

function accountRoutes({ store, settings, limits }) {
  return [
    {
      method: "POST",
      path: "/api/v1/accounts",
      body: true,
      async handle({ body, address, now }) {
        onlyFields(body, ["installId", "name", "flag"]);
        const id = installId(body.installId);
        const profile = profileOf(body);
        limits.take("registrations", address);
        const token = newToken();
        const accountId = await store.createAccount({ installId: id, ...profile, tokenHash: hash(token), now });
        if (!accountId) throw new ApiError(409, "this install already has an account; use its token, or link it with a code");
        return { status: 201, body: { accountId, token } };
      },
    },
    {
      method: "GET",
      path: "/api/v1/account",
      auth: true,
      async handle({ account }) {
        const [rating, devices] = await Promise.all([store.rating(account.id), store.devices(account.id)]);
        return {
          body: { accountId: account.id, name: account.name, flag: account.flag, createdAt: account.createdAt, devices, rating },
        };
      },
    },
    {
      method: "PUT",
      path: "/api/v1/account/profile",
      auth: true,
      body: true,
      async handle({ body, account }) {
        onlyFields(body, ["name", "flag"]);
        if (body.name === undefined || body.flag === undefined) throw bad("name and flag are both needed");
        const profile = profileOf(body);
        await store.setProfile(account.id, profile);
        return { body: profile };
      },
    },
    {
      method: "POST",
      path: "/api/v1/account/link-codes",
      auth: true,
      async handle({ account, now }) {
        limits.take("linkCodes", account.id);
        const code = newLinkCode();
        const expiresAt = now + settings.linkCodeMinutes * 60 * 1000;
        await store.createLinkCode(account.id, hash(normaliseLinkCode(code)), expiresAt, now);
        return { status: 201, body: { code, expiresAt, expiresInSeconds: Math.round(settings.linkCodeMinutes * 60) } };
      },
    },
    {
      method: "POST",
      path: "/api/v1/account/link",
      body: true,
      async handle({ body, address, now }) {
        onlyFields(body, ["code", "installId"]);
        const code = normaliseLinkCode(body.code);
        const id = installId(body.installId);
        limits.take("linkTries", address);
        const token = newToken();
        const accountId = await store.redeemLinkCode({ codeHash: hash(code), installId: id, tokenHash: hash(token), now });
        if (!accountId) throw new ApiError(403, "that code is wrong, used or expired; ask the other computer for a new one");
        return { body: { accountId, token } };
      },
    },
  ];
}

module.exports = { accountRoutes, newLinkCode, normaliseLinkCode };
