-- Screen tables of the attached documents' windows, as the screens manager reads them: formats,
-- bindings of controls to properties and captions (see the program database's screen tables).
--@copy ../program/60_pantallas.sql CREATE TABLE INTERFACES_PAN_FORMATOS

--@copy ../program/60_pantallas.sql CREATE TABLE INTERFACES_PAN

--@copy ../program/60_pantallas.sql CREATE TABLE DEFINICIONES_PAN

--@copy ../program/60_pantallas.sql INSERT INTO INTERFACES_PAN_FORMATOS
