-- The columns of the backup contents list, one row each in the order of the fields of the
-- working database's view RESUMEN_DECLARANTES: the field, its type ("IM..." an amount), width in
-- twips, alignment ("C" centred, "D" right, other left), description and title in both
-- languages, and whether it is meant to be visible ("S").
CREATE TABLE COPIASEGURIDAD_CAMPOS (
    ORDEN INTEGER NOT NULL PRIMARY KEY,
    CAMPO TEXT NOT NULL COLLATE NOCASE,
    TIPO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LONGITUD TEXT NOT NULL DEFAULT '0' COLLATE NOCASE,
    ALINEACION TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DES_CAS TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DES_EUS TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TIT_CAS TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TIT_EUS TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    VISIBLE TEXT NOT NULL DEFAULT 'S' COLLATE NOCASE
);
INSERT INTO COPIASEGURIDAD_CAMPOS (ORDEN, CAMPO, TIPO, LONGITUD, ALINEACION, DES_CAS, DES_EUS, TIT_CAS, TIT_EUS, VISIBLE) VALUES
(1, 'NIF', 'TX', '1440', 'I', 'NIF del declarante', 'Aitortzailearen IFZ', 'NIF', 'IFZ', 'S'),
(2, 'NOMBRE', 'TX', '2580', 'I', 'Nombre o razón social del declarante', 'Aitortzailearen izena edo sozietatearen izena', 'Nombre', 'Izena', 'S'),
(3, 'DECLARACIONES', 'NU', '1380', 'D', 'Número de declaraciones', 'Aitorpen kopurua', 'Declaraciones', 'Aitorpenak', 'S'),
(4, 'IMPORTE', 'IM', '1320', 'D', 'Total de las declaraciones', 'Aitorpenen guztizkoa', 'Importe', 'Zenbatekoa', 'S');
