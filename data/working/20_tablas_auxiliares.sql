-- The design version of the working database: the largest NUMERO, compared at every start with
-- that of the empty template.
CREATE TABLE T_VERSION (
    NUMERO INTEGER NOT NULL PRIMARY KEY,
    DESCRIPCION TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
INSERT INTO T_VERSION (NUMERO, DESCRIPCION) VALUES (1, 'Contribuyentes, declaraciones y marcas de importación');

-- Kinds of a filing run, as DESTINO of a filed return holds them.
CREATE TABLE T_DESTINOS (
    CODIGO TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    DES_CAS TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DES_EUS TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
INSERT INTO T_DESTINOS (CODIGO, DES_CAS, DES_EUS) VALUES
('P', 'Impresión', 'Inprimaketa'),
('I', 'Internet', 'Internet');

-- Identifiers of the taxpayers marked for import: upper-cased and trimmed; no key.
CREATE TABLE MARCAS_IMPORTACION (
    IDENTIFICADOR TEXT(50) COLLATE NOCASE
);

-- Years a return can be made for.
CREATE TABLE EJERCICIO (
    EJERCICIO INTEGER NOT NULL PRIMARY KEY
);
INSERT INTO EJERCICIO (EJERCICIO) VALUES (2012);

-- Periods of a return, in both languages.
CREATE TABLE [LISTA PERIODOS] (
    CODIGO TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    TXTCAS TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TXTEUS TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
INSERT INTO [LISTA PERIODOS] (CODIGO, TXTCAS, TXTEUS) VALUES
('1T', 'Primer trimestre', 'Lehen hiruhilekoa'),
('2T', 'Segundo trimestre', 'Bigarren hiruhilekoa'),
('3T', 'Tercer trimestre', 'Hirugarren hiruhilekoa'),
('4T', 'Cuarto trimestre', 'Laugarren hiruhilekoa');

-- The returns list: each return with its period described in both languages.
CREATE VIEW V_LISTA_DECLARACIONES AS
SELECT D.CONTADOR AS CONTADOR, D.NIF AS NIF, D.EJERCICIO AS EJERCICIO, D.PERIODO AS PERIODO,
       P.TXTCAS AS DES_PERIODO_CAS, P.TXTEUS AS DES_PERIODO_EUS, D.GP10_TOTAL AS GP10_TOTAL,
       D.FECHA AS FECHA
FROM [DECLARACION 130] AS D LEFT JOIN [LISTA PERIODOS] AS P ON P.CODIGO = D.PERIODO;
