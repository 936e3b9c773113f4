-- A taxpayer's returns go with it: deleting the taxpayer row deletes them in the same statement,
-- and deleting the person row deletes its taxpayer row (and so its returns) even where the
-- connection has foreign keys off, so that any SQLite program that deletes a taxpayer takes them.
INSERT INTO T_VERSION (NUMERO, DESCRIPCION)
SELECT MAX(NUMERO) + 1, 'Declaraciones borradas con su declarante' FROM T_VERSION;
CREATE TRIGGER PERSONAS_BAJA AFTER DELETE ON PERSONAS
BEGIN
    DELETE FROM DECLARANTES WHERE NIF = OLD.NIF;
END;
CREATE TRIGGER DECLARANTES_BAJA AFTER DELETE ON DECLARANTES
BEGIN
    DELETE FROM [DECLARACION 130] WHERE NIF = OLD.NIF;
END;
