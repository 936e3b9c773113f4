-- The print module's run parameters and messages.
--
-- MI_PARAMETROS: one row per parameter of a filing run, in SECUENCIA order. The filing driver
--   writes section "Parametros" of the run's parameters file; SECCION_INI and ENTRADA_INI name
--   the key of each parameter there. A key that is missing or empty reads as VALOR_DEFECTO
--   ("$(PRINTER)": the default printer). OBLIGATORIO 'S' asks for a value ("NUM": above 0);
--   TIPO_CONTROL_PANTALLA is the row of the entry window: "TXT" text, "SFC" file, "PRI" printer.
--   SOLO_UN_DOC and TIPO_CARACTERES are not written by the filing driver: their defaults decide
--   (each copy its own print job; a data file in the ANSI code page).
-- MI_MENSAJES: the texts the print module writes into the error file and its windows, by kind
--   ("GRV" grave error, "AVI" warning, "MEN" message) and code, in Spanish and in Basque.

CREATE TABLE MI_PARAMETROS (
    NOMBRE                TEXT NOT NULL COLLATE NOCASE PRIMARY KEY,
    SECUENCIA             INTEGER NOT NULL UNIQUE,
    SECCION_INI           TEXT NOT NULL DEFAULT 'Parametros' COLLATE NOCASE,
    ENTRADA_INI           TEXT NOT NULL COLLATE NOCASE,
    VALOR_DEFECTO         TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    OBLIGATORIO           TEXT NOT NULL DEFAULT 'N' COLLATE NOCASE,
    TIPO_DATO             TEXT NOT NULL DEFAULT 'TXT' COLLATE NOCASE,
    TIPO_CONTROL_PANTALLA TEXT NOT NULL DEFAULT 'TXT' COLLATE NOCASE,
    DESCRIPCION           TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);

INSERT INTO MI_PARAMETROS (NOMBRE, SECUENCIA, SECCION_INI, ENTRADA_INI, VALOR_DEFECTO, OBLIGATORIO, TIPO_DATO, TIPO_CONTROL_PANTALLA, DESCRIPCION) VALUES
('F_DATOS',         1, 'Parametros', 'FICHERODATOS',         '',           'S', 'TXT', 'SFC', 'Fichero de datos de la presentación'),
('F_ERRORES',       2, 'Parametros', 'FICHEROERRORES',       '',           'S', 'TXT', 'SFC', 'Fichero de errores de la presentación'),
('F_INTERNET',      3, 'Parametros', 'FICHEROINTERNET',      '',           'N', 'TXT', 'SFC', 'Fichero de presentación por internet; vacío cuando no se pide'),
('COP_INT',         4, 'Parametros', 'COPIASINTERESADO',     '0',          'N', 'NUM', 'TXT', 'Ejemplares para el interesado'),
('COP_ADM',         5, 'Parametros', 'COPIASADMINISTRACION', '0',          'N', 'NUM', 'TXT', 'Ejemplares para la administración'),
('IMPRESORA',       6, 'Parametros', 'IMPRESORA',            '$(PRINTER)', 'S', 'TXT', 'PRI', 'Impresora'),
('IDIOMA',          7, 'Parametros', 'IDIOMA',               'C',          'S', 'TXT', 'TXT', 'Idioma: C castellano, E euskera'),
('PREVISUALIZAR',   8, 'Parametros', 'PREVISUALIZAR',        '',           'N', 'TXT', 'TXT', 'X para ver la declaración antes de imprimirla'),
('TIPO_ORIGEN',     9, 'Parametros', 'TIPO_ORIGEN',          'I',          'N', 'TXT', 'TXT', 'Marca de origen de la instalación'),
('SOLO_UN_DOC',    10, 'Parametros', 'SOLO_UN_DOC',          '',           'N', 'TXT', 'TXT', 'X para enviar todos los ejemplares en un solo trabajo'),
('TIPO_CARACTERES',11, 'Parametros', 'TIPO_CARACTERES',      'ANSI',       'N', 'TXT', 'TXT', 'Juego de caracteres del fichero de datos: ASCII o ANSI');

CREATE TABLE MI_MENSAJES (
    TIPO    TEXT NOT NULL COLLATE NOCASE,
    CODIGO  TEXT NOT NULL COLLATE NOCASE,
    DES_CAS TEXT NOT NULL COLLATE NOCASE,
    DES_EUS TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (TIPO, CODIGO)
);

INSERT INTO MI_MENSAJES (TIPO, CODIGO, DES_CAS, DES_EUS) VALUES
-- Messages of the run and of its windows.
('MEN', '094', 'Proceso del fichero de datos iniciado el', 'Datu-fitxategiaren prozesua hasi da:'),
('MEN', '098', 'La declaración se ha procesado correctamente.', 'Aitorpena behar bezala prozesatu da.'),
('MEN', '099', 'La declaración no se ha procesado completamente.', 'Aitorpena ez da osorik prozesatu.'),
('MEN', '101', 'Fin del proceso. El proceso ha terminado correctamente.', 'Prozesuaren amaiera. Prozesua behar bezala amaitu da.'),
('MEN', '102', 'Fin del proceso. El proceso ha terminado con errores.', 'Prozesuaren amaiera. Prozesua akatsekin amaitu da.'),
('MEN', '111', 'El usuario ha cancelado el proceso durante esta declaración.', 'Erabiltzaileak prozesua bertan behera utzi du aitorpen honetan.'),
('MEN', '112', '¿Está Vd. seguro que desea cancelar el proceso?', 'Ziur zaude prozesua bertan behera utzi nahi duzula?'),
('MEN', '113', 'Generando el fichero de presentación por internet...', 'Interneteko aurkezpen-fitxategia sortzen...'),
('MEN', '114', 'Finalizando el proceso...', 'Prozesua amaitzen...'),
('MEN', '115', 'Comprobando el formato de los registros...', 'Erregistroen formatua egiaztatzen...'),
('MEN', '116', 'Comprobando las condiciones de los registros...', 'Erregistroen baldintzak egiaztatzen...'),
('MEN', '117', 'Cargando la declaración...', 'Aitorpena kargatzen...'),
('MEN', '118', 'Validando la declaración...', 'Aitorpena balidatzen...'),
('MEN', '119', 'Generando los datos del código PDF417...', 'PDF417 kodearen datuak sortzen...'),
('MEN', '123', 'Generando los códigos de barras...', 'Barra-kodeak sortzen...'),
('MEN', '143', 'Añadiendo la declaración al fichero de internet...', 'Aitorpena Interneteko fitxategira gehitzen...'),
('MEN', '144', 'Imprimiendo los ejemplares...', 'Aleak inprimatzen...'),
('MEN', '145', 'Ejemplar para la Administración', 'Administrazioarentzako alea'),
('MEN', '146', 'Ejemplar para el interesado', 'Interesdunarentzako alea'),
('MEN', '150', 'Primer trimestre', 'Lehen hiruhilekoa'),
('MEN', '151', 'Segundo trimestre', 'Bigarren hiruhilekoa'),
('MEN', '152', 'Tercer trimestre', 'Hirugarren hiruhilekoa'),
('MEN', '153', 'Cuarto trimestre', 'Laugarren hiruhilekoa'),
('MEN', '155', 'Procesando la declaración número', 'Aitorpen hau prozesatzen, zenbakia:'),
('MEN', '156', 'Carta de pago', 'Ordainketa-gutuna'),
('MEN', '204', 'Solicita aplazamiento o fraccionamiento', 'Gerorapena edo zatikapena eskatzen du'),
('MEN', '205', 'Reconoce la deuda', 'Zorra onartzen du'),
('MEN', '534', 'No se encuentra el fichero de datos de la presentación', 'Ez da aurkitu aurkezpenaren datu-fitxategia'),
-- Grave errors.
('GRV', '005', 'El modelo de la declaración no es el 130:', 'Aitorpenaren eredua ez da 130a:'),
('GRV', '006', 'El periodo de la declaración debe ser un trimestre del 1 al 4.', 'Aitorpenaren aldiak 1etik 4rako hiruhileko bat izan behar du.'),
('GRV', '010', 'El NIF del declarante no es correcto.', 'Aitortzailearen IFZ ez da zuzena.'),
('GRV', '012', 'Los apellidos y nombre del declarante deben tener al menos tres palabras.', 'Aitortzailearen abizenek eta izenak gutxienez hiru hitz izan behar dituzte.'),
('GRV', '013', 'Los apellidos y nombre de un declarante extranjero deben tener al menos dos palabras.', 'Atzerriko aitortzaile baten abizenek eta izenak gutxienez bi hitz izan behar dituzte.'),
('GRV', '025', 'Los dígitos de control de la cuenta de domiciliación no son correctos.', 'Helbideratze-kontuaren kontrol-digituak ez dira zuzenak.'),
('GRV', '050', 'Error en el formato del registro.', 'Akatsa erregistroaren formatuan.'),
('GRV', '051', 'El primer registro del fichero de datos debe ser del tipo R01.', 'Datu-fitxategiko lehen erregistroak R01 motakoa izan behar du.'),
('GRV', '095', 'Falta un dato obligatorio:', 'Derrigorrezko datu bat falta da:'),
('GRV', '105', 'El fichero de internet no admite tantas declaraciones.', 'Interneteko fitxategiak ez ditu hainbeste aitorpen onartzen.'),
('GRV', '106', 'El fichero de internet supera el tamaño permitido.', 'Interneteko fitxategiak onartutako tamaina gainditzen du.'),
('GRV', '107', 'No se ha podido generar el fichero de internet.', 'Ezin izan da Interneteko fitxategia sortu.'),
('GRV', '108', 'Todas las declaraciones del fichero de internet deben ser del mismo ejercicio.', 'Interneteko fitxategiko aitorpen guztiek ekitaldi berekoak izan behar dute.'),
('GRV', '109', 'Todas las declaraciones del fichero de internet deben ser del mismo periodo.', 'Interneteko fitxategiko aitorpen guztiek aldi berekoak izan behar dute.'),
('GRV', '110', 'El NIF ya figura en otra declaración del fichero de internet', 'IFZ hori Interneteko fitxategiko beste aitorpen batean dago'),
('GRV', '120', 'Los importes de las casillas de la declaración no cuadran', 'Aitorpenaren laukietako zenbatekoak ez datoz bat'),
('GRV', '121', 'El año indicado debe ser dos años anterior al ejercicio.', 'Adierazitako urteak ekitaldia baino bi urte lehenagokoa izan behar du.'),
('GRV', '122', 'Un porcentaje no está entre su mínimo y 100.', 'Ehuneko bat ez dago bere gutxienekoaren eta 100en artean.'),
('GRV', '147', 'La declaración debe tener un único registro del tipo R05.', 'Aitorpenak R05 motako erregistro bakarra izan behar du.'),
('GRV', '148', 'No se cumple la condición: ', 'Ez da baldintza betetzen: '),
('GRV', '157', 'El importe supera el máximo permitido en la casilla', 'Zenbatekoak laukian onartutako gehienekoa gainditzen du'),
('GRV', '158', 'La casilla no existe en la declaración:', 'Laukia ez dago aitorpenean:'),
('GRV', '160', 'El tipo de la casilla no es correcto:', 'Laukiaren mota ez da zuzena:'),
('GRV', '161', 'La extensión del fichero de internet no corresponde al modelo de las declaraciones.', 'Interneteko fitxategiaren luzapena ez dator bat aitorpenen ereduarekin.'),
('GRV', '163', 'En la presentación por internet sin domiciliación el importe no puede superar 99.999.999,99.', 'Helbideratzerik gabeko Interneteko aurkezpenean zenbatekoak ezin du 99.999.999,99 gainditu.'),
('GRV', '164', 'Error en la casilla', 'Akatsa laukian'),
('GRV', '165', 'El total de la declaración no cabe en el código de barras: no puede superar 9.999.999.999,99.', 'Aitorpenaren guztizkoa ez da barra-kodean sartzen: ezin du 9.999.999.999,99 gainditu.'),
('GRV', '203', 'Una declaración con aplazamiento o reconocimiento de deuda no se puede presentar por internet.', 'Gerorapena edo zor-onarpena duen aitorpena ezin da Internet bidez aurkeztu.'),
-- Warnings.
('AVI', '026', 'La fecha o el lugar de la firma están incompletos.', 'Sinaduraren data edo tokia osatu gabe daude.'),
('AVI', '028', 'La fecha de la firma no es una fecha válida.', 'Sinaduraren data ez da baliozko data.'),
('AVI', '166', 'La longitud del valor de la casilla no es la esperada:', 'Laukiko balioaren luzera ez da espero zena:'),
('AVI', '181', 'El idioma indicado no se conoce; el proceso se hace en castellano. Idioma indicado:', 'Adierazitako hizkuntza ez da ezagutzen; prozesua gaztelaniaz egiten da. Adierazitako hizkuntza:'),
('AVI', '185', 'La impresora no ha confirmado si ha impreso la declaración: puede haberse impreso.', 'Inprimagailuak ez du baieztatu aitorpena inprimatu duen ala ez: baliteke inprimatu izana.'),
('AVI', '182', 'El fichero de datos no contiene ninguna declaración: no hay nada que imprimir.', 'Datu-fitxategiak ez du aitorpenik: ez dago ezer inprimatzeko.'),
('GRV', '167', 'No se ha podido imprimir la hoja de la presentación por internet', 'Ezin izan da Interneteko aurkezpenaren orria inprimatu'),
('GRV', '183', 'El nombre del fichero de internet sale de su carpeta:', 'Interneteko fitxategiaren izena bere karpetatik ateratzen da:'),
('GRV', '184', 'El fichero de internet no puede ser el fichero de datos, el de parámetros ni el de errores:', 'Interneteko fitxategia ezin da datu-fitxategia, parametro-fitxategia edo errore-fitxategia izan:');
