-- FORMATO_OLM: the header lines of the document file of print records, one row per field in
-- ORDEN order within its record kind REGISTRO. Each kind opens with the type-defining field
-- TIPO_REGISTRO (DEFINE_REG 'S'), three characters holding the kind's own name, so a line is
-- known by its first three characters. Counts and byte lengths are NUM fields of ten digits;
-- VARIABLE (name=value) has length 0 and runs to the end of the line. The rows carry no text
-- a user reads, so they have no language columns.
CREATE TABLE FORMATO_OLM (
    REGISTRO TEXT NOT NULL COLLATE NOCASE,
    ORDEN INTEGER NOT NULL,
    CAMPO TEXT NOT NULL COLLATE NOCASE,
    TIPO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LONGITUD INTEGER NOT NULL DEFAULT 0,
    VAL_DEFECTO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DEFINE_REG TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    PRIMARY KEY (REGISTRO, ORDEN)
);

INSERT INTO FORMATO_OLM VALUES
('DEF', 1, 'TIPO_REGISTRO', 'ALF', 3, 'DEF', 'S'),
('DEF', 2, 'TIPO', 'ALF', 3, '', 'N'),
('DEF', 3, 'SUBTIPO', 'ALF', 10, '', 'N'),
('CF1', 1, 'TIPO_REGISTRO', 'ALF', 3, 'CF1', 'S'),
('CF1', 2, 'NUM_WMF', 'NUM', 10, '0', 'N'),
('CF1', 3, 'LONG_RIM', 'NUM', 10, '0', 'N'),
('CF1', 4, 'NUM_RIM', 'NUM', 10, '0', 'N'),
('CF1', 5, 'NUM_VARS', 'NUM', 10, '0', 'N'),
('CF2', 1, 'TIPO_REGISTRO', 'ALF', 3, 'CF2', 'S'),
('CF2', 2, 'LON_XML', 'NUM', 10, '0', 'N'),
('CF2', 3, 'NUM_VARS', 'NUM', 10, '0', 'N'),
('CAW', 1, 'TIPO_REGISTRO', 'ALF', 3, 'CAW', 'S'),
('CAW', 2, 'COD_WMF', 'ALF', 20, '', 'N'),
('CAW', 3, 'LON_WMF', 'NUM', 10, '0', 'N'),
('VR:', 1, 'TIPO_REGISTRO', 'ALF', 3, 'VR:', 'S'),
('VR:', 2, 'VARIABLE', 'ALF', 0, '', 'N');
