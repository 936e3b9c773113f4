-- A configuration database of the import for the tests: three entities (a taxpayer, its returns
-- as children, and a bank that the returns name as associated), the messages of the manager and
-- of the processing, and the record formats of a fixed-width data file (D taxpayer, R return).
CREATE TABLE IMPORTACION_ENTIDADES (
    ORDEN INTEGER NOT NULL,
    ENTIDAD TEXT NOT NULL COLLATE NOCASE,
    DES_CAS TEXT, DES_EUS TEXT, DES_PLURAL_CAS TEXT, DES_PLURAL_EUS TEXT,
    PADRE TEXT,
    LISTA_MSG_CAS TEXT, LISTA_MSG_EUS TEXT, LISTA_CODIGO TEXT, LISTA_CAMPO TEXT,
    TIPO_REGISTRO TEXT,
    RECHAZO_CAS TEXT, RECHAZO_EUS TEXT,
    FRASE1_CAS TEXT, FRASE2_CAS TEXT, FRASE3_CAS TEXT, FRASE4_CAS TEXT,
    FRASE1_EUS TEXT, FRASE2_EUS TEXT, FRASE3_EUS TEXT, FRASE4_EUS TEXT,
    ENTIDAD_ASOCIADA TEXT
);
INSERT INTO IMPORTACION_ENTIDADES VALUES
(2, ' declaracion ', 'Declaración', 'Aitorpena', 'Declaraciones', 'Aitorpenak', 'declarante',
 'Lista de declaraciones', 'Aitorpenen zerrenda', ' cod ', ' campo ', ' r ',
 'Declaración rechazada', 'Aitorpena baztertua',
 '¿Qué hacer con las declaraciones', 'que ya existen?', 'Sustituirlas', 'Conservarlas',
 'Zer egin lehendik dauden', 'aitorpenekin?', 'Ordeztu', 'Gorde', ' banco , '),
(1, 'DECLARANTE', 'Declarante', 'Aitorlea', 'Declarantes', 'Aitorleak', 'DECLARANTE',
 '', '', '', '', 'D', 'Declarante rechazado', 'Aitorlea baztertua',
 '¿Qué hacer con los declarantes', 'que ya existen?', 'Sustituirlos', 'Conservarlos',
 'Zer egin lehendik dauden', 'aitorleekin?', 'Ordeztu', 'Gorde', NULL),
(3, 'BANCO', 'Banco', 'Bankua', 'Bancos', 'Bankuak', 'BANCO',
 '', '', '', '', 'B', 'Banco rechazado', 'Bankua baztertua', '-', '', '', '', '-', '', '', '', '');

CREATE TABLE IMPORTACION_MENSAJES (
    CODIGO TEXT PRIMARY KEY COLLATE NOCASE,
    DES_CAS TEXT,
    DES_EUS TEXT
);
INSERT INTO IMPORTACION_MENSAJES VALUES
('M_CANCELAR', 'Cancelar', 'Utzi'),
('M_DESCARGA', 'Cerrando la importación', 'Inportazioa ixten'),
('M_ERROR_ASOCIAR', 'El registro no pertenece a ningún registro anterior.', 'Erregistroa ez dagokio aurreko erregistro bati.'),
('M_FORMATO_NO_TRATABLE', 'Formato no tratable.', 'Formatu hau ezin da landu.'),
('M_FORMATO_NO_TRATABLE_BIS', 'El registro no corresponde a ningún formato.', 'Erregistroak ez du formaturik.'),
('M_FORMATO_NO_TRATABLE_ESPECIAL', 'Registro especial no tratable.', 'Erregistro berezi hau ezin da landu.');

CREATE TABLE FORMATO_IMPORTACION (
    TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, TIPO_DATO TEXT, LONGITUD TEXT, VAL_DEF TEXT,
    DESCRIPCION TEXT, OBJETO TEXT, PROPIEDAD TEXT, TIPO_VISOR TEXT, CONTADOR TEXT, DEFINE_REG TEXT,
    OBLIGATORIO TEXT
);
INSERT INTO FORMATO_IMPORTACION VALUES
('D', 1, 'TIPO', 'TXT', '1', 'D', '', '', '', '', '0', 'S', ''),
('D', 2, 'NIF', 'TXT', '9', '', '', '', '', '', '1', '', ''),
('D', 3, 'NOMBRE', 'TXT', '20', '', '', '', '', '', '2', '', ''),
('R', 4, 'TIPO', 'TXT', '1', 'R', '', '', '', '', '0', 'S', ''),
('R', 5, 'NIF', 'TXT', '9', '', '', '', '', '', '1', '', ''),
('R', 6, 'PERIODO', 'TXT', '2', '', '', '', '', '', '3', '', ''),
('R', 7, 'IMPORTE', 'NUM', '10', '', '', '', '', '', '4', '', '');
