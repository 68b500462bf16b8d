<?php
// The PHP peer's shared part: the database connection and the form checks. One persistent
// PDO connection per php-fpm worker; every commit is synced (WAL, synchronous=FULL), as the
// reference backend's are, so an answered write is on disk.

function db(): PDO
{
    $pdo = new PDO('sqlite:' . $_SERVER['DICERACE_DB'], null, null, [
        PDO::ATTR_PERSISTENT => true,
        PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION,
        PDO::ATTR_TIMEOUT => 5,
    ]);
    // Per connection, so set again on a reused one (cheap: no I/O).
    $pdo->exec('PRAGMA synchronous = FULL');
    return $pdo;
}

function refuse(string $reason): never
{
    http_response_code(400);
    echo $reason;
    exit;
}

function text_field(string $name, int $max = 64): string
{
    if (!isset($_POST[$name]) || !is_string($_POST[$name])) refuse("missing field: $name");
    $value = $_POST[$name];
    if (strlen($value) > $max) refuse("field too long: $name");
    if (strpos($value, "\0") !== false) refuse("bad field: $name");
    return $value;
}

function id_field(): string
{
    $id = text_field('id');
    if ($id === '') refuse('empty id');
    return $id;
}

// A 32-bit decimal integer, as the game sends its counters.
function int_field(string $name): int
{
    $value = text_field($name);
    if (!preg_match('/^-?[0-9]{1,10}$/', $value)) refuse("not a number: $name");
    $n = intval($value);
    if ($n < -2147483648 || $n > 2147483647) refuse("not a number: $name");
    return $n;
}

function answer(string $body): void
{
    header('Content-Type: text/plain; charset=utf-8');
    echo $body;
}

function stored(bool $matched): void
{
    answer($matched ? 'ok' : 'unknown id');
}
