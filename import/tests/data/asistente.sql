-- The texts of the import wizard window, in both languages, added to the message table of the
-- test configuration database (configuracion.sql): captions held in the controls' tags, the
-- title and explanation of each step, the step checks and the texts of the reading and the import.
INSERT INTO IMPORTACION_MENSAJES VALUES
('M_CAPTION', 'Importación de datos', 'Datuen inportazioa'),
('M_TODOS', 'Todos los ficheros', 'Fitxategi guztiak'),
('M_TEXTO', 'Ficheros de texto', 'Testu-fitxategiak'),
('M_BUSCAR', '&Buscar', '&Bilatu'),
('M_FICH', 'Fichero que contiene los datos a importar', 'Inportatu beharreko datuak dituen fitxategia'),
('M_JUEGO', 'Juego de caracteres', 'Karaktere-jokoa'),
('M_FTO', 'Formato del fichero', 'Fitxategiaren formatua'),
('M_FICHERO_DATOS', 'Fichero de datos', 'Datu-fitxategia'),
('M_PROCESADOS', 'Procesados', 'Prozesatuak'),
('M_CORRECTOS', 'Correctos', 'Zuzenak'),
('M_ERRONEOS', 'Erróneos', 'Okerrak'),
('M_RECHAZADOS', 'Rechazados', 'Baztertuak'),
('M_OTROS', 'Otros', 'Besteak'),
('M_ANTERIOR', '< &Anterior', '< &Aurrekoa'),
('M_SIGUIENTE', 'Si&guiente >', 'Hu&rrengoa >'),
('M_SALIR', '&Salir', '&Irten'),
('M_LST_RECHAZADOS', '&Registros rechazados', '&Baztertutako erregistroak'),
('M_LST_ERRORES', '&Lista de errores', '&Akatsen zerrenda'),
('M_REGISTROS_RECHAZADOS', 'Ver &rechazados', 'Ikusi &baztertuak'),
('M_MSG_PASO_0_TITULO', 'Paso 1 de 4: el fichero de datos', '1. urratsa (4tik): datu-fitxategia'),
('M_MSG_PASO_0_EXPLICACION', 'Elija el fichero que contiene los datos, su juego de caracteres y su formato.',
 'Aukeratu datuak dituen fitxategia, haren karaktere-jokoa eta formatua.'),
('M_MSG_PASO_1_TITULO', 'Paso 2 de 4: lectura y comprobación', '2. urratsa (4tik): irakurketa eta egiaztapena'),
('M_MSG_PASO_1_EXPLICACION', 'Se leen y comprueban los registros del fichero. Los rechazados no se importarán.',
 'Fitxategiko erregistroak irakurri eta egiaztatzen dira. Baztertuak ez dira inportatuko.'),
('M_MSG_PASO_2_TITULO', 'Paso 3 de 4: datos ya existentes', '3. urratsa (4tik): lehendik dauden datuak'),
('M_MSG_PASO_2_EXPLICACION', 'Indique qué hacer con los datos del fichero que ya existen en el programa.',
 'Adierazi zer egin programan lehendik dauden fitxategiko datuekin.'),
('M_MSG_PASO_3_TITULO', 'Paso 4 de 4: importación', '4. urratsa (4tik): inportazioa'),
('M_MSG_PASO_3_EXPLICACION', 'Los registros se pasan al programa; debajo se muestran sus avisos.',
 'Erregistroak programara pasatzen dira; behean haien oharrak ageri dira.'),
('M_BYTES', 'bytes', 'byte'),
('M_IMPORTAR', '&Importar', '&Inportatu'),
('M_ERROR_FALTA_FICHERO', 'Indique el fichero que contiene los datos a importar.',
 'Adierazi inportatu beharreko datuak dituen fitxategia.'),
('M_ERROR_FICHERO_NO_ENCONTRADO', 'No se encuentra el fichero indicado.', 'Ez da aurkitzen adierazitako fitxategia.'),
('M_SELECCIONAR_FORMATO', 'Seleccione el formato del fichero.', 'Hautatu fitxategiaren formatua.'),
('M_ERROR_SELECCION', 'Seleccione una de las opciones.', 'Hautatu aukeretako bat.'),
('M_CONFIRMAR', '¿Desea salir sin importar los datos?', 'Datuak inportatu gabe irten nahi duzu?'),
('M_IMPORTANDO', 'Importando datos', 'Datuak inportatzen'),
('M_FINAL_IMPORTACION', 'Importación finalizada.', 'Inportazioa amaitu da.'),
('M_CONSERVAR_LEIDOS', '¿Desea importar los registros leídos hasta ahora?',
 'Orain arte irakurritako erregistroak inportatu nahi dituzu?');

-- Field descriptions for the grids (the record type is hidden), the banks' records, and payments
-- as a third level under the returns.
UPDATE FORMATO_IMPORTACION SET DESCRIPCION = 'Tipo', TIPO_VISOR = 'IMPORTACION_OCULTO' WHERE NOMBRE = 'TIPO';
UPDATE FORMATO_IMPORTACION SET DESCRIPCION = 'NIF' WHERE NOMBRE = 'NIF';
UPDATE FORMATO_IMPORTACION SET DESCRIPCION = 'Nombre' WHERE NOMBRE = 'NOMBRE';
UPDATE FORMATO_IMPORTACION SET DESCRIPCION = 'Periodo' WHERE NOMBRE = 'PERIODO';
UPDATE FORMATO_IMPORTACION SET DESCRIPCION = 'Importe' WHERE NOMBRE = 'IMPORTE';
INSERT INTO FORMATO_IMPORTACION VALUES
('P', 8, 'TIPO', 'TXT', '1', 'P', 'Tipo', '', '', 'IMPORTACION_OCULTO', '0', 'S', ''),
('P', 9, 'NIF', 'TXT', '9', '', 'NIF', '', '', '', '1', '', ''),
('P', 10, 'PERIODO', 'TXT', '2', '', 'Periodo', '', '', '', '2', '', ''),
('P', 11, 'PAGO', 'NUM', '10', '', 'Pago', '', '', '', '3', '', ''),
('B', 12, 'TIPO', 'TXT', '1', 'B', 'Tipo', '', '', 'IMPORTACION_OCULTO', '0', 'S', ''),
('B', 13, 'CODIGO', 'TXT', '4', '', 'Código', '', '', '', '1', '', ''),
('B', 14, 'NOMBRE', 'TXT', '20', '', 'Nombre', '', '', '', '2', '', '');
INSERT INTO IMPORTACION_ENTIDADES VALUES
(4, 'PAGO', 'Pago', 'Ordainketa', 'Pagos', 'Ordainketak', 'DECLARACION',
 '', '', '', '', 'P', 'Pago rechazado', 'Ordainketa baztertua', '-', '', '', '', '-', '', '', '', '');
