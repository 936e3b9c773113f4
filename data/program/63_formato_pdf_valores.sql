-- The values of a return that the print module works out and its PDF417 payload carries, after
-- the return's own fields in the record PDF130. PDF_RESULTADO comes from the field map without
-- its decimal point: the signed amount in cents.
INSERT INTO MI_FORMATO_PDF (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, CONTADOR, DEFINE_REG, OBLIGATORIO) VALUES
('PDF130', 450, 'PDF_TIPO_ENTRADA', 'TXT', 1, '', 'Tipo de entrada', 'OTROS', 'PDF_TIPO_ENTRADA', '203', 'N', 'N'),
('PDF130', 460, 'PDF_FEC_INGRESO_8', 'TXT', 8, '', 'Fecha de ingreso (AAAAMMDD)', 'OTROS', 'PDF_FEC_INGRESO_8', '204', 'N', 'N'),
('PDF130', 470, 'PDF_RESULTADO', 'NUM+-', 16, '', 'Resultado en céntimos con signo', 'OTROS', 'PDF_RESULTADO', '222', 'N', 'N'),
('PDF130', 480, 'PDF_TIPO_OPERACION', 'TXT', 1, '', 'Tipo de operación', 'OTROS', 'PDF_TIPO_OPERACION', '206', 'N', 'N'),
('PDF130', 490, 'PDF_ORIGEN_PDF', 'TXT', 1, '', 'Origen del PDF', 'OTROS', 'PDF_ORIGEN_PDF', '207', 'N', 'N'),
('PDF130', 500, 'PDF_ORIGEN_GRAB', 'TXT', 1, '', 'Origen de la grabación', 'OTROS', 'PDF_ORIGEN_GRAB', '208', 'N', 'N'),
('PDF130', 510, 'PDF_EJERCICIO_GB', 'TXT', 2, '', 'Ejercicio (2)', 'OTROS', 'PDF_EJERCICIO_GB', '212', 'N', 'N'),
('PDF130', 520, 'PDF_CAJA', 'TXT', 8, '', 'Caja', 'OTROS', 'PDF_CAJA', '213', 'N', 'N'),
('PDF130', 530, 'TELEFONO_PDF', 'NUM', 10, '', 'Teléfono (número)', 'OTROS', 'TELEFONO_PDF', '223', 'N', 'N'),
('PDF130', 540, 'DOMIC_PDF', 'TXT', 1, '', 'Domiciliación', 'OTROS', 'DOMIC_PDF', '221', 'N', 'N'),
('PDF130', 550, 'CUENTA_COMPLETA', 'TXT', 20, '', 'Cuenta completa', 'OTROS', 'CUENTA_COMPLETA', '220', 'N', 'N'),
('PDF130', 560, 'DAT_PDF', 'TXT', 1, '', 'Datos PDF', 'OTROS', 'DAT_PDF', '210', 'N', 'N'),
('PDF130', 570, 'LEIDO_PDF', 'TXT', 1, '', 'Leído PDF', 'OTROS', 'LEIDO_PDF', '211', 'N', 'N'),
('PDF130', 580, 'PDF_VERSION', 'NUM', 2, '', 'Versión del programa', 'OTROS', 'PDF_VERSION', '224', 'N', 'N'),
('PDF130', 590, 'PDF_SUBVERSION', 'NUM', 2, '', 'Subversión del programa', 'OTROS', 'PDF_SUBVERSION', '225', 'N', 'N'),
('PDF130', 600, 'SELLO', 'TXT', 20, '', 'Sello de la declaración', 'DEC130', 'SELLO', '95', 'N', 'N');
