-- What the attached documents read of the program database: the models with their exercises and
-- the kinds of period each exercise allows (A annual, T quarters, M months), the tax concepts
-- (INDEX 1, 2, 3 ... without gaps: a concept's place in the concept list is its INDEX less one)
-- and the one organ the documents are addressed to.

CREATE TABLE DA_MOD_EJ_PER (
    MODELO       TEXT NOT NULL COLLATE NOCASE,
    EJERCICIO    INTEGER NOT NULL,
    TIPO_PERIODO TEXT NOT NULL COLLATE NOCASE CHECK (TIPO_PERIODO IN ('A', 'T', 'M')),
    PRIMARY KEY (MODELO, EJERCICIO, TIPO_PERIODO)
);
INSERT INTO DA_MOD_EJ_PER (MODELO, EJERCICIO, TIPO_PERIODO) VALUES
('130', 2010, 'T'),
('130', 2011, 'T'),
('130', 2011, 'M'),
('130', 2012, 'T'),
('200', 2010, 'A'),
('200', 2011, 'A');

CREATE TABLE DA_CONCEPTOS (
    [INDEX]  INTEGER NOT NULL PRIMARY KEY,
    CONC_CAS TEXT NOT NULL COLLATE NOCASE,
    CONC_EUS TEXT NOT NULL COLLATE NOCASE,
    MODELO   TEXT NOT NULL COLLATE NOCASE
);
INSERT INTO DA_CONCEPTOS ([INDEX], CONC_CAS, CONC_EUS, MODELO) VALUES
(1, 'Impuesto sobre Sociedades', 'Sozietateen gaineko Zerga', '200'),
(2, 'IRPF - Pago fraccionado', 'PFEZ - Zatikako ordainketa', '130');

CREATE TABLE DA_ORGANO (
    [INDEX] INTEGER NOT NULL PRIMARY KEY,
    ORG_CAS TEXT NOT NULL COLLATE NOCASE,
    ORG_EUS TEXT NOT NULL COLLATE NOCASE
);
INSERT INTO DA_ORGANO ([INDEX], ORG_CAS, ORG_EUS) VALUES
(1, 'Servicio de Tributos Directos de la Hacienda Foral', 'Foru Ogasuneko Zuzeneko Zergen Zerbitzua');
