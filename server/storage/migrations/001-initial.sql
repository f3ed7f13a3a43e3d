-- Accounts, their devices' tokens and link codes; cloud saves; the rankings ledger; the
-- leaderboard and achievements; ratings and the match results that changed them.
-- Written in the SQL that both SQLite and PostgreSQL read. Times are milliseconds since 1970.

CREATE TABLE accounts (
  id TEXT PRIMARY KEY,
  install_id TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  flag INTEGER NOT NULL,
  created_at BIGINT NOT NULL
);

-- Only the SHA-256 of each token is kept; one row per device of the account.
CREATE TABLE tokens (
  token_hash TEXT PRIMARY KEY,
  account_id TEXT NOT NULL REFERENCES accounts (id),
  install_id TEXT NOT NULL,
  created_at BIGINT NOT NULL
);
CREATE INDEX tokens_by_account ON tokens (account_id);

CREATE TABLE link_codes (
  code_hash TEXT PRIMARY KEY,
  account_id TEXT NOT NULL REFERENCES accounts (id),
  expires_at BIGINT NOT NULL,
  used_at BIGINT
);

-- The save file's records as one JSON object of record texts, kept byte for byte.
CREATE TABLE saves (
  account_id TEXT PRIMARY KEY REFERENCES accounts (id),
  version BIGINT NOT NULL,
  records TEXT NOT NULL,
  updated_at BIGINT NOT NULL
);

-- Points an account's matches earned that it has not yet added to its country's score.
CREATE TABLE ranking_pending (
  account_id TEXT PRIMARY KEY REFERENCES accounts (id),
  points BIGINT NOT NULL
);

-- One row per player and competition window; `flag` is the player's country when it last scored.
CREATE TABLE player_scores (
  window_start BIGINT NOT NULL,
  account_id TEXT NOT NULL REFERENCES accounts (id),
  flag INTEGER NOT NULL,
  points BIGINT NOT NULL,
  PRIMARY KEY (window_start, account_id)
);
CREATE INDEX player_scores_by_country ON player_scores (window_start, flag, points);

CREATE TABLE country_scores (
  window_start BIGINT NOT NULL,
  flag INTEGER NOT NULL,
  points BIGINT NOT NULL,
  PRIMARY KEY (window_start, flag)
);

CREATE TABLE leaderboard (
  account_id TEXT PRIMARY KEY REFERENCES accounts (id),
  score BIGINT NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE INDEX leaderboard_by_score ON leaderboard (score);

CREATE TABLE achievements (
  account_id TEXT NOT NULL REFERENCES accounts (id),
  achievement TEXT NOT NULL,
  unlocked_at BIGINT NOT NULL,
  PRIMARY KEY (account_id, achievement)
);

CREATE TABLE ratings (
  account_id TEXT PRIMARY KEY REFERENCES accounts (id),
  rating DOUBLE PRECISION NOT NULL,
  deviation DOUBLE PRECISION NOT NULL,
  volatility DOUBLE PRECISION NOT NULL,
  games INTEGER NOT NULL,
  updated_at BIGINT NOT NULL
);

-- Every result the rooms recorded; `rated` is 1 when it changed both players' ratings.
CREATE TABLE match_results (
  id TEXT PRIMARY KEY,
  room TEXT NOT NULL,
  app TEXT NOT NULL,
  ended_at BIGINT NOT NULL,
  account0 TEXT,
  account1 TEXT,
  score0 INTEGER NOT NULL,
  score1 INTEGER NOT NULL,
  outcome TEXT NOT NULL,
  winner_seat INTEGER,
  end_reason TEXT NOT NULL,
  rated INTEGER NOT NULL
);
