-- The boxes of the common transmission format that carry a list's total rather than one of its
-- rows, by model ("*" for every model): the common-format writer keeps their SECUENCIA when it
-- numbers a grouped list's rows again. Model 130 prints no grouped list, so no box is listed.
CREATE TABLE MI_TOTALES_LISTADOS (
    NUM_PARTIDA INTEGER NOT NULL,
    MODELO      TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (NUM_PARTIDA, MODELO)
);
