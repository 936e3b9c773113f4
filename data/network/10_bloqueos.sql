-- The locks between workstations: one row per locked item; a second lock of the same item fails
-- on the unique key, which is how a conflict shows. SESION: the token of the holder's run.
CREATE TABLE BLOQUEOS (
    OBJETO TEXT NOT NULL COLLATE NOCASE,
    VALOR TEXT NOT NULL COLLATE NOCASE,
    USUARIO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    SESION TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (OBJETO, VALOR)
);
