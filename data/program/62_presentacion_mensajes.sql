-- Messages of the filing manager (PRESENTACION followed by _MENSAJES): codes with their Spanish
-- and Basque texts. These are the texts of the error tree window and of its progress windows;
-- the filing manager's own codes follow in a later file. %1 and %2 in a text stand for numbers
-- filled in by the window.

CREATE TABLE IF NOT EXISTS PRESENTACION_MENSAJES (
    CODIGO  TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
    DES_CAS TEXT COLLATE NOCASE NOT NULL,
    DES_EUS TEXT COLLATE NOCASE NOT NULL
);

INSERT INTO PRESENTACION_MENSAJES (CODIGO, DES_CAS, DES_EUS) VALUES
    ('M_LISTA_ERRORES', 'Lista de errores', 'Akatsen zerrenda'),
    ('M_SALIR', '&Salir', '&Irten'),
    ('M_CARGA_ERRORES', 'Cargando la lista de errores', 'Akatsen zerrenda kargatzen'),
    ('M_GENERANDO_INFORME', 'Generando el informe de errores', 'Akatsen txostena sortzen'),
    ('M_CANCELAR', '&Cancelar', '&Utzi'),
    ('M_ESPERE', 'Espere, por favor...', 'Itxaron, mesedez...'),
    ('M_ERRORES_MAS', '%1 errores más no se muestran: la lista recoge %2 errores como máximo.',
                      'Beste %1 akats ez dira erakusten: zerrendak gehienez %2 akats biltzen ditu.'),
    ('M_GRUPOS_MAS', '%1 grupos de errores más no se muestran: la ventana muestra %2 grupos como máximo.',
                     'Beste %1 akats-talde ez dira erakusten: leihoak gehienez %2 talde erakusten ditu.'),
    ('M_ERROR_LISTADO', 'No se ha podido imprimir la lista de errores.', 'Ezin izan da akatsen zerrenda inprimatu.');
