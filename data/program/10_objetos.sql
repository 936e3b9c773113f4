-- Object definitions: the business objects and their typed properties.
-- OBJETOS is read by the main program (taxpayer, return and the filing run's extras); MI_OBJETOS by
-- the print module, which adds the computed print values and the internet filing sheet.
-- Counters (CONTADOR) key the print and file collections: they are unique across the objects that
-- one program merges into one collection. DECLARANTE 1-19, DEC130 20-99, OTROS 100-299, XMLIMP 300-.
-- Box numbers (PARTIDA) are the lines of the official form.

CREATE TABLE OBJETOS (
    OBJETO TEXT NOT NULL COLLATE NOCASE,
    ORDEN INTEGER NOT NULL,
    CAMPO TEXT NOT NULL COLLATE NOCASE,
    DES_CAS TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DES_EUS TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TIPO TEXT NOT NULL COLLATE NOCASE CHECK (TIPO IN ('CUR', 'LNG', 'BOO', 'STR')),
    OBLIGATORIO TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    VAL_DEF TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    NUM INTEGER NOT NULL DEFAULT 0,
    TAG TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    CONTADOR INTEGER NOT NULL DEFAULT 0,
    PARTIDA INTEGER,
    SUBPARTIDA TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TIPO_DATO TEXT NOT NULL COLLATE NOCASE,
    DECIMALES INTEGER,
    TIPO_EXT TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LON_EXT INTEGER NOT NULL DEFAULT 0,
    TIPO_SAL TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LON_SAL INTEGER NOT NULL DEFAULT 0,
    ADMITE_NEG TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    CONTADOR_ALTERNATIVO INTEGER NOT NULL DEFAULT 0,
    MODALIDAD TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    VAR_XML TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PRIMARY KEY (OBJETO, CAMPO),
    UNIQUE (OBJETO, ORDEN)
);
-- A box number belongs to one property of the whole table.
CREATE UNIQUE INDEX OBJETOS_PARTIDA ON OBJETOS (PARTIDA) WHERE PARTIDA IS NOT NULL AND PARTIDA <> 0;

CREATE TABLE MI_OBJETOS (
    OBJETO TEXT NOT NULL COLLATE NOCASE,
    ORDEN INTEGER NOT NULL,
    CAMPO TEXT NOT NULL COLLATE NOCASE,
    DES_CAS TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DES_EUS TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TIPO TEXT NOT NULL COLLATE NOCASE CHECK (TIPO IN ('CUR', 'LNG', 'BOO', 'STR')),
    OBLIGATORIO TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    VAL_DEF TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    NUM INTEGER NOT NULL DEFAULT 0,
    TAG TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    CONTADOR INTEGER NOT NULL DEFAULT 0,
    PARTIDA INTEGER,
    SUBPARTIDA TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TIPO_DATO TEXT NOT NULL COLLATE NOCASE,
    DECIMALES INTEGER,
    TIPO_EXT TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LON_EXT INTEGER NOT NULL DEFAULT 0,
    TIPO_SAL TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LON_SAL INTEGER NOT NULL DEFAULT 0,
    ADMITE_NEG TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    CONTADOR_ALTERNATIVO INTEGER NOT NULL DEFAULT 0,
    MODALIDAD TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    VAR_XML TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PRIMARY KEY (OBJETO, CAMPO),
    UNIQUE (OBJETO, ORDEN)
);
-- A box number belongs to one property of the whole table.
CREATE UNIQUE INDEX MI_OBJETOS_PARTIDA ON MI_OBJETOS (PARTIDA) WHERE PARTIDA IS NOT NULL AND PARTIDA <> 0;

-- DECLARANTE
INSERT INTO OBJETOS VALUES
('DECLARANTE', 10, 'NIF', 'NIF', 'IFZ', 'STR', 'S', '', 9, '', 1, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DECLARANTE', 20, 'NOMBRE', 'Apellidos y nombre o razón social', 'Abizenak eta izena edo sozietatearen izena', 'STR', 'S', '', 60, '', 2, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DECLARANTE', 30, 'DOMICILIO', 'Domicilio', 'Helbidea', 'STR', 'N', '', 40, '', 3, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DECLARANTE', 40, 'MUNICIPIO', 'Municipio', 'Udalerria', 'STR', 'N', '', 30, '', 4, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DECLARANTE', 50, 'COD_POSTAL', 'Código postal', 'Posta-kodea', 'STR', 'N', '', 5, '', 5, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DECLARANTE', 60, 'PROVINCIA', 'Provincia', 'Probintzia', 'STR', 'N', '', 20, '', 6, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DECLARANTE', 70, 'TELEFONO', 'Teléfono', 'Telefonoa', 'STR', 'N', '', 9, '', 7, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DECLARANTE', 80, 'ENTIDAD', 'Entidad', 'Entitatea', 'STR', 'N', '', 4, '', 8, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DECLARANTE', 90, 'SUCURSAL', 'Sucursal', 'Sukurtsala', 'STR', 'N', '', 4, '', 9, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DECLARANTE', 100, 'DC', 'Dígito de control', 'Kontrol-digitua', 'STR', 'N', '', 2, '', 10, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DECLARANTE', 110, 'CUENTA', 'Número de cuenta', 'Kontu-zenbakia', 'STR', 'N', '', 10, '', 11, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', '');

-- DEC130
INSERT INTO OBJETOS VALUES
('DEC130', 10, 'EJERCICIO', 'Ejercicio', 'Ekitaldia', 'LNG', 'S', '', 4, '', 20, NULL, '', 'ENTERO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 20, 'PERIODO', 'Periodo', 'Aldia', 'STR', 'S', '', 2, '', 21, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 30, 'CONTADOR', 'Número de declaración', 'Aitorpen-zenbakia', 'LNG', 'N', '', 10, '', 22, NULL, '', 'ENTERO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 40, 'DES_PERIODO', 'Descripción del periodo', 'Aldiaren azalpena', 'STR', 'N', '', 40, '', 0, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 50, 'IDIOMA', 'Idioma', 'Hizkuntza', 'STR', 'N', 'C', 1, '', 23, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 60, 'COMPLEMENTARIA', 'Complementaria', 'Osagarria', 'BOO', 'N', '', 1, '', 24, NULL, '', 'LOGICO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 70, 'GP1_RENDIMIENTO', 'Rendimiento, régimen general', 'Etekina, araubide orokorra', 'CUR', 'N', '', 15, '', 30, 1, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 80, 'GP1_PORCENTAJE', 'Porcentaje, régimen general', 'Ehunekoa, araubide orokorra', 'CUR', 'N', '5', 5, '%', 31, NULL, '', 'PORCENTAJE', 2, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 90, 'GP1_IMPORTE_PF', 'Importe del pago fraccionado, régimen general', 'Zatikako ordainketaren zenbatekoa, araubide orokorra', 'CUR', 'N', '', 15, 'PROTEGIDO', 32, 2, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 100, 'GP1_RETENCION', 'Retenciones e ingresos a cuenta, régimen general', 'Atxikipenak eta konturako sarrerak, araubide orokorra', 'CUR', 'N', '', 15, '', 33, 3, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'N', 0, '', ''),
('DEC130', 110, 'GP1_CUOTA', 'Cuota, régimen general', 'Kuota, araubide orokorra', 'CUR', 'N', '', 15, 'PROTEGIDO', 34, 4, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 120, 'GP1_ANIO', 'Año del rendimiento, régimen general', 'Etekinaren urtea, araubide orokorra', 'LNG', 'N', '', 4, 'PROTEGIDO', 35, NULL, '', 'ENTERO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 130, 'GP2_RENDIMIENTO', 'Rendimiento, estimación directa', 'Etekina, zuzeneko zenbatespena', 'CUR', 'N', '', 15, '', 36, 9, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 140, 'GP2_PORCENTAJE', 'Porcentaje, estimación directa', 'Ehunekoa, zuzeneko zenbatespena', 'CUR', 'N', '20', 5, '%', 37, NULL, '', 'PORCENTAJE', 2, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 150, 'GP2_IMPORTE_PF', 'Importe del pago fraccionado, estimación directa', 'Zatikako ordainketaren zenbatekoa, zuzeneko zenbatespena', 'CUR', 'N', '', 15, 'PROTEGIDO', 38, 10, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 160, 'GP2_RETENCION', 'Retenciones e ingresos a cuenta, estimación directa', 'Atxikipenak eta konturako sarrerak, zuzeneko zenbatespena', 'CUR', 'N', '', 15, '', 39, 11, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'N', 0, '', ''),
('DEC130', 170, 'GP2_CUOTA', 'Cuota, estimación directa', 'Kuota, zuzeneko zenbatespena', 'CUR', 'N', '', 15, 'PROTEGIDO', 40, 12, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 180, 'GP4_RENDIMIENTO', 'Rendimiento, estimación objetiva', 'Etekina, zeharkako zenbatespena', 'CUR', 'N', '', 15, '', 41, 13, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 190, 'GP4_PORCENTAJE', 'Porcentaje, estimación objetiva', 'Ehunekoa, zeharkako zenbatespena', 'CUR', 'N', '5', 5, '%', 42, NULL, '', 'PORCENTAJE', 2, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 200, 'GP4_IMPORTE_PF', 'Importe del pago fraccionado, estimación objetiva', 'Zatikako ordainketaren zenbatekoa, zeharkako zenbatespena', 'CUR', 'N', '', 15, 'PROTEGIDO', 43, 14, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 210, 'GP4_RETENCION', 'Retenciones e ingresos a cuenta, estimación objetiva', 'Atxikipenak eta konturako sarrerak, zeharkako zenbatespena', 'CUR', 'N', '', 15, '', 44, 29, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'N', 0, '', ''),
('DEC130', 220, 'GP4_CUOTA', 'Cuota, estimación objetiva', 'Kuota, zeharkako zenbatespena', 'CUR', 'N', '', 15, 'PROTEGIDO', 45, 30, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 230, 'GP5_RENDIMIENTO', 'Rendimiento, actividades agrícolas, ganaderas, forestales y pesqueras', 'Etekina, nekazaritza, abeltzaintza, basogintza eta arrantza jarduerak', 'CUR', 'N', '', 15, '', 46, 5, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 240, 'GP5_PORCENTAJE', 'Porcentaje, actividades agrícolas, ganaderas, forestales y pesqueras', 'Ehunekoa, nekazaritza, abeltzaintza, basogintza eta arrantza jarduerak', 'CUR', 'N', '2', 5, '%', 47, NULL, '', 'PORCENTAJE', 2, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 250, 'GP5_IMPORTE_PF', 'Importe del pago fraccionado, actividades agrícolas, ganaderas, forestales y pesqueras', 'Zatikako ordainketaren zenbatekoa, nekazaritza, abeltzaintza, basogintza eta arrantza jarduerak', 'CUR', 'N', '', 15, 'PROTEGIDO', 48, 6, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 260, 'GP5_RETENCION', 'Retenciones e ingresos a cuenta, actividades agrícolas, ganaderas, forestales y pesqueras', 'Atxikipenak eta konturako sarrerak, nekazaritza, abeltzaintza, basogintza eta arrantza jarduerak', 'CUR', 'N', '', 15, '', 49, 7, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'N', 0, '', ''),
('DEC130', 270, 'GP5_CUOTA', 'Cuota, actividades agrícolas, ganaderas, forestales y pesqueras', 'Kuota, nekazaritza, abeltzaintza, basogintza eta arrantza jarduerak', 'CUR', 'N', '', 15, 'PROTEGIDO', 50, 8, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 280, 'GP7_RENDIMIENTO', 'Rendimiento, rendimiento negativo, general', 'Etekina, etekin negatiboa, orokorra', 'CUR', 'N', '', 15, '', 51, 15, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 290, 'GP7_PORCENTAJE', 'Porcentaje, rendimiento negativo, general', 'Ehunekoa, etekin negatiboa, orokorra', 'CUR', 'N', '0.5', 5, '%', 52, NULL, '', 'PORCENTAJE', 2, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 300, 'GP7_IMPORTE_PF', 'Importe del pago fraccionado, rendimiento negativo, general', 'Zatikako ordainketaren zenbatekoa, etekin negatiboa, orokorra', 'CUR', 'N', '', 15, 'PROTEGIDO', 53, 16, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 310, 'GP7_RETENCION', 'Retenciones e ingresos a cuenta, rendimiento negativo, general', 'Atxikipenak eta konturako sarrerak, etekin negatiboa, orokorra', 'CUR', 'N', '', 15, '', 54, 17, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'N', 0, '', ''),
('DEC130', 320, 'GP7_CUOTA', 'Cuota, rendimiento negativo, general', 'Kuota, etekin negatiboa, orokorra', 'CUR', 'N', '', 15, 'PROTEGIDO', 55, 18, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 330, 'GP8_RENDIMIENTO', 'Rendimiento, rendimiento negativo, mayoristas', 'Etekina, etekin negatiboa, handizkariak', 'CUR', 'N', '', 15, '', 56, 19, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 340, 'GP8_PORCENTAJE', 'Porcentaje, rendimiento negativo, mayoristas', 'Ehunekoa, etekin negatiboa, handizkariak', 'CUR', 'N', '0.25', 5, '%', 57, NULL, '', 'PORCENTAJE', 2, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 350, 'GP8_IMPORTE_PF', 'Importe del pago fraccionado, rendimiento negativo, mayoristas', 'Zatikako ordainketaren zenbatekoa, etekin negatiboa, handizkariak', 'CUR', 'N', '', 15, 'PROTEGIDO', 58, 20, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'S', 0, '', ''),
('DEC130', 360, 'GP3_ANIO', 'Año del rendimiento negativo', 'Etekin negatiboaren urtea', 'LNG', 'N', '', 4, '', 59, NULL, '', 'ENTERO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 370, 'GP10_TOTAL', 'Total pago fraccionado', 'Zatikako ordainketa guztira', 'CUR', 'N', '', 15, 'PROTEGIDO', 60, 28, '', 'IMPORTE', 2, 'P00IM', 16, '', 0, 'N', 0, '', ''),
('DEC130', 380, 'DEUDA', 'Reconocimiento de deuda', 'Zorraren aitorpena', 'STR', 'N', 'N', 1, '', 80, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 390, 'APLAZAMIENTO', 'Solicitud de aplazamiento', 'Geroratze-eskaera', 'STR', 'N', 'N', 1, '', 81, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 400, 'ENTIDAD', 'Entidad', 'Entitatea', 'STR', 'N', '', 4, '', 82, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 410, 'SUCURSAL', 'Sucursal', 'Sukurtsala', 'STR', 'N', '', 4, '', 83, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 420, 'DC', 'Dígito de control', 'Kontrol-digitua', 'STR', 'N', '', 2, '', 84, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 430, 'CUENTA', 'Número de cuenta', 'Kontu-zenbakia', 'STR', 'N', '', 10, '', 85, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', '');

-- OTROS
INSERT INTO OBJETOS VALUES
('OTROS', 10, 'MODELO', 'Modelo', 'Eredua', 'STR', 'N', '130', 3, '', 100, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 20, 'LOCALIDAD', 'Localidad', 'Herria', 'STR', 'N', '', 30, '', 101, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 30, 'DIA', 'Día', 'Eguna', 'STR', 'N', '', 2, '', 102, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 40, 'MES', 'Mes', 'Hilabetea', 'STR', 'N', '', 2, '', 103, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 50, 'ANYO', 'Año', 'Urtea', 'STR', 'N', '', 4, '', 104, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 60, 'REFERENCIA', 'Referencia', 'Erreferentzia', 'STR', 'N', '', 13, '', 105, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 70, 'PIE_PAG', 'Pie de página', 'Orri-oina', 'STR', 'N', '', 80, '', 106, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', '');

-- The print module reads the taxpayer and the return as the main program writes them (the same
-- rows, in the same order), and more.
INSERT INTO MI_OBJETOS SELECT * FROM OBJETOS WHERE OBJETO IN ('DECLARANTE', 'DEC130') ORDER BY rowid;

-- DEC130
INSERT INTO MI_OBJETOS VALUES
('DEC130', 440, 'MODELO', 'Modelo', 'Eredua', 'STR', 'N', '', 3, '', 90, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 450, 'DIA', 'Día', 'Eguna', 'STR', 'N', '', 2, '', 91, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 460, 'MES', 'Mes', 'Hilabetea', 'STR', 'N', '', 2, '', 92, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 470, 'ANYO', 'Año', 'Urtea', 'STR', 'N', '', 4, '', 93, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 480, 'LOCALIDAD', 'Localidad', 'Herria', 'STR', 'N', '', 30, '', 94, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 490, 'SELLO', 'Sello', 'Zigilua', 'STR', 'N', '', 20, '', 95, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('DEC130', 500, 'IMP_FECHA', 'Fecha', 'Data', 'STR', 'N', '', 12, '', 96, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', '');

-- OTROS
INSERT INTO MI_OBJETOS VALUES
('OTROS', 10, 'IMP_REFERENCIA', 'Referencia', 'Erreferentzia', 'STR', 'N', '', 13, '', 200, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 20, 'VERSION', 'Versión del programa', 'Programaren bertsioa', 'STR', 'N', '', 20, '', 201, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 30, 'EJER_PREIMP', 'Ejercicio del impreso', 'Inprimakiaren ekitaldia', 'STR', 'N', '', 2, '', 202, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 40, 'PDF_TIPO_ENTRADA', 'Tipo de entrada', 'Sarrera mota', 'STR', 'N', '', 1, '', 203, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 50, 'PDF_FEC_INGRESO_8', 'Fecha de ingreso (8)', 'Sarrera-data (8)', 'STR', 'N', '', 8, '', 204, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 60, 'PDF_FEC_INGRESO_6', 'Fecha de ingreso (6)', 'Sarrera-data (6)', 'STR', 'N', '', 6, '', 205, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 70, 'PDF_TIPO_OPERACION', 'Tipo de operación', 'Eragiketa mota', 'STR', 'N', '', 1, '', 206, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 80, 'PDF_ORIGEN_PDF', 'Origen del PDF', 'PDFaren jatorria', 'STR', 'N', '', 1, '', 207, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 90, 'PDF_ORIGEN_GRAB', 'Origen de la grabación', 'Grabazioaren jatorria', 'STR', 'N', '', 1, '', 208, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 100, 'ETIQUETA', 'Etiqueta de origen', 'Jatorriaren etiketa', 'STR', 'N', '', 1, '', 209, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 110, 'DAT_PDF', 'Datos PDF', 'PDF datuak', 'STR', 'N', '', 1, '', 210, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 120, 'LEIDO_PDF', 'Leído PDF', 'PDF irakurria', 'STR', 'N', '', 1, '', 211, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 130, 'PDF_EJERCICIO_GB', 'Ejercicio (2)', 'Ekitaldia (2)', 'STR', 'N', '', 2, '', 212, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 140, 'PDF_CAJA', 'Caja', 'Kutxa', 'STR', 'N', '', 8, '', 213, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 150, 'IMP_LIT_PERIODO', 'Literal del periodo', 'Aldiaren literala', 'STR', 'N', '', 40, '', 214, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 160, 'IMP_LIT_APLA_DEUDA', 'Literal de aplazamiento o deuda', 'Geroratze edo zorraren literala', 'STR', 'N', '', 60, '', 215, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 170, 'IMP_LIT_COMPLEMENTARIA', 'Literal de complementaria', 'Osagarriaren literala', 'STR', 'N', '', 14, '', 216, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 180, 'IMP_TELEFONO', 'Teléfono', 'Telefonoa', 'STR', 'N', '', 9, '', 217, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 190, 'XML_IMP_TOT', 'Importe total', 'Zenbateko osoa', 'STR', 'N', '', 20, '', 218, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 200, 'PIE_PAG', 'Pie de página', 'Orri-oina', 'STR', 'N', '', 80, '', 219, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 210, 'CUENTA_COMPLETA', 'Cuenta completa', 'Kontu osoa', 'STR', 'N', '', 20, '', 220, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 220, 'DOMIC_PDF', 'Domiciliación', 'Helbideratzea', 'STR', 'N', '', 1, '', 221, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 230, 'PDF_RESULTADO', 'Resultado', 'Emaitza', 'CUR', 'N', '', 15, '', 222, NULL, '', 'IMPORTE', 2, '', 0, '', 0, 'S', 0, '', ''),
('OTROS', 240, 'TELEFONO_PDF', 'Teléfono (número)', 'Telefonoa (zenbakia)', 'LNG', 'N', '', 10, '', 223, NULL, '', 'ENTERO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 250, 'PDF_VERSION', 'Versión', 'Bertsioa', 'LNG', 'N', '', 10, '', 224, NULL, '', 'ENTERO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 260, 'PDF_SUBVERSION', 'Subversión', 'Azpibertsioa', 'LNG', 'N', '', 10, '', 225, NULL, '', 'ENTERO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 270, 'XML_RDO_XML', 'Código de resultado', 'Emaitzaren kodea', 'LNG', 'N', '', 10, '', 226, NULL, '', 'ENTERO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 280, 'XML_FP_XML', 'Forma de pago', 'Ordainketa modua', 'LNG', 'N', '', 10, '', 227, NULL, '', 'ENTERO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 290, 'APLAZAM', 'Solicitud de aplazamiento', 'Geroratze-eskaera', 'BOO', 'N', '', 1, '', 228, NULL, '', 'LOGICO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 300, 'DEUDA', 'Reconocimiento de deuda', 'Zorraren aitorpena', 'BOO', 'N', '', 1, '', 229, NULL, '', 'LOGICO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 310, 'COMPLEM', 'Complementaria', 'Osagarria', 'BOO', 'N', '', 1, '', 230, NULL, '', 'LOGICO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 320, 'CB_BMP_IDENTIFICACION', 'Imagen del código de identificación', 'Identifikazio-kodearen irudia', 'STR', 'N', '', 255, '', 231, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 330, 'PDF_BMP_01', 'Imagen PDF417 1', 'PDF417 irudia 1', 'STR', 'N', '', 255, '', 232, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 340, 'PDF_BMP_02', 'Imagen PDF417 2', 'PDF417 irudia 2', 'STR', 'N', '', 255, '', 233, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 350, 'PDF_BMP_03', 'Imagen PDF417 3', 'PDF417 irudia 3', 'STR', 'N', '', 255, '', 234, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 360, 'PDF_BMP_04', 'Imagen PDF417 4', 'PDF417 irudia 4', 'STR', 'N', '', 255, '', 235, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 370, 'PDF_BMP_05', 'Imagen PDF417 5', 'PDF417 irudia 5', 'STR', 'N', '', 255, '', 236, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 380, 'PDF_BMP_06', 'Imagen PDF417 6', 'PDF417 irudia 6', 'STR', 'N', '', 255, '', 237, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 390, 'PDF_BMP_07', 'Imagen PDF417 7', 'PDF417 irudia 7', 'STR', 'N', '', 255, '', 238, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 400, 'PDF_BMP_08', 'Imagen PDF417 8', 'PDF417 irudia 8', 'STR', 'N', '', 255, '', 239, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', '');

-- XMLIMP
INSERT INTO MI_OBJETOS VALUES
('XMLIMP', 10, 'XML_SELLOHOJA', 'Sello de la hoja', 'Orriaren zigilua', 'STR', 'N', '', 20, '', 300, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('XMLIMP', 20, 'XML_IDIOMA', 'Idioma', 'Hizkuntza', 'STR', 'N', '', 1, '', 301, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('XMLIMP', 30, 'XML_MODELO', 'Modelo', 'Eredua', 'STR', 'N', '', 3, '', 302, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', 'modelo'),
('XMLIMP', 40, 'XML_EJERCICIO', 'Ejercicio', 'Ekitaldia', 'LNG', 'N', '', 4, '', 313, NULL, '', 'ENTERO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('XMLIMP', 50, 'XML_PERIODO', 'Periodo', 'Aldia', 'STR', 'N', '', 40, '', 303, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', 'periodo'),
('XMLIMP', 60, 'XML_NIF', 'NIF', 'IFZ', 'STR', 'N', '', 9, '', 304, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', 'nif'),
('XMLIMP', 70, 'XML_NOMBRE', 'Nombre', 'Izena', 'STR', 'N', '', 60, '', 305, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', 'nombre'),
('XMLIMP', 80, 'XML_COD_PERIODO', 'Código de periodo', 'Aldiaren kodea', 'STR', 'N', '', 1, '', 306, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('XMLIMP', 90, 'XML_ORIGEN', 'Origen', 'Jatorria', 'STR', 'N', '', 8, '', 307, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('XMLIMP', 100, 'XML_RESULTADO', 'Resultado', 'Emaitza', 'STR', 'N', '', 20, '', 308, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', 'resultado'),
('XMLIMP', 110, 'XML_TIPO_RESULTADO', 'Tipo de resultado', 'Emaitza mota', 'STR', 'N', '', 1, '', 309, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('XMLIMP', 120, 'XML_FORMA_PAGO', 'Forma de pago', 'Ordainketa modua', 'STR', 'N', '', 60, '', 310, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', 'forma_pago'),
('XMLIMP', 130, 'XML_SELLO', 'Sello', 'Zigilua', 'STR', 'N', '', 40, '', 311, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', 'sello'),
('XMLIMP', 140, 'XML_NOM_FIC_AJUSTADO', 'Nombre de fichero', 'Fitxategiaren izena', 'STR', 'N', '', 60, '', 312, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', '');
