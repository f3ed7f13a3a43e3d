// Numbered migrations (migrations/NNN-what.sql), applied in order on start, each once, inside
// one transaction that no other process can run at the same time.
const fs = require("node:fs");
const path = require("node:path");

const DIR = path.join(__dirname, "migrations");

function migrations() {
  return fs
    .readdirSync(DIR)
    .map((file) => ({ file, m: /^(\d{3})-[a-z0-9-]+\.sql$/.exec(file) }))
    .filter(({ m }) => m)
    .map(({ file, m }) => ({ version: Number(m[1]), file }))
    .sort((a, b) => a.version - b.version);
}

async function migrate(db, now = Date.now()) {
  return db.transaction(
    async (tx) => {
      await tx.exec("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)");
      const done = new Set((await tx.all("SELECT version FROM schema_migrations")).map((r) => Number(r.version)));
      const applied = [];
      for (const { version, file } of migrations()) {
        if (done.has(version)) continue;
        await tx.exec(fs.readFileSync(path.join(DIR, file), "utf8"));
        await tx.run("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)", [version, now]);
        applied.push(file);
      }
      return applied;
    },
    { exclusive: true },
  );
}

module.exports = { migrate, migrations };
