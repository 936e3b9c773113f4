-- The filing manager's configuration "PRESENTACION": the fields of the list of returns, its
-- drop-down filters and the manager's messages. The list reads the working database's view
-- LST03; every column named here is a column of that view.

-- One row per list field, in ORDEN order: the columns of the list's SELECT, their titles,
-- widths and alignments, filters and initial ordering. Columns the filing run reads by key
-- (NIF, EJERCICIO, PER_COD, PERIODO, CONTADOR, GP10_TOTAL, the bank fields) have one name in
-- both languages; the period's description has one per language. A centred title has a blank
-- on each side at least, so that it stands apart from its neighbours in the printed list.
CREATE TABLE PRESENTACION_CAMPOS (
    ORDEN INTEGER NOT NULL PRIMARY KEY,
    CAMPO TEXT NOT NULL COLLATE NOCASE,
    TIPO TEXT COLLATE NOCASE,
    LONGITUD TEXT COLLATE NOCASE,
    ALINEACION TEXT COLLATE NOCASE,
    DES_CAS TEXT COLLATE NOCASE,
    DES_EUS TEXT COLLATE NOCASE,
    VISIBLE TEXT COLLATE NOCASE,
    ORDENABLE TEXT COLLATE NOCASE,
    ORDEN_INICIAL TEXT COLLATE NOCASE,
    CAMPO_TABLA_CAS TEXT COLLATE NOCASE,
    CAMPO_TABLA_EUS TEXT COLLATE NOCASE,
    TIT_CAS TEXT COLLATE NOCASE,
    TIT_EUS TEXT COLLATE NOCASE,
    FORMATEO TEXT COLLATE NOCASE
);
INSERT INTO PRESENTACION_CAMPOS (ORDEN, CAMPO, TIPO, LONGITUD, ALINEACION, DES_CAS, DES_EUS, VISIBLE, ORDENABLE,
    ORDEN_INICIAL, CAMPO_TABLA_CAS, CAMPO_TABLA_EUS, TIT_CAS, TIT_EUS, FORMATEO) VALUES
(1, 'NIF', 'STR', '10', 'I', 'NIF', 'IFZ', 'S', 'S', '0', '', '', 'NIF', 'IFZ', ''),
(2, 'NOMBRE', 'STR', '30', 'I', 'Nombre', 'Izena', 'S', 'S', '1', '', '', 'Nombre', 'Izena', ''),
(3, 'EJERCICIO', 'LNG', '11', 'C', 'Ejercicio', 'Ekitaldia', 'S', 'S', '2', '', '', 'Ejercicio', 'Ekitaldia', ''),
(4, 'PER_COD', 'STR', '2', 'I', 'Código de periodo', 'Aldiaren kodea', 'N', 'N', '3', '', '', 'Cód.', 'Kod.', ''),
(5, 'DES_PERIODO', 'STR', '22', 'I', 'Periodo', 'Aldia', 'S', 'S', '0', 'DES_PERIODO_CAS', 'DES_PERIODO_EUS',
    'Periodo', 'Aldia', ''),
(6, 'PERIODO', 'STR', '2', 'I', 'Periodo (código)', 'Aldia (kodea)', 'N', 'N', '0', '', '', 'Per.', 'Ald.', ''),
(7, 'CONTADOR', 'LNG', '8', 'D', 'Número de declaración', 'Aitorpen zenbakia', 'S', 'S', '4', '', '', 'Número',
    'Zenbakia', ''),
(8, 'GP10_TOTAL', 'IMP', '15', 'D', 'Resultado', 'Emaitza', 'S', 'S', '0', '', '', 'Resultado', 'Emaitza',
    'IMPORTE'),
(9, 'ENTIDAD', 'STR', '4', 'I', 'Entidad', 'Erakundea', 'N', 'N', '0', '', '', 'Entidad', 'Erakundea', ''),
(10, 'SUCURSAL', 'STR', '4', 'I', 'Sucursal', 'Bulegoa', 'N', 'N', '0', '', '', 'Sucursal', 'Bulegoa', ''),
(11, 'DC', 'STR', '2', 'I', 'Dígitos de control', 'Kontrol digituak', 'N', 'N', '0', '', '', 'DC', 'KD', ''),
(12, 'CUENTA', 'STR', '10', 'I', 'Cuenta', 'Kontua', 'N', 'N', '0', '', '', 'Cuenta', 'Kontua', ''),
(13, 'ENT_DECLARANTE', 'STR', '4', 'I', 'Entidad del declarante', 'Aitortzailearen erakundea', 'N', 'N', '0', '',
    '', 'Ent. decl.', 'Aitor. erak.', ''),
(14, 'FECHA', 'STR', '12', 'C', 'Fecha de presentación', 'Aurkezpen data', 'S', 'S', '0', '', '', 'Presentada',
    'Aurkeztua', ''),
(15, 'DESTINO', 'STR', '11', 'C', 'Destino', 'Helburua', 'S', 'S', '0', 'DES_DESTINO_CAS', 'DES_DESTINO_EUS',
    'Destino', 'Helburua', ''),
(16, 'DES_EJERCICIO', 'STR', '4', 'I', 'Ejercicio', 'Ekitaldia', 'N', 'N', '0', '', '', 'Ejercicio', 'Ekitaldia',
    ''),
-- The names' key: a field "<name>_ORDEN" orders the list in the place of the field it keys.
(17, 'NOMBRE_ORDEN', 'STR', '60', 'I', 'Orden del nombre', 'Izenaren ordena', 'N', 'N', '0', '', '', 'Orden',
    'Ordena', '');

-- One row per filter of the list, in ORDEN order: the field whose column gives the codes, the
-- field whose column shows them (another column: a row is keyed by column name), whether an
-- all-values entry heads the entries, and the width.
CREATE TABLE PRESENTACION_COMBOS (
    ORDEN INTEGER NOT NULL PRIMARY KEY,
    NOMBRE TEXT NOT NULL COLLATE NOCASE,
    DES_CAS TEXT COLLATE NOCASE,
    DES_EUS TEXT COLLATE NOCASE,
    CAMPO_CODIGO TEXT COLLATE NOCASE,
    CAMPO_DESCRIPCION TEXT COLLATE NOCASE,
    OPCION_TODOS TEXT COLLATE NOCASE,
    ANCHURA TEXT COLLATE NOCASE
);
INSERT INTO PRESENTACION_COMBOS (ORDEN, NOMBRE, DES_CAS, DES_EUS, CAMPO_CODIGO, CAMPO_DESCRIPCION, OPCION_TODOS,
    ANCHURA) VALUES
(1, 'EJERCICIO', 'Ejercicio', 'Ekitaldia', 'EJERCICIO', 'DES_EJERCICIO', 'S', '1500'),
(2, 'PERIODO', 'Periodo', 'Aldia', 'PER_COD', 'DES_PERIODO', 'S', '2700');

-- The filing manager's messages. The table is shared with the error tree's windows, which add
-- their own codes.
CREATE TABLE IF NOT EXISTS PRESENTACION_MENSAJES (
    CODIGO TEXT COLLATE NOCASE PRIMARY KEY,
    DES_CAS TEXT,
    DES_EUS TEXT
);
INSERT INTO PRESENTACION_MENSAJES (CODIGO, DES_CAS, DES_EUS) VALUES
('M_NORTELO_PREGUNTA', '¿Desea acceder a la página de Nortelo para realizar la transmisión de la declaración?',
    'Nortelo orrira sartu nahi duzu aitorpena transmititzeko?'),
('M_NORTELO_CHECK', 'No &volver a preguntar.', 'Ez berriro &galdetu.'),
('M_NORTELO_AVISO', 'Para transmitir por Internet, debe estar dado de alta en el sistema Nortelo',
    'Internet bidez transmititzeko, Nortelo sisteman alta emanda egon behar duzu'),
('M_TRANSMISION', 'Presentación de declaraciones', 'Aitorpenen aurkezpena'),
('M_MENTITULO', 'Forma de pago', 'Ordainketa modua'),
('M_MENTITULO2', 'Cambiar forma de pago', 'Ordainketa modua aldatu'),
('M_MENSAJE1', 'Declaraciones que se pagarán por domiciliación bancaria: ',
    'Banku helbideratze bidez ordainduko diren aitorpenak: '),
('M_MENSAJE2', 'Declaraciones que se pagarán por carta de pago: ',
    'Ordainketa gutun bidez ordainduko diren aitorpenak: '),
('M_MENSAJE3', 'La forma de pago de esta declaración no se puede modificar: no tiene importe a ingresar.',
    'Aitorpen honen ordainketa modua ezin da aldatu: ez du ordaintzeko zenbatekorik.'),
('M_SEL_TODAS', 'Seleccionar to&das', 'Denak &hautatu'),
('M_SELECCIONAR_TODAS', 'Selecciona todas las declaraciones de la lista',
    'Zerrendako aitorpen guztiak hautatzen ditu'),
('M_LISTA', 'Imprimir &lista', 'Zerrenda i&nprimatu'),
('M_IMPRIMIR_LISTA', 'Imprime la lista de declaraciones', 'Aitorpenen zerrenda inprimatzen du'),
('M_TECLAS', 'Use Ctrl o Mayúsculas con el ratón para seleccionar varias declaraciones.',
    'Erabili Ctrl edo Maiuskulak saguarekin hainbat aitorpen hautatzeko.'),
('M_ORDENAR', '&Ordenar por ...', '&Ordenatu ...'),
('M_FORMA_PAGO', '&Modificar forma de pago', 'Ordainketa mo&dua aldatu'),
('M_IMPRIMIR', 'IM&PRIMIR declaraciones', '&Aitorpenak INPRIMATU'),
('M_INTERNET', 'Obtener fichero para presentar por I&NTERNET', 'INTERNET bidez aurkezteko &fitxategia lortu'),
('M_FP_SELUNA', 'Seleccione una sola declaración para cambiar su forma de pago.',
    'Hautatu aitorpen bakar bat haren ordainketa modua aldatzeko.'),
('M_FORM_ORDEN', 'Definición de la ordenación de la lista', 'Zerrendaren ordenazioaren definizioa'),
('M_LISTA_DISP', 'Campos disponibles', 'Eremu erabilgarriak'),
('M_LISTA_ORDEN', 'Campos por los que se ordenará la lista', 'Zerrenda ordenatzeko eremuak'),
('M_IMPRESO_TITULO', 'Lista de declaraciones', 'Aitorpenen zerrenda'),
('M_IMPRESO_NUMERO', 'Número de declaraciones', 'Aitorpen kopurua'),
('(TODOS)', '(Todos)', '(Guztiak)');
