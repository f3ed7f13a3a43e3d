// Cloud saves: the save file's records, per account, under a version number. A write names the
// version it was made from; when another write came first it is refused with the current
// records, which the game merges with its own (its rules for cloud copies) and writes again.
const { ApiError, bad, onlyFields, integer } = require("./http");
const { RECORD_KEYS } = require("../gameRules");

// Each record is the JSON text the game stores, kept as text: its 64-bit tick counts would not
// survive being read into JavaScript numbers.
function recordsOf(value, maxRecordBytes) {
  if (value === null || typeof value !== "object" || Array.isArray(value)) throw bad("records must be an object of record texts");
  const out = {};
  for (const key of Object.keys(value)) {
    if (!RECORD_KEYS.includes(key)) throw bad(`"${key.slice(0, 40)}" is not a record of the save file`);
    const textValue = value[key];
    if (typeof textValue !== "string") throw bad(`record "${key}" must be the record's JSON text`);
    if (Buffer.byteLength(textValue) > maxRecordBytes) throw bad(`record "${key}" is over ${maxRecordBytes} bytes`);
    let parsed;
    try {
      parsed = JSON.parse(textValue);
    } catch {
      parsed = null;
    }
    if (parsed === null || typeof parsed !== "object" || Array.isArray(parsed)) throw bad(`record "${key}" is not a JSON object`);
    out[key] = textValue;
  }
  return out;
}

const answer = (save) => ({ version: save.version, records: JSON.parse(save.records), updatedAt: save.updatedAt });

function saveRoutes({ store, settings, limits }) {
  return [
    {
      method: "GET",
      path: "/api/v1/save",
      auth: true,
      async handle({ account }) {
        return { body: answer(await store.getSave(account.id)) };
      },
    },
    {
      method: "PUT",
      path: "/api/v1/save",
      auth: true,
      body: true,
      bodyLimit: "maxSaveBytes",
      async handle({ body, account, now }) {
        onlyFields(body, ["version", "records"]);
        const version = integer(body.version, "version", 0, Number.MAX_SAFE_INTEGER - 1);
        const records = recordsOf(body.records, settings.maxSaveBytes);
        limits.take("saves", account.id);
        const put = await store.putSave(account.id, version, JSON.stringify(records), now);
        if (!put.ok) throw new ApiError(409, "the save changed since that version; merge with these records and write again", answer(put.current));
        return { body: { version: put.version } };
      },
    },
  ];
}

module.exports = { saveRoutes };
