<?php
// The profile refresh: the server copy of the profile, "u" then fields joined by "$". Coins to
// add are handed out once: only a row that carries some is read again under the write lock and
// set back to 0, so a plain refresh takes no lock.
require dirname(__DIR__, 4) . '/lib/peer.php';

const COLUMNS = 'SELECT id, name, coins, coins_to_add, avatar, dice, avatars_owned, dice_owned, '
    . 'wins, losses FROM users WHERE id = ?';

function read_user(PDO $db, string $id): array|false
{
    $s = $db->prepare(COLUMNS);
    $s->execute([$id]);
    return $s->fetch(PDO::FETCH_NUM);
}

function take_user(PDO $db, string $id): array|false
{
    $db->exec('BEGIN IMMEDIATE');
    try {
        $u = read_user($db, $id);
        if ($u && $u[3] != 0) {
            $db->prepare('UPDATE users SET coins_to_add = 0 WHERE id = ?')->execute([$id]);
        }
        $db->exec('COMMIT');
        return $u;
    } catch (Throwable $e) {
        $db->exec('ROLLBACK');
        throw $e;
    }
}

$id = id_field();
$db = db();
$u = read_user($db, $id);
if ($u && $u[3] != 0) $u = take_user($db, $id);
if (!$u) {
    answer('');
    exit;
}
$u[0] = str_replace('$', '_', $u[0]);
$u[1] = str_replace('$', '_', $u[1]);
$u[] = '0';
answer('u' . implode('$', $u));
