-- The list definitions of the list control: one row per column of a list, in the order of
-- dgPosicion. dgAncho is the width in twips (0 read but not shown, negative left out of the
-- list view); dgOrigenDato names the field of the list's query (the column's key) and dgTabla
-- the table or view it comes from; dgClave "X" marks the columns that identify a row;
-- dgTextoCAS / dgTextoEUS are the headings.
CREATE TABLE DefGListas (
    dgNombre TEXT NOT NULL COLLATE NOCASE,
    dgPosicion INTEGER NOT NULL,
    dgAlineacion TEXT COLLATE NOCASE,
    dgMaxLong INTEGER,
    dgAncho INTEGER,
    dgOrigenDato TEXT COLLATE NOCASE,
    dgTipoDato TEXT COLLATE NOCASE,
    dgTabla TEXT COLLATE NOCASE,
    dgClave TEXT COLLATE NOCASE,
    dgTextoCAS TEXT COLLATE NOCASE,
    dgTextoEUS TEXT COLLATE NOCASE,
    PRIMARY KEY (dgNombre, dgPosicion)
);

-- The taxpayer list, over the view V_LISTA_DECLARANTES of the working database. A column read
-- but not shown whose field is another's followed by "_ORDEN" is the key that orders that one.
INSERT INTO DefGListas (dgNombre, dgPosicion, dgAlineacion, dgMaxLong, dgAncho, dgOrigenDato, dgTipoDato,
                        dgTabla, dgClave, dgTextoCAS, dgTextoEUS) VALUES
('LST01_ITEM', 1, 'I', 9, 1300, 'C010_NIF', 'TXT', 'V_LISTA_DECLARANTES', 'X', 'NIF', 'IFZ'),
('LST01_ITEM', 2, 'I', 60, 6600, 'C020_NOMBRE', 'TXT', 'V_LISTA_DECLARANTES', NULL, 'Nombre', 'Izena'),
('LST01_ITEM', 3, 'I', 60, 6600, 'C030_DOMICILIO', 'TXT', 'V_LISTA_DECLARANTES', NULL, 'Domicilio', 'Helbidea'),
('LST01_ITEM', 4, 'I', 40, 4500, 'C040_MUNICIPIO', 'TXT', 'V_LISTA_DECLARANTES', NULL, 'Municipio', 'Udalerria'),
('LST01_ITEM', 5, 'I', 12, 1400, 'C050_TELEFONO', 'TXT', 'V_LISTA_DECLARANTES', NULL, 'Teléfono', 'Telefonoa'),
('LST01_ITEM', 6, 'I', 60, 0, 'C020_NOMBRE_ORDEN', 'TXT', 'V_LISTA_DECLARANTES', NULL, 'Orden del nombre', 'Izenaren ordena');
