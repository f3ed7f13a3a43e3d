// Opens the services' storage: PostgreSQL when DATABASE_URL is set, otherwise the embedded
// SQLite file in the data folder (created, with its folder, on first start). Migrations run
// before anything else is asked of it.
const path = require("node:path");

const { SqliteDatabase } = require("./sqlite");
const { PostgresDatabase } = require("./postgres");
const { migrate } = require("./migrate");
const { Store } = require("./store");

async function openStorage({ databaseUrl, dataDir }) {
  const db = databaseUrl ? new PostgresDatabase(databaseUrl) : new SqliteDatabase(path.join(dataDir, "courthero.sqlite"));
  try {
    const applied = await migrate(db);
    return { db, store: new Store(db), applied };
  } catch (e) {
    await db.close().catch(() => {});
    throw e;
  }
}

module.exports = { openStorage };
