-- Record formats: the fixed-width records the suite writes and reads. One row per field (in
-- ORDEN order within its record kind TIPO_REG) and one opening row per repeated table (CONTADOR
-- 'TAB', TIPO_DATO its rows, LONGITUD its number of fields). A field whose DEFINE_REG is 'S'
-- identifies its record kind by the value VAL_DEF.
--
-- MI_FORMATO_ENTRADA: the data file of a filing run. The main program builds R01 to R05 from the
--   field map of a return by counter (CONTADOR = the counters of OBJETOS); the print module splits
--   them by object and property (OBJETO, PROPIEDAD = the properties of MI_OBJETOS). The box
--   records P00IM, P00FE and P00P2 are built by position: kind, box number, value.
-- MI_FORMATO_LOG: the error file of a run (format ERROR).
-- MI_FORMATO_PDF: the PDF417 payload record PDF130, built from the print module's field map
--   (counters of MI_OBJETOS).

CREATE TABLE MI_FORMATO_ENTRADA (
    TIPO_REG TEXT NOT NULL COLLATE NOCASE,
    ORDEN INTEGER NOT NULL,
    NOMBRE TEXT NOT NULL COLLATE NOCASE,
    TIPO_DATO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LONGITUD INTEGER NOT NULL DEFAULT 0,
    VAL_DEF TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DESCRIPCION TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    OBJETO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PROPIEDAD TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TIPO_VISOR TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    CONTADOR TEXT NOT NULL DEFAULT '0' COLLATE NOCASE,
    DEFINE_REG TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    OBLIGATORIO TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    PRIMARY KEY (TIPO_REG, ORDEN),
    UNIQUE (TIPO_REG, NOMBRE)
);

-- R01 opens a return: the return, the taxpayer and the run's common data.
INSERT INTO MI_FORMATO_ENTRADA (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, CONTADOR, DEFINE_REG, OBLIGATORIO) VALUES
('R01', 10, 'TIPO_REG', 'TXT', 3, 'R01', 'Tipo de registro', '', '', '0', 'S', 'N'),
('R01', 20, 'NIF', 'TXT', 9, '', 'NIF del declarante', 'DECLARANTE', 'NIF', '1', 'N', 'S'),
('R01', 30, 'NOMBRE', 'TXT', 60, '', 'Apellidos y nombre o razón social', 'DECLARANTE', 'NOMBRE', '2', 'N', 'S'),
('R01', 40, 'EJERCICIO', 'NUM', 4, '', 'Ejercicio', 'DEC130', 'EJERCICIO', '20', 'N', 'S'),
('R01', 50, 'PERIODO', 'TXT', 2, '', 'Periodo', 'DEC130', 'PERIODO', '21', 'N', 'S'),
('R01', 60, 'CONTADOR', 'NUM', 10, '', 'Número de declaración', 'DEC130', 'CONTADOR', '22', 'N', 'N'),
('R01', 70, 'IDIOMA', 'TXT', 1, 'C', 'Idioma', 'DEC130', 'IDIOMA', '23', 'N', 'N'),
('R01', 80, 'COMPLEMENTARIA', 'TXT', 1, '', 'Complementaria (X)', 'DEC130', 'COMPLEMENTARIA', '24', 'N', 'N'),
('R01', 90, 'MODELO', 'TXT', 3, '130', 'Modelo', 'DEC130', 'MODELO', '100', 'N', 'N');

-- R02: the taxpayer's address (written only when it holds more than its kind).
INSERT INTO MI_FORMATO_ENTRADA (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, CONTADOR, DEFINE_REG, OBLIGATORIO) VALUES
('R02', 10, 'TIPO_REG', 'TXT', 3, 'R02', 'Tipo de registro', '', '', '0', 'S', 'N'),
('R02', 20, 'DOMICILIO', 'TXT', 40, '', 'Domicilio', 'DECLARANTE', 'DOMICILIO', '3', 'N', 'N'),
('R02', 30, 'MUNICIPIO', 'TXT', 30, '', 'Municipio', 'DECLARANTE', 'MUNICIPIO', '4', 'N', 'N'),
('R02', 40, 'COD_POSTAL', 'TXT', 5, '', 'Código postal', 'DECLARANTE', 'COD_POSTAL', '5', 'N', 'N'),
('R02', 50, 'PROVINCIA', 'TXT', 20, '', 'Provincia', 'DECLARANTE', 'PROVINCIA', '6', 'N', 'N'),
('R02', 60, 'TELEFONO', 'TXT', 9, '', 'Teléfono', 'DECLARANTE', 'TELEFONO', '7', 'N', 'N');

-- R03: the bank account of a direct-debit return.
INSERT INTO MI_FORMATO_ENTRADA (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, CONTADOR, DEFINE_REG, OBLIGATORIO) VALUES
('R03', 10, 'TIPO_REG', 'TXT', 3, 'R03', 'Tipo de registro', '', '', '0', 'S', 'N'),
('R03', 20, 'ENTIDAD', 'TXT', 4, '', 'Entidad', 'DEC130', 'ENTIDAD', '82', 'N', 'N'),
('R03', 30, 'SUCURSAL', 'TXT', 4, '', 'Sucursal', 'DEC130', 'SUCURSAL', '83', 'N', 'N'),
('R03', 40, 'DC', 'TXT', 2, '', 'Dígito de control', 'DEC130', 'DC', '84', 'N', 'N'),
('R03', 50, 'CUENTA', 'TXT', 10, '', 'Número de cuenta', 'DEC130', 'CUENTA', '85', 'N', 'N');

-- R04: reference, payment requests, place and date of the return.
INSERT INTO MI_FORMATO_ENTRADA (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, CONTADOR, DEFINE_REG, OBLIGATORIO) VALUES
('R04', 10, 'TIPO_REG', 'TXT', 3, 'R04', 'Tipo de registro', '', '', '0', 'S', 'N'),
('R04', 20, 'REFERENCIA', 'TXT', 13, '', 'Referencia', 'OTROS', 'IMP_REFERENCIA', '105', 'N', 'N'),
('R04', 30, 'DEUDA', 'TXT', 1, 'N', 'Reconocimiento de deuda', 'DEC130', 'DEUDA', '80', 'N', 'N'),
('R04', 40, 'APLAZAMIENTO', 'TXT', 1, 'N', 'Solicitud de aplazamiento', 'DEC130', 'APLAZAMIENTO', '81', 'N', 'N'),
('R04', 50, 'LOCALIDAD', 'TXT', 30, '', 'Localidad', 'DEC130', 'LOCALIDAD', '101', 'N', 'N'),
('R04', 60, 'DIA', 'TXT', 2, '', 'Día', 'DEC130', 'DIA', '102', 'N', 'N'),
('R04', 70, 'MES', 'TXT', 2, '', 'Mes', 'DEC130', 'MES', '103', 'N', 'N'),
('R04', 80, 'ANYO', 'TXT', 4, '', 'Año', 'DEC130', 'ANYO', '104', 'N', 'N');

-- R05: the footer and the values of the return that are no boxes; it closes the return.
INSERT INTO MI_FORMATO_ENTRADA (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, CONTADOR, DEFINE_REG, OBLIGATORIO) VALUES
('R05', 10, 'TIPO_REG', 'TXT', 3, 'R05', 'Tipo de registro', '', '', '0', 'S', 'N'),
('R05', 20, 'PIE_PAG', 'TXT', 80, '', 'Pie de página', 'OTROS', 'PIE_PAG', '106', 'N', 'N'),
('R05', 30, 'GP1_ANIO', 'NUM', 4, '', 'Año del rendimiento, régimen general', 'DEC130', 'GP1_ANIO', '35', 'N', 'N'),
('R05', 40, 'GP3_ANIO', 'NUM', 4, '', 'Año del rendimiento negativo', 'DEC130', 'GP3_ANIO', '59', 'N', 'N'),
('R05', 50, 'GP1_PORCENTAJE', 'DEC3', 7, '', 'Porcentaje, régimen general', 'DEC130', 'GP1_PORCENTAJE', '31', 'N', 'N'),
('R05', 60, 'GP2_PORCENTAJE', 'DEC3', 7, '', 'Porcentaje, estimación directa', 'DEC130', 'GP2_PORCENTAJE', '37', 'N', 'N'),
('R05', 70, 'GP4_PORCENTAJE', 'DEC3', 7, '', 'Porcentaje, estimación objetiva', 'DEC130', 'GP4_PORCENTAJE', '42', 'N', 'N'),
('R05', 80, 'GP5_PORCENTAJE', 'DEC3', 7, '', 'Porcentaje, actividades agrícolas, ganaderas, forestales y pesqueras', 'DEC130', 'GP5_PORCENTAJE', '47', 'N', 'N'),
('R05', 90, 'GP7_PORCENTAJE', 'DEC3', 7, '', 'Porcentaje, rendimiento negativo, general', 'DEC130', 'GP7_PORCENTAJE', '52', 'N', 'N'),
('R05', 100, 'GP8_PORCENTAJE', 'DEC3', 7, '', 'Porcentaje, rendimiento negativo, mayoristas', 'DEC130', 'GP8_PORCENTAJE', '57', 'N', 'N');

-- Box records: kind, box number and the value (the fields after the box number, joined).
-- P00IM: an amount box; sign and amount in cents (16 characters).
INSERT INTO MI_FORMATO_ENTRADA (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, CONTADOR, DEFINE_REG, OBLIGATORIO) VALUES
('P00IM', 10, 'TIPO_REG', 'TXT', 5, 'P00IM', 'Tipo de registro', '', '', '0', 'S', 'N'),
('P00IM', 20, 'PARTIDA', 'NUM', 3, '', 'Número de casilla', '', '', '0', 'N', 'N'),
('P00IM', 30, 'SIGNO', 'TXT', 1, '+', 'Signo del importe', '', '', '0', 'N', 'N'),
('P00IM', 40, 'IMPORTE', 'NUM', 15, '', 'Importe en céntimos', '', '', '0', 'N', 'N');

-- P00FE: a whole-number box (10 characters).
INSERT INTO MI_FORMATO_ENTRADA (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, CONTADOR, DEFINE_REG, OBLIGATORIO) VALUES
('P00FE', 10, 'TIPO_REG', 'TXT', 5, 'P00FE', 'Tipo de registro', '', '', '0', 'S', 'N'),
('P00FE', 20, 'PARTIDA', 'NUM', 3, '', 'Número de casilla', '', '', '0', 'N', 'N'),
('P00FE', 30, 'VALOR', 'NUM', 10, '', 'Valor', '', '', '0', 'N', 'N');

-- P00P2: a percentage box with two decimals (6 characters).
INSERT INTO MI_FORMATO_ENTRADA (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, CONTADOR, DEFINE_REG, OBLIGATORIO) VALUES
('P00P2', 10, 'TIPO_REG', 'TXT', 5, 'P00P2', 'Tipo de registro', '', '', '0', 'S', 'N'),
('P00P2', 20, 'PARTIDA', 'NUM', 3, '', 'Número de casilla', '', '', '0', 'N', 'N'),
('P00P2', 30, 'ENTERO', 'NUM+-', 3, '', 'Parte entera con signo', '', '', '0', 'N', 'N'),
('P00P2', 40, 'PUNTO', 'TXT', 1, '.', 'Punto decimal', '', '', '0', 'N', 'N'),
('P00P2', 50, 'DECIMALES', 'NUM', 2, '', 'Dos decimales', '', '', '0', 'N', 'N');

CREATE TABLE MI_FORMATO_LOG (
    TIPO_REG TEXT NOT NULL COLLATE NOCASE,
    ORDEN INTEGER NOT NULL,
    NOMBRE TEXT NOT NULL COLLATE NOCASE,
    TIPO_DATO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LONGITUD INTEGER NOT NULL DEFAULT 0,
    VAL_DEF TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DESCRIPCION TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    OBJETO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PROPIEDAD TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TIPO_VISOR TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    CONTADOR TEXT NOT NULL DEFAULT '0' COLLATE NOCASE,
    DEFINE_REG TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    OBLIGATORIO TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    PRIMARY KEY (TIPO_REG, ORDEN),
    UNIQUE (TIPO_REG, NOMBRE)
);

-- ERROR: one line of the error file; the only format of its table, so every line is one.
INSERT INTO MI_FORMATO_LOG (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, CONTADOR, DEFINE_REG, OBLIGATORIO) VALUES
('ERROR', 10, 'CORRELATIVO', 'NUM', 7, '', 'Número de la declaración en el proceso', '', '', '0', 'N', 'N'),
('ERROR', 20, 'SEPARADOR_1', 'TXT', 1, '', 'Separador', '', '', '0', 'N', 'N'),
('ERROR', 30, 'REFERENCIA', 'TXT', 13, '', 'Referencia de la declaración', '', '', '0', 'N', 'N'),
('ERROR', 40, 'SEPARADOR_2', 'TXT', 1, '', 'Separador', '', '', '0', 'N', 'N'),
('ERROR', 50, 'CODIGO', 'TXT', 3, '', 'Código del mensaje', '', '', '0', 'N', 'N'),
('ERROR', 60, 'SEPARADOR_3', 'TXT', 1, '', 'Separador', '', '', '0', 'N', 'N'),
('ERROR', 70, 'TIPO_ERROR', 'TXT', 5, '', 'Tipo: GRV, AVI o MEN', '', '', '0', 'N', 'N'),
('ERROR', 80, 'SEPARADOR_4', 'TXT', 1, '', 'Separador', '', '', '0', 'N', 'N'),
('ERROR', 90, 'DESCRIPCION_ERROR', 'TXT', 200, '', 'Descripción del error', '', '', '0', 'N', 'N');

CREATE TABLE MI_FORMATO_PDF (
    TIPO_REG TEXT NOT NULL COLLATE NOCASE,
    ORDEN INTEGER NOT NULL,
    NOMBRE TEXT NOT NULL COLLATE NOCASE,
    TIPO_DATO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LONGITUD INTEGER NOT NULL DEFAULT 0,
    VAL_DEF TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DESCRIPCION TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    OBJETO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PROPIEDAD TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TIPO_VISOR TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    CONTADOR TEXT NOT NULL DEFAULT '0' COLLATE NOCASE,
    DEFINE_REG TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    OBLIGATORIO TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    PRIMARY KEY (TIPO_REG, ORDEN),
    UNIQUE (TIPO_REG, NOMBRE)
);

-- PDF130: the data of a return that its PDF417 symbol carries.
INSERT INTO MI_FORMATO_PDF (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, CONTADOR, DEFINE_REG, OBLIGATORIO) VALUES
('PDF130', 10, 'TIPO_REG', 'TXT', 6, 'PDF130', 'Tipo de registro', '', '', '0', 'S', 'N'),
('PDF130', 20, 'MODELO', 'TXT', 3, '', 'Modelo', 'DEC130', 'MODELO', '90', 'N', 'N'),
('PDF130', 30, 'EJERCICIO', 'NUM', 4, '', 'Ejercicio', 'DEC130', 'EJERCICIO', '20', 'N', 'N'),
('PDF130', 40, 'PERIODO', 'TXT', 2, '', 'Periodo', 'DEC130', 'PERIODO', '21', 'N', 'N'),
('PDF130', 50, 'NIF', 'TXT', 9, '', 'NIF del declarante', 'DECLARANTE', 'NIF', '1', 'N', 'N'),
('PDF130', 60, 'NOMBRE', 'TXT', 60, '', 'Apellidos y nombre o razón social', 'DECLARANTE', 'NOMBRE', '2', 'N', 'N'),
('PDF130', 70, 'COMPLEMENTARIA', 'TXT', 1, '', 'Complementaria (X)', 'DEC130', 'COMPLEMENTARIA', '24', 'N', 'N'),
('PDF130', 80, 'GP1_RENDIMIENTO', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP1_RENDIMIENTO', '30', 'N', 'N'),
('PDF130', 90, 'GP1_PORCENTAJE', 'CENT', 5, '', 'Porcentaje en centésimas', 'DEC130', 'GP1_PORCENTAJE', '31', 'N', 'N'),
('PDF130', 100, 'GP1_IMPORTE_PF', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP1_IMPORTE_PF', '32', 'N', 'N'),
('PDF130', 110, 'GP1_RETENCION', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP1_RETENCION', '33', 'N', 'N'),
('PDF130', 120, 'GP1_CUOTA', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP1_CUOTA', '34', 'N', 'N'),
('PDF130', 130, 'GP1_ANIO', 'NUM', 4, '', 'Año', 'DEC130', 'GP1_ANIO', '35', 'N', 'N'),
('PDF130', 140, 'GP2_RENDIMIENTO', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP2_RENDIMIENTO', '36', 'N', 'N'),
('PDF130', 150, 'GP2_PORCENTAJE', 'CENT', 5, '', 'Porcentaje en centésimas', 'DEC130', 'GP2_PORCENTAJE', '37', 'N', 'N'),
('PDF130', 160, 'GP2_IMPORTE_PF', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP2_IMPORTE_PF', '38', 'N', 'N'),
('PDF130', 170, 'GP2_RETENCION', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP2_RETENCION', '39', 'N', 'N'),
('PDF130', 180, 'GP2_CUOTA', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP2_CUOTA', '40', 'N', 'N'),
('PDF130', 190, 'GP4_RENDIMIENTO', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP4_RENDIMIENTO', '41', 'N', 'N'),
('PDF130', 200, 'GP4_PORCENTAJE', 'CENT', 5, '', 'Porcentaje en centésimas', 'DEC130', 'GP4_PORCENTAJE', '42', 'N', 'N'),
('PDF130', 210, 'GP4_IMPORTE_PF', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP4_IMPORTE_PF', '43', 'N', 'N'),
('PDF130', 220, 'GP4_RETENCION', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP4_RETENCION', '44', 'N', 'N'),
('PDF130', 230, 'GP4_CUOTA', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP4_CUOTA', '45', 'N', 'N'),
('PDF130', 240, 'GP5_RENDIMIENTO', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP5_RENDIMIENTO', '46', 'N', 'N'),
('PDF130', 250, 'GP5_PORCENTAJE', 'CENT', 5, '', 'Porcentaje en centésimas', 'DEC130', 'GP5_PORCENTAJE', '47', 'N', 'N'),
('PDF130', 260, 'GP5_IMPORTE_PF', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP5_IMPORTE_PF', '48', 'N', 'N'),
('PDF130', 270, 'GP5_RETENCION', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP5_RETENCION', '49', 'N', 'N'),
('PDF130', 280, 'GP5_CUOTA', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP5_CUOTA', '50', 'N', 'N'),
('PDF130', 290, 'GP7_RENDIMIENTO', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP7_RENDIMIENTO', '51', 'N', 'N'),
('PDF130', 300, 'GP7_PORCENTAJE', 'CENT', 5, '', 'Porcentaje en centésimas', 'DEC130', 'GP7_PORCENTAJE', '52', 'N', 'N'),
('PDF130', 310, 'GP7_IMPORTE_PF', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP7_IMPORTE_PF', '53', 'N', 'N'),
('PDF130', 320, 'GP7_RETENCION', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP7_RETENCION', '54', 'N', 'N'),
('PDF130', 330, 'GP7_CUOTA', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP7_CUOTA', '55', 'N', 'N'),
('PDF130', 340, 'GP8_RENDIMIENTO', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP8_RENDIMIENTO', '56', 'N', 'N'),
('PDF130', 350, 'GP8_PORCENTAJE', 'CENT', 5, '', 'Porcentaje en centésimas', 'DEC130', 'GP8_PORCENTAJE', '57', 'N', 'N'),
('PDF130', 360, 'GP8_IMPORTE_PF', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP8_IMPORTE_PF', '58', 'N', 'N'),
('PDF130', 370, 'GP3_ANIO', 'NUM', 4, '', 'Año', 'DEC130', 'GP3_ANIO', '59', 'N', 'N'),
('PDF130', 380, 'GP10_TOTAL', 'CENT+-', 16, '', 'Importe en céntimos con signo', 'DEC130', 'GP10_TOTAL', '60', 'N', 'N'),
('PDF130', 390, 'DEUDA', 'TXT', 1, '', 'Reconocimiento de deuda', 'DEC130', 'DEUDA', '80', 'N', 'N'),
('PDF130', 400, 'APLAZAMIENTO', 'TXT', 1, '', 'Solicitud de aplazamiento', 'DEC130', 'APLAZAMIENTO', '81', 'N', 'N'),
('PDF130', 410, 'ENTIDAD', 'TXT', 4, '', 'Entidad', 'DEC130', 'ENTIDAD', '82', 'N', 'N'),
('PDF130', 420, 'SUCURSAL', 'TXT', 4, '', 'Sucursal', 'DEC130', 'SUCURSAL', '83', 'N', 'N'),
('PDF130', 430, 'DC', 'TXT', 2, '', 'Dígito de control', 'DEC130', 'DC', '84', 'N', 'N'),
('PDF130', 440, 'CUENTA', 'TXT', 10, '', 'Número de cuenta', 'DEC130', 'CUENTA', '85', 'N', 'N');
