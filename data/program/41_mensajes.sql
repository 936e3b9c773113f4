-- Messages of the main program by group (OBJETO) and code, in Spanish and in Basque.
-- CON: general texts, held in memory; PAN: windows; CLS: record classes; NIF: identifier
-- change; VAL: validations; IMP: printed texts.

CREATE TABLE MENSAJES (
    OBJETO  TEXT COLLATE NOCASE NOT NULL,
    CODIGO  INTEGER NOT NULL,
    TXT_CAS TEXT COLLATE NOCASE NOT NULL,
    TXT_EUS TEXT COLLATE NOCASE NOT NULL,
    PRIMARY KEY (OBJETO, CODIGO)
);

INSERT INTO MENSAJES (OBJETO, CODIGO, TXT_CAS, TXT_EUS) VALUES
    ('CON', 1, 'Aceptar', 'Onartu'),
    ('CON', 2, 'Cancelar', 'Utzi'),
    ('CON', 3, 'Salir', 'Irten'),
    ('CON', 4, 'Sí', 'Bai'),
    ('CON', 5, 'No', 'Ez'),
    ('CON', 6, 'Error', 'Errorea'),
    ('CON', 7, 'Aviso', 'Oharra'),
    ('CON', 8, '¿Desea continuar?', 'Jarraitu nahi duzu?'),

    ('PAN', 1, '¿Desea borrar la declaración seleccionada?',
               'Hautatutako aitorpena ezabatu nahi duzu?'),
    ('PAN', 2, '¿Desea borrar el declarante seleccionado?',
               'Hautatutako aitortzailea ezabatu nahi duzu?'),
    ('PAN', 6, 'No se ha podido obtener acceso a los datos: puede que otro usuario esté utilizando el programa. Inténtelo de nuevo más tarde.',
               'Ezin izan da datuetara sartu: baliteke beste erabiltzaile bat programa erabiltzen aritzea. Saiatu berriro geroago.'),
    ('PAN', 10, 'Borrar declarante', 'Aitortzailea ezabatu'),
    ('PAN', 11, 'Borrar declaración', 'Aitorpena ezabatu'),
    ('PAN', 15, 'La copia de seguridad se ha realizado correctamente en el archivo',
                'Segurtasun-kopia behar bezala egin da fitxategi honetan:'),
    ('PAN', 16, 'La copia de seguridad se ha recuperado correctamente.',
                'Segurtasun-kopia behar bezala berreskuratu da.'),
    ('PAN', 17, 'No se ha podido realizar la copia de seguridad en el archivo',
                'Ezin izan da segurtasun-kopia egin fitxategi honetan:'),
    ('PAN', 18, 'No se ha podido recuperar la copia de seguridad.',
                'Ezin izan da segurtasun-kopia berreskuratu.'),
    ('PAN', 19, 'El declarante seleccionado está siendo utilizado por otro usuario.',
                'Beste erabiltzaile bat hautatutako aitortzailea erabiltzen ari da.'),
    ('PAN', 20, 'Presentación de declaraciones', 'Aitorpenen aurkezpena'),
    ('PAN', 21, 'El declarante seleccionado ya no existe. Se actualizará la lista.',
                'Hautatutako aitortzailea jada ez dago. Zerrenda eguneratu egingo da.'),
    ('PAN', 53, 'Núm. Declarantes:', 'Aitortzaile kop.:'),
    ('PAN', 70, 'El NIF X0000000T no puede asignarse a un declarante.',
                'X0000000T IFZa ezin zaio aitortzaile bati esleitu.'),

    ('CLS', 2, 'Ya existe una declaración con esos datos.',
               'Badago jada datu horiek dituen aitorpen bat.'),
    ('CLS', 3, 'Ya existe un declarante con ese NIF.',
               'Badago jada IFZ hori duen aitortzaile bat.'),
    ('CLS', 9, 'El declarante ya tiene una declaración de ese ejercicio y periodo. ¿Desea continuar?',
               'Aitortzaileak badu jada ekitaldi eta aldi horretako aitorpen bat. Jarraitu nahi duzu?'),

    ('NIF', 1, 'El nuevo NIF ya tiene datos en el programa:',
               'IFZ berriak baditu datuak programan:'),
    ('NIF', 2, '¿Desea continuar con el cambio de NIF?',
               'IFZ aldaketarekin jarraitu nahi duzu?'),

    ('VAL', 7, 'El NIF introducido no es correcto.', 'Sartutako IFZa ez da zuzena.'),
    ('VAL', 9, 'Las declaraciones que se presentan juntas por internet deben ser del mismo ejercicio y periodo.',
               'Internet bidez batera aurkezten diren aitorpenek ekitaldi eta aldi berekoak izan behar dute.'),
    ('VAL', 10, 'No se ha seleccionado ninguna declaración.', 'Ez da aitorpenik hautatu.'),
    ('VAL', 11, 'No se pueden presentar por internet más de 100 declaraciones a la vez.',
                'Ezin dira Internet bidez 100 aitorpen baino gehiago aurkeztu aldi berean.'),
    ('VAL', 16, 'No se pueden presentar por internet a la vez dos declaraciones del mismo declarante.',
                'Ezin dira Internet bidez aldi berean aitortzaile beraren bi aitorpen aurkeztu.'),
    ('VAL', 19, 'El nuevo NIF es igual al anterior: el NIF no se ha modificado.',
                'IFZ berria aurrekoaren berdina da: IFZa ez da aldatu.'),
    ('VAL', 20, 'El importe a ingresar supera el máximo que admite la carta de pago (99.999.999,99 euros).',
                'Ordaindu beharreko zenbatekoak ordainketa-gutunak onartzen duen gehienekoa gainditzen du (99.999.999,99 euro).'),
    ('VAL', 21, 'El importe a ingresar de alguna de las declaraciones supera el máximo que admite la carta de pago (99.999.999,99 euros).',
                'Aitorpenen batean ordaindu beharreko zenbatekoak ordainketa-gutunak onartzen duen gehienekoa gainditzen du (99.999.999,99 euro).'),

    ('IMP', 1, 'Domiciliado en la cuenta', 'Kontu honetan helbideratua');
