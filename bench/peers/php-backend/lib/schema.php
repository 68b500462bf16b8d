<?php
// Creates the peer's database (run once by bench/backend_wrk.sh with the php command line):
// the players' table as the reference backend keeps it, in WAL mode, which stays set in the
// file for every later connection.

$pdo = new PDO('sqlite:' . $argv[1], null, null, [PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION]);
if ($pdo->query('PRAGMA journal_mode = WAL')->fetchColumn() !== 'wal') {
    fwrite(STDERR, "cannot switch to WAL mode\n");
    exit(1);
}
$pdo->exec(<<<'SQL'
CREATE TABLE IF NOT EXISTS users (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    avatar INTEGER NOT NULL DEFAULT 0,
    dice INTEGER NOT NULL DEFAULT 0,
    coins INTEGER NOT NULL DEFAULT 300,
    coins_to_add INTEGER NOT NULL DEFAULT 0,
    wins INTEGER NOT NULL DEFAULT 0,
    losses INTEGER NOT NULL DEFAULT 0,
    avatars_owned TEXT NOT NULL DEFAULT '1#0#0#0#0',
    dice_owned TEXT NOT NULL DEFAULT '1#0#0#0',
    first_visit TEXT NOT NULL DEFAULT '',
    last_visit TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS users_by_name ON users (name);
SQL);
