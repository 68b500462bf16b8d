<?php
// The coin update: coins, wins and losses as the game counts them.
require dirname(__DIR__, 4) . '/lib/peer.php';

$id = id_field();
$coins = int_field('coin');
$wins = int_field('wn');
$losses = int_field('ls');
$s = db()->prepare('UPDATE users SET coins = ?, wins = ?, losses = ? WHERE id = ?');
$s->execute([$coins, $wins, $losses, $id]);
stored($s->rowCount() > 0);
