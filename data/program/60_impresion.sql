-- Print definitions of the print module: document "130" with its pages, fields and lists, the
-- box master table the fields join, and the print engine's own messages.
--
-- Document "130" registers the marks ADM and NET, which choose the pages of each copy:
--   13001  administration copy          ADM=S   (the only page with the PDF417 picture)
--   13011  taxpayer copy                NET=N
--   13021  taxpayer copy of an internet run, whose pages go into the internet filing file: NET=S
--   13002  internet filing sheet of one return, no mark
--   13003  header of the sheet of two or more returns, no mark, ESPECIAL 'C'
--   13004  list of those returns, no mark, ESPECIAL 'L', with the list LISTADO_INTERNET
--   13005  annex page of that list (ANEXO 'A'), where the rows that do not fit continue
-- Page images are the base names in FIC_CAS / FIC_EUS (upper case), drawn as SVG or PNG files of
-- the images folder. Positions are twips from the top-left corner of an A4 portrait page
-- (11906 x 16838). Field counters (CONTADORPARTIDA) are those of MI_OBJETOS: the print data of a
-- return holds each printed value under "K_" and its counter.

-- The properties these pages print that the print module adds to the return's objects: the copy
-- marks, the barcode pictures and texts, and the values of the internet filing sheet.
INSERT INTO MI_OBJETOS VALUES
('OTROS', 410, 'EJEMPLAR', 'Ejemplar', 'Alea', 'STR', 'N', '', 40, '', 250, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 420, 'EJEMPLAR_ADMIN_EUS', 'Ejemplar para la Administración en euskera', 'Administrazioarentzako alea euskaraz', 'STR', 'N', '', 40, '', 251, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 430, 'CB_DESC_IDENTIFICACION', 'Texto del código de identificación', 'Identifikazio-kodearen testua', 'STR', 'N', '', 23, '', 252, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 440, 'CB_BMP_JUSTIFICANTE', 'Imagen del código del justificante', 'Egiaztagiriaren kodearen irudia', 'STR', 'N', '', 255, '', 253, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 450, 'CB_DESC_JUSTIFICANTE', 'Texto del código del justificante', 'Egiaztagiriaren kodearen testua', 'STR', 'N', '', 24, '', 254, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 460, 'CB_BMP_DATOS_CONTABLES', 'Imagen del código de datos contables', 'Kontabilitate-datuen kodearen irudia', 'STR', 'N', '', 255, '', 255, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('OTROS', 470, 'CB_DESC_DATOS_CONTABLES', 'Texto del código de datos contables', 'Kontabilitate-datuen kodearen testua', 'STR', 'N', '', 55, '', 256, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', '');

INSERT INTO MI_OBJETOS VALUES
('XMLIMP', 150, 'XML_NUMERACION', 'Número de orden', 'Hurrenkera-zenbakia', 'LNG', 'N', '', 4, '', 330, NULL, '', 'ENTERO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('XMLIMP', 160, 'XML_FIC_NOM', 'Fichero de presentación', 'Aurkezpen-fitxategia', 'STR', 'N', '', 255, '', 331, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('XMLIMP', 170, 'XML_FIC_FECHA', 'Fecha del fichero', 'Fitxategiaren data', 'STR', 'N', '', 10, '', 332, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('XMLIMP', 180, 'XML_FIC_TAM', 'Tamaño del fichero', 'Fitxategiaren tamaina', 'STR', 'N', '', 15, '', 333, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('XMLIMP', 190, 'XML_NUM_DEC', 'Número de declaraciones', 'Aitorpen kopurua', 'LNG', 'N', '', 6, '', 334, NULL, '', 'ENTERO', NULL, '', 0, '', 0, 'N', 0, '', ''),
('XMLIMP', 200, 'VERSION', 'Versión del programa', 'Programaren bertsioa', 'STR', 'N', '', 20, '', 335, NULL, '', 'TEXTO', NULL, '', 0, '', 0, 'N', 0, '', '');

-- The box master table: one row per field counter, with its box number (0 for a value that is
-- no box of the form) and its kind.
CREATE TABLE [PARTIDAS MAESTRO] (
    CONTADOR INTEGER NOT NULL PRIMARY KEY,
    PARTIDA  INTEGER NOT NULL DEFAULT 0,
    TIPO     TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DES_CAS  TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DES_EUS  TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
INSERT INTO [PARTIDAS MAESTRO] (CONTADOR, PARTIDA, TIPO, DES_CAS, DES_EUS)
    SELECT CONTADOR, COALESCE(PARTIDA, 0), TIPO_DATO, DES_CAS, DES_EUS FROM MI_OBJETOS WHERE CONTADOR <> 0;

CREATE TABLE MI_DEFIMP_DOCUMENTOS (
    ID_DOCUMENTO TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    DES_CAS      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DES_EUS      TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    MARCAS       TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES
('130', 'Modelo 130 - Pago fraccionado', '130 eredua - Zatikako ordainketa', 'ADM,NET');

CREATE TABLE MI_DEFIMP_PAGINAS (
    ID_DOCUMENTO     TEXT NOT NULL COLLATE NOCASE REFERENCES MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO),
    ID_PAGINA        TEXT NOT NULL UNIQUE COLLATE NOCASE,
    ORDEN            INTEGER NOT NULL,
    MARCAS           TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    NUM_HOJA         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ID_PAG_FTO_COMUN TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DES_CAS          TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DES_EUS          TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    FIC_CAS          TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    FIC_EUS          TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ORIENTACION      TEXT NOT NULL DEFAULT 'V' COLLATE NOCASE,
    ANEXO            TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ESPECIAL         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    VITAL            TEXT NOT NULL DEFAULT 'S' COLLATE NOCASE,
    TAG              TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PRIMARY KEY (ID_DOCUMENTO, ORDEN)
);
INSERT INTO MI_DEFIMP_PAGINAS VALUES
('130', '13001', 1, 'ADM=S', '1', '', 'Modelo 130 - Ejemplar para la Administración', '130 eredua - Administrazioarentzako alea', 'M130_ADM_C', 'M130_ADM_E', 'V', '', '', 'S', ''),
('130', '13011', 2, 'NET=N', '1', '', 'Modelo 130 - Ejemplar para el interesado', '130 eredua - Interesdunarentzako alea', 'M130_INT_C', 'M130_INT_E', 'V', '', '', 'S', ''),
('130', '13021', 3, 'NET=S', '1', '', 'Modelo 130 - Ejemplar para la presentación por Internet', '130 eredua - Interneteko aurkezpenerako alea', 'M130_NET_C', 'M130_NET_E', 'V', '', '', 'S', ''),
('130', '13002', 4, '', '1', '', 'Hoja de presentación por Internet', 'Interneteko aurkezpen-orria', 'M130_HI_C', 'M130_HI_E', 'V', '', '', 'S', ''),
('130', '13003', 5, '', '1', '', 'Hoja de presentación por Internet: cabecera', 'Interneteko aurkezpen-orria: goiburua', 'M130_HIC_C', 'M130_HIC_E', 'V', '', 'C', 'S', ''),
('130', '13004', 6, '', '2', '', 'Relación de declaraciones presentadas por Internet', 'Interneten aurkeztutako aitorpenen zerrenda', 'M130_HIL_C', 'M130_HIL_E', 'V', '', 'L', 'S', ''),
('130', '13005', 7, '', '3', '', 'Relación de declaraciones presentadas por Internet (continuación)', 'Interneten aurkeztutako aitorpenen zerrenda (jarraipena)', 'M130_HIA_C', 'M130_HIA_E', 'V', 'A', '', 'N', '');

CREATE TABLE MI_DEFIMP_CAMPOS (
    ID_DOCUMENTO    TEXT NOT NULL COLLATE NOCASE,
    ID_PAGINA       TEXT NOT NULL COLLATE NOCASE REFERENCES MI_DEFIMP_PAGINAS (ID_PAGINA),
    PX              INTEGER NOT NULL,
    PY              INTEGER NOT NULL,
    CONTADORPARTIDA INTEGER NOT NULL,
    NUM             INTEGER NOT NULL,
    TIPO            TEXT NOT NULL COLLATE NOCASE,
    ALINEACION      TEXT NOT NULL DEFAULT 'I' COLLATE NOCASE,
    VITAL           TEXT NOT NULL DEFAULT 'S' COLLATE NOCASE,
    TABLA           TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    TAG             TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LST_ID          TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LST_VITAL       TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LST_TIPO        TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LST_FTO_COMUN   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PRIMARY KEY (ID_PAGINA, CONTADORPARTIDA, PX, PY)
);

-- The administration copy. Money boxes are right-aligned amounts ("IMP") as the print data writes
-- them, 21 characters for the largest amount a box takes with its sign ("-9.999.999.999.999,99");
-- the rows of the boxes are, from the top, groups 1, 5, 2, 4, 7 and 8, in columns base,
-- percentage, instalment, deducted and result; box 28 is the total. Each box's number stands in
-- the gap on its left, clear of the longest value of the box before it (and of the year of the
-- yield, which opens its row).
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL) VALUES
-- copy marks, reference and stamp
('130', '13001', 7400, 500, 250, 40, 'T', 'C', 'N'),
('130', '13001', 7400, 750, 251, 40, 'T', 'C', 'N'),
('130', '13001', 8600, 1200, 200, 13, 'T', 'I', 'S'),
('130', '13001', 8600, 1500, 95, 20, 'T', 'I', 'S'),
-- year and period
('130', '13001', 1500, 1900, 20, 4, 'N', 'I', 'S'),
('130', '13001', 2400, 1900, 21, 2, 'T', 'I', 'S'),
('130', '13001', 3000, 1900, 214, 40, 'T', 'I', 'S'),
('130', '13001', 8600, 1900, 216, 14, 'T', 'I', 'N'),
-- identification
('130', '13001', 1000, 2600, 1, 9, 'T', 'I', 'S'),
('130', '13001', 3000, 2600, 2, 60, 'T', 'I', 'S'),
('130', '13001', 1000, 3000, 3, 40, 'T', 'I', 'S'),
('130', '13001', 6000, 3000, 4, 30, 'T', 'I', 'S'),
('130', '13001', 1000, 3400, 5, 5, 'T', 'I', 'S'),
('130', '13001', 2500, 3400, 6, 20, 'T', 'I', 'S'),
('130', '13001', 6000, 3400, 217, 9, 'T', 'I', 'S'),
-- group 1, boxes 1 to 4, and the year of its yield
('130', '13001', 500, 4400, 35, 4, 'N', 'I', 'S'),
('130', '13001', 1180, 4400, 30, 21, 'I', 'D', 'S'),
('130', '13001', 3480, 4400, 31, 8, 'N', 'D', 'N'),
('130', '13001', 4530, 4400, 32, 21, 'I', 'D', 'S'),
('130', '13001', 6830, 4400, 33, 21, 'I', 'D', 'S'),
('130', '13001', 9130, 4400, 34, 21, 'I', 'D', 'S'),
-- group 5, boxes 5 to 8
('130', '13001', 1180, 4800, 46, 21, 'I', 'D', 'S'),
('130', '13001', 3480, 4800, 47, 8, 'N', 'D', 'N'),
('130', '13001', 4530, 4800, 48, 21, 'I', 'D', 'S'),
('130', '13001', 6830, 4800, 49, 21, 'I', 'D', 'S'),
('130', '13001', 9130, 4800, 50, 21, 'I', 'D', 'S'),
-- group 2, boxes 9 to 12
('130', '13001', 1180, 5200, 36, 21, 'I', 'D', 'S'),
('130', '13001', 3480, 5200, 37, 8, 'N', 'D', 'N'),
('130', '13001', 4530, 5200, 38, 21, 'I', 'D', 'S'),
('130', '13001', 6830, 5200, 39, 21, 'I', 'D', 'S'),
('130', '13001', 9130, 5200, 40, 21, 'I', 'D', 'S'),
-- group 4, boxes 13, 14, 29 and 30
('130', '13001', 1180, 5600, 41, 21, 'I', 'D', 'S'),
('130', '13001', 3480, 5600, 42, 8, 'N', 'D', 'N'),
('130', '13001', 4530, 5600, 43, 21, 'I', 'D', 'S'),
('130', '13001', 6830, 5600, 44, 21, 'I', 'D', 'S'),
('130', '13001', 9130, 5600, 45, 21, 'I', 'D', 'S'),
-- group 7, boxes 15 to 18, and the year of the negative yield
('130', '13001', 500, 6000, 59, 4, 'N', 'I', 'S'),
('130', '13001', 1180, 6000, 51, 21, 'I', 'D', 'S'),
('130', '13001', 3480, 6000, 52, 8, 'N', 'D', 'N'),
('130', '13001', 4530, 6000, 53, 21, 'I', 'D', 'S'),
('130', '13001', 6830, 6000, 54, 21, 'I', 'D', 'S'),
('130', '13001', 9130, 6000, 55, 21, 'I', 'D', 'S'),
-- group 8, boxes 19 and 20
('130', '13001', 1180, 6400, 56, 21, 'I', 'D', 'S'),
('130', '13001', 3480, 6400, 57, 8, 'N', 'D', 'N'),
('130', '13001', 4530, 6400, 58, 21, 'I', 'D', 'S'),
-- box 28, the instalment to pay
('130', '13001', 9130, 7000, 60, 21, 'I', 'D', 'S'),
-- deferral or debt, and the bank account
('130', '13001', 1000, 7600, 215, 60, 'T', 'I', 'S'),
('130', '13001', 1000, 8200, 82, 4, 'T', 'I', 'S'),
('130', '13001', 1800, 8200, 83, 4, 'T', 'I', 'S'),
('130', '13001', 2600, 8200, 84, 2, 'T', 'I', 'S'),
('130', '13001', 3100, 8200, 85, 10, 'T', 'I', 'S'),
-- place and date
('130', '13001', 1000, 9000, 94, 30, 'T', 'I', 'S'),
('130', '13001', 5500, 9000, 96, 12, 'T', 'I', 'S'),
-- the three barcodes with their texts (as long as their records), and the PDF417 symbol at most
-- 4800 x 2500 on the right; the pictures are drawn at the sizes their files give (the barcodes
-- 4900 x 600, 4100 x 600 and 7700 x 800 at most)
('130', '13001', 1000, 10000, 231, 0, 'B', 'I', 'N'),
('130', '13001', 6400, 10000, 232, 0, 'B', 'I', 'N'),
('130', '13001', 1000, 10900, 252, 23, 'T', 'I', 'N'),
('130', '13001', 1000, 11400, 253, 0, 'B', 'I', 'N'),
('130', '13001', 1000, 12300, 254, 24, 'T', 'I', 'N'),
('130', '13001', 1000, 12800, 255, 0, 'B', 'I', 'N'),
('130', '13001', 1000, 14000, 256, 55, 'T', 'I', 'N'),
-- account footer and program version
('130', '13001', 1000, 15800, 219, 80, 'T', 'I', 'N'),
('130', '13001', 9000, 16200, 201, 20, 'T', 'I', 'N');

-- The taxpayer's copies carry the same values, without the administration's Basque copy mark
-- and the PDF417 symbol.
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL)
    SELECT ID_DOCUMENTO, '13011', PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL FROM MI_DEFIMP_CAMPOS
    WHERE ID_PAGINA = '13001' AND CONTADORPARTIDA NOT IN (232, 251);
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL)
    SELECT ID_DOCUMENTO, '13021', PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL FROM MI_DEFIMP_CAMPOS
    WHERE ID_PAGINA = '13001' AND CONTADORPARTIDA NOT IN (232, 251);

-- The size in twips each barcode field's picture is drawn within, from the field's place: the
-- sizes the barcode tool gives its pictures (the identification, the receipt and the accounting
-- data) and the PDF417 symbol's at most; each picture is as large as whole printer dots allow
-- inside it. The page images frame each picture at this size.
CREATE TABLE MI_DEFIMP_CODIGOS (
    CONTADORPARTIDA INTEGER NOT NULL PRIMARY KEY,
    ANCHO           INTEGER NOT NULL,
    ALTO            INTEGER NOT NULL
);
INSERT INTO MI_DEFIMP_CODIGOS VALUES (231, 4900, 600), (253, 4100, 600), (255, 7700, 800), (232, 4800, 2500);

-- The internet filing sheet, a job of its own whose sheets are numbered from 1: the filing file
-- (name, date, size, returns) and the return, with the sheet's stamp at the top. The return's
-- stamp for the online service ("XML_SELLO") is a reference the filing file resolves, not printed.
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL) VALUES
('130', '13002', 8000, 800, 300, 20, 'T', 'I', 'N'),
('130', '13002', 2800, 3000, 312, 60, 'T', 'I', 'S'),
('130', '13002', 2800, 3400, 332, 10, 'T', 'I', 'S'),
('130', '13002', 2800, 3800, 333, 15, 'T', 'I', 'S'),
('130', '13002', 2800, 4200, 334, 6, 'N', 'I', 'S'),
('130', '13002', 2800, 5000, 304, 9, 'T', 'I', 'S'),
('130', '13002', 2800, 5400, 305, 60, 'T', 'I', 'S'),
('130', '13002', 2800, 5800, 302, 3, 'T', 'I', 'S'),
('130', '13002', 4000, 5800, 313, 4, 'N', 'I', 'S'),
('130', '13002', 2800, 6200, 303, 40, 'T', 'I', 'S'),
('130', '13002', 2800, 6600, 308, 20, 'T', 'I', 'S'),
('130', '13002', 2800, 7000, 310, 60, 'T', 'I', 'S'),
('130', '13002', 9000, 16200, 335, 20, 'T', 'I', 'N'),
-- header of the sheet of several returns
('130', '13003', 8000, 800, 300, 20, 'T', 'I', 'N'),
('130', '13003', 2800, 3000, 312, 60, 'T', 'I', 'S'),
('130', '13003', 2800, 3400, 332, 10, 'T', 'I', 'S'),
('130', '13003', 2800, 3800, 333, 15, 'T', 'I', 'S'),
('130', '13003', 2800, 4200, 334, 6, 'N', 'I', 'S'),
('130', '13003', 9000, 16200, 335, 20, 'T', 'I', 'N'),
-- the list page: its stamp; the rows are the list's
('130', '13004', 8000, 800, 300, 20, 'T', 'I', 'N');

-- The rows of the list of returns, two lines each so that every value prints whole: position,
-- identifier, name, result and its kind; below the name, the payment.
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL,
                              LST_ID, LST_VITAL, LST_TIPO) VALUES
('130', '13004', 600, 2000, 330, 4, 'N', 'D', 'S', 'LISTADO_INTERNET', 'S', 'DETALLE'),
('130', '13004', 1100, 2000, 304, 9, 'T', 'I', 'S', 'LISTADO_INTERNET', 'S', 'DETALLE'),
('130', '13004', 2100, 2000, 305, 60, 'T', 'I', 'S', 'LISTADO_INTERNET', 'S', 'DETALLE'),
('130', '13004', 8000, 2000, 308, 20, 'T', 'D', 'S', 'LISTADO_INTERNET', 'S', 'DETALLE'),
('130', '13004', 10100, 2000, 309, 1, 'T', 'I', 'S', 'LISTADO_INTERNET', 'S', 'DETALLE'),
('130', '13004', 2100, 2280, 310, 60, 'T', 'I', 'S', 'LISTADO_INTERNET', 'S', 'DETALLE');

CREATE TABLE MI_DEFIMP_LISTAS (
    ID_DOCUMENTO        TEXT NOT NULL COLLATE NOCASE,
    ID_LISTA            TEXT NOT NULL COLLATE NOCASE,
    ID_PAGINA           TEXT NOT NULL COLLATE NOCASE REFERENCES MI_DEFIMP_PAGINAS (ID_PAGINA),
    CONTADOR            INTEGER,
    NUM_LINEAS          INTEGER NOT NULL DEFAULT 0,
    SALTO               INTEGER NOT NULL DEFAULT 0,
    ORIENTACION         TEXT NOT NULL DEFAULT 'F' COLLATE NOCASE,
    ID_PAGINA_ADICIONAL TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    ADI_PX              INTEGER NOT NULL DEFAULT 0,
    ADI_PY              INTEGER NOT NULL DEFAULT 0,
    ADI_NUM_LINEAS      INTEGER NOT NULL DEFAULT 0,
    SUBL_NUMERO         INTEGER NOT NULL DEFAULT 0,
    SUBL_SALTO          INTEGER NOT NULL DEFAULT 0,
    SUBL_TIPO           TEXT NOT NULL DEFAULT 'SIMPLE' COLLATE NOCASE,
    CAMPO_LIBRE         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PRIMARY KEY (ID_DOCUMENTO, ID_PAGINA, ID_LISTA)
);
-- 23 rows on the list page, 600 twips apart; 24 more on each annex page, from below the headings.
INSERT INTO MI_DEFIMP_LISTAS VALUES
('130', 'LISTADO_INTERNET', '13004', 0, 23, 600, 'F', '13005', 600, 1300, 24, 0, 0, 'SIMPLE', '');

-- The print engine's messages: the commands of its preview window.
CREATE TABLE MI_MENSAJES_PROIMP (
    CODIGO  TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
    DES_CAS TEXT NOT NULL COLLATE NOCASE,
    DES_EUS TEXT NOT NULL COLLATE NOCASE
);
INSERT INTO MI_MENSAJES_PROIMP VALUES
('IMPRIMIR', 'Imprimir', 'Inprimatu'),
('CERRAR', 'Cerrar', 'Itxi'),
('OBTENER_DECLARACION', 'Obtener declaración', 'Aitorpena lortu'),
('CANCELAR', 'Cancelar', 'Utzi');
