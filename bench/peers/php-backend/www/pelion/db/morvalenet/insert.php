<?php
// Registration: a second registration of the same id keeps the first row.
require dirname(__DIR__, 4) . '/lib/peer.php';

$id = id_field();
$name = text_field('name');
$date = text_field('fDate');
db()->prepare('INSERT INTO users (id, name, first_visit, last_visit) VALUES (?, ?, ?, ?) '
    . 'ON CONFLICT (id) DO NOTHING')->execute([$id, $name, $date, $date]);
stored(true);
