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
         'Aitorpenak ez du zeroz bestelako zenbatekorik', 'AVISO', 90),
    -- What the print module refuses, found by the filing run before it starts the module.
    (12, 'Para presentar la declaración, los apellidos y nombre del declarante deben tener al menos tres palabras',
         'Aitorpena aurkezteko, aitortzailearen abizenek eta izenak gutxienez hiru hitz izan behar dituzte',
         'GRAVE', 41),
    (13, 'Para presentar la declaración, los apellidos y nombre de un declarante extranjero deben tener al menos dos palabras',
         'Aitorpena aurkezteko, atzerriko aitortzaile baten abizenek eta izenak gutxienez bi hitz izan behar dituzte',
         'GRAVE', 42),
    (6,  'El periodo de la declaración debe ser un trimestre del 1 al 4',
         'Aitorpenaren aldiak 1etik 4rako hiruhileko bat izan behar du', 'GRAVE', 61),
    (121, 'El año indicado debe ser dos años anterior al ejercicio',
          'Adierazitako urteak ekitaldia baino bi urte lehenagokoa izan behar du', 'GRAVE', 62),
    (122, 'Para presentar la declaración, el porcentaje debe estar entre su mínimo y 100',
          'Aitorpena aurkezteko, ehunekoak bere gutxienekoaren eta 100en artean egon behar du', 'GRAVE', 71),
    (120, 'Los importes de las casillas de la declaración no cuadran en esta casilla',
          'Aitorpenaren laukietako zenbatekoak ez datoz bat lauki honetan', 'GRAVE', 91),
    (25, 'Los dígitos de control de la cuenta de domiciliación no son correctos',
         'Helbideratze-kontuaren kontrol-digituak ez dira zuzenak', 'GRAVE', 92),
    (163, 'En la presentación por internet sin domiciliación el importe no puede superar 99.999.999,99',
          'Helbideratzerik gabeko Interneteko aurkezpenean zenbatekoak ezin du 99.999.999,99 gainditu', 'GRAVE', 93),
    (165, 'El total de la declaración no cabe en el código de barras: no puede superar 9.999.999.999,99',
          'Aitorpenaren guztizkoa ez da barra-kodean sartzen: ezin du 9.999.999.999,99 gainditu', 'GRAVE', 95),
    (203, 'Una declaración con aplazamiento o reconocimiento de deuda no se puede presentar por internet',
          'Gerorapena edo zor-onarpena duen aitorpena ezin da Internet bidez aurkeztu', 'GRAVE', 94);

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
