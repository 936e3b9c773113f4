-- The periods the documents offer: VALOR is the period's code ("0" the year, "1" to "4" the
-- quarters, the months by a code that is not a number), ORDEN its number, which is what a
-- document stores, and its texts in both languages.
CREATE TABLE LISTA_PERIODOS (
    VALOR  TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    ORDEN  INTEGER NOT NULL UNIQUE,
    TXTCAS TEXT NOT NULL COLLATE NOCASE,
    TXTEUS TEXT NOT NULL COLLATE NOCASE
);
INSERT INTO LISTA_PERIODOS (VALOR, ORDEN, TXTCAS, TXTEUS) VALUES
('1', 1, 'Primer trimestre', 'Lehen hiruhilekoa'),
('2', 2, 'Segundo trimestre', 'Bigarren hiruhilekoa'),
('3', 3, 'Tercer trimestre', 'Hirugarren hiruhilekoa'),
('4', 4, 'Cuarto trimestre', 'Laugarren hiruhilekoa'),
('ENE', 5, 'Enero', 'Urtarrila'),
('FEB', 6, 'Febrero', 'Otsaila'),
('MAR', 7, 'Marzo', 'Martxoa'),
('ABR', 8, 'Abril', 'Apirila'),
('MAY', 9, 'Mayo', 'Maiatza'),
('JUN', 10, 'Junio', 'Ekaina'),
('JUL', 11, 'Julio', 'Uztaila'),
('AGO', 12, 'Agosto', 'Abuztua'),
('SEP', 13, 'Septiembre', 'Iraila'),
('OCT', 14, 'Octubre', 'Urria'),
('NOV', 15, 'Noviembre', 'Azaroa'),
('DIC', 16, 'Diciembre', 'Abendua'),
('0', 17, 'Anual', 'Urtekoa');
