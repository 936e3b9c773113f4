-- Error definitions of the main program's validations and the objects they refer to.
-- TIPO: "GRAVE" stops the operation, "AVISO" asks whether to go on, "MENSAJE" only informs.
-- ORDEN sets which error of one field is shown first.

CREATE TABLE LISTA_ERRORES (
    CODIGO  INTEGER NOT NULL PRIMARY KEY,
    TXT_CAS TEXT COLLATE NOCASE NOT NULL,
    TXT_EUS TEXT COLLATE NOCASE NOT NULL,
    TIPO    TEXT COLLATE NOCASE NOT NULL,
    ORDEN   INTEGER NOT NULL
);

INSERT INTO LISTA_ERRORES (CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN) VALUES
    (1,  'Dato obligatorio sin cumplimentar',
         'Derrigorrezko datua bete gabe dago', 'GRAVE', 10),
    (7,  'El NIF no es correcto',
         'IFZ ez da zuzena', 'GRAVE', 20),
    (8,  'El NIF no corresponde a una persona física',
         'IFZ ez dagokio pertsona fisiko bati', 'GRAVE', 30),
    (3,  'El nombre debe contener los apellidos y el nombre del declarante',
         'Izenak aitortzailearen abizenak eta izena izan behar ditu', 'AVISO', 40),
    (9,  'Los dígitos de control de la cuenta bancaria no son correctos',
         'Banku-kontuaren kontrol-digituak ez dira zuzenak', 'GRAVE', 50),
    (16, 'El importe supera el máximo que admite la casilla',
         'Zenbatekoak laukiak onartzen duen gehienekoa gainditzen du', 'GRAVE', 60),
    (4,  'El porcentaje no puede ser superior a 100',
         'Ehunekoa ezin da 100 baino handiagoa izan', 'GRAVE', 70),
    (2,  'El porcentaje es inferior al establecido con carácter general',
         'Ehunekoa orokorrean ezarritakoa baino txikiagoa da', 'AVISO', 80),
    (18, 'La declaración no tiene ningún importe distinto de cero',
         'Aitorpenak ez du zeroz bestelako zenbatekorik', 'AVISO', 90);

-- Objects that errors name, in the order their errors are shown: the taxpayer before the return.
CREATE TABLE MAESTRO_OBJETOS (
    OBJETO  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    DES_CAS TEXT COLLATE NOCASE NOT NULL,
    DES_EUS TEXT COLLATE NOCASE NOT NULL,
    ORDEN   INTEGER NOT NULL
);

INSERT INTO MAESTRO_OBJETOS (OBJETO, DES_CAS, DES_EUS, ORDEN) VALUES
    ('DECLARANTE', 'Declarante', 'Aitortzailea', 1),
    ('DEC130', 'Declaración modelo 130', '130 ereduko aitorpena', 2);
