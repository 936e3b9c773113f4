#pragma once
// A copy of the built program database in a throw-away folder, with an images folder beside it,
// for the print engine's tests; fixture rows are added to the copy.
#include <filesystem>
#include <string>

#include "platform/Database.h"
#include "platform/tests/TestDir.h"

namespace printx::testing {

class BaseDatosPrueba {
public:
    BaseDatosPrueba() {
        std::filesystem::copy_file(std::string(ZEPRA_APP_DIR) + "/ZEPRAR11.MDB", dir / "ZEPRAR11.MDB");
        std::filesystem::create_directories(carpetaWMF());
        db = platform::Database::open(dir / "ZEPRAR11.MDB");
    }
    std::string carpetaWMF() const { return dir / "_WMF"; }
    // Statements of SQLite's own dialect, run as one script.
    void ejecutar(const std::string& p_strScript) { db->executeScript(p_strScript); }

    platform::testing::TestDir dir;
    platform::DatabaseRef db;
};

// A small document "PR" beside document "130": page P1 with its fields and lists, and its annex
// page P2 (ANEXO written in lower case).
inline const char* const kDocumentoPrueba = R"SQL(
INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES ('PR', 'Prueba', 'Proba', 'ADM, net');
INSERT INTO MI_DEFIMP_PAGINAS VALUES
  ('PR', 'P1', 1, 'net=s', '3', '', 'Página uno', 'Lehen orria', 'pr_1_c', 'pr_1_e', 'h', '', ' esp ', 'x', 'tg'),
  ('PR', 'P2', 2, '', '4', 'FC2', 'Página dos', 'Bigarren orria', 'pr_2_c', 'pr_2_e', '', 'a', '', 'N', '');
INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, ALINEACION, VITAL, TABLA,
                              LST_ID, LST_TIPO) VALUES
  ('PR', 'P1', 3000, 1000, 2, 20, 'T', 'I', 'S', 'N', '', ''),
  ('PR', 'P1', 1000, 1000, 1, 9, 'T', 'I', 'S', 'N', '', ''),
  ('PR', 'P1', 500, 800, 30, 16, 'I', 'D', 'S', 'N', '', ''),
  ('PR', 'P1', 500, 9000, 9999, 5, 'T', 'I', 'S', 'N', '', ''),
  -- list L1, new kind, in columns: ordered by PY
  ('PR', 'P1', 1000, 3200, 3, 10, 'T', 'I', 'S', 'N', 'L1', 'DETALLE'),
  ('PR', 'P1', 1200, 3000, 4, 10, 'T', 'I', 'S', 'N', 'L1', 'detalle'),
  ('PR', 'P1', 4000, 5000, 32, 16, 'I', 'D', 'S', 'N', 'L1', 'TOTAL'),
  ('PR', 'P1', 4000, 5200, 9999, 16, 'I', 'D', 'S', 'N', 'L1', 'DETALLE'),
  -- list L3, new kind, in rows: ordered by PX
  ('PR', 'P1', 2500, 6000, 5, 10, 'T', 'I', 'S', 'N', 'L3', 'DETALLE'),
  ('PR', 'P1', 900, 6100, 6, 10, 'T', 'I', 'S', 'N', 'L3', 'DETALLE'),
  -- list L5, old kind: the table fields on the line of its guide field (counter 33)
  ('PR', 'P1', 1000, 7000, 33, 16, 'I', 'D', 'S', 's', '', ''),
  ('PR', 'P1', 300, 7000, 7, 10, 'T', 'I', 'S', 'S', '', ''),
  ('PR', 'P1', 300, 7300, 8, 10, 'T', 'I', 'S', 'S', '', '');
INSERT INTO MI_DEFIMP_LISTAS VALUES
  ('PR', 'L1', 'P1', 0, 10, 250, 'c', 'P2', 500, 600, 7, 1, 900, 'detalle', 'libre'),
  ('PR', 'L3', 'P1', NULL, 4, 300, '', ' null:x ', 0, 0, 0, 0, 0, 'SIMPLE', ''),
  ('PR', 'L5', 'P1', 33, 5, 300, 'F', 'P2', 0, 0, 0, 0, 0, 'SIMPLE', '');
)SQL";

}  // namespace printx::testing
