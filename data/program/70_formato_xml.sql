-- MI_FORMATO_XML: the layout of the internet filing file of the print module, one row per field,
-- the rows of one record type together and in ORDEN order. R0 is the run's header (date, time and
-- version of the writing), RI a return's identification, RP its box values (written with their
-- printable and processable flags), RC the envelope's header that carries the digest of the body.
-- CONTADOR is the counter of the property in MI_OBJETOS (the key "K_" + counter of the print map);
-- VALOR a constant ("V": always empty); FCREAC, HCREAC, VERSION and HASH take their fixed values.
CREATE TABLE MI_FORMATO_XML (
    TIPO_REG TEXT NOT NULL COLLATE NOCASE,
    ORDEN INTEGER NOT NULL PRIMARY KEY,
    NOMBRE TEXT NOT NULL COLLATE NOCASE,
    CONTADOR INTEGER NOT NULL DEFAULT 0,
    VALOR TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    OBJETO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    PROPIEDAD TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    TRATABLE TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    IMPRIMIBLE TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    TIPO_DATO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    LONGITUD INTEGER NOT NULL DEFAULT 0,
    TABLA TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    FTO TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    BILING TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    GENERABLE TEXT NOT NULL DEFAULT 'S' COLLATE NOCASE
);

INSERT INTO MI_FORMATO_XML VALUES
('R0', 10, 'APLICACION', 0, 'STELPA', '', '', 'N', 'N', 'TEXTO', 6, '', '', 'N', 'S'),
('R0', 20, 'MODELO', 0, '130', '', '', 'N', 'N', 'TEXTO', 3, '', '', 'N', 'S'),
('R0', 30, 'FCREAC', 0, '', '', '', 'N', 'N', 'FECHA', 8, '', '', 'N', 'S'),
('R0', 40, 'HCREAC', 0, '', '', '', 'N', 'N', 'HORA', 6, '', '', 'N', 'S'),
('R0', 50, 'VERSION', 0, '', '', '', 'N', 'N', 'TEXTO', 6, '', '', 'N', 'S'),

('RC', 110, 'TIPO', 0, 'NET', '', '', 'N', 'N', 'TEXTO', 3, '', '', 'N', 'S'),
('RC', 120, 'HASH', 0, '', '', '', 'N', 'N', 'TEXTO', 32, '', '', 'N', 'S'),

('RI', 210, 'MODELO', 302, '', 'XMLIMP', 'XML_MODELO', 'N', 'N', 'TEXTO', 3, '', '', 'N', 'S'),
('RI', 220, 'EJERCICIO', 313, '', 'XMLIMP', 'XML_EJERCICIO', 'N', 'N', 'ENTERO', 4, '', '', 'N', 'S'),
('RI', 230, 'PERIODO', 306, '', 'XMLIMP', 'XML_COD_PERIODO', 'N', 'N', 'TEXTO', 1, '', '', 'N', 'S'),
('RI', 240, 'NIF', 304, '', 'XMLIMP', 'XML_NIF', 'N', 'N', 'TEXTO', 9, '', '', 'N', 'S'),
('RI', 250, 'NOMBRE', 305, '', 'XMLIMP', 'XML_NOMBRE', 'N', 'N', 'TEXTO', 60, '', '', 'N', 'S'),
('RI', 260, 'IDIOMA', 301, '', 'XMLIMP', 'XML_IDIOMA', 'N', 'N', 'TEXTO', 1, '', '', 'S', 'S'),
('RI', 270, 'ORIGEN', 307, '', 'XMLIMP', 'XML_ORIGEN', 'N', 'N', 'TEXTO', 8, '', '', 'N', 'S'),
('RI', 280, 'REFERENCIA', 200, '', 'OTROS', 'IMP_REFERENCIA', 'N', 'N', 'TEXTO', 13, '', '', 'N', 'S'),
('RI', 290, 'RESULTADO', 308, '', 'XMLIMP', 'XML_RESULTADO', 'N', 'N', 'TEXTO', 20, '', '', 'N', 'S'),
('RI', 300, 'TIPO_RESULTADO', 309, '', 'XMLIMP', 'XML_TIPO_RESULTADO', 'N', 'N', 'TEXTO', 1, '', '', 'N', 'S'),
('RI', 310, 'FORMA_PAGO', 310, '', 'XMLIMP', 'XML_FORMA_PAGO', 'N', 'N', 'TEXTO', 60, '', '', 'S', 'S'),
('RI', 320, 'SELLO', 311, '', 'XMLIMP', 'XML_SELLO', 'N', 'N', 'TEXTO', 40, '', '', 'N', 'S'),

('RP', 410, 'RENDIMIENTO_GP1', 30, '', 'DEC130', 'GP1_RENDIMIENTO', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 420, 'IMPORTE_PF_GP1', 32, '', 'DEC130', 'GP1_IMPORTE_PF', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 430, 'RETENCION_GP1', 33, '', 'DEC130', 'GP1_RETENCION', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 440, 'CUOTA_GP1', 34, '', 'DEC130', 'GP1_CUOTA', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 450, 'RENDIMIENTO_GP5', 46, '', 'DEC130', 'GP5_RENDIMIENTO', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 460, 'IMPORTE_PF_GP5', 48, '', 'DEC130', 'GP5_IMPORTE_PF', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 470, 'RETENCION_GP5', 49, '', 'DEC130', 'GP5_RETENCION', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 480, 'CUOTA_GP5', 50, '', 'DEC130', 'GP5_CUOTA', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 490, 'RENDIMIENTO_GP2', 36, '', 'DEC130', 'GP2_RENDIMIENTO', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 500, 'IMPORTE_PF_GP2', 38, '', 'DEC130', 'GP2_IMPORTE_PF', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 510, 'RETENCION_GP2', 39, '', 'DEC130', 'GP2_RETENCION', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 520, 'CUOTA_GP2', 40, '', 'DEC130', 'GP2_CUOTA', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 530, 'RENDIMIENTO_GP4', 41, '', 'DEC130', 'GP4_RENDIMIENTO', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 540, 'IMPORTE_PF_GP4', 43, '', 'DEC130', 'GP4_IMPORTE_PF', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 550, 'RETENCION_GP4', 44, '', 'DEC130', 'GP4_RETENCION', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 560, 'CUOTA_GP4', 45, '', 'DEC130', 'GP4_CUOTA', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 570, 'RENDIMIENTO_GP7', 51, '', 'DEC130', 'GP7_RENDIMIENTO', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 580, 'IMPORTE_PF_GP7', 53, '', 'DEC130', 'GP7_IMPORTE_PF', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 590, 'RETENCION_GP7', 54, '', 'DEC130', 'GP7_RETENCION', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 600, 'CUOTA_GP7', 55, '', 'DEC130', 'GP7_CUOTA', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 610, 'RENDIMIENTO_GP8', 56, '', 'DEC130', 'GP8_RENDIMIENTO', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 620, 'IMPORTE_PF_GP8', 58, '', 'DEC130', 'GP8_IMPORTE_PF', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 630, 'TOTAL_GP10', 60, '', 'DEC130', 'GP10_TOTAL', 'S', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 640, 'RESULTADO', 222, '', 'OTROS', 'PDF_RESULTADO', 'N', 'S', 'IMPORTE', 15, '', '', 'N', 'S'),
('RP', 650, 'DEUDA', 80, '', 'DEC130', 'DEUDA', 'S', 'S', 'TEXTO', 1, '', '', 'N', 'S'),
('RP', 660, 'APLAZAMIENTO', 81, '', 'DEC130', 'APLAZAMIENTO', 'S', 'S', 'TEXTO', 1, '', '', 'N', 'S'),
('RP', 670, 'CUENTA', 220, '', 'OTROS', 'CUENTA_COMPLETA', 'S', 'S', 'TEXTO', 20, '', '', 'N', 'S');
