-- Code lists the main program loads at start-up besides the error list: the periods of a return
-- and the months, each code with its Spanish and Basque text. Codes are texts and sort as texts;
-- the four quarters come first, in order.

CREATE TABLE LISTA_PERIODOS (
    CODIGO TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    TXTCAS TEXT COLLATE NOCASE NOT NULL,
    TXTEUS TEXT COLLATE NOCASE NOT NULL
);

INSERT INTO LISTA_PERIODOS (CODIGO, TXTCAS, TXTEUS) VALUES
    ('1T', 'Primer trimestre', 'Lehen hiruhilekoa'),
    ('2T', 'Segundo trimestre', 'Bigarren hiruhilekoa'),
    ('3T', 'Tercer trimestre', 'Hirugarren hiruhilekoa'),
    ('4T', 'Cuarto trimestre', 'Laugarren hiruhilekoa');

CREATE TABLE LISTA_MESES (
    CODIGO  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    TXT_CAS TEXT COLLATE NOCASE NOT NULL,
    TXT_EUS TEXT COLLATE NOCASE NOT NULL
);

INSERT INTO LISTA_MESES (CODIGO, TXT_CAS, TXT_EUS) VALUES
    ('01', 'Enero', 'Urtarrila'),
    ('02', 'Febrero', 'Otsaila'),
    ('03', 'Marzo', 'Martxoa'),
    ('04', 'Abril', 'Apirila'),
    ('05', 'Mayo', 'Maiatza'),
    ('06', 'Junio', 'Ekaina'),
    ('07', 'Julio', 'Uztaila'),
    ('08', 'Agosto', 'Abuztua'),
    ('09', 'Septiembre', 'Iraila'),
    ('10', 'Octubre', 'Urria'),
    ('11', 'Noviembre', 'Azaroa'),
    ('12', 'Diciembre', 'Abendua');
