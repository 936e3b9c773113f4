-- Object definitions of the attached documents' library (its definitions database DAR11.MDB):
-- the three documents CONTESTACION (reply to a request), RECTIFICACION (request for
-- rectification) and RECURSO (appeal), and the row objects of their lists LST_REQ, LST_RECT and
-- LST_RECU. TAG names the window that edits a property: the checks of a window look only at the
-- properties of its tag. CONTADOR keys a property's print value ("K_" and the counter); each
-- document prints alone, the counters are kept apart all the same (reply 1-99, rectification
-- 101-199, appeal 201-299).

--@copy ../program/10_objetos.sql CREATE TABLE OBJETOS

-- The documents, their number first.
WITH docs(objeto, prefijo, base) AS (VALUES ('CONTESTACION', 'CONT_', 0), ('RECTIFICACION', 'RECT_', 100),
                                            ('RECURSO', 'RECU_', 200))
INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, OBLIGATORIO, NUM, TAG, CONTADOR, TIPO_DATO)
SELECT objeto, 1, prefijo || 'SECUENCIA', 'Número de documento', 'Agiri-zenbakia', 'LNG', 'N', 6, '', base + 1, 'ENTERO'
FROM docs;

-- The header: what the return concerns and to whom the document goes. The appeal edits it in its
-- identification window.
WITH docs(objeto, prefijo, base, ventana, orden) AS (
    VALUES ('CONTESTACION', 'CONT_', 0, 'F_CAB_REQ', 1), ('RECTIFICACION', 'RECT_', 100, 'F_CAB_REC', 1),
           ('RECURSO', 'RECU_', 200, 'F_IDENTIFICACION', 69)),
cabecera(n, campo, des_cas, des_eus, tipo, obligatorio, num, tipo_dato) AS (
    VALUES (1, 'MODELO', 'Modelo', 'Eredua', 'STR', 'N', 3, 'TEXTO'),
           (2, 'EJERCICIO', 'Ejercicio', 'Ekitaldia', 'LNG', 'S', 4, 'ENTERO'),
           (3, 'PERIODO', 'Periodo', 'Aldia', 'STR', 'S', 3, 'TEXTO'),
           (4, 'PER_DES', 'Descripción del periodo', 'Aldiaren azalpena', 'STR', 'N', 40, 'TEXTO'),
           (5, 'CONC_IMP', 'Concepto impositivo', 'Zerga-kontzeptua', 'STR', 'S', 100, 'TEXTO'),
           (6, 'ORGANO', 'Órgano', 'Organoa', 'STR', 'N', 100, 'TEXTO'))
INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, OBLIGATORIO, NUM, TAG, CONTADOR, TIPO_DATO)
SELECT objeto, orden + n, prefijo || campo, des_cas, des_eus, tipo, obligatorio, num, ventana, base + orden + n, tipo_dato
FROM docs, cabecera;

INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, OBLIGATORIO, NUM, TAG, CONTADOR, TIPO_DATO) VALUES
('CONTESTACION', 8, 'CONT_NUM_REQ', 'Número del requerimiento', 'Errekerimenduaren zenbakia', 'STR', 'S', 20, 'F_CAB_REQ', 8, 'TEXTO'),
('CONTESTACION', 9, 'CONT_CON_ALEG', 'Alegaciones', 'Alegazioak', 'STR', 'N', 65000, '', 9, 'TEXTO'),
('CONTESTACION', 10, 'CONT_CON_DOC', 'Documentación', 'Dokumentazioa', 'STR', 'N', 65000, '', 10, 'TEXTO'),
('CONTESTACION', 11, 'CONT_FIRMA_FEC', 'Lugar y fecha de firma', 'Sinadura-lekua eta -data', 'STR', 'N', 80, '', 11, 'TEXTO'),
('RECTIFICACION', 9, 'RECT_CON_ALEG', 'Alegaciones', 'Alegazioak', 'STR', 'N', 65000, '', 109, 'TEXTO'),
('RECTIFICACION', 10, 'RECT_CON_DOC', 'Documentación', 'Dokumentazioa', 'STR', 'N', 65000, '', 110, 'TEXTO'),
('RECTIFICACION', 11, 'RECT_FIRMA_FEC', 'Lugar y fecha de firma', 'Sinadura-lekua eta -data', 'STR', 'N', 80, '', 111, 'TEXTO');

-- The persons: taxpayer (appellant of an appeal) and representative, twelve values each. The
-- taxpayer's identifier, name and address are mandatory; the representative's are checked as a
-- block (an identifier once any datum is given).
WITH docs(objeto, prefijo, base, ventana, titular, titular_cas, titular_eus) AS (
    VALUES ('CONTESTACION', 'CONT_', 0, 'F_REQ_PERSONAS', 'CON', 'Contribuyente', 'Zergaduna'),
           ('RECTIFICACION', 'RECT_', 100, 'F_REC_PERSONAS', 'CON', 'Contribuyente', 'Zergaduna'),
           ('RECURSO', 'RECU_', 200, 'F_RECU_PERSONAS', 'REC', 'Recurrente', 'Errekurtsogilea')),
personas(rol, orden) AS (VALUES ('TITULAR', 20), ('REP', 40)),
claves(n, clave, des_cas, des_eus, num, obligatorio) AS (
    VALUES (1, 'NIF', 'NIF', 'IFZ', 9, 'S'),
           (2, 'NOM', 'Nombre o razón social', 'Izena edo sozietatearen izena', 100, 'S'),
           (3, 'VIA', 'Domicilio', 'Helbidea', 100, 'S'),
           (4, 'NUM', 'Número', 'Zenbakia', 10, 'N'),
           (5, 'PISO', 'Piso', 'Solairua', 5, 'N'),
           (6, 'ESC', 'Escalera', 'Eskailera', 5, 'N'),
           (7, 'PTA', 'Puerta', 'Atea', 5, 'N'),
           (8, 'CPO', 'Código postal', 'Posta-kodea', 5, 'S'),
           (9, 'MUN', 'Municipio', 'Udalerria', 50, 'S'),
           (10, 'PRO', 'Provincia', 'Probintzia', 50, 'S'),
           (11, 'TEL', 'Teléfono', 'Telefonoa', 15, 'N'),
           (12, 'EMAIL', 'Correo electrónico', 'Posta elektronikoa', 60, 'N'))
INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, OBLIGATORIO, NUM, TAG, CONTADOR, TIPO_DATO)
SELECT objeto, orden + n,
       prefijo || CASE rol WHEN 'REP' THEN 'REP' ELSE titular END || '_' || clave,
       CASE rol WHEN 'REP' THEN 'Representante' ELSE titular_cas END || ': ' || des_cas,
       CASE rol WHEN 'REP' THEN 'Ordezkaria' ELSE titular_eus END || ': ' || des_eus,
       'STR', CASE rol WHEN 'REP' THEN 'N' ELSE obligatorio END, num, ventana, base + orden + n, 'TEXTO'
FROM docs, personas, claves;

-- What only the appeal holds: the appellant's bank account, the marks of the contested act and
-- of the guarantee offered for the suspension ('S' marked, 'N' not), the act's number, amount and
-- description, the texts and the signature.
INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, OBLIGATORIO, VAL_DEF, NUM, TAG, CONTADOR, TIPO_DATO) VALUES
('RECURSO', 61, 'RECU_REC_CODENT', 'Entidad', 'Erakundea', 'STR', 'N', '', 4, 'F_RECU_PERSONAS', 261, 'TEXTO'),
('RECURSO', 62, 'RECU_REC_CODSUC', 'Sucursal', 'Sukurtsala', 'STR', 'N', '', 4, 'F_RECU_PERSONAS', 262, 'TEXTO'),
('RECURSO', 63, 'RECU_REC_DIGCON', 'Dígitos de control', 'Kontrol-digituak', 'STR', 'N', '', 2, 'F_RECU_PERSONAS', 263, 'TEXTO'),
('RECURSO', 64, 'RECU_REC_NUMCTA', 'Número de cuenta', 'Kontu-zenbakia', 'STR', 'N', '', 10, 'F_RECU_PERSONAS', 264, 'TEXTO'),
('RECURSO', 80, 'RECU_LIQ_ING_DEV', 'Liquidación a ingresar o a devolver', 'Ordaindu edo itzuli beharreko likidazioa', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 280, 'TEXTO'),
('RECURSO', 81, 'RECU_PROV_APRE', 'Providencia de apremio', 'Premiamendu-probidentzia', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 281, 'TEXTO'),
('RECURSO', 82, 'RECU_EMBARGOS', 'Embargos', 'Enbargoak', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 282, 'TEXTO'),
('RECURSO', 83, 'RECU_VALORACION', 'Valoración', 'Balorazioa', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 283, 'TEXTO'),
('RECURSO', 84, 'RECU_COMPENSA', 'Compensación', 'Konpentsazioa', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 284, 'TEXTO'),
('RECURSO', 85, 'RECU_SANCION', 'Sanción', 'Zehapena', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 285, 'TEXTO'),
('RECURSO', 86, 'RECU_OTROS', 'Otros actos', 'Beste egintza batzuk', 'STR', 'N', 'N', 1, 'F_IDENTIFICACION', 286, 'TEXTO'),
('RECURSO', 87, 'RECU_NUM_ACTO', 'Número de liquidación o expediente', 'Likidazio- edo espediente-zenbakia', 'STR', 'N', '', 20, 'F_IDENTIFICACION', 287, 'TEXTO'),
('RECURSO', 88, 'RECU_IMPORTE', 'Importe', 'Zenbatekoa', 'STR', 'N', '', 15, 'F_IDENTIFICACION', 288, 'TEXTO'),
('RECURSO', 89, 'RECU_DESCRIPCION', 'Descripción del acto', 'Egintzaren azalpena', 'STR', 'N', '', 100, 'F_IDENTIFICACION', 289, 'TEXTO'),
('RECURSO', 90, 'RECU_DEPOSITO', 'Depósito de dinero o valores públicos', 'Diru edo balore publikoen gordailua', 'STR', 'N', 'N', 1, 'F_SOL_SUSPENSION', 290, 'TEXTO'),
('RECURSO', 91, 'RECU_AVAL', 'Aval o fianza', 'Abala edo fidantza', 'STR', 'N', 'N', 1, 'F_SOL_SUSPENSION', 291, 'TEXTO'),
('RECURSO', 92, 'RECU_FIANZA', 'Fianza', 'Fidantza', 'STR', 'N', 'N', 1, 'F_SOL_SUSPENSION', 292, 'TEXTO'),
('RECURSO', 93, 'RECU_SEGURO', 'Seguro de caución', 'Kauzio-asegurua', 'STR', 'N', 'N', 1, 'F_SOL_SUSPENSION', 293, 'TEXTO'),
('RECURSO', 95, 'RECU_ALEGACION', 'Alegaciones', 'Alegazioak', 'STR', 'N', '', 65000, '', 295, 'TEXTO'),
('RECURSO', 96, 'RECU_DOC', 'Documentación', 'Dokumentazioa', 'STR', 'N', '', 65000, '', 296, 'TEXTO'),
('RECURSO', 97, 'RECU_FIRMA_FEC', 'Lugar y fecha de firma', 'Sinadura-lekua eta -data', 'STR', 'N', '', 80, '', 297, 'TEXTO');

-- The rows of the document lists, in the grid's column order: the sequence number is the seventh
-- (the column the list selects again after a reload), the period in both languages fifth and sixth.
WITH listas(objeto) AS (VALUES ('LST_REQ'), ('LST_RECT'), ('LST_RECU')),
campos(n, campo, des_cas, des_eus, tipo, num, tipo_dato) AS (
    VALUES (1, 'NIF', 'NIF', 'IFZ', 'STR', 9, 'TEXTO'),
           (2, 'NOMBRE', 'Nombre o razón social', 'Izena edo sozietatearen izena', 'STR', 100, 'TEXTO'),
           (3, 'CONC_IMP', 'Concepto impositivo', 'Zerga-kontzeptua', 'STR', 100, 'TEXTO'),
           (4, 'EJERCICIO', 'Ejercicio', 'Ekitaldia', 'LNG', 4, 'ENTERO'),
           (5, 'PER_DES_CAS', 'Periodo', 'Aldia', 'STR', 40, 'TEXTO'),
           (6, 'PER_DES_EUS', 'Periodo', 'Aldia', 'STR', 40, 'TEXTO'),
           (7, 'SECUENCIA', 'Número', 'Zenbakia', 'LNG', 6, 'ENTERO'),
           (8, 'MODELO', 'Modelo', 'Eredua', 'STR', 3, 'TEXTO'))
INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, NUM, CONTADOR, TIPO_DATO)
SELECT objeto, n, campo, des_cas, des_eus, tipo, num, n, tipo_dato FROM listas, campos;
