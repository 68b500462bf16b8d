<?php
// The startup check-in: the day of the player's last visit.
require dirname(__DIR__, 4) . '/lib/peer.php';

$id = id_field();
$date = text_field('lstdate');
$s = db()->prepare('UPDATE users SET last_visit = ? WHERE id = ?');
$s->execute([$date, $id]);
stored($s->rowCount() > 0);
